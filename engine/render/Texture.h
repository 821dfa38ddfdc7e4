#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// RGBA8 pixels in memory; row 0 is the bottom row. Backends upload a texture
// when they first see it and again whenever its version changes.
class Texture {
public:
    enum class Filter { Linear, Nearest };

    Texture(int width, int height, std::string name = {});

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

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Edit pixels directly, then call MarkChanged().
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
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
