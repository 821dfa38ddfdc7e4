#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/stb/PngFile.h"

namespace test_support {

inline bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A picture of something, not a flat or nearly flat fill: many colours, none
// covering almost all of it (a page with one big backdrop colour still passes), and the right size.
inline ::testing::AssertionResult NonTrivialPng(const std::filesystem::path& file, int width, int height) {
    const std::string name = file.filename().string();
    engine::PngFile::Image img;
    std::string error;
    if (!engine::PngFile::Read(file.string(), img, error))
        return ::testing::AssertionFailure() << name << ": " << error;
    if (img.width != width || img.height != height)
        return ::testing::AssertionFailure() << name << " is " << img.width << "x" << img.height;
    std::map<std::uint32_t, long> counts;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        ++counts[(img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3)];
    long most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    const double share = static_cast<double>(most) / (static_cast<double>(img.width) * img.height);
    if (counts.size() < 24 || share > 0.98)
        return ::testing::AssertionFailure()
               << name << ": " << counts.size() << " colours, the commonest on " << share * 100.0 << "% of the picture";
    return ::testing::AssertionSuccess();
}

}  // namespace test_support
