/*
 * Checks how a ContentReader turns JSON files or text into typed records, and what it says when it
 * cannot. The farm types stand in for a user's own records: As<Map>() calls the ReadContent
 * overload for Map, which reads "spots" through the overload for Spot, and each ends by checking
 * for fields nobody asked for. Tests run the reader in both modes: by default the first problem
 * throws a ContentError, while Collect mode lists problems and lets reads return fallbacks. The
 * rest covers number ranges, walking objects and arrays, paths in messages, and nodes that outlive
 * their reader.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentReader.h"
#include "tests/support/TempFolder.h"

namespace farm {

// Stand has the value 0 and is also Spot's default, which is what a spot ends up with when its
// pose cannot be read in Collect mode.
enum class Pose { Stand, Crouch, LieFlat };
// The unnamed parameter only selects the overload by type. The function sits in the same namespace
// as Pose so that argument-dependent lookup can find it from engine code. The order of entries is
// visible to users: an unknown name is answered with "expected one of: Stand, Crouch, LieFlat". A
// new enumerator needs an entry here and a larger array size.
constexpr std::array<engine::EnumEntry<Pose>, 3> EnumNames(Pose) {
    return {{{Pose::Stand, "Stand"}, {Pose::Crouch, "Crouch"}, {Pose::LieFlat, "LieFlat"}}};
}

// The member defaults match the fallbacks given in ReadContent, so a spot with its optional fields
// left out equals a fresh one in those fields.
struct Spot {
    std::string name;
    Pose pose = Pose::Stand;
    int difficulty = 0;
    std::vector<std::string> colors;
    float scale = 1;
};

// Get with only a name makes the field required; a second argument makes it optional and supplies
// the value for a field that is left out or null. Fields are read in this order, which is also the
// order in which problems are listed.
void ReadContent(const engine::ContentNode& node, Spot& spot) {
    spot.name = node.Get<std::string>("name");
    spot.pose = node.Get<Pose>("pose");
    spot.difficulty = node.Get<int>("difficulty", 0);
    spot.colors = node.Get<std::vector<std::string>>("colors", {});
    spot.scale = node.Get<float>("scale", 1.0f);
    // Must come after all the reads: a field not asked for by then is reported as unknown. That is
    // how the misspelt "dificulty" is caught, and why a new field has to be read above this line.
    node.CheckAllFieldsRead();
}

struct Map {
    std::string title;
    int size = 0;
    std::optional<std::string> night;
    std::vector<Spot> spots;
};

// Reading "spots" runs the Spot overload once per element before the final check here. Problems
// inside spots are therefore listed before an unknown field of the map itself.
void ReadContent(const engine::ContentNode& node, Map& map) {
    map.title = node.Get<std::string>("title");
    map.size = node.Get<int>("size");
    // Left out of the file, "night" becomes nullopt, which stays distinct from a map that gives an
    // empty text.
    map.night = node.Get<std::optional<std::string>>("night", std::nullopt);
    map.spots = node.Get<std::vector<Spot>>("spots");
    node.CheckAllFieldsRead();
}

}  // namespace farm

namespace engine {
namespace {

using test_support::TempFolder;

// Shared by the loading test and the lifetime test. It packs in the tolerant cases: a whole number
// written 80.0, spots with optional fields left out, and a null difficulty.
const char* const kFarm = R"({
  "title": "Farm",
  "size": 80.0,
  "spots": [
    {"name": "roof", "pose": "LieFlat", "difficulty": 2, "colors": ["hay", "brick"]},
    {"name": "bush", "pose": "Crouch", "scale": 0.5},
    {"name": "pole", "pose": "Stand", "difficulty": null}
  ]
})";

TEST(AssetsContent, LoadsTypedRecordsWithDefaultsForOptionalFields) {
    TempFolder dir;
    dir.Write("content/maps/farm.json", kFarm);
    // The reader resolves names against this folder, so Load takes the same relative path that
    // Write used.
    ContentReader reader(dir.path());
    const farm::Map map = reader.Load("content/maps/farm.json").As<farm::Map>();
    EXPECT_EQ(map.title, "Farm");
    EXPECT_EQ(map.size, 80);  // a whole number written with ".0"
    EXPECT_EQ(map.night, std::nullopt);
    ASSERT_EQ(map.spots.size(), 3u);
    EXPECT_EQ(map.spots[0].pose, farm::Pose::LieFlat);
    EXPECT_EQ(map.spots[0].difficulty, 2);
    EXPECT_EQ(map.spots[0].colors, (std::vector<std::string>{"hay", "brick"}));
    EXPECT_EQ(map.spots[0].scale, 1.0f);
    EXPECT_EQ(map.spots[1].scale, 0.5f);
    EXPECT_EQ(map.spots[1].difficulty, 0);
    EXPECT_EQ(map.spots[2].difficulty, 0);  // null counts as left out
    EXPECT_TRUE(reader.errors().empty());
}

TEST(AssetsContent, ErrorsNameTheFileTheFieldPathAndTheProblem) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The head leaves the spots array open, so each case adds its spots and closes with "]}"
    // itself. The good spot ends in a comma for the same reason: three of them in front put the
    // bad spot at index 3, as its message expects.
    const std::string head = R"({"title":"Farm","size":80,"spots":[)";
    const std::string okSpot = R"({"name":"a","pose":"Stand"},)";
    const Case cases[] = {
        {head + okSpot + okSpot + okSpot + R"({"name":"d","pose":"Stand","difficulty":"high"}]})",
         R"(content/maps/farm.json: spots[3].difficulty: expected an integer, got "high")"},
        {head + R"({"name":"a"}]})", "content/maps/farm.json: spots[0].pose: missing required field"},
        {head + R"({"name":"a","pose":"Fly"}]})",
         R"(content/maps/farm.json: spots[0].pose: unknown name "Fly" (expected one of: Stand, Crouch, LieFlat))"},
        {head + R"({"name":"a","pose":2}]})", "content/maps/farm.json: spots[0].pose: expected a name, got 2"},
        {head + R"({"name":"a","pose":"Stand","dificulty":1}]})",
         "content/maps/farm.json: spots[0].dificulty: unknown field"},
        {head + R"({"name":"a","pose":"Stand","colors":["red",3]}]})",
         "content/maps/farm.json: spots[0].colors[1]: expected a string, got 3"},
        {head + R"({"name":"a","pose":"Stand","scale":1e39}]})",
         "content/maps/farm.json: spots[0].scale: number too large for a float: 1E+39"},
        {head + R"("x"]})", R"(content/maps/farm.json: spots[0]: expected an object, got "x")"},
        {R"({"title":"Farm","size":80,"spots":3})", "content/maps/farm.json: spots: expected an array, got 3"},
        {R"({"title":"Farm","size":80.5,"spots":[]})", "content/maps/farm.json: size: expected an integer, got 80.5"},
        {R"({"title":"Farm","size":1e10,"spots":[]})",
         "content/maps/farm.json: size: expected an integer from -2147483648 to 2147483647, got 10000000000.0"},
        {R"({"title":7,"size":1,"spots":[]})", "content/maps/farm.json: title: expected a string, got 7"},
        {R"({"size":1,"spots":[]})", "content/maps/farm.json: title: missing required field"},
        {R"({"title":"Farm","size":80,"spots":[],"Night":"x"})", "content/maps/farm.json: Night: unknown field"},
        {"[1,2]", "content/maps/farm.json: expected an object, got an array"},
        {"{\"title\":\n  tru}",
         "content/maps/farm.json: line 2, column 6: syntax error while parsing value - invalid literal; last read: "
         "'\"title\":<U+000A>  tru}'"},
    };
    for (const auto& c : cases) {
        // A fresh reader per case, in the default mode, so no report carries over from the case
        // before.
        ContentReader reader;
        try {
            (void)reader.Parse(c.text, "content/maps/farm.json").As<farm::Map>();
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // The error carries its messages as a list too; stopping at the first problem means
            // exactly one.
            ASSERT_EQ(e.messages().size(), 1u);
        }
    }
}

TEST(AssetsContent, UnreadableFilesSayWhy) {
    TempFolder dir;
    ContentReader reader(dir.path());
    try {
        // Nothing has been written yet, so the open itself fails and the system's reason goes into
        // the message.
        reader.Load("content/x.json");
        ADD_FAILURE() << "missing file loaded";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "content/x.json: cannot open file (No such file or directory)");
    }
    // Writing a file below "folder.json" makes that name a directory. The message then says
    // "cannot read", not "cannot open", with a different system reason.
    dir.Write("content/folder.json/inside", "{}");
    try {
        reader.Load("content/folder.json");
        ADD_FAILURE() << "folder loaded";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "content/folder.json: cannot read file (Is a directory)");
    }
}

TEST(AssetsContent, CollectModeGathersEveryErrorAndKeepsGoing) {
    TempFolder dir;
    // Two raw strings joined into one text with five mistakes: the size, the first spot's pose,
    // the second spot's absent name and its list for a difficulty, and the extra field.
    dir.Write("content/maps/bad.json",
              R"({"title":"Bad","size":"big","spots":[{"name":"a","pose":"Hover","difficulty":2},)"
              R"({"pose":"Stand","difficulty":[1]}],"extra":1})");
    ContentReader reader(dir.path(), ContentReader::Mode::Collect);
    const farm::Map bad = reader.Load("content/maps/bad.json").As<farm::Map>();
    // In Collect mode even a file that cannot be opened gives back a node, so As still returns a
    // map, made of fallbacks. The same holds for the text below that fails to parse.
    const farm::Map missing = reader.Load("content/maps/none.json").As<farm::Map>();
    const farm::Map garbled = reader.Parse("{", "content/maps/garbled.json").As<farm::Map>();

    // Order is part of the check: problems appear in the order the ReadContent functions ask for
    // fields, and file after file on the same reader.
    const std::vector<std::string> expected = {
        R"(content/maps/bad.json: size: expected an integer, got "big")",
        R"(content/maps/bad.json: spots[0].pose: unknown name "Hover" (expected one of: Stand, Crouch, LieFlat))",
        "content/maps/bad.json: spots[1].name: missing required field",
        "content/maps/bad.json: spots[1].difficulty: expected an integer, got an array",
        "content/maps/bad.json: extra: unknown field",
        "content/maps/none.json: cannot open file (No such file or directory)",
        "content/maps/garbled.json: line 1, column 2: syntax error while parsing object key - unexpected end of "
        "input; expected string literal",
    };
    EXPECT_EQ(reader.errors(), expected);
    // Reads that failed gave their fallbacks; the rest were read.
    EXPECT_EQ(bad.title, "Bad");
    EXPECT_EQ(bad.size, 0);
    // A spot with a bad field stays in the list, so the good values beside it, such as difficulty
    // 2, are kept.
    ASSERT_EQ(bad.spots.size(), 2u);
    EXPECT_EQ(bad.spots[0].pose, farm::Pose::Stand);
    EXPECT_EQ(bad.spots[0].difficulty, 2);
    EXPECT_EQ(bad.spots[1].difficulty, 0);
    // An unloadable file reports once; reads under it stay quiet.
    EXPECT_TRUE(missing.spots.empty());
    EXPECT_TRUE(garbled.title.empty());

    try {
        // Throws one ContentError holding everything collected so far, for callers that want to
        // see all problems and then stop.
        reader.ThrowIfErrors();
        ADD_FAILURE() << "no throw";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.messages(), expected);
        // what() joins the messages with line breaks; finding the first two at position 0 proves
        // the text starts with them.
        EXPECT_EQ(std::string(e.what()).find(expected[0] + "\n" + expected[1]), 0u);
    }
}

TEST(AssetsContent, StrictScalarsAndRanges) {
    ContentReader reader(std::filesystem::path(), ContentReader::Mode::Collect);
    const ContentNode root = reader.Parse(
        R"({"small":300,"negative":-1,"flag":"true","whole":3.0,"big":18446744073709551615,"count":2.5,"ok":true})",
        "content/t.json");
    // The target type sets the range: 300 does not fit 0 to 255, so the fallback 7 is returned and
    // the number is not wrapped to 44.
    EXPECT_EQ(root.Get<std::uint8_t>("small", 7), 7);
    EXPECT_EQ(root.Get<unsigned>("negative", 5u), 5u);
    EXPECT_EQ(root.Get<bool>("flag", false), false);
    EXPECT_EQ(root.Get<long long>("whole"), 3);
    // The value is the largest 64-bit unsigned number. It reads exactly here, while the signed
    // read on the next line refuses it and gives its fallback 1.
    EXPECT_EQ(root.Get<std::uint64_t>("big"), 18446744073709551615u);
    EXPECT_EQ(root.Get<std::int64_t>("big", 1), 1);
    EXPECT_EQ(root.Get<int>("count", 9), 9);
    EXPECT_TRUE(root.Get<bool>("ok"));
    const std::vector<std::string> expected = {
        "content/t.json: small: expected an integer from 0 to 255, got 300",
        "content/t.json: negative: expected an integer from 0 to 4294967295, got -1",
        R"(content/t.json: flag: expected true or false, got "true")",
        "content/t.json: big: expected an integer from -9223372036854775808 to 9223372036854775807, got "
        "18446744073709551615",
        "content/t.json: count: expected an integer, got 2.5",
    };
    EXPECT_EQ(reader.errors(), expected);
    // Asking again for a field that failed does not list it twice.
    EXPECT_EQ(root.Get<int>("count", 1), 1);
    EXPECT_EQ(reader.errors().size(), expected.size());
}

TEST(AssetsContent, ObjectsAsMapsAndArraysWalkInFileOrderWithPaths) {
    ContentReader reader;
    const ContentNode root =
        reader.Parse(R"({"palette":{"grass":"#3a7d2c","two words":"#ffffff","hay":"#e8c35a"},"list":[[1,2],[3]]})",
                     "content/p.json");
    // Members come in file order. Sorted by key, "hay" would stand before "two words".
    const auto members = root.Field("palette").Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].first, "grass");
    EXPECT_EQ(members[0].second.path(), "palette.grass");
    // A key that is not a plain word is quoted in brackets, so the path stays readable and cannot
    // be taken for two steps.
    EXPECT_EQ(members[1].second.path(), R"(palette["two words"])");
    EXPECT_EQ(members[2].second.As<std::string>(), "#e8c35a");
    const auto rows = root.Field("list").Elements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Elements()[0].path(), "list[1][0]");
    EXPECT_EQ(root.Get<std::vector<std::vector<int>>>("list"), (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_TRUE(root.Has("palette"));
    // Names must match in case as well, so "Palette" is not found.
    EXPECT_FALSE(root.Has("Palette"));
    EXPECT_FALSE(root.OptionalField("nothing").has_value());
    // Both top-level fields have been asked for by now. This reader throws at the first problem,
    // so a leftover field would show as an exception.
    EXPECT_NO_THROW(root.CheckAllFieldsRead());
    try {
        // Lets calling code report its own objection to a value; the node puts the file name and
        // field path in front.
        members[0].second.Fail("not a colour I know");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "content/p.json: palette.grass: not a colour I know");
    }
}

TEST(AssetsContent, NodesKeepTheirFileAliveAfterTheReaderIsGone) {
    // Held in an optional so that the node can be declared outside the block in which the reader
    // lives and dies.
    std::optional<ContentNode> spots;
    {
        ContentReader reader;
        spots = reader.Parse(kFarm, "content/maps/farm.json").Field("spots");
    }
    const auto elements = spots->Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[2].Get<std::string>("name"), "pole");
    EXPECT_EQ(elements[2].file(), "content/maps/farm.json");
    // The node still reports in its reader's mode after the reader has been destroyed: a missing
    // required field throws.
    EXPECT_THROW(elements[2].Get<int>("missing"), ContentError);
}

}  // namespace
}  // namespace engine
