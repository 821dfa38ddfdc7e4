/*
 * Exercises JsonValue as a whole: parsing text, reading and building the tree, and writing it back
 * with Dump or Summary. Many tests go round the loop from text to value to text, which pins down
 * member order, number kinds and escaping at once. Others check failures: a wrong accessor throws
 * std::logic_error, while bad text throws JsonParseError with a line, a column and a problem.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/assets/JsonParseError.h"
#include "engine/assets/JsonValue.h"

namespace engine {
namespace {

TEST(AssetsJsonValue, ParseAndDumpKeepMemberOrder) {
    // Each text is already in the form Dump writes, without spaces between tokens and with 1.0
    // keeping its point; otherwise the round trip could not match character for character. The
    // last two are the smallest signed and the largest unsigned 64-bit integers.
    const std::string texts[] = {
        R"({"z":1,"a":[true,null,"x"],"m":{"b":2,"a":{"y":[],"x":{}}}})",
        R"({"setting":{"haptic":true,"soundVolume":1.0},"user":{"name":null,"level":12}})",
        R"([1,-2,3.5,"\"q\"",false])",
        R"("only a string")",
        "-9223372036854775808",
        "18446744073709551615",
    };
    for (const std::string& text : texts) EXPECT_EQ(JsonValue::Parse(text).Dump(), text);

    const JsonValue v = JsonValue::Parse(texts[0]);
    // Stops the test here if the size is wrong, because the lines below index the first three
    // members.
    ASSERT_EQ(v.AsObject().size(), 3u);
    EXPECT_EQ(v.AsObject()[0].first, "z");
    EXPECT_EQ(v.AsObject()[1].first, "a");
    EXPECT_EQ(v.AsObject()[2].first, "m");
    EXPECT_EQ(v.Find("m")->AsObject()[0].first, "b");
}

// The kind follows from the spelling and the size. 9223372036854775807 is the largest signed value
// and reads back through AsInt64; one more becomes Unsigned, and AsInt64 then throws instead of
// wrapping. AsDouble is wider and also accepts the integer -7.
TEST(AssetsJsonValue, NumbersKeepTheirKind) {
    const JsonValue v = JsonValue::Parse(R"([0, -7, 9223372036854775807, 9223372036854775808, 1.0, 2e3, 0.1])");
    const auto& a = v.AsArray();
    EXPECT_EQ(a[0].kind(), JsonValue::Kind::Integer);
    EXPECT_EQ(a[1].AsInt64(), -7);
    EXPECT_EQ(a[2].AsInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(a[3].kind(), JsonValue::Kind::Unsigned);
    EXPECT_EQ(a[3].AsUInt64(), 9223372036854775808u);
    EXPECT_THROW((void)a[3].AsInt64(), std::logic_error);
    EXPECT_EQ(a[4].kind(), JsonValue::Kind::Double);
    EXPECT_EQ(a[5].AsDouble(), 2000.0);
    EXPECT_EQ(a[1].AsDouble(), -7.0);
    EXPECT_TRUE(a[6].isNumber());
    EXPECT_FALSE(a[6].isInteger());
    // Whole doubles keep a ".0" so they read back as doubles.
    EXPECT_EQ(v.Dump(), "[0,-7,9223372036854775807,9223372036854775808,1.0,2000.0,0.1]");
    EXPECT_EQ(JsonValue::Parse("1.0"), JsonValue(1.0));
    // Equality takes the kind into account, so a double 1.0 and an integer 1 differ.
    EXPECT_FALSE(JsonValue::Parse("1.0") == JsonValue(1));
    // Small unsigned values are ordinary integers.
    EXPECT_EQ(JsonValue(std::uint64_t{5}).kind(), JsonValue::Kind::Integer);
}

TEST(AssetsJsonValue, RepeatedMemberKeepsFirstPlaceAndLastValue) {
    EXPECT_EQ(JsonValue::Parse(R"({"a":1,"b":2,"a":{"c":3}})").Dump(), R"({"a":{"c":3},"b":2})");
}

// A default value is null and becomes an object at the first [] with a key, or an array at the
// first PushBack; that is how tags and nested come into being here. Setting level again changes 3
// to 4 without moving it behind the later members.
TEST(AssetsJsonValue, BuildingKeepsInsertionOrderAndReplacesInPlace) {
    JsonValue v;
    v["level"] = 3;
    v["name"] = "Ann";
    v["tags"].PushBack("a");
    v["tags"].PushBack(2);
    v.Set("level", 4);
    v["nested"]["x"] = 1.5;
    EXPECT_EQ(v.Dump(), R"({"level":4,"name":"Ann","tags":["a",2],"nested":{"x":1.5}})");
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(v.Find("missing"), nullptr);
    EXPECT_EQ(JsonValue(3).Find("x"), nullptr);
    // The conversion applies to null, not to values that already hold something: a number does not
    // turn into an object, nor a string into an array.
    EXPECT_THROW(JsonValue(3)["x"], std::logic_error);
    EXPECT_THROW(JsonValue("s").PushBack(1), std::logic_error);
    EXPECT_THROW((void)JsonValue(1).AsString(), std::logic_error);
    EXPECT_THROW((void)JsonValue("1").AsDouble(), std::logic_error);
    EXPECT_THROW((void)JsonValue().AsObject(), std::logic_error);
}

// Empty containers stay on one line as {} and [], even with an indent.
TEST(AssetsJsonValue, DumpWithIndentPutsOneItemPerLine) {
    const JsonValue v = JsonValue::Parse(R"({"a":[1,{"b":null}],"c":{},"d":[]})");
    EXPECT_EQ(v.Dump(2),
              "{\n"
              "  \"a\": [\n"
              "    1,\n"
              "    {\n"
              "      \"b\": null\n"
              "    }\n"
              "  ],\n"
              "  \"c\": {},\n"
              "  \"d\": []\n"
              "}");
    EXPECT_EQ(JsonValue::Parse(v.Dump(2)), v);
}

TEST(AssetsJsonValue, StringsSurviveEscapingBothWays) {
    const std::string samples[] = {
        "plain",
        "quote \" and backslash \\",
        "line\nbreak\ttab\rret\bbs\fff",
        std::string("nul\0byte", 8),
        "\x01\x1f",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
        "sep\xe2\x80\xa8par\xe2\x80\xa9nel\xc2\x85",
        "/slash'",
    };
    for (const std::string& s : samples) {
        const std::string text = JsonValue(s).Dump();
        EXPECT_EQ(JsonValue::Parse(text).AsString(), s) << text;
    }
    EXPECT_EQ(JsonValue::Parse(R"("\u00e9\ud83d\ude00")").AsString(), "\xc3\xa9\xf0\x9f\x98\x80");
}

TEST(AssetsJsonValue, ParseErrorsGiveLineAndColumn) {
    struct Case {
        std::string text;
        std::size_t line, column;
        const char* problemPart;
    };
    const Case cases[] = {
        {"tru", 1, 4, "invalid literal"},
        {"{\"a\":1,\n \"b\": x}", 2, 7, "invalid literal"},
        {"", 1, 1, "unexpected end of input"},
        {"[1,2", 1, 5, "expected ']'"},
        {"{\"a\":1} x", 1, 9, "expected end of input"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"\"ab\ncd\"", 1, 4, "control character"},
        {"{\n\"a\": 1,\n}", 3, 1, "expected string literal"},
        {"[1E400]", 1, 6, "number overflow"},
        {"// comment\n{}", 1, 1, "invalid literal"},
    };
    for (const auto& c : cases) {
        try {
            JsonValue::Parse(c.text);
            // Reached when Parse returns normally; without it, a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const JsonParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
            EXPECT_EQ(e.column(), c.column) << c.text << " -> " << e.what();
            EXPECT_NE(e.problem().find(c.problemPart), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means what() begins with this prefix.
            EXPECT_EQ(std::string(e.what()).rfind(
                          "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ", 0),
                      0u)
                << e.what();
            // The JSON library's own message prefix must not show through in the problem.
            EXPECT_EQ(e.problem().find("json.exception"), std::string::npos) << e.what();
        }
    }
}

TEST(AssetsJsonValue, NestingIsLimited) {
    const int limit = JsonValue::kMaxDepth;
    const std::string ok = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_EQ(JsonValue::Parse(ok).Dump(), ok);
    // Arrays and objects mixed, with brackets inside strings that must not count.
    const std::string deep = "{\"k[\":" + std::string(limit, '[') + std::string(limit, ']') + "}";
    try {
        JsonValue::Parse(deep);
        ADD_FAILURE() << "too deep text parsed";
    } catch (const JsonParseError& e) {
        EXPECT_NE(e.problem().find("nesting deeper than 512 levels"), std::string::npos) << e.what();
        // The text before the arrays is 6 characters long, so the innermost bracket, the first one
        // too deep, stands at column 6 + 512 = 518. Counting the bracket inside the key would move
        // the error one column earlier.
        EXPECT_EQ(e.column(), static_cast<std::size_t>(6 + limit));
    }
}

TEST(AssetsJsonValue, SummaryIsShortForMessages) {
    EXPECT_EQ(JsonValue("high").Summary(), "\"high\"");
    EXPECT_EQ(JsonValue(1.5).Summary(), "1.5");
    EXPECT_EQ(JsonValue().Summary(), "null");
    EXPECT_EQ(JsonValue(false).Summary(), "false");
    EXPECT_EQ(JsonValue::MakeArray().Summary(), "an array");
    EXPECT_EQ(JsonValue::MakeObject().Summary(), "an object");
    EXPECT_EQ(JsonValue(std::string(100, 'a')).Summary(), "\"" + std::string(40, 'a') + "...\"");
    // Never cut inside a UTF-8 sequence.
    const std::string accents = JsonValue(std::string(39, 'a') + "\xc3\xa9\xc3\xa9").Summary();
    EXPECT_EQ(accents, "\"" + std::string(39, 'a') + "...\"");
}

}  // namespace
}  // namespace engine
