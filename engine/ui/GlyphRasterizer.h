#pragma once

#include <vector>

namespace engine {

// Turns the glyphs of one font face into coverage bitmaps. The font backend
// (stb/) implements it; the atlas and the text layout only see this.
class GlyphRasterizer {
public:
    // In em units (1 = the font size); descent is negative.
    struct VerticalMetrics {
        float ascent = 0.8f;
        float descent = -0.2f;
        float lineGap = 0.0f;
    };

    // One glyph's coverage, row 0 at the top. (left, top) is the top-left
    // pixel's offset from the pen position on the baseline, y growing down.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<unsigned char> coverage;
    };

    virtual ~GlyphRasterizer() = default;

    virtual VerticalMetrics verticalMetrics() const = 0;
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    // Horizontal advance in em units.
    virtual float Advance(char32_t codePoint) const = 0;
    virtual Bitmap Rasterize(char32_t codePoint, float pixelsPerEm) const = 0;
};

}  // namespace engine
