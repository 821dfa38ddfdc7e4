/*
 * Supplies character widths for layout and picks the atlas for drawing. Widths are measured once
 * and kept, in a table filled by the constructor for the first 256 code points and in a map for
 * the others. Atlases are made on first use, one for each size bucket.
 */
#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {
namespace {

// Above the largest bucket glyphs are scaled up; their atlases would be many megabytes.
constexpr float kBuckets[] = {10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96, 112, 128};
// The box is drawn about 0.5 em wide after a gap of 0.05 em, so this leaves about the same gap
// behind it.
constexpr float kBoxAdvance = 0.6f;

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

Font::Font(std::string name, std::unique_ptr<GlyphRasterizer> rasterizer)
    : name_(std::move(name)), rasterizer_(std::move(rasterizer)) {
    if (rasterizer_) metrics_ = rasterizer_->verticalMetrics();
    for (char32_t c = 0; c < latin1_.size(); ++c) latin1_[c] = MeasureAdvance(c);
}

Font::~Font() = default;

float Font::MeasureAdvance(char32_t c) const {
    if (IsControl(c)) return 0.0f;
    if (!rasterizer_) return c == ' ' ? 0.3f : kBoxAdvance;
    if (!rasterizer_->HasGlyph(c)) return kBoxAdvance;
    return rasterizer_->Advance(c);
}

float Font::Advance(char32_t c) {
    if (c < latin1_.size()) return latin1_[c];
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    const float a = MeasureAdvance(c);
    advances_.emplace(c, a);
    return a;
}

bool Font::HasGlyph(char32_t c) const { return rasterizer_ && rasterizer_->HasGlyph(c); }

float Font::BucketFor(float pixelSize) {
    for (float b : kBuckets)
        if (pixelSize <= b) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

// A size of 33 uses the 36 bucket, and 200 uses 128. The atlas is held by pointer, so the returned
// reference stays valid when other buckets are added.
FontAtlas& Font::AtlasFor(float pixelSize) {
    const float bucket = BucketFor(pixelSize);
    auto& slot = atlases_[bucket];
    if (!slot) slot = std::make_unique<FontAtlas>(rasterizer_.get(), bucket);
    return *slot;
}

}  // namespace engine
