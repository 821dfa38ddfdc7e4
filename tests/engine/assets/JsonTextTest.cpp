/*
 * Checks the exact text JsonText appends for doubles, floats and strings. Three small helpers each
 * start from an empty string, let one Append call add to it and return the result, so a case
 * compares the complete token, quotes included. The cases sit in tables that a loop walks through.
 * The last test also passes the output to JsonValue::Parse, because text built from broken bytes
 * must still be readable JSON.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "engine/assets/JsonText.h"
#include "engine/assets/JsonValue.h"

namespace engine {
namespace {

std::string Double(double v) {
    std::string out;
    JsonText::AppendDouble(out, v);
    return out;
}

std::string Float(float v) {
    std::string out;
    JsonText::AppendFloat(out, v);
    return out;
}

std::string Quoted(std::string_view s) {
    std::string out;
    JsonText::AppendString(out, s);
    return out;
}

// Whole values are written in full up to 1e16 and switch to an exponent by 1e17. The exponent
// carries a sign and at least two digits, so 1e-5 gives 1E-05. JSON has no number form for NaN and
// the infinities, so they come out as quoted strings.
TEST(AssetsJsonText, DoublesAreShortestWithPointZeroWhenWhole) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1, "1.0"},
        {0.1, "0.1"},
        {100, "100.0"},
        {1e-5, "1E-05"},
        {-2.5, "-2.5"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {1e16, "10000000000000000.0"},
        {1e17, "1E+17"},
        {1.5e300, "1.5E+300"},
        {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<double>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<double>::infinity(), "\"-Infinity\""},
    };
    // Comparing text rather than numbers is what tells -0.0 from 0.0, since the two are equal as
    // doubles.
    for (const auto& c : cases) EXPECT_EQ(Double(c.value), c.text);
}

// Floats go over to the exponent form earlier than doubles do: 1e8f is still written in full, 1e9f
// is not.
TEST(AssetsJsonText, FloatsUseTheirOwnShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {100.0f, "100.0"},
        {1e-5f, "1E-05"},
        {0.7f, "0.7"},
        {1e8f, "100000000.0"},
        {1e9f, "1E+09"},
        {FLT_MAX, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Float(c.value), c.text);
    // The same value as a double shows the float's binary error.
    EXPECT_EQ(Double(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(AssetsJsonText, StringsEscapeQuotesControlsAndLineSeparatorsOnly) {
    struct Case {
        // A std::string rather than a char pointer, so that a case can hold a zero byte. Such a
        // case must pass its length, or the text would end at that byte.
        std::string in;
        const char* out;
    };
    // The separator case is split into several literals because b and c are hex digits and would
    // otherwise be read as part of the \x escape before them.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"a\"b", R"("a\"b")"},
        {"back\\slash", R"("back\\slash")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"/ and '", R"("/ and '")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c\xc2\x85",
         R"("a\u2028b\u2029c\u0085")"},
        // Neighbours of the escaped sequences go through untouched.
        {"\xe2\x80\xa7\xc2\x84", "\"\xe2\x80\xa7\xc2\x84\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out);
}

// The number of replacements depends on how the bytes break. A valid start that is cut short, such
// as E2 82 before z, gives one for both bytes and keeps the z, while C0 AF gives one for each
// byte.
TEST(AssetsJsonText, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const std::string kReplacement = "\xef\xbf\xbd";
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"ab\xff", "\"ab" + kReplacement + "\""},
        {"\x80x", "\"" + kReplacement + "x\""},
        // A sequence cut short, at the end and in the middle.
        {"caf\xc3", "\"caf" + kReplacement + "\""},
        {"\xe2\x82z", "\"" + kReplacement + "z\""},
        // Overlong forms, surrogates and values past U+10FFFF.
        {"\xc0\xaf", "\"" + kReplacement + kReplacement + "\""},
        {"\xed\xa0\x80", "\"" + kReplacement + "\""},
        {"\xf4\x90\x80\x80", "\"" + kReplacement + "\""},
        // The largest valid values pass.
        {"\xf4\x8f\xbf\xbf\xef\xbf\xbf", "\"\xf4\x8f\xbf\xbf\xef\xbf\xbf\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quoted(c.in), c.out);
        EXPECT_NO_THROW(JsonValue::Parse(Quoted(c.in))) << Quoted(c.in);
    }
}

}  // namespace
}  // namespace engine
