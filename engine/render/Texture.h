#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Pixels in memory; row 0 is the bottom row. Backends upload a texture when
// they first see it and again whenever its version changes. An Alpha8 texture
// keeps one byte a pixel (white, coverage in alpha), for font atlases.
// A texture may be painted on first use: its pixels are made the first time
// anything reads or edits them, so a picture nobody looks at (headless) costs nothing.
class Texture {
public:
    enum class Filter { Linear, Nearest };
    enum class Format { Rgba8, Alpha8 };
    // Fills the stored pixels, handed over sized and opaque white.
    using Paint = std::function<void(std::vector<std::uint8_t>&)>;

    // Opaque white.
    Texture(int width, int height, std::string name = {});
    Texture(int width, int height, Format format, std::string name = {});
    // Painted by `paint` on first use.
    Texture(int width, int height, Format format, std::string name, Paint paint);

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
    const std::vector<std::uint8_t>& storedPixels() const {
        Realize();
        return pixels_;
    }
    std::vector<std::uint8_t>& mutablePixels() {
        Realize();
        return pixels_;
    }
    void MarkChanged() { ++version_; }
    // False while a texture painted on first use has not been used yet.
    bool painted() const { return !pending_; }

    void Fill(const Color& c);
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;

private:
    void Realize() const {
        if (pending_) PaintNow();
    }
    void PaintNow() const;

    int width_;
    int height_;
    std::string name_;
    unsigned long long id_;
    unsigned long long version_ = 1;
    Filter filter_ = Filter::Linear;
    Format format_ = Format::Rgba8;
    // Empty until painted, for a texture painted on first use.
    mutable std::vector<std::uint8_t> pixels_;
    mutable Paint pending_;
    // An Alpha8 texture's RGBA8 form, for backends that take only that; as of expandedVersion_.
    mutable std::vector<std::uint8_t> expanded_;
    mutable unsigned long long expandedVersion_ = 0;
};

}  // namespace engine
