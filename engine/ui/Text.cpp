/*
 * Turns a string and its settings into textured quads for the visible glyphs, with an optional rim
 * beneath them. The string is parsed into styled characters, these are laid out in the rectangle,
 * and Populate looks up each placed glyph in a font atlas and writes its quad. Parsing and layout
 * are cached in mutable fields and refreshed on demand, so drawing and caret queries share one
 * result. Preferred sizes are measured afresh on each call.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/QuadWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Decides whether a layout can be reused, so it has to cover every setting that affects placement:
// a field added to TextSettings but not compared here would leave a stale layout in use.
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.style == b.style && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.truncate == b.truncate && a.lineSpacing == b.lineSpacing && a.extents.x == b.extents.x &&
           a.extents.y == b.extents.y && a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize;
}

}  // namespace

// The phone engine's default text colour, a dark grey.
Text::Text() { set_color(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = static_cast<float>(fontSize_);
    s.style = fontStyle_;
    s.alignment = alignment_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing_;
    const RectTransform* rt = rectTransform();
    s.extents = rt ? rt->size() : Vector2::zero();
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    // Shrink to fit is best fit with the set font size as its ceiling: a size of 40 and a share of
    // 0.5 search 20 to 40. Real best fit takes precedence, and the floor stays at 1 when the
    // product truncates to 0.
    if (!bestFit_ && shrinkShare_ > 0.0f) {
        s.bestFit = true;
        s.maxSize = fontSize_;
        s.minSize = std::max(1, static_cast<int>(static_cast<float>(fontSize_) * shrinkShare_));
    }
    return s;
}

const std::vector<StyledChar>& Text::characters() const {
    if (!parsed_ || parsedRich_ != richText_ || parsedText_ != text_) {
        chars_ = RichText::Parse(text_, richText_);
        parsedText_ = text_;
        parsedRich_ = richText_;
        parsed_ = true;
        // layout() compares settings only, so new characters have to mark the old layout stale
        // here.
        laidOut_ = false;
    }
    return chars_;
}

const TextLayout::Result& Text::layout() const {
    // This call comes before the laidOut_ test because it may clear that flag.
    const std::vector<StyledChar>& chars = characters();
    const TextSettings s = Settings();
    if (!laidOut_ || !Same(s, laidSettings_)) {
        layout_ = TextLayout::Layout(chars, s, ui().fonts());
        laidSettings_ = s;
        laidOut_ = true;
    }
    return layout_;
}

Vector2 Text::CaretPosition(int index) const {
    const TextLayout::Result& r = layout();
    const RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->rect() : Rect{};
    if (r.carets.empty()) return rect.min();
    // Five characters have six carets, so index 9 becomes 5, the end of the text, and a negative
    // index becomes 0.
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(r.carets.size()) - 1));
    return {rect.x + r.carets[i].x, rect.y + r.carets[i].baseline};
}

float Text::preferredWidth() const { return TextLayout::PreferredWidth(characters(), Settings(), ui().fonts()); }

float Text::preferredHeight() const { return TextLayout::PreferredHeight(characters(), Settings(), ui().fonts()); }

void Text::Populate(QuadWriter& out) {
    const TextLayout::Result& r = layout();
    if (r.glyphs.empty()) return;
    const RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->rect() : Rect{};
    const Color base = drawColor();
    const Color tint = transitionTint();
    const float pixelsPerUnit = out.pixelScale();
    FontLibrary& fonts = ui().fonts();
    // `offset` is in ems of each glyph.
    const auto glyphs = [&](Vector2 offset, const Color* only) {
        for (const TextLayout::Glyph& g : r.glyphs) {
            FontAtlas& atlas = fonts.Get(g.face).AtlasFor(g.size * pixelsPerUnit);
            const FontAtlas::Glyph& glyph = atlas.Get(g.codePoint);
            if (glyph.width <= 0 || glyph.height <= 0) continue;
            const std::shared_ptr<Texture>& tex = atlas.texture();
            // Converts atlas pixels back to canvas units: a glyph of size 20 from an atlas of
            // pixel size 40 gives 0.5, so 30 pixels cover 15 units.
            const float k = g.size / atlas.pixelSize();
            const Rect quad(rect.x + offset.x * g.size + g.x + glyph.left * k,
                            rect.y + offset.y * g.size + g.baseline + glyph.bottom * k,
                            static_cast<float>(glyph.width) * k, static_cast<float>(glyph.height) * k);
            const float tw = static_cast<float>(tex->width());
            const float th = static_cast<float>(tex->height());
            const Rect uv(static_cast<float>(glyph.x) / tw, static_cast<float>(glyph.y) / th,
                          static_cast<float>(glyph.width) / tw, static_cast<float>(glyph.height) / th);
            Color c = base;
            // The rim ignores markup colours. A glyph coloured by markup keeps its own red, green
            // and blue, but its alpha is multiplied by the text's, so fading the text fades it
            // too.
            if (only)
                c = *only;
            else if (g.hasColor)
                c = Color(g.color.r, g.color.g, g.color.b, g.color.a * color().a) * tint;
            out.AddRect(quad, uv, tex, c);
        }
    };
    if (outlineShare_ > 0.0f) {
        // Eight shifted copies under the glyphs make the rim; all of them first, so a
        // rim never covers a neighbouring glyph.
        const Color rim(outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * base.a);
        // One over the square root of two, which puts the diagonal copies as far out as the
        // straight ones.
        constexpr float kDiagonal = 0.70710678f;
        const Vector2 directions[8] = {{1, 0},
                                       {-1, 0},
                                       {0, 1},
                                       {0, -1},
                                       {kDiagonal, kDiagonal},
                                       {-kDiagonal, kDiagonal},
                                       {kDiagonal, -kDiagonal},
                                       {-kDiagonal, -kDiagonal}};
        for (const Vector2& d : directions) glyphs({d.x * outlineShare_, d.y * outlineShare_}, &rim);
    }
    glyphs({0.0f, 0.0f}, nullptr);
}

}  // namespace engine
