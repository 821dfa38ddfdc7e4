/*
 * Packs glyph bitmaps into one coverage texture, in shelves that fill from the bottom row upwards.
 * Get returns a stored glyph or lets Add rasterise, place and copy a new one; a code point the
 * rasterizer lacks, or a bitmap that finds no room, is stored as the box instead. The constructor
 * depends on its order: the texture, then the box drawn into it, then the common set, which may
 * fall back on the box. Growing replaces the texture object but leaves glyph positions in pixels
 * unchanged.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"
#include "engine/ui/GlyphRasterizer.h"

namespace engine {
namespace {

std::shared_ptr<Texture> BlankTexture(int width, int height, float size) {
    auto t = std::make_shared<Texture>(width, height, Texture::Format::Alpha8,
                                       "font atlas " + std::to_string(static_cast<int>(size)));
    t->Fill(Color(1, 1, 1, 0));
    return t;
}

}  // namespace

const std::vector<char32_t>& FontAtlas::CommonSet() {
    static const std::vector<char32_t> set = [] {
        std::vector<char32_t> s;
        for (char32_t c = 0x20; c <= 0x7E; ++c) s.push_back(c);
        for (char32_t c = 0xA0; c <= 0xFF; ++c) s.push_back(c);
        for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2030,
                           0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0xFFFD})
            s.push_back(c);
        return s;
    }();
    return set;
}

FontAtlas::FontAtlas(const GlyphRasterizer* rasterizer, float pixelSize)
    : rasterizer_(rasterizer), pixelSize_(std::clamp(pixelSize, 4.0f, 256.0f)) {
    // The width stays fixed for the atlas's life, as Grow only adds rows. The height starts at
    // half of it, so size 32 begins at 512 by 256.
    const int width = pixelSize_ <= 24.0f ? 256 : (pixelSize_ <= 48.0f ? 512 : 1024);
    texture_ = BlankTexture(width, width / 2, pixelSize_);
    glyphs_.emplace(kBoxKey, MakeBox());
    // Large sizes (titles, counters) bake only ASCII up front; the rest comes on demand.
    for (char32_t c : CommonSet())
        if (pixelSize_ <= kFullBakeLimit || c < 0x7F) Get(c);
}

FontAtlas::~FontAtlas() = default;

// The returned reference survives later additions, since an unordered_map does not move its
// elements when it rehashes.
const FontAtlas::Glyph& FontAtlas::Get(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    return Add(codePoint);
}

const FontAtlas::Glyph& FontAtlas::Add(char32_t codePoint) {
    const Glyph box = glyphs_.at(kBoxKey);
    // The box is stored under the missing code point too, so the next Get finds it at once, and
    // all such entries share the same pixels.
    if (!rasterizer_ || !rasterizer_->HasGlyph(codePoint)) return glyphs_.emplace(codePoint, box).first->second;

    const GlyphRasterizer::Bitmap bmp = rasterizer_->Rasterize(codePoint, pixelSize_);
    Glyph g;
    if (bmp.width > 0 && bmp.height > 0) {
        if (!Place(bmp.width, bmp.height, g.x, g.y)) return glyphs_.emplace(codePoint, box).first->second;
        g.width = bmp.width;
        g.height = bmp.height;
        g.left = static_cast<float>(bmp.left);
        // The bitmap's top counts downwards from the baseline, the glyph's bottom upwards. A top
        // of -20 with height 25 gives -5: the glyph reaches five pixels below the baseline.
        g.bottom = static_cast<float>(-(bmp.top + bmp.height));
        Blit(g, bmp.coverage);
    }
    // An empty bitmap (a space) is a glyph with no pixels.
    return glyphs_.emplace(codePoint, g).first->second;
}

FontAtlas::Glyph FontAtlas::MakeBox() {
    Glyph g;
    g.box = true;
    // Size 32 gives a box 16 by 22 with a line of 2. The minimums matter at size 4, where 3 by 4
    // with a line of 1 still leaves a hole in the middle.
    const int w = std::max(3, static_cast<int>(std::lround(pixelSize_ * 0.5f)));
    const int h = std::max(4, static_cast<int>(std::lround(pixelSize_ * 0.7f)));
    const int line = std::max(1, static_cast<int>(std::lround(pixelSize_ / 16.0f)));
    if (!Place(w, h, g.x, g.y)) return g;
    g.width = w;
    g.height = h;
    g.left = std::round(pixelSize_ * 0.05f);
    g.bottom = 0.0f;
    std::vector<unsigned char> cov(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < line || y < line || x >= w - line || y >= h - line)
                cov[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 255;
    Blit(g, cov);
    return g;
}

bool FontAtlas::Place(int width, int height, int& x, int& y) {
    for (;;) {
        const int tw = texture_->width();
        const int th = texture_->height();
        // Tested first because growing never adds width: a bitmap too wide now would not fit later
        // either.
        if (width + 2 * kPadding > tw) return false;
        // In a 256 wide texture a 20 pixel glyph still fits at cursor 234, ending with its padding
        // at exactly 256; at 235 it opens a new shelf.
        if (cursorX_ + width + kPadding > tw) {
            // Next shelf.
            shelfY_ += shelfHeight_ + kPadding;
            cursorX_ = kPadding;
            shelfHeight_ = 0;
        }
        if (shelfY_ + height + kPadding <= th) {
            x = cursorX_;
            y = shelfY_;
            cursorX_ += width + kPadding;
            shelfHeight_ = std::max(shelfHeight_, height);
            return true;
        }
        // After growing, the loop tries again on the same shelf. The cursor was settled in the
        // first pass, so no second shelf is skipped.
        if (!Grow()) return false;
    }
}

bool FontAtlas::Grow() {
    const int tw = texture_->width();
    const int th = texture_->height();
    if (th >= kMaxTextureSize) return false;
    // Doubles the height up to the limit. The unchanged width is what lets the old pixels be
    // copied as one block.
    auto bigger = BlankTexture(tw, std::min(th * 2, kMaxTextureSize), pixelSize_);
    // Row 0 is the bottom, so the old rows keep their places at the start of the new buffer.
    std::memcpy(bigger->mutablePixels().data(), texture_->storedPixels().data(), texture_->storedPixels().size());
    bigger->MarkChanged();
    texture_ = std::move(bigger);
    return true;
}

void FontAtlas::Blit(const Glyph& g, const std::vector<unsigned char>& coverage) {
    auto& px = texture_->mutablePixels();
    const auto tw = static_cast<std::size_t>(texture_->width());
    for (int r = 0; r < g.height; ++r) {
        // Coverage rows run from the top down, texture rows from the bottom up. With y 10 and
        // height 5, coverage row 0 lands in texture row 14 and row 4 in row 10.
        const auto row = static_cast<std::size_t>(g.y + (g.height - 1 - r));
        for (int c = 0; c < g.width; ++c) {
            const std::size_t i = row * tw + static_cast<std::size_t>(g.x + c);
            px[i] =
                coverage[static_cast<std::size_t>(r) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(c)];
        }
    }
    texture_->MarkChanged();
}

}  // namespace engine
