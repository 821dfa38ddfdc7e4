#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A string drawn in DejaVu Sans inside its rectangle: size in canvas units,
// colour, alignment, word wrap or overflow, truncation, line spacing, bold,
// best fit or shrink to fit, and the markup of RichText. Any byte string is safe to show:
// malformed UTF-8 shows as U+FFFD, glyphs the font lacks as boxes.
class Text final : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();

    const std::string& text() const { return text_; }
    // Copies into the kept buffer, so a text of the same or a shorter length allocates nothing.
    void set_text(std::string_view text) {
        if (text == text_) return;
        text_.assign(text);
        TouchLayoutInputs();
    }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size) {
        fontSize_ = size < 1 ? 1 : (size > 1000 ? 1000 : size);
        TouchLayoutInputs();
    }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle style) {
        fontStyle_ = style;
        TouchLayoutInputs();
    }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) {
        alignment_ = a;
        TouchLayoutInputs();
    }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m) {
        horizontalOverflow_ = m;
        TouchLayoutInputs();
    }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m) {
        verticalOverflow_ = m;
        TouchLayoutInputs();
    }
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s) {
        lineSpacing_ = s;
        TouchLayoutInputs();
    }
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool on) {
        richText_ = on;
        TouchLayoutInputs();
    }
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool on) {
        bestFit_ = on;
        TouchLayoutInputs();
    }
    int resizeTextMinSize() const { return minSize_; }
    void set_resizeTextMinSize(int s) {
        minSize_ = s;
        TouchLayoutInputs();
    }
    int resizeTextMaxSize() const { return maxSize_; }
    void set_resizeTextMaxSize(int s) {
        maxSize_ = s;
        TouchLayoutInputs();
    }
    // Shrinks the text below its font size, down to `minShare` of it, when it does
    // not fit its rectangle at that size (0: never). Unlike best fit it never grows
    // the text, and the font size stays the one to set.
    float shrinkToFit() const { return shrinkShare_; }
    void set_shrinkToFit(float minShare) {
        shrinkShare_ = minShare < 0.0f ? 0.0f : (minShare > 1.0f ? 1.0f : minShare);
        TouchLayoutInputs();
    }

    // A rim round every glyph, drawn under the glyphs, `share` of the glyph's size
    // wide (0: none), so it follows the font size and shrinking. A wide one is the
    // text's own background wherever the text is drawn.
    Color outlineColor() const { return outlineColor_; }
    float outlineShare() const { return outlineShare_; }
    void set_outline(Color color, float share) {
        outlineColor_ = color;
        outlineShare_ = share < 0.0f ? 0.0f : share;
    }

    // The characters after markup, and where they sit in the rectangle now.
    const std::vector<StyledChar>& characters() const;
    const TextLayout::Result& layout() const;
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    // The pen position before character `index` (clamped), in the rectangle's space.
    Vector2 CaretPosition(int index) const;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

    void Populate(QuadWriter& out) override;

private:
    TextSettings Settings() const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float shrinkShare_ = 0.0f;
    Color outlineColor_ = Color::black();
    float outlineShare_ = 0.0f;

    // Caches, rebuilt when what they came from changes.
    mutable std::string parsedText_;
    mutable bool parsedRich_ = true;
    mutable bool parsed_ = false;
    mutable std::vector<StyledChar> chars_;
    mutable bool laidOut_ = false;
    mutable TextSettings laidSettings_;
    mutable TextLayout::Result layout_;
};

}  // namespace engine
