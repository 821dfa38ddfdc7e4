#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/GlyphRasterizer.h"

namespace engine {

// One font face: its metrics in em units (for layout, independent of the
// screen) and an atlas per pixel size bucket (for drawing). Text drawn at a
// pixel size between buckets uses the next larger bucket, scaled down.
class Font {
public:
    // `rasterizer` may be null when the font file is missing: layout then
    // uses fixed metrics and every glyph draws as a box.
    Font(std::string name, std::unique_ptr<GlyphRasterizer> rasterizer);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const { return rasterizer_ != nullptr; }

    const GlyphRasterizer::VerticalMetrics& metrics() const { return metrics_; }
    // Baseline-to-baseline distance at spacing 1, in em.
    float lineHeight() const { return metrics_.ascent - metrics_.descent + metrics_.lineGap; }
    // In em; control characters advance nothing, missing glyphs as wide as their box.
    float Advance(char32_t codePoint);
    bool HasGlyph(char32_t codePoint) const;

    // The atlas for text drawn `pixelSize` pixels per em.
    FontAtlas& AtlasFor(float pixelSize);
    static float BucketFor(float pixelSize);
    int atlasCount() const { return static_cast<int>(atlases_.size()); }

private:
    float MeasureAdvance(char32_t codePoint) const;

    std::string name_;
    std::unique_ptr<GlyphRasterizer> rasterizer_;
    GlyphRasterizer::VerticalMetrics metrics_;
    std::array<float, 256> latin1_{};
    std::unordered_map<char32_t, float> advances_;
    std::map<float, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine
