#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GlyphRasterizer.h"

namespace engine {

// TrueType glyphs through stb_truetype.
class StbGlyphRasterizer final : public GlyphRasterizer {
public:
    // The font file's bytes; nothing (and `error` set) when they are not a usable font.
    static std::unique_ptr<StbGlyphRasterizer> FromData(std::vector<unsigned char> data, std::string& error);
    static std::unique_ptr<StbGlyphRasterizer> FromFile(const std::string& path, std::string& error);

    ~StbGlyphRasterizer() override;

    VerticalMetrics verticalMetrics() const override;
    bool HasGlyph(char32_t codePoint) const override;
    float Advance(char32_t codePoint) const override;
    Bitmap Rasterize(char32_t codePoint, float pixelsPerEm) const override;

private:
    struct Impl;
    explicit StbGlyphRasterizer(std::unique_ptr<Impl> impl);
    // Reads the font from impl->bytes (`size` of them).
    static std::unique_ptr<StbGlyphRasterizer> Make(std::unique_ptr<Impl> impl, std::size_t size, std::string& error);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
