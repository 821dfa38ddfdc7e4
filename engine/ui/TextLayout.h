#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FontLibrary;

struct TextSettings {
    float fontSize = 14.0f;  // canvas units per em
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // false: lines run past the right edge
    bool truncate = false;  // true: lines that do not fit fully below the top are dropped
    float lineSpacing = 1.0f;
    Vector2 extents;  // the rectangle's size
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

// Places the characters of a text in its rectangle: word wrap, hard line
// breaks, alignment, line spacing, truncation and best fit. Pure layout in
// the rectangle's units; positions are from its bottom-left corner, y up.
class TextLayout {
public:
    struct Glyph {
        char32_t codePoint = 0;
        FontStyle face = FontStyle::Normal;
        float x = 0.0f;         // pen position
        float baseline = 0.0f;  // y of the baseline
        float size = 0.0f;      // em size
        Color color = Color::white();
        bool hasColor = false;
        int charIndex = 0;
    };
    struct Line {
        int first = 0;  // char indices [first, end)
        int end = 0;
        float x = 0.0f;  // left edge after alignment
        float width = 0.0f;
        float baseline = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    // Pen position of each input character (and one past the last), for carets.
    struct Caret {
        float x = 0.0f;
        float baseline = 0.0f;
        int line = 0;
    };
    struct Result {
        std::vector<Glyph> glyphs;  // characters that draw something
        std::vector<Line> lines;    // lines kept (after truncation)
        std::vector<Caret> carets;  // chars.size() + 1 entries
        float width = 0.0f;         // widest line
        float height = 0.0f;        // all lines, truncated or not
        float fontSize = 0.0f;      // the size used (best fit may shrink it)
        int totalLines = 0;         // before truncation
        bool brokeWord = false;     // a word wider than the rectangle was cut across lines
    };

    static Result Layout(const std::vector<StyledChar>& chars, const TextSettings& settings, FontLibrary& fonts);
    // Width of the widest line with no wrapping.
    static float PreferredWidth(const std::vector<StyledChar>& chars, const TextSettings& settings, FontLibrary& fonts);
    // Height of all lines wrapped at `settings.extents.x`.
    static float PreferredHeight(const std::vector<StyledChar>& chars, const TextSettings& settings,
                                 FontLibrary& fonts);

    static FontStyle FaceOf(FontStyle base, const StyledChar& c);

private:
    static Result LayoutAt(const std::vector<StyledChar>& chars, const TextSettings& settings, float fontSize,
                           FontLibrary& fonts);
};

}  // namespace engine
