#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Pixels in memory; row 0 is the bottom row. Backends upload a texture when
// they first see it and again whenever its version changes. An Alpha8 texture
// keeps one byte a pixel (white, coverage in alpha), for font atlases.
class Texture {
public:
    enum class Filter { Linear, Nearest };
    enum class Format { Rgba8, Alpha8 };

    // Opaque white.
    Texture(int width, int height, std::string name = {});
    Texture(int width, int height, Format format, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    unsigned long long id() const { return id_; }
    unsigned long long version() const { return version_; }
    Filter filter() const { return filter_; }
    void set_filter(Filter f) {
        filter_ = f;
        ++version_;
    }

    Format format() const { return format_; }
    // RGBA8 whatever the format: an Alpha8 texture spells itself out as white with its
    // alpha (made on first call after each change, and kept).
    const std::vector<std::uint8_t>& pixels() const;
    // The pixels as stored, in the texture's format: edit them, then call MarkChanged().
    const std::vector<std::uint8_t>& storedPixels() const { return pixels_; }
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }

    void Fill(const Color& c);
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;

private:
    int width_;
    int height_;
    std::string name_;
    unsigned long long id_;
    unsigned long long version_ = 1;
    Filter filter_ = Filter::Linear;
    Format format_ = Format::Rgba8;
    std::vector<std::uint8_t> pixels_;
    // An Alpha8 texture's RGBA8 form, for backends that take only that; as of expandedVersion_.
    mutable std::vector<std::uint8_t> expanded_;
    mutable unsigned long long expandedVersion_ = 0;
};

}  // namespace engine
