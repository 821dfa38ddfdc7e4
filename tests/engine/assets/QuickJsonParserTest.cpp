// The quick reader of plain JSON must read exactly what the full parser reads, and
// leave it everything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/assets/JsonParseError.h"
#include "engine/assets/JsonValue.h"
#include "engine/assets/QuickJsonParser.h"
#include "engine/assets/json/NlohmannJsonParser.h"

namespace {

using engine::JsonValue;
using engine::NlohmannJsonParser;
using engine::QuickJsonParser;

// Same tree, same kinds (an integer is not a double), same member order.
void ExpectSameAsFullParser(const std::string& text) {
    const std::optional<JsonValue> quick = QuickJsonParser::TryParse(text);
    ASSERT_TRUE(quick.has_value()) << text;
    const JsonValue full = NlohmannJsonParser::Parse(text);
    EXPECT_EQ(*quick, full) << text;
    EXPECT_EQ(quick->Dump(), full.Dump()) << text;
}

TEST(AssetsQuickJson, ReadsPlainTextAsTheFullParserDoes) {
    const char* texts[] = {
        "0",
        "-0",
        "-0.0",
        " \t\r\n true \n",
        "[false,null,true]",
        "\"\"",
        "\"plain words, [brackets] {braces} and 'quotes'\"",
        "[]",
        "{}",
        "[[],{},[[{}]]]",
        R"({"a":1,"b":{"c":[1,2,3],"d":"e"}})",
        R"({ "x" : 1 , "y" : [ 1.5 , -2 , 3e2 , 4E-2 , 5.25e+1 ] })",
        // Integers: signed within 64 bits, larger positive ones unsigned.
        "[9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551615]",
        "[0.1,0.30000000000000004,1e308,2.2250738585072014e-308,123456789012345678901234567890.0]",
        // A repeated member keeps its first place and takes the last value, in small and large objects.
        R"({"a":1,"b":2,"a":3})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,
            "k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k3":"again","k17":"and again","k18":18})",
    };
    for (const char* text : texts) ExpectSameAsFullParser(text);
}

// Anything unusual or wrong goes to the full parser, which reads it or words the fault.
TEST(AssetsQuickJson, LeavesTheRestToTheFullParser) {
    const char* texts[] = {
        "",
        "   ",
        "tru",
        "truex",
        "nul",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{,}",
        "{1:2}",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[1e]",
        "[-]",
        "[1E400]",
        "[18446744073709551616]",
        "[-9223372036854775809]",
        "{\"a\":1} x",
        "\"tab\there\"",
        "\"a \\\"quoted\\\" word\"",
        "\"caf\xc3\xa9\"",
        "\xef\xbb\xbf{}",
        "// comment\n{}",
        "[1,2",
        "\"open",
    };
    for (const char* text : texts) EXPECT_FALSE(QuickJsonParser::TryParse(text).has_value()) << text;
    // Through the one entry point these still read or fail as before.
    EXPECT_EQ(JsonValue::Parse("\"a \\\"quoted\\\" word\"").AsString(), "a \"quoted\" word");
    EXPECT_EQ(JsonValue::Parse("[18446744073709551616]").AsArray()[0].kind(), JsonValue::Kind::Double);
    EXPECT_THROW(JsonValue::Parse("[1,]"), engine::JsonParseError);
}

TEST(AssetsQuickJson, ReadsEveryShippedContentFileAsTheFullParserDoes) {
    const std::filesystem::path content = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";
    int files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(content)) {
        if (item.path().extension() != ".json") continue;
        SCOPED_TRACE(item.path().string());
        std::ifstream in(item.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ExpectSameAsFullParser(text);
        ++files;
    }
    EXPECT_GT(files, 10);
}

}  // namespace
