/*
 * Audits the texts on screen from the UI's laid-out draw list, without reading back a rendered
 * frame. For contrast, the images listed before a text are sampled at a few points and blended
 * from back to front, and the text's colours are compared with the result. For overflow, a text's
 * own layout is compared with its box. Both audits bring the layout up to date first, pass over
 * texts that are too faint or clipped away, and report at most one finding per text.
 */
#include "tests/support/TextAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace test_support {
namespace {

using Entry = engine::GraphicList::Entry;

// Slack for rounding in measured sizes: a box 100 wide still accepts a line of 100.5.
constexpr float kTolerance = 0.5f;

// The colour with the button tint on top, as the graphic draws it.
engine::Color DrawnColorOf(const engine::Graphic& g) { return g.color() * g.transitionTint(); }
// Fainter than this, a text is on its way in or out, not being read.
constexpr float kVisibleAlpha = 0.1f;
// WCAG counts a rim as the text's background once it fills the letters' insides;
// at this share of the font size it does for the bold face.
constexpr float kHaloShare = 0.07f;

// Turns an sRGB channel into linear light, as the WCAG luminance formula needs; 0.5 becomes about
// 0.214. The clamp keeps tinted colours beyond the 0 to 1 range from distorting the result.
double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Ordinary source-over blending on an opaque ground. The alpha of `top` itself is ignored, so
// callers pass the full coverage, already limited to 1.
engine::Color Over(engine::Color top, float alpha, engine::Color below) {
    return {top.r * alpha + below.r * (1.0f - alpha), top.g * alpha + below.g * (1.0f - alpha),
            top.b * alpha + below.b * (1.0f - alpha), 1.0f};
}

// Where `local` (units from the box's low edge, box `length` long) falls in a sliced
// sprite's pixels along one axis whose borders are `lo` and `hi` pixels.
float SlicedPixel(float local, float length, float spriteLength, float lo, float hi, float unitsPerPixel) {
    // Borders keep their size and only the middle stretches. With a 30 pixel sprite, borders of 10
    // and one unit per pixel in a box of 100, local 5 gives pixel 5, 50 gives 15 and 95 gives 25.
    float loUnits = lo * unitsPerPixel;
    float hiUnits = hi * unitsPerPixel;
    // A box too short for both borders shrinks them in proportion: at length 10, two borders of 10
    // units become 5 each and no middle is left.
    if (loUnits + hiUnits > length && loUnits + hiUnits > 0.0f) {
        const float k = length / (loUnits + hiUnits);
        loUnits *= k;
        hiUnits *= k;
    }
    if (local < loUnits) return loUnits > 0.0f ? local / loUnits * lo : 0.0f;
    if (local > length - hiUnits) return spriteLength - (length - local) / std::max(hiUnits, 1e-4f) * hi;
    const float middle = length - loUnits - hiUnits;
    const float t = middle > 0.0f ? (local - loUnits) / middle : 0.5f;
    return lo + t * (spriteLength - lo - hi);
}

// Images that are not of the filled type cover their whole box. Otherwise origin 0 fills from the
// low edge and other origins from the high one: a horizontal fill of 0.25 covers u up to 0.25, or
// from 0.75 on.
bool FillCovers(const engine::Image& image, engine::Vector2 uv) {
    if (image.type() != engine::Image::Type::Filled) return true;
    const float fill = image.fillAmount();
    switch (image.fillMethod()) {
        case engine::Image::FillMethod::Horizontal:
            return image.fillOrigin() == 0 ? uv.x <= fill : uv.x >= 1.0f - fill;
        case engine::Image::FillMethod::Vertical:
            return image.fillOrigin() == 0 ? uv.y <= fill : uv.y >= 1.0f - fill;
        case engine::Image::FillMethod::Radial360:
            return engine::Image::RadialCovers(uv, fill, image.fillOrigin(), image.fillClockwise());
    }
    return true;
}

// The colour and coverage the image lays at `screen`; false where it lays nothing.
bool Covers(const engine::Image& image, const Entry& entry, engine::Vector2 screen, engine::Color& colour,
            float& alpha) {
    // The clip is in screen space, so it is tested before the point is moved into the image's own
    // space.
    if (entry.clipped && (screen.x < entry.clip.xMin() || screen.x > entry.clip.xMax() ||
                          screen.y < entry.clip.yMin() || screen.y > entry.clip.yMax()))
        return false;
    // Going through the inverse lets rotated and scaled images be tested against a plain box. A
    // transform with no inverse, such as a zero scale, has no area to cover anything.
    engine::Affine2D toLocal;
    if (!entry.toScreen.Invert(toLocal)) return false;
    const engine::RectTransform* rt = image.rectTransform();
    if (!rt) return false;
    const engine::Rect rect = rt->rect();
    const engine::Vector2 p = toLocal.Apply(screen);
    const float dx = p.x - rect.x;
    const float dy = p.y - rect.y;
    if (dx < 0.0f || dy < 0.0f || dx > rect.width || dy > rect.height) return false;
    const engine::Vector2 uv{rect.width > 0.0f ? dx / rect.width : 0.0f, rect.height > 0.0f ? dy / rect.height : 0.0f};
    if (!FillCovers(image, uv)) return false;
    colour = DrawnColorOf(image);
    alpha = colour.a * entry.alpha;
    const std::shared_ptr<const engine::Sprite>& sprite = image.sprite();
    if (sprite && sprite->texture()) {
        // Plain stretching is the default mapping; a sliced sprite with borders replaces it below,
        // since its corners do not stretch with the box.
        const engine::Rect& sr = sprite->rect();
        float px = sr.x + uv.x * sr.width;
        float py = sr.y + uv.y * sr.height;
        if (image.type() == engine::Image::Type::Sliced && sprite->hasBorder()) {
            // A sprite of 100 pixels per unit gives one UI unit per pixel, one of 200 gives half a
            // unit.
            const float unitsPerPixel = 100.0f / sprite->pixelsPerUnit();
            const engine::Vector4& b = sprite->border();
            px = sr.x + SlicedPixel(dx, rect.width, sr.width, b.x, b.z, unitsPerPixel);
            py = sr.y + SlicedPixel(dy, rect.height, sr.height, b.y, b.w, unitsPerPixel);
        }
        const engine::Texture& tex = *sprite->texture();
        // A point on the far edge maps one past the last texel, so the index is clamped. The
        // nearest texel is taken, without filtering.
        const int ix = std::clamp(static_cast<int>(px), 0, tex.width() - 1);
        const int iy = std::clamp(static_cast<int>(py), 0, tex.height() - 1);
        const engine::Color texel = tex.GetPixel(ix, iy);
        colour = {colour.r * texel.r, colour.g * texel.g, colour.b * texel.b, colour.a};
        alpha *= texel.a;
    }
    return alpha > 0.0f;
}

// The points a reader's eye rests on: both ends and the middle of the drawn lines.
std::vector<engine::Vector2> ProbePoints(const engine::Text& text, const Entry& entry) {
    const engine::TextLayout::Result& r = text.layout();
    const engine::RectTransform* rt = text.rectTransform();
    std::vector<engine::Vector2> points;
    // Without lines there is nothing to probe, and callers must cope with an empty list.
    if (r.lines.empty() || !rt) return points;
    const engine::Rect rect = rt->rect();
    float left = r.lines.front().x;
    float right = left + r.lines.front().width;
    for (const engine::TextLayout::Line& line : r.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    // Midway between the first and last baselines, raised by 0.3 of the font size so that the
    // point falls within the letters instead of on their foot.
    const float y = (r.lines.front().baseline + r.lines.back().baseline) * 0.5f + r.fontSize * 0.3f;
    // Keeps the end probes inside the text: a line from 10 to 110 at size 20 is probed at 16, 60
    // and 104. In a very short text the half width caps the inset, and the points meet in the
    // middle.
    const float inset = std::min((right - left) * 0.5f, r.fontSize * 0.3f);
    for (const float x : {left + inset, (left + right) * 0.5f, right - inset})
        points.push_back(entry.toScreen.Apply({rect.x + x, rect.y + y}));
    return points;
}

// Scrolled out of its viewport: not shown.
bool ClippedAway(const engine::Text& text, const Entry& entry) {
    // One probe point inside the clip is enough to count the text as shown, so a partly scrolled
    // text is still audited.
    if (!entry.clipped) return false;
    for (const engine::Vector2 p : ProbePoints(text, entry))
        if (p.x >= entry.clip.xMin() && p.x <= entry.clip.xMax() && p.y >= entry.clip.yMin() &&
            p.y <= entry.clip.yMax())
            return false;
    return true;
}

// A drop shadow: the same words drawn again just above it, a little offset.
bool IsShadow(const std::vector<Entry>& order, std::size_t i) {
    const auto* text = dynamic_cast<const engine::Text*>(order[i].graphic);
    const engine::RectTransform* rt = text ? text->rectTransform() : nullptr;
    if (!rt) return false;
    const engine::Vector2 at = order[i].toScreen.Apply(rt->rect().center());
    // A quarter of the font size as drawn: at size 40 and scale 1, the centres may differ by 10
    // pixels on each axis.
    const float near = text->layout().fontSize * order[i].toScreen.scaleY() * 0.25f;
    // Only later entries are searched, so the lower copy is dropped and the topmost one is still
    // judged.
    for (std::size_t k = i + 1; k < order.size(); ++k) {
        const auto* over = dynamic_cast<const engine::Text*>(order[k].graphic);
        const engine::RectTransform* overRect = over ? over->rectTransform() : nullptr;
        if (!overRect || over->text() != text->text()) continue;
        const engine::Vector2 d = order[k].toScreen.Apply(overRect->rect().center()) - at;
        if (std::abs(d.x) <= near && std::abs(d.y) <= near) return true;
    }
    return false;
}

std::string Ratio(double r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f:1", r);
    return buf;
}

}  // namespace

double TextAudit::Luminance(engine::Color c) {
    // The weights add up to 1, which puts white at 1 and black at 0.
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double TextAudit::Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Lighter over darker, so the order of the arguments does not matter. The result runs from 1
    // for equal luminances to 21 for black on white, 1.05 / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string TextAudit::PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    // Climbs to the root and puts each parent's name in front, so the path reads from the root
    // down.
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

std::vector<TextAudit::Finding> TextAudit::LowContrast(engine::UISystem& ui, double minimum) {
    // The draw order and the glyphs read below depend on the layout, so it must be current first.
    ui.UpdateLayout();
    const std::vector<Entry> order = ui.DrawOrder();
    std::vector<Finding> out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* text = dynamic_cast<const engine::Text*>(order[i].graphic);
        if (!text || text->layout().glyphs.empty()) continue;
        const float textAlpha = DrawnColorOf(*text).a * order[i].alpha;
        if (textAlpha < kVisibleAlpha) continue;
        // Rich text can colour single glyphs, so each such colour is judged beside the base colour
        // and the worst one counts.
        std::vector<engine::Color> inks{DrawnColorOf(*text)};
        for (const engine::TextLayout::Glyph& g : text->layout().glyphs)
            if (g.hasColor) inks.push_back(g.color);
        if (IsShadow(order, i) || ClippedAway(*text, order[i])) continue;
        // The highest ratio possible, so the first real comparison can only lower it.
        double worst = 21.0;
        // A rim wide enough to fill the letters' insides is their background wherever they are.
        if (text->outlineShare() >= kHaloShare && text->outlineColor().a >= 0.95f) {
            for (const engine::Color ink : inks) worst = std::min(worst, Contrast(ink, text->outlineColor()));
            if (worst < minimum)
                out.push_back({PathOf(text->gameObject()), text->text(),
                               "contrast " + Ratio(worst) + " with its outline, under " + Ratio(minimum)});
            // The outline has already settled the matter, so the images underneath are not
            // sampled.
            continue;
        }
        for (const engine::Vector2 point : ProbePoints(*text, order[i])) {
            // What the game draws behind the UI is unknown here, so both extremes are tried. An
            // opaque image under the text hides the difference, while a translucent one leaves the
            // worse case to count.
            for (const engine::Color world : {engine::Color::white(), engine::Color::black()}) {
                engine::Color behind = world;
                // Entries before `i` are drawn earlier and lie underneath, so blending them in
                // list order rebuilds what is behind the text. Graphics other than images are not
                // counted.
                for (std::size_t k = 0; k < i; ++k) {
                    const auto* image = dynamic_cast<const engine::Image*>(order[k].graphic);
                    engine::Color c;
                    float a = 0.0f;
                    if (image && Covers(*image, order[k], point, c, a)) behind = Over(c, std::min(a, 1.0f), behind);
                }
                for (const engine::Color ink : inks) {
                    // The ink is blended first because transparency costs contrast: black at alpha
                    // 0.5 on white shows as mid grey, about 4:1 instead of 21:1.
                    const engine::Color shown = Over(ink, std::min(ink.a * order[i].alpha, 1.0f), behind);
                    worst = std::min(worst, Contrast(shown, behind));
                }
            }
        }
        if (worst < minimum)
            out.push_back(
                {PathOf(text->gameObject()), text->text(), "contrast " + Ratio(worst) + " under " + Ratio(minimum)});
    }
    return out;
}

bool TextAudit::Fits(const engine::Text& text, std::string& why) {
    const engine::TextLayout::Result& r = text.layout();
    const engine::RectTransform* rt = text.rectTransform();
    // With no box to compare against, the text passes.
    if (!rt) return true;
    const engine::Vector2 box = rt->rect().size();
    // Fewer lines laid out than the text needs means that some were cut off. This comes first
    // because the sizes below would describe only the lines that are left.
    if (static_cast<int>(r.lines.size()) < r.totalLines) {
        why = "shows " + std::to_string(r.lines.size()) + " of " + std::to_string(r.totalLines) + " lines";
        return false;
    }
    if (r.width > box.x + kTolerance) {
        why = "a line is " + std::to_string(static_cast<int>(r.width)) + " wide in a box of " +
              std::to_string(static_cast<int>(box.x));
        return false;
    }
    // Height counts only for several lines; a single line taller than its box is accepted.
    if (r.height > box.y + kTolerance && r.totalLines > 1) {
        why = "the lines are " + std::to_string(static_cast<int>(r.height)) + " high in a box of " +
              std::to_string(static_cast<int>(box.y));
        return false;
    }
    const std::vector<engine::StyledChar>& chars = text.characters();
    for (std::size_t k = 1; k < r.lines.size(); ++k) {
        const int first = r.lines[k].first;
        const int before = first - 1;
        // Guards both lookups, as a line may begin at the very start or past the last character.
        if (before < 0 || first >= static_cast<int>(chars.size())) continue;
        const char32_t a = chars[static_cast<std::size_t>(before)].codePoint;
        const char32_t b = chars[static_cast<std::size_t>(first)].codePoint;
        if (a != ' ' && a != '\n' && b != ' ' && r.lines[k - 1].end == first) {
            why = "a word is broken at line " + std::to_string(k + 1);
            return false;
        }
    }
    return true;
}

std::vector<TextAudit::Finding> TextAudit::Overflowing(engine::UISystem& ui) {
    ui.UpdateLayout();
    std::vector<Finding> out;
    for (const Entry& entry : ui.DrawOrder()) {
        const auto* text = dynamic_cast<const engine::Text*>(entry.graphic);
        if (!text || text->text().empty() || DrawnColorOf(*text).a * entry.alpha < kVisibleAlpha ||
            ClippedAway(*text, entry))
            continue;
        std::string why;
        // Fits stops at its first failed check, so `why` names one problem even when the text has
        // several.
        if (!Fits(*text, why)) out.push_back({PathOf(text->gameObject()), text->text(), why});
    }
    return out;
}

std::string TextAudit::Describe(const std::vector<Finding>& findings) {
    std::ostringstream os;
    // One line per finding; an empty list gives an empty string.
    for (const Finding& f : findings) os << f.path << " \"" << f.text << "\": " << f.problem << "\n";
    return os.str();
}

}  // namespace test_support
