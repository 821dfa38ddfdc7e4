/*
 * Checks bounded reads of JSON fields: which numbers, whole numbers, colours, vectors, lists and
 * texts are taken, and the exact report given for the rest. The table test pairs a small JSON
 * object with a Reader, a closure that fills a variable with a known old value, reads field "f"
 * over it and returns the result as text. ReadInto runs that closure against a collecting reader,
 * so one Outcome shows both the value held and the problems listed. The later tests use nodes
 * directly, for fallbacks, lists, open ends and the mode that throws at the first problem.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"

namespace {

using engine::ContentBounds;
using engine::ContentNode;

// Typed as float so that it can stand as an end in the float helpers below. Whole takes doubles
// and is given ContentBounds::kNone itself.
constexpr float kNoLimit = ContentBounds::kNone;

// Reads field "f" over a value set beforehand and gives what it holds after, as text.
using Reader = std::function<std::string(const ContentNode&)>;

// Results are compared as text, so expected values in the table must be spelled the way
// ContentNumberText spells them: 1e30 comes back as "1e+30", 1 as "1" without a point.
std::string Text(float f) { return engine::ContentNumberText(f); }

// The start value -7 lies outside the ranges used in the table, so finding "-7" afterwards proves
// the old value was kept and not read. The ends are captured by value because the closure runs
// long after this call has returned.
Reader Range(float min, float max) {
    return [=](const ContentNode& node) {
        float v = -7.0f;
        node.Read("f", v, ContentBounds::From(min, max));
        return Text(v);
    };
}
// The lower bound itself is refused while max is still accepted: with Above(0, 179), 0 fails and
// 179 passes.
Reader Above(float bound, float max = kNoLimit) {
    return [=](const ContentNode& node) {
        float v = -7.0f;
        node.Read("f", v, ContentBounds::Above(bound, max));
        return Text(v);
    };
}
Reader Whole(double min, double max) {
    return [=](const ContentNode& node) {
        int v = -7;
        node.Read("f", v, ContentBounds::From(min, max));
        return std::to_string(v);
    };
}
Reader Colour() {
    return [](const ContentNode& node) {
        engine::Color c(0.1f, 0.2f, 0.3f, 0.4f);
        node.Read("f", c);
        return Text(c.r) + " " + Text(c.g) + " " + Text(c.b) + " " + Text(c.a);
    };
}
// No bounds here, so negative parts such as -2 are accepted. The three nines must survive whole
// when one element is bad.
Reader Vector() {
    return [](const ContentNode& node) {
        engine::Vector3 v{9.0f, 9.0f, 9.0f};
        node.Read("f", v);
        return Text(v.x) + " " + Text(v.y) + " " + Text(v.z);
    };
}

// The bounds apply to each component on its own, and the report names the failing index: [0, 0,
// -11] within -10 to 10 is reported at f[2], and x and y keep their old 9 as well.
Reader VectorIn(float min, float max) {
    return [=](const ContentNode& node) {
        engine::Vector3 v{9.0f, 9.0f, 9.0f};
        node.Read("f", v, ContentBounds::From(min, max));
        return Text(v.x) + " " + Text(v.y) + " " + Text(v.z);
    };
}

// What one read left behind: the variable's text and the reader's full list of reports.
struct Outcome {
    std::string value;
    std::vector<std::string> problems;
};

// The order matters. The closure must read "f" before CheckAllFieldsRead, or the field would be
// reported as unknown. The reports are copied out last, so that they include anything the check
// adds and outlive the local reader.
Outcome ReadInto(const std::string& object, const Reader& read) {
    // Collect mode stores problems where the default mode would throw, so a refused read, and even
    // text that fails to parse, still comes back as an Outcome. The root folder can stay empty
    // because the text is parsed from memory.
    engine::ContentReader reader({}, engine::ContentReader::Mode::Collect);
    const ContentNode node = reader.Parse(object, "t.json");
    Outcome out;
    out.value = read(node);
    node.CheckAllFieldsRead();  // the field counts as read, right or wrong
    out.problems = reader.errors();
    return out;
}

// A refused, absent or null field must leave the variable as it was; only a refusal adds a report.
TEST(AssetsContentFields, ReadersTakeGoodValuesAndKeepTheOldOneOtherwise) {
    struct Case {
        const char* name;
        const char* object;
        Reader read;
        const char* value;    // held afterwards ("-7", "9 9 9"... when kept)
        const char* problem;  // the one report expected, or "" for none
    };
    // Rows are name, JSON object, reader, value held afterwards, and report. In "below the low
    // end" the bound 0.05f is slightly more than 0.05 as a double, yet the message must print the
    // short form 0.05.
    const Case cases[] = {
        // A number in a range, both ends included.
        {"in range", R"({"f": 0.5})", Range(0, 1), "0.5", ""},
        {"low end", R"({"f": 0})", Range(0, 1), "0", ""},
        {"high end", R"({"f": 1})", Range(0, 1), "1", ""},
        {"past the high end", R"({"f": 1.5})", Range(0, 1), "-7", "t.json: f: expected a number from 0 to 1, got 1.5"},
        {"below the low end", R"({"f": -0.05})", Range(0.05f, 1.5f), "-7",
         "t.json: f: expected a number from 0.05 to 1.5, got -0.05"},
        {"open high end", R"({"f": 1e30})", Range(0, kNoLimit), "1e+30", ""},
        {"below an open range", R"({"f": -1})", Range(0, kNoLimit), "-7",
         "t.json: f: expected a number of at least 0, got -1"},
        {"text for a number", R"({"f": "slow"})", Range(0, 1), "-7", "t.json: f: expected a number"},
        {"past a float", R"({"f": 1e300})", Range(0, kNoLimit), "-7", "t.json: f: number too large"},
        // Infinity never reaches a field: the text is refused as it is parsed.
        {"past a double", R"({"f": 1e999})", Range(0, kNoLimit), "-7", "t.json: line 1, column 11: number overflow"},
        {"a wide range is written out", R"({"f": 2000000})", Range(0, 1000000), "-7",
         "t.json: f: expected a number from 0 to 1000000, got 2000000"},
        {"missing", R"({})", Range(0, 1), "-7", ""},
        {"null", R"({"f": null})", Range(0, 1), "-7", ""},
        // A number above a bound, the bound itself left out.
        {"above", R"({"f": 0.25})", Above(0), "0.25", ""},
        {"at the bound", R"({"f": 0})", Above(0), "-7", "t.json: f: expected a number above 0, got 0"},
        {"at most the top", R"({"f": 179})", Above(0, 179), "179", ""},
        {"past the top", R"({"f": 200})", Above(0, 179), "-7",
         "t.json: f: expected a number above 0 and at most 179, got 200"},
        {"a list for a number", R"({"f": [1]})", Above(0), "-7", "t.json: f: expected a number"},
        // A whole number.
        {"whole", R"({"f": 10})", Whole(1, 500), "10", ""},
        {"whole written with a point", R"({"f": 3.0})", Whole(1, 500), "3", ""},
        {"too few", R"({"f": 0})", Whole(1, 500), "-7", "t.json: f: expected a whole number from 1 to 500, got 0"},
        {"too many", R"({"f": 501})", Whole(1, 500), "-7", "t.json: f: expected a whole number from 1 to 500, got 501"},
        {"far past an int", R"({"f": 10000000000})", Whole(1, 500), "-7",
         "t.json: f: expected a whole number from 1 to 500, got 10000000000"},
        {"no upper end", R"({"f": 0})", Whole(1, ContentBounds::kNone), "-7",
         "t.json: f: expected a whole number of at least 1, got 0"},
        {"a fraction", R"({"f": 2.5})", Whole(1, 500), "-7", "t.json: f: expected an integer"},
        {"text for a count", R"({"f": "ten"})", Whole(1, 500), "-7", "t.json: f: expected an integer"},
        {"no count", R"({})", Whole(1, 500), "-7", ""},
        // A colour.
        {"rgba", R"({"f": [0.5, 0, 0, 0.8]})", Colour(), "0.5 0 0 0.8", ""},
        {"rgb is opaque", R"({"f": [1, 0.5, 0]})", Colour(), "1 0.5 0 1", ""},
        {"two parts", R"({"f": [1, 0.5]})", Colour(), "0.1 0.2 0.3 0.4", "t.json: f: expected 3 or 4 numbers, got 2"},
        {"five parts", R"({"f": [1, 1, 1, 1, 1]})", Colour(), "0.1 0.2 0.3 0.4",
         "t.json: f: expected 3 or 4 numbers, got 5"},
        {"a part past 1", R"({"f": [1, 2, 0]})", Colour(), "0.1 0.2 0.3 0.4",
         "t.json: f[1]: expected a number from 0 to 1, got 2"},
        {"a negative part", R"({"f": [0, 0, -0.5, 1]})", Colour(), "0.1 0.2 0.3 0.4",
         "t.json: f[2]: expected a number from 0 to 1, got -0.5"},
        {"a text part", R"({"f": [1, "red", 0]})", Colour(), "0.1 0.2 0.3 0.4", "t.json: f[1]: expected a number"},
        {"a name for a colour", R"({"f": "red"})", Colour(), "0.1 0.2 0.3 0.4",
         R"(t.json: f: expected [r, g, b] or [r, g, b, a], got "red")"},
        {"no colour", R"({})", Colour(), "0.1 0.2 0.3 0.4", ""},
        // A vector.
        {"xyz", R"({"f": [1, -2, 3.5]})", Vector(), "1 -2 3.5", ""},
        {"two numbers", R"({"f": [1, 2]})", Vector(), "9 9 9", "t.json: f: expected 3 numbers [x, y, z], got 2"},
        {"a number for a vector", R"({"f": 3})", Vector(), "9 9 9", "t.json: f: expected [x, y, z], got 3"},
        {"a text element", R"({"f": [1, 2, "up"]})", Vector(), "9 9 9", "t.json: f[2]: expected a number"},
        {"no vector", R"({"f": null})", Vector(), "9 9 9", ""},
        {"xyz in range", R"({"f": [1, -2, 3.5]})", VectorIn(-10, 10), "1 -2 3.5", ""},
        {"x past the range", R"({"f": [1e30, 0, 0]})", VectorIn(-10, 10), "9 9 9",
         "t.json: f[0]: expected a number from -10 to 10, got 1E+30"},
        {"z below the range", R"({"f": [0, 0, -11]})", VectorIn(-10, 10), "9 9 9",
         "t.json: f[2]: expected a number from -10 to 10, got -11"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to failure output, since the checks below share the same lines for
        // all rows.
        SCOPED_TRACE(c.name);
        const Outcome out = ReadInto(c.object, c.read);
        EXPECT_EQ(out.value, c.value);
        if (std::string(c.problem).empty()) {
            // The streamed text is evaluated only when the check fails, which means the list has
            // an entry, so front() is not called on an empty vector.
            EXPECT_TRUE(out.problems.empty()) << out.problems.front();
        } else {
            // One report: a wrong value is not told twice, once by the node and once here.
            ASSERT_EQ(out.problems.size(), 1u) << (out.problems.empty() ? "" : out.problems.back());
            // rfind with position 0 can match only at the start, so this is a prefix test. A row
            // may therefore stop early, as "t.json: f: expected a number" does, and still match a
            // message that goes on after those words.
            EXPECT_EQ(out.problems.front().rfind(c.problem, 0), 0u) << out.problems.front();
        }
    }
}

TEST(AssetsContentFields, ABrokenNodeGivesItsFallbackWithoutReportingAgain) {
    engine::ContentReader reader({}, engine::ContentReader::Mode::Collect);
    const ContentNode root = reader.Parse(R"({"speed": 4})", "t.json");
    // A required field left out: the node reports it missing, the bounded reads add nothing.
    const ContentNode missing = root.Field("spin");
    // The fallback comes back unchanged, and the failed node is not reported a second time by this
    // call or the ones after it.
    EXPECT_EQ(missing.AsOr(2.5f, ContentBounds::Above(0)), 2.5f);
    EXPECT_EQ(missing.AsOr(3, ContentBounds::From(0, 9)), 3);
    EXPECT_EQ(missing.AsOr(engine::Vector3{1, 2, 3}).y, 2.0f);
    // Get without a fallback yields 0 here, although 0 is outside the bounds 1 to 2: the bounds
    // judge what the file holds, not the substitute. It also asks for the missing "spin" again,
    // which must not add a second entry.
    EXPECT_EQ(root.Get<int>("spin", ContentBounds::From(1, 2)), 0);
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_EQ(reader.errors().front(), "t.json: spin: missing required field");
    // One missing field does not spoil its neighbours: "speed" is still read, and 4 lies above 0
    // and at most 10.
    EXPECT_EQ(root.Get<float>("speed", ContentBounds::Above(0, 10)), 4.0f);
}

// Lists and texts bounded in length, and numbers with both ends left out: every
// mistake in one file is listed, each once, with its field path.
TEST(AssetsContentFields, CountsAndOpenEndsAreNamedAndEveryProblemIsListed) {
    engine::ContentReader reader({}, engine::ContentReader::Mode::Collect);
    const ContentNode root = reader.Parse(R"({
      "zones": [2, 0, 5, 300],
      "people": [],
      "tracks": ["BG", ""],
      "alpha": 1,
      "fog": 0.3,
      "palette": ["a", "b", "c", "d", "e", "f", "g", "h"]
    })",
                                          "t.json");
    // The first bounds limit the number of elements, the second each element. Four elements fit 1
    // to 12, but 0 and 300 fall outside 1 to 100. Each bad element becomes 0 and keeps its place,
    // so later indexes still match the file.
    EXPECT_EQ(root.List<int>("zones", ContentBounds::From(1, 12), ContentBounds::From(1, 100)),
              (std::vector<int>{2, 0, 5, 0}));
    // Of gives the noun for the count message, "expected 2 to 4 people". A list with a wrong count
    // comes back empty.
    EXPECT_TRUE(root.List<int>("people", ContentBounds::From(2, 4).Of("people")).empty());
    // From(1) with no second argument sets only a minimum count. The refused second text is
    // reported, and its slot holds an empty string.
    EXPECT_EQ(root.List<std::string>("tracks", ContentBounds::From(1), ContentBounds::NonEmpty()),
              (std::vector<std::string>{"BG", ""}));
    float alpha = 0.3f;
    // Between leaves out both ends, so 1 is refused and alpha stays 0.3.
    root.Read("alpha", alpha, ContentBounds::Between(0, 1));
    EXPECT_EQ(alpha, 0.3f);
    // 0.3 read into a float lies a hair above 0.3: still within "at most 0.3".
    EXPECT_EQ(root.Get<float>("fog", ContentBounds::From(0, 0.3)), 0.3f);
    // A list past its count keeps the old value when read over one.
    std::vector<std::string> palette = {"x"};
    root.Read("palette", palette, ContentBounds::From(5, 7).Of("colours"));
    EXPECT_EQ(palette, (std::vector<std::string>{"x"}));
    // Adds nothing to the list: a field whose read was refused still counts as asked for.
    root.CheckAllFieldsRead();

    // The whole list is compared, so both the wording and the order count. Reports follow the
    // order of the reads above, and "fog" must not appear.
    const std::vector<std::string> expected = {
        "t.json: zones[1]: expected a whole number from 1 to 100, got 0",
        "t.json: zones[3]: expected a whole number from 1 to 100, got 300",
        "t.json: people: expected 2 to 4 people, got 0",
        "t.json: tracks[1]: expected a non-empty text",
        "t.json: alpha: expected a number above 0 and below 1, got 1",
        "t.json: palette: expected 5 to 7 colours, got 8",
    };
    EXPECT_EQ(reader.errors(), expected);
}

// In stop-at-first mode the first bounded read that fails throws, naming the file and field.
TEST(AssetsContentFields, TheFirstOutOfRangeValueStopsAReaderThatStopsAtTheFirst) {
    // A default-constructed reader stops at the first problem, so Get throws and does not return a
    // fallback.
    engine::ContentReader reader;
    const ContentNode root = reader.Parse(R"({"confettiPieces": 1000000000})", "progression.json");
    try {
        root.Get<int>("confettiPieces", ContentBounds::From(0, 1000));
        // Reached only if the read did not throw; without it the test would pass silently when the
        // value is accepted.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "progression.json: confettiPieces: expected a whole number from 0 to 1000, got 1000000000");
    }
}

}  // namespace
