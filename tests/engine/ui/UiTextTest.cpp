/*
 * Follows text from raw bytes to drawn quads: UTF-8 decoding, rich-text markup, line layout, glyph
 * atlases and the draw list. The first tests call the decoder and the parser directly, the
 * fixture's tests mostly put Text objects on a canvas and look at layout() or at the quads from
 * Draw(), and the last one works without fonts. Bad input is expected to be replaced, kept as text
 * or drawn as a box. Draw() covers the whole canvas, so the tests that examine quads call it while
 * there is a single Text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color;
using engine::FontLibrary;
using engine::FontStyle;
using engine::RichText;
using engine::StyledChar;
using engine::Text;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextSettings;
using engine::UIBuilder;
using engine::Utf8;
using uitest::UiTest;

TEST(UiUtf8, DecodesAndReplacesMalformedBytes) {
    const struct {
        const char* name;
        std::string bytes;
        // One replacement stands for a whole sequence that is cut short, overlong or out of range,
        // but each byte that cannot start a sequence gets its own: E2 82 before z gives one
        // U+FFFD, C0 AF gives two.
        std::vector<char32_t> want;
    } cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"lone lead at the end", "a\xC3", {'a', 0xFFFD}},
        {"stray continuation", "\x80z", {0xFFFD, 'z'}},
        {"overlong two-byte lead", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"overlong three-byte form", "\xE0\x80\xAF", {0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD}},
        {"invalid lead bytes", "\xFF\xFE", {0xFFFD, 0xFFFD}},
        {"truncated run then ascii", "a\xE2\x82z", {'a', 0xFFFD, 'z'}},
        {"nul inside", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.want) << c.name;
        EXPECT_EQ(Utf8::Length(c.bytes), c.want.size()) << c.name;
    }
    EXPECT_EQ(Utf8::Encode({0x41, 0xE9, 0x20AC, 0x1F600}), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Neither a surrogate nor a value past 0x10FFFF has a UTF-8 form, so each is written as
    // U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(Utf8::Encode({0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // Turns a character index into a byte offset: the first letter takes one byte and the accented
    // one two, so character 2 starts at byte 3.
    EXPECT_EQ(Utf8::OffsetOf("a\xC3\xA9z", 2), 3u);
}

// Joins the characters back into UTF-8 and drops their styles, so that a table row can compare the
// text alone.
std::string Plain(const std::vector<StyledChar>& chars) {
    std::string out;
    for (const StyledChar& c : chars) Utf8::Append(out, c.codePoint);
    return out;
}

TEST(UiRichText, TakesOutWellFormedTagsAndKeepsTheRest) {
    // An opening tag with an unknown name or a bad value stays as text, while a known closing tag
    // is taken out even if nothing was opened. The row with size=abc therefore loses only its
    // closing tag.
    const struct {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"<b>Hi</b>", "Hi"},
        {"<b><color=yellow>[Quillo] </color></b>Log", "[Quillo] Log"},
        {"<b><color=red>[Quillo] </color></b>", "[Quillo] "},
        {"<color=#FF000080>r</color>g", "rg"},
        {"<size=20>big</size>", "big"},
        {"<i>it</i>", "it"},
        {"a < b > c", "a < b > c"},
        {"<unknown>x", "<unknown>x"},
        {"</b>x", "x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<size=abc>x</size>", "<size=abc>x"},
        {"<<b>>", "<>"},
        {"<b", "<b"},
        {"<color=\"#00FF00\">q</color>", "q"},
    };
    for (const auto& c : cases) EXPECT_EQ(Plain(RichText::Parse(c.markup)), c.plain) << c.markup;

    // One character at each level of nesting: a is bold, b adds red, c adds the size, and d, after
    // the last closing tag, is back to no style.
    const auto styled = RichText::Parse("<b>a<color=#FF0000>b<size=30>c</size></color></b>d");
    ASSERT_EQ(styled.size(), 4u);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_FALSE(styled[0].hasColor);
    EXPECT_TRUE(styled[1].hasColor);
    EXPECT_EQ(styled[1].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(styled[2].size, 30.0f);
    EXPECT_FALSE(styled[3].bold);
    EXPECT_FALSE(styled[3].hasColor);
    EXPECT_EQ(Plain(RichText::Parse("<b>x</b>", false)), "<b>x</b>");
}

// Adds one canvas to the engine fixture. The base class is built first, so MakeCanvas can already
// use the engine while this class sets up its own member.
class UiTextTest : public UiTest {
protected:
    UiTextTest() : canvas(MakeCanvas("c")) {}
    // Each call adds another Text to the same canvas; the earlier ones stay there and are still
    // part of what Draw() covers.
    Text& MakeText(const std::string& s, float w, float h, int size = 40) {
        Text& t = UIBuilder::CreateText(canvas.transform(), "t", s, size);
        t.rectTransform()->set_sizeDelta({w, h});
        return t;
    }
    engine::Canvas& canvas;
};

TEST_F(UiTextTest, UiTextWrapsInsideItsRect) {
    ASSERT_TRUE(ui.fonts().available()) << ui.fonts().error();
    Text& t = MakeText("The quick brown fox jumps over the lazy dog near the river bank", 300, 1000);
    const auto& layout = t.layout();
    // Three lines or more prove that wrapping took place, and make sure lines[0] and lines[1]
    // exist for the spacing check below.
    ASSERT_GT(layout.lines.size(), 2u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 300.0f + 1e-3f);
    // Words stay whole: every line but the last ends where a space was.
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i)
        EXPECT_EQ(t.characters()[static_cast<std::size_t>(layout.lines[i].end)].codePoint, U' ');
    const engine::FrameDrawList f = Draw();
    ASSERT_FALSE(f.overlay.empty());
    for (const engine::QuadDraw& q : f.overlay) {
        // The rect is centred on the 1080 x 1920 screen, so its 300 units run from 390 to 690; two
        // pixels of slack let a glyph's edge stick out a little.
        EXPECT_GE(q.x0, 540 - 150 - 2.0f);
        EXPECT_LE(q.x1, 540 + 150 + 2.0f);
        EXPECT_LE(q.y1, 960 + 500 + 0.5f);
        EXPECT_TRUE(q.texture);
    }
    // Lines go downwards, one line height apart.
    const float step = layout.lines[0].baseline - layout.lines[1].baseline;
    // lineHeight() is a share of the font size, hence the factor 40. Baselines are measured
    // upwards, so the first line has the larger one.
    EXPECT_NEAR(step, ui.fonts().Get(FontStyle::Normal).lineHeight() * 40, 1e-3f);
    // A word wider than the rect is cut.
    Text& w = MakeText("Supercalifragilisticexpialidocious", 200, 1000);
    EXPECT_GT(w.layout().lines.size(), 1u);
    // Overflow keeps one line however long.
    t.set_horizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t.layout().lines.size(), 1u);
    EXPECT_GT(t.preferredWidth(), 300.0f);
}

TEST_F(UiTextTest, UiTextAlignsTruncatesAndFits) {
    Text& t = MakeText("Hi", 400, 200);
    t.set_alignment(TextAnchor::MiddleCenter);
    const auto& line = t.layout().lines.at(0);
    EXPECT_NEAR(line.x, (400 - line.width) / 2, 1e-3f);
    t.set_alignment(TextAnchor::LowerRight);
    EXPECT_NEAR(t.layout().lines.at(0).x, 400 - t.layout().lines.at(0).width, 1e-3f);
    EXPECT_NEAR(t.layout().lines.at(0).bottom, 0, 1e-3f);

    Text& lines = MakeText("one\ntwo\nthree", 400, 100);  // room for two 40-unit lines
    EXPECT_EQ(lines.layout().lines.size(), 2u);
    // totalLines also counts the line that did not fit, so comparing it with lines.size() tells
    // whether any text was dropped.
    EXPECT_EQ(lines.layout().totalLines, 3);
    lines.set_verticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(lines.layout().lines.size(), 3u);

    Text& fit = MakeText("A long sentence that has to shrink to fit in here", 300, 100, 60);
    fit.set_resizeTextForBestFit(true);
    fit.set_resizeTextMinSize(10);
    fit.set_resizeTextMaxSize(60);
    const auto& fitted = fit.layout();
    EXPECT_LT(fitted.fontSize, 40.0f);
    EXPECT_GE(fitted.fontSize, 10.0f);
    EXPECT_LE(fitted.height, 100.5f);
    // The size is worked out anew for each text: two letters have room at 60, the set maximum,
    // where the sentence had to go below 40.
    fit.set_text("ok");
    EXPECT_FLOAT_EQ(fit.layout().fontSize, 60.0f);
}

// A label sized for its usual text keeps that size; a longer one (a rewarded ad's
// "Reward earned! Close the ad to collect it") shrinks until every line shows and
// no word is cut, never below its floor and never above its own size.
TEST_F(UiTextTest, UiTextShrinksToFitButNeverGrows) {
    struct Case {
        const char* text;
        float width, height;
        bool shrinks;
    };
    const Case cases[] = {
        {"Reward in 5s", 1000, 90, false},
        {"Reward earned! Close the ad to collect it", 1000, 90, true},
        {"Shoot the targets to earn money!", 500, 120, true},
        {"Unbelievable", 200, 200, true},  // one long word: smaller, not cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = MakeText(c.text, c.width, c.height, 56);
        t.set_alignment(TextAnchor::MiddleCenter);
        const auto& plain = t.layout();
        // Worked out before set_shrinkToFit, this tells whether the text at size 56 loses a line
        // or has a word split. The assert below keeps the shrinks column true for the fonts in
        // use.
        const bool cut = static_cast<int>(plain.lines.size()) < plain.totalLines || plain.brokeWord;
        ASSERT_EQ(cut, c.shrinks) << "at its own size";
        // The floor is a share of the text's own size: 0.4 of 56 is 22.4, and the check below
        // accepts anything from 22 up.
        t.set_shrinkToFit(0.4f);
        const auto& fitted = t.layout();
        EXPECT_EQ(static_cast<int>(fitted.lines.size()), fitted.totalLines);
        EXPECT_FALSE(fitted.brokeWord);
        EXPECT_LE(fitted.height, c.height + 0.5f);
        if (c.shrinks) {
            EXPECT_LT(fitted.fontSize, 56.0f);
            EXPECT_GE(fitted.fontSize, 22.0f);
        } else {
            EXPECT_FLOAT_EQ(fitted.fontSize, 56.0f);
        }
    }
    // The font size stays the one to set.
    Text& small = MakeText("ok", 400, 200, 30);
    small.set_shrinkToFit(0.5f);
    EXPECT_FLOAT_EQ(small.layout().fontSize, 30.0f);
    // The new size must not be held back by the 30 that was in force when shrinking was switched
    // on.
    small.set_fontSize(80);
    EXPECT_FLOAT_EQ(small.layout().fontSize, 80.0f);
}

// The rim is the glyphs again in its colour, shifted all round by its share of the
// size and drawn before any glyph, so it never covers a neighbour.
TEST_F(UiTextTest, UiTextOutlineDrawsARimUnderEveryGlyph) {
    Text& t = MakeText("Hi", 400, 200, 50);
    t.set_color(engine::Color::white());
    const std::size_t plain = Draw().overlay.size();
    ASSERT_EQ(plain, 2u);
    const engine::Color rim{0.2f, 0.1f, 0.05f, 1.0f};
    t.set_outline(rim, 0.1f);
    const engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 9 * plain);
    // Eight shifted copies of two glyphs fill indexes 0 to 15, so 16 is the first glyph in the
    // text's own colour.
    const engine::QuadDraw& fill = f.overlay[8 * plain];
    for (std::size_t i = 0; i < 8 * plain; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.overlay[i].color, rim);
    }
    EXPECT_EQ(fill.color, engine::Color::white());
    // The first rim copy of "H" lies 5 units (0.1 of 50) to its right.
    EXPECT_NEAR(f.overlay[0].x0 - fill.x0, 5.0f, 0.5f);
    EXPECT_NEAR(f.overlay[0].y0 - fill.y0, 0.0f, 0.01f);
}

TEST_F(UiTextTest, UiTextAnyBytesAreSafeToShow) {
    std::vector<std::string> inputs = {"\xFF\xFE\xFD",
                                       "abc\xC3",
                                       "\xE2\x82",
                                       "\xED\xA0\x80x",
                                       "\xF4\x90\x80\x80",
                                       "\xC0\xAF",
                                       std::string("nul\0inside", 10),
                                       "\t\r\x1B[0m",
                                       "<color=#",
                                       "<b><b><b>",
                                       "\xE4\xB8\xAD\xE6\x96\x87 and \xF0\x9F\x98\x80",
                                       "\xD0\x96\xD0\xB8"};
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    inputs.push_back(all);
    std::string noise;
    // A fixed start value makes the noise the same on every run, so a failure can be repeated.
    // Unsigned arithmetic wraps by definition, so the multiplication may overflow.
    unsigned state = 12345;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<char>((state >> 16) & 0xFF));
    }
    inputs.push_back(noise);
    Text& t = MakeText("", 600, 1800, 30);
    for (const std::string& s : inputs) {
        t.set_text(s);
        const engine::FrameDrawList f = Draw();
        for (const engine::QuadDraw& q : f.overlay) {
            // Corners in the wrong order or texture coordinates outside 0..1 would show as flipped
            // or foreign pixels, so even nonsense has to give ordinary quads.
            EXPECT_LE(q.x0, q.x1);
            EXPECT_LE(q.y0, q.y1);
            EXPECT_GE(q.u0, 0.0f);
            EXPECT_LE(q.v1, 1.0f);
        }
    }
    // A replacement shows as a glyph, not as nothing.
    t.set_text("\xFF");
    EXPECT_EQ(Draw().overlay.size(), 1u);
}

TEST_F(UiTextTest, UiTextGlyphsOutsideTheAtlasAreAddedOrBoxed) {
    engine::Font& font = ui.fonts().Get(FontStyle::Normal);
    engine::FontAtlas& atlas = font.AtlasFor(40);
    EXPECT_TRUE(atlas.Contains(U'A'));
    EXPECT_TRUE(atlas.Contains(0xE9));
    EXPECT_FALSE(atlas.Contains(0x0416));  // Cyrillic Zhe: in the font, not baked up front
    // Get adds a missing glyph to the atlas while Contains only looks, which is why the answer for
    // this character changes from false to true.
    const engine::FontAtlas::Glyph& zhe = atlas.Get(0x0416);
    EXPECT_FALSE(zhe.box);
    EXPECT_GT(zhe.width, 0);
    EXPECT_TRUE(atlas.Contains(0x0416));
    // A character the font lacks still gets a glyph, marked as a box, so there is something to lay
    // out and draw.
    const engine::FontAtlas::Glyph& han = atlas.Get(0x4E2D);  // not in DejaVu Sans
    EXPECT_TRUE(han.box);

    // Filling the atlas makes it taller; what was there stays where it was.
    engine::FontAtlas& big = font.AtlasFor(64);
    const auto before = big.texture();
    // A copy, because hundreds of Get calls follow: 304 for the first range and 143 for the
    // second.
    const engine::FontAtlas::Glyph a = big.Get(U'A');
    const int beforeHeight = before->height();
    for (char32_t c = 0x0400; c < 0x0530; ++c) big.Get(c);
    for (char32_t c = 0x0370; c < 0x03FF; ++c) big.Get(c);
    EXPECT_GT(big.texture()->height(), beforeHeight);
    // Growing brings in a new texture object, so a pointer taken earlier goes on showing the
    // shorter atlas and has to be fetched again.
    EXPECT_NE(big.texture(), before);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            ASSERT_EQ(big.texture()->GetPixel(a.x + x, a.y + y).a, before->GetPixel(a.x + x, a.y + y).a);
}

// An atlas keeps one byte a pixel; a backend that asks for RGBA sees white with the
// glyph's coverage as alpha, following every change.
TEST_F(UiTextTest, UiTextAtlasesKeepCoverageOnlyAndSpellItOutAsWhite) {
    engine::FontAtlas& atlas = ui.fonts().Get(FontStyle::Normal).AtlasFor(40);
    const engine::Texture& tex = *atlas.texture();
    ASSERT_EQ(tex.format(), engine::Texture::Format::Alpha8);
    const auto pixelCount = static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height());
    EXPECT_EQ(tex.storedPixels().size(), pixelCount);

    const engine::FontAtlas::Glyph& a = atlas.Get(U'A');
    // Counts the well-covered pixels, because the comparisons in the loop would also pass on a
    // blank glyph.
    int inked = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(a.y + y) * static_cast<std::size_t>(tex.width()) +
                                   static_cast<std::size_t>(a.x + x);
            const std::uint8_t coverage = tex.storedPixels()[at];
            inked += coverage > 128 ? 1 : 0;
            ASSERT_EQ(tex.pixels()[at * 4], 255);
            ASSERT_EQ(tex.pixels()[at * 4 + 3], coverage);
            ASSERT_FLOAT_EQ(tex.GetPixel(a.x + x, a.y + y).a, static_cast<float>(coverage) / 255.0f);
        }
    EXPECT_GT(inked, 0);

    // A glyph added later shows in the RGBA form too.
    const engine::FontAtlas::Glyph& zhe = atlas.Get(0x0416);
    // The texture is asked for again, because adding the glyph may have made the atlas replace it.
    const engine::Texture& now = *atlas.texture();
    long sum = 0;
    for (int y = 0; y < zhe.height; ++y)
        for (int x = 0; x < zhe.width; ++x)
            sum += now.pixels()[(static_cast<std::size_t>(zhe.y + y) * static_cast<std::size_t>(now.width()) +
                                 static_cast<std::size_t>(zhe.x + x)) *
                                    4 +
                                3];
    EXPECT_GT(sum, 0);
}

TEST_F(UiTextTest, UiTextRichColoursAndBoldFaces) {
    Text& t = MakeText("<color=#00FF00>g</color>w<b>B</b>", 1000, 300);
    t.set_color(Color(1, 1, 1, 0.5f));
    const engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 3u);
    // The tag sets red, green and blue, and the text's own alpha still applies: 1 * 0.5 = 0.5.
    EXPECT_EQ(f.overlay[0].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(f.overlay[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(t.layout().glyphs[2].face, FontStyle::Bold);
    EXPECT_NE(f.overlay[2].texture, f.overlay[1].texture);  // the bold face has its own atlas
    t.set_supportRichText(false);
    // Without rich text all 33 characters of the markup are laid out; they are ASCII, so the byte
    // count equals the glyph count.
    EXPECT_EQ(t.layout().glyphs.size(), std::string("<color=#00FF00>g</color>w<b>B</b>").size());
}

TEST(UiFonts, MissingFontFilesAreReportedAndTextStillLaysOut) {
    // Created before the library, so that the capture is already in place for whatever is logged
    // while the fonts are looked for.
    test_support::LogCapture log;
    FontLibrary fonts(std::vector<std::string>{"/nonexistent/fonts"});
    EXPECT_FALSE(fonts.available());
    EXPECT_NE(fonts.error().find("fonts-dejavu-core"), std::string::npos);
    EXPECT_NE(fonts.error().find("/nonexistent/fonts"), std::string::npos);
    ASSERT_FALSE(log.Lines().empty());
    TextSettings s;
    s.fontSize = 20;
    s.extents = {100, 100};
    const auto r = TextLayout::Layout(RichText::Parse("boxes all the way"), s, fonts);
    EXPECT_FALSE(r.glyphs.empty());
    EXPECT_TRUE(fonts.Get(FontStyle::Normal).AtlasFor(20).Get(U'x').box);
}

}  // namespace
