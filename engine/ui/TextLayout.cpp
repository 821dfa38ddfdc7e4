/*
 * Breaks styled characters into lines, measures them and places glyphs and carets in the
 * rectangle. LayoutAt does the whole job for one font size, in passes that feed each other:
 * advances, line spans, line metrics, truncation, then positions from the top down. Layout runs it
 * once, or repeatedly to search for the largest size that fits. The preferred sizes run it with
 * changed settings and read only the measured extent.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

constexpr float kFitTolerance = 0.5f;

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000; }
bool Draws(char32_t c) { return !IsSpace(c) && c >= 0x20 && !(c >= 0x7F && c < 0xA0); }

struct Span {
    int first = 0;
    int end = 0;
};

}  // namespace

FontStyle TextLayout::FaceOf(FontStyle base, const StyledChar& c) {
    // Markup can add bold or italic to the base style but not remove it: an italic character in
    // bold text gets BoldAndItalic.
    const bool bold = c.bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    const bool italic = c.italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

TextLayout::Result TextLayout::LayoutAt(const std::vector<StyledChar>& chars, const TextSettings& s, float fontSize,
                                        FontLibrary& fonts) {
    Result r;
    r.fontSize = fontSize;
    const int n = static_cast<int>(chars.size());
    const float width = s.extents.x;
    const float height = s.extents.y;
    const float spacing = s.lineSpacing;

    std::vector<float> adv(static_cast<std::size_t>(n));
    std::vector<float> size(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const StyledChar& c = chars[static_cast<std::size_t>(i)];
        // A size from markup wins over fontSize, so best fit does not scale such characters.
        const float em = c.size > 0.0f ? c.size : fontSize;
        Font& font = fonts.Get(FaceOf(s.style, c));
        size[static_cast<std::size_t>(i)] = em;
        adv[static_cast<std::size_t>(i)] =
            (c.codePoint == '\t' ? 4.0f * font.Advance(' ') : font.Advance(c.codePoint)) * em;
    }
    const auto A = [&](int i) { return adv[static_cast<std::size_t>(i)]; };

    // Break into lines.
    std::vector<Span> spans;
    int lineStart = 0;
    int lastSpace = -1;
    float x = 0.0f;
    for (int i = 0; i < n; ++i) {
        const char32_t cp = chars[static_cast<std::size_t>(i)].codePoint;
        if (cp == '\n') {
            spans.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = -1;
            x = 0.0f;
            continue;
        }
        // A space never triggers a wrap, so it may hang past the edge. The i > lineStart test lets
        // a character wider than the rectangle stand on its own line without an empty one before
        // it. With width 50 and characters 10 wide, "abc defg" overflows at e and becomes "abc"
        // and "defg".
        if (s.wrap && !IsSpace(cp) && i > lineStart && x + A(i) > width + 1e-3f) {
            if (lastSpace >= lineStart) {
                spans.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                x = 0.0f;
                for (int k = lineStart; k < i; ++k) x += A(k);
            } else {
                // One word wider than the rectangle: cut it.
                r.brokeWord = true;
                spans.push_back({lineStart, i});
                lineStart = i;
                x = 0.0f;
            }
            lastSpace = -1;
        }
        x += A(i);
        if (IsSpace(cp)) lastSpace = i;
    }
    // Added unconditionally, so empty text has one line and a final newline opens an empty one.
    spans.push_back({lineStart, n});

    // Measure lines.
    const Font& base = fonts.Get(s.style);
    struct Metrics {
        float ascent, descent, advanceHeight, width;
    };
    std::vector<Metrics> m;
    m.reserve(spans.size());
    float total = 0.0f;
    for (const Span& sp : spans) {
        float em = 0.0f;
        float w = 0.0f;
        float trimmed = 0.0f;
        for (int i = sp.first; i < sp.end; ++i) {
            em = std::max(em, size[static_cast<std::size_t>(i)]);
            w += A(i);
            if (!IsSpace(chars[static_cast<std::size_t>(i)].codePoint)) trimmed = w;
        }
        // An empty line has no character to set its height, so it takes the text's own size.
        if (em <= 0.0f) em = fontSize;
        const Metrics lm{base.metrics().ascent * em, base.metrics().descent * em, base.lineHeight() * em * spacing,
                         trimmed};
        m.push_back(lm);
        total += lm.advanceHeight;
        r.width = std::max(r.width, trimmed);
    }
    r.height = total;
    r.totalLines = static_cast<int>(spans.size());

    // Truncation keeps the lines that fit fully below the top.
    std::size_t kept = spans.size();
    if (s.truncate) {
        float used = 0.0f;
        kept = 0;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            // Only the glyph height has to fit, not the full advance. With ascent 10, descent -3,
            // advance 15 and height 28, the second line reaches 15 + 13 = 28 and is kept, though
            // two advances make 30.
            if (used + (m[k].ascent - m[k].descent) > height + kFitTolerance) break;
            used += m[k].advanceHeight;
            ++kept;
        }
    }
    float keptHeight = 0.0f;
    for (std::size_t k = 0; k < kept; ++k) keptHeight += m[k].advanceHeight;

    const float hFrac = HorizontalFraction(s.alignment);
    const float vFrac = VerticalFractionFromTop(s.alignment);
    // Only kept lines count for vertical alignment. With height 100, kept lines of 30 and a
    // fraction of 0.5, the first line's top is at 65.
    float top = height - (height - keptHeight) * vFrac;

    r.carets.assign(static_cast<std::size_t>(n) + 1, Caret{});
    // Dropped lines are walked too, so that their characters still get carets; only their glyphs
    // and Line entries are left out.
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const Span& sp = spans[k];
        Line line;
        line.first = sp.first;
        line.end = sp.end;
        line.width = m[k].width;
        line.x = (width - line.width) * hFrac;
        line.top = top;
        line.baseline = top - m[k].ascent;
        line.bottom = top - m[k].advanceHeight;
        float pen = line.x;
        for (int i = sp.first; i < sp.end; ++i) {
            const StyledChar& c = chars[static_cast<std::size_t>(i)];
            // After a cut word this replaces the entry the previous line wrote at its end, so the
            // caret stands at the start of the new line.
            r.carets[static_cast<std::size_t>(i)] = {pen, line.baseline, static_cast<int>(k)};
            if (k < kept && Draws(c.codePoint)) {
                Glyph g;
                g.codePoint = c.codePoint;
                g.face = FaceOf(s.style, c);
                g.x = pen;
                g.baseline = line.baseline;
                g.size = size[static_cast<std::size_t>(i)];
                g.color = c.color;
                g.hasColor = c.hasColor;
                g.charIndex = i;
                r.glyphs.push_back(g);
            }
            pen += A(i);
        }
        // The break itself (a newline, or the space a wrap ate) and the end sit at the line's end.
        r.carets[static_cast<std::size_t>(sp.end)] = {pen, line.baseline, static_cast<int>(k)};
        if (k < kept) r.lines.push_back(line);
        top = line.bottom;
    }
    return r;
}

TextLayout::Result TextLayout::Layout(const std::vector<StyledChar>& chars, const TextSettings& s, FontLibrary& fonts) {
    if (!s.bestFit) return LayoutAt(chars, s, s.fontSize, fonts);
    // Whole words too: a size that cuts a word in two does not fit.
    const auto fits = [&](const Result& r) {
        // The height counts every line, even truncated ones, so truncation cannot make a size fit.
        // Width is tested only without wrapping; with it, brokeWord catches words that are too
        // wide.
        return r.height <= s.extents.y + kFitTolerance && (s.wrap || r.width <= s.extents.x + kFitTolerance) &&
               !r.brokeWord;
    };
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    // The largest size that fits; the smallest when none does.
    Result best = LayoutAt(chars, s, static_cast<float>(lo), fonts);
    if (!fits(best)) return best;
    while (lo < hi) {
        // Rounds up so that the range shrinks on every pass: with 10 and 11 it tries 11, whereas
        // rounding down would try 10 again and never end. best stays the layout at lo.
        const int mid = lo + (hi - lo + 1) / 2;
        Result r = LayoutAt(chars, s, static_cast<float>(mid), fonts);
        if (fits(r)) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float TextLayout::PreferredWidth(const std::vector<StyledChar>& chars, const TextSettings& settings,
                                 FontLibrary& fonts) {
    TextSettings s = settings;
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    return LayoutAt(chars, s, s.fontSize, fonts).width;
}

float TextLayout::PreferredHeight(const std::vector<StyledChar>& chars, const TextSettings& settings,
                                  FontLibrary& fonts) {
    // Wrapping stays as set, so the result depends on extents.x and the rectangle's width must be
    // settled first.
    TextSettings s = settings;
    s.truncate = false;
    s.bestFit = false;
    return LayoutAt(chars, s, s.fontSize, fonts).height;
}

}  // namespace engine
