#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 images to and from PNG files; row 0 is the top row.
class PngFile {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // False with a reason in `error` (bad size, short buffer, unwritable file).
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                      std::string& error);
    // False with a reason in `error` (missing file, not a PNG).
    static bool Read(const std::string& path, Image& out, std::string& error);
};

}  // namespace engine
