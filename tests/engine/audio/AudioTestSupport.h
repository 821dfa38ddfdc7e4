#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/LogCapture.h"

namespace audiotest {

// A silent clip of a given length: sources only care how long it lasts.
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * engine::AudioClip::kDefaultSampleRate));
    return std::make_shared<const engine::AudioClip>(name, std::vector<float>(frames, 0.0f));
}

// The shared log capture.
using test_support::LogCapture;

// Channel 0 of frames [from, to).
inline std::vector<float> Slice(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
    std::vector<float> out;
    for (std::size_t f = from; f < std::min(to, clip.frames()); ++f) out.push_back(clip.Sample(f));
    return out;
}

inline std::vector<float> Seconds(const engine::AudioClip& clip, double from, double to) {
    return Slice(clip, static_cast<std::size_t>(from * clip.sampleRate()),
                 static_cast<std::size_t>(to * clip.sampleRate()));
}

inline float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// Frequency of a tone from the rate of its upward zero crossings.
inline double ZeroCrossingHz(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(s.size());
}

// Mean size of the step between neighbouring samples: high for bright sounds.
inline double Roughness(const std::vector<float>& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return s.size() > 1 ? sum / static_cast<double>(s.size() - 1) : 0.0;
}

// 16-bit PCM WAV, for listening to what the synthesiser makes.
inline void WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto bytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : clip.samples()) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
}

}  // namespace audiotest
