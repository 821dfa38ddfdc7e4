#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphRasterizer;
class Texture;

// The glyphs of one font face at one pixel size, packed into one Alpha8
// texture (coverage only; it reads as white with that alpha). The common set (ASCII, Latin-1,
// everyday punctuation; ASCII only for large sizes) is baked when the atlas
// is made; anything else is added on first use. A code point the font lacks
// shows a hollow box. When the texture is full it is replaced by a taller
// copy (a new texture object: holders read `texture()` after each Get).
class FontAtlas {
public:
    struct Glyph {
        // Where the bitmap sits in the texture, in pixels, y from the bottom row.
        int x = 0, y = 0, width = 0, height = 0;
        // Offset of the bitmap's bottom-left corner from the pen on the
        // baseline, in pixels at this atlas's size, y up.
        float left = 0.0f, bottom = 0.0f;
        // A stand-in box for a code point the font does not have.
        bool box = false;
    };

    static constexpr int kMaxTextureSize = 4096;
    // Atlases up to this size bake the whole common set when made.
    static constexpr float kFullBakeLimit = 64.0f;

    // `rasterizer` may be null (no font file): every glyph is then a box.
    FontAtlas(const GlyphRasterizer* rasterizer, float pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    float pixelSize() const { return pixelSize_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Glyphs held, the box included.
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    bool Contains(char32_t codePoint) const { return glyphs_.count(codePoint) != 0; }

    // The glyph of `codePoint`, rasterising it now if it is new.
    const Glyph& Get(char32_t codePoint);

    // Printable ASCII, Latin-1, and the quotes, dashes, ellipsis, bullet and
    // currency signs texts commonly use.
    static const std::vector<char32_t>& CommonSet();

private:
    static constexpr char32_t kBoxKey = 0xFFFFFFFFu;
    static constexpr int kPadding = 2;

    const Glyph& Add(char32_t codePoint);
    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    void Blit(const Glyph& g, const std::vector<unsigned char>& coverageTopDown);
    Glyph MakeBox();

    const GlyphRasterizer* rasterizer_;
    float pixelSize_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    // Shelf packing: the current row starts at shelfY_ and is shelfHeight_ tall.
    int cursorX_ = kPadding;
    int shelfY_ = kPadding;
    int shelfHeight_ = 0;
};

}  // namespace engine
