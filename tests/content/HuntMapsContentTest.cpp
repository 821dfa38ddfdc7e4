// The map files under content/game/maps: loaded into MapData records by
// GameContent and checked by --validate-content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/JsonValue.h"
#include "game/data/GameContent.h"
#include "game/data/MapData.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::At;
using content_test::BrokenCase;
using content_test::ContentCopy;
using content_test::kContent;
using content_test::Lines;
using content_test::Remove;
using content_test::WriteFile;
using engine::JsonValue;
using game::GameContent;
using game::MapData;

// Names are gathered from both sides into sets, so the level plan may use a map at many levels and
// it still counts once. Comparing the sets for equality catches both directions: a planned map
// that was not loaded, and a loaded map that no level uses.
TEST(HuntMapsContent, EveryMapOfTheLevelPlanIsLoadedUnderItsName) {
    const GameContent content = GameContent::Load(kContent);
    std::set<std::string> planned;
    for (const auto& map : content.gameCfg.mapCfgGroup.mapConfigs)
        for (const auto& level : map.levelConfigs) planned.insert(level.mapPrefab);
    std::set<std::string> loaded;
    for (const auto& map : content.maps) {
        // This asserts rather than expects because the lines below dereference the pointer, and a
        // null entry has to end the test here.
        ASSERT_NE(map, nullptr);
        loaded.insert(map->name);
        // Both sides are pointers, so this asks that the lookup hand back the very record held in
        // maps, not merely one with equal values.
        EXPECT_EQ(content.FindMap(map->name), map);
        // The spots wear the library's names, never something the libraries lack.
        for (const MapData::Spot& s : map->characters) {
            // The lookup goes through the same content object that loaded the map, so a spot
            // naming a pose outside that library fails here, and the message gives map and spot.
            EXPECT_NE(content.FindPose(s.pose), nullptr) << map->name << "/" << s.name;
            EXPECT_NE(content.FindMaterial(s.colour), nullptr) << map->name << "/" << s.name;
        }
    }
    EXPECT_EQ(loaded, planned);
    // A name without a map gives null instead of an exception or some fallback map.
    EXPECT_EQ(content.FindMap("Moon"), nullptr);
    // The set comparison above would also hold if plan and files had both lost a map, or were both
    // empty. Naming four maps outright closes that gap.
    for (const char* name : {"Farm", "TownSquare", "Park", "Harbour"}) EXPECT_TRUE(loaded.contains(name)) << name;
}

// The record holds what the file says, field by field, for one spot and one part.
TEST(HuntMapsContent, RecordsCarryTheFileValues) {
    // The edits go into this copy and Load is pointed at copy.dir(), so the test does not depend
    // on what Farm.json ships with in the edited fields.
    ContentCopy copy;
    // The edited record still has to pass the content checks, so its values keep to the limits
    // that the cases in BrokenMaps spell out: a scale between 0.5 and 1.5, 4 to 6 offered poses,
    // and 1 to 2 fitting colours that are also offered.
    copy.Edit("game/maps/Farm.json", [](JsonValue& r) {
        JsonValue& spot = At(r, "characters", 0);
        // These three numbers have exact binary forms, so no rounding gets in the way of the plain
        // equality check below. The scale of 0.8 has none, which is why it is compared with
        // EXPECT_FLOAT_EQ.
        spot.Set("position", JsonValue::Array{1.5, 2.0, 30.25});
        spot.Set("rotation", JsonValue::Array{0, 90, 0});
        spot.Set("scale", 0.8);
        spot.Set("pose", "Kneel");
        spot.Set("colour", "Pink");
        spot.Set("poseConfigs", JsonValue::Array{"Kneel", "Stand", "Sit", "Crouch"});
        spot.Set("fitPoseConfigs", JsonValue::Array{"Kneel"});
        spot.Set("materialConfigs", JsonValue::Array{"Pink", "SnowWhite", "Sand", "StoneGrey", "Default"});
        // Two is the most fitting colours a spot may have, and both appear in the offered list set
        // just above. Dropping Sand or StoneGrey from that list would turn this into a broken map.
        spot.Set("fitMaterialConfigs", JsonValue::Array{"Sand", "StoneGrey"});
        spot.Set("difficulty", 3);
        spot.Set("canBePlayer", true);
        // Only prop 1 is edited. Prop 0 keeps what the file says, and its first part serves
        // further down to check the default for a collider that is left out.
        JsonValue& prop = At(r, "props", 1);
        prop.Set("position", JsonValue::Array{4, 0, 8});
        prop.Set("rotation", JsonValue::Array{0, 45, 0});
        // Find yields a pointer that is dereferenced unchecked, so the edit relies on prop 1 of
        // Farm.json having a parts list with at least one entry.
        JsonValue& part = prop.Find("parts")->AsArray()[0];
        part.Set("shape", "Cone");
        part.Set("shade", 0.5);
        // False is the opposite of the default, so the check below cannot pass if the reader
        // ignores the field.
        part.Set("collider", false);
        r.Set("minYRot", -40);
        // Only the night look gets a value of its own here. The day look is left as it is, to show
        // the fallback at the end of the test.
        r.Find("night")->Set("scopedLightIntensity", 1.25);
    });
    const GameContent content = GameContent::Load(copy.dir());
    const auto farm = content.FindMap("Farm");
    // Everything after this reads through farm, so a missing map must stop the test at this point.
    ASSERT_NE(farm, nullptr);
    // This is a reference into the record that farm points to, so it is valid only as long as farm
    // or content keeps that record.
    const MapData::Spot& s = farm->characters[0];
    EXPECT_EQ(s.position, engine::Vector3(1.5f, 2.0f, 30.25f));
    EXPECT_EQ(s.rotation, engine::Vector3(0, 90, 0));
    EXPECT_FLOAT_EQ(s.scale, 0.8f);
    EXPECT_EQ(s.pose, "Kneel");
    EXPECT_EQ(s.colour, "Pink");
    EXPECT_EQ(s.poseConfigs, (std::vector<std::string>{"Kneel", "Stand", "Sit", "Crouch"}));
    EXPECT_EQ(s.fitPoseConfigs, (std::vector<std::string>{"Kneel"}));
    EXPECT_EQ(s.materialConfigs, (std::vector<std::string>{"Pink", "SnowWhite", "Sand", "StoneGrey", "Default"}));
    EXPECT_EQ(s.fitMaterialConfigs, (std::vector<std::string>{"Sand", "StoneGrey"}));
    EXPECT_EQ(s.difficulty, 3);
    EXPECT_TRUE(s.canBePlayer);
    const MapData::Prop& p = farm->props[1];
    EXPECT_EQ(p.position, engine::Vector3(4, 0, 8));
    EXPECT_EQ(p.rotation, engine::Vector3(0, 45, 0));
    // The file holds the shape as text, and the record holds it as an enum value, so this also
    // covers the translation from name to enum.
    EXPECT_EQ(p.parts[0].shape, engine::PrimitiveType::Cone);
    EXPECT_FLOAT_EQ(p.parts[0].shade, 0.5f);
    EXPECT_FALSE(p.parts[0].collider);
    // Left out: the defaults.
    EXPECT_TRUE(farm->props[0].parts[0].collider);
    EXPECT_FLOAT_EQ(farm->minYRot, -40.0f);
    EXPECT_FLOAT_EQ(farm->night.scopedLightIntensity, 1.25f);
    // A day look without scopedLightIntensity takes its own lightIntensity. The night look has no
    // such fallback: leaving the field out there is an error, as a case in BrokenMaps shows.
    EXPECT_FLOAT_EQ(farm->day.scopedLightIntensity, farm->day.lightIntensity);
}

// Each row holds a label, the file to edit, the edit itself and the message expected for it.
// Messages give the file, then the path to the field with indices counted from 0, then the reason.
// An edit should break one rule only and keep to the others, otherwise the row no longer shows
// which check produced the message.
const std::vector<BrokenCase>& BrokenMaps() {
    // The table is built on the first call and lives until the program ends, so returning a
    // reference to it is sound.
    static const std::vector<BrokenCase> cases = {
        {"missing spots", "game/maps/Farm.json", [](JsonValue& r) { Remove(r, "characters"); },
         "game/maps/Farm.json: characters: missing required field"},
        {"misspelt field", "game/maps/Park.json", [](JsonValue& r) { At(r, "characters", 2).Set("dificulty", 1); },
         "game/maps/Park.json: characters[2].dificulty: unknown field"},
        {"unknown pose", "game/maps/Farm.json", [](JsonValue& r) { At(r, "characters", 3).Set("pose", "Moonwalk"); },
         R"(game/maps/Farm.json: characters[3].pose: no pose "Moonwalk" in game/poses.json)"},
        {"unknown offered colour", "game/maps/Harbour.json",
         [](JsonValue& r) { At(r, "characters", 1).Find("materialConfigs")->AsArray()[2] = "Plaid"; },
         R"(game/maps/Harbour.json: characters[1].materialConfigs[2]: no colour "Plaid" in game/colours.json)"},
        {"fitting pose not offered", "game/maps/TownSquare.json",
         [](JsonValue& r) { At(r, "characters", 0).Set("fitPoseConfigs", JsonValue::Array{"Terrified"}); },
         R"(game/maps/TownSquare.json: characters[0].fitPoseConfigs[0]: "Terrified" is not among poseConfigs)"},
        {"fitting colour of a group member not offered", "game/maps/Farm.json",
         [](JsonValue& r) {
             // Members of a group follow the same rules as solo spots, and the reported path then
             // runs through both the group and the member.
             JsonValue& member = At(r, "characterGroups", 1).Find("characters")->AsArray()[1];
             // The offered list is replaced as well, so that NightBlack is certain to be absent
             // from it. Pink is offered, so fitting entry 0 passes and the message points at entry
             // 1.
             member.Set("materialConfigs", JsonValue::Array{"Pink", "Sand", "StoneGrey", "Default"});
             member.Set("fitMaterialConfigs", JsonValue::Array{"Pink", "NightBlack"});
         },
         R"(game/maps/Farm.json: characterGroups[1].characters[1].fitMaterialConfigs[1]: "NightBlack" is not among materialConfigs)"},
        {"too few offered poses", "game/maps/Farm.json",
         [](JsonValue& r) {
             // All three poses exist in the library, so it is only the count that is wrong: 3 is
             // one below the lower limit of 4.
             At(r, "characters", 4).Set("poseConfigs", JsonValue::Array{"Stand", "Sit", "Crouch"});
         },
         "game/maps/Farm.json: characters[4].poseConfigs: expected 4 to 6 entries, got 3"},
        {"too many fitting colours", "game/maps/Farm.json",
         [](JsonValue& r) {
             // Using the whole offered list as the fitting one keeps every entry valid by name.
             // What remains is the count, 5 where 2 is the most.
             JsonValue& spot = At(r, "characters", 5);
             spot.Set("fitMaterialConfigs", *spot.Find("materialConfigs"));
         },
         "game/maps/Farm.json: characters[5].fitMaterialConfigs: expected 1 to 2 entries, got 5"},
        {"offered pose twice", "game/maps/Farm.json",
         [](JsonValue& r) {
             // Four entries satisfy the minimum, so the repeat is what gets reported, at index 1
             // where the name comes up the second time.
             At(r, "characters", 6).Set("poseConfigs", JsonValue::Array{"Stand", "Stand", "Sit", "Crouch"});
             // The new offered list may lack the poses that fitted before, which would be a
             // different mistake, so the fitting list is reset to one that is offered.
             At(r, "characters", 6).Set("fitPoseConfigs", JsonValue::Array{"Stand"});
         },
         R"(game/maps/Farm.json: characters[6].poseConfigs[1]: "Stand" is listed twice)"},
        {"part colour outside the palette", "game/maps/Park.json",
         [](JsonValue& r) { At(r, "props", 2).Find("parts")->AsArray()[0].Set("colour", "Purple"); },
         R"(game/maps/Park.json: props[2].parts[0].colour: no colour "Purple" in the map's palette)"},
        {"unknown shape", "game/maps/Farm.json",
         [](JsonValue& r) { At(r, "props", 3).Find("parts")->AsArray()[0].Set("shape", "Torus"); },
         R"(game/maps/Farm.json: props[3].parts[0].shape: unknown shape "Torus" (expected one of: Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone))"},
        {"palette colour not in the library", "game/maps/Farm.json",
         [](JsonValue& r) { At(r, "palette", 0).Set("colour", "Chartreuse"); },
         R"(game/maps/Farm.json: palette[0].colour: no colour "Chartreuse" in game/colours.json)"},
        {"palette too small", "game/maps/Farm.json", [](JsonValue& r) { r.Find("palette")->AsArray().resize(4); },
         "game/maps/Farm.json: palette: expected 5 to 7 colours, got 4"},
        {"too few solo spots", "game/maps/Park.json", [](JsonValue& r) { r.Find("characters")->AsArray().resize(11); },
         "game/maps/Park.json: characters: expected at least 12 solo spots, got 11"},
        {"one group", "game/maps/Park.json", [](JsonValue& r) { r.Find("characterGroups")->AsArray().resize(1); },
         "game/maps/Park.json: characterGroups: expected at least 2 groups, got 1"},
        {"group of one", "game/maps/Farm.json",
         [](JsonValue& r) { At(r, "characterGroups", 0).Find("characters")->AsArray().resize(1); },
         "game/maps/Farm.json: characterGroups[0].characters: expected 2 to 4 people, got 1"},
        {"spot name twice", "game/maps/Farm.json",
         [](JsonValue& r) {
             // Solo spots and group members share one set of names. The solo spot counts as the
             // first use, so the message names the group member.
             At(r, "characters", 0).Set("name", "Twin");
             At(r, "characterGroups", 0).Find("characters")->AsArray()[0].Set("name", "Twin");
         },
         R"(game/maps/Farm.json: characterGroups[0].characters[0].name: spot "Twin" is listed twice)"},
        {"nobody can be the player", "game/maps/Farm.json",
         [](JsonValue& r) {
             // One solo spot with canBePlayer is enough to satisfy the rule, so the flag has to be
             // cleared on all of them.
             for (JsonValue& s : r.Find("characters")->AsArray()) s.Set("canBePlayer", false);
         },
         "game/maps/Farm.json: characters: expected a spot with canBePlayer for the hide levels"},
        {"bounds upside down", "game/maps/Harbour.json", [](JsonValue& r) { r.Set("maxXRot", -20); },
         "game/maps/Harbour.json: maxXRot: expected at least minXRot"},
        {"fog ends before it starts", "game/maps/Farm.json", [](JsonValue& r) { r.Set("fogEnd", 10); },
         "game/maps/Farm.json: fogEnd: expected more than fogStart"},
        {"scale out of range", "game/maps/Farm.json", [](JsonValue& r) { At(r, "characters", 0).Set("scale", 3); },
         "game/maps/Farm.json: characters[0].scale: expected a number from 0.5 to 1.5, got 3"},
        {"night look without scope light", "game/maps/Farm.json",
         [](JsonValue& r) { Remove(*r.Find("night"), "scopedLightIntensity"); },
         "game/maps/Farm.json: night.scopedLightIntensity: missing required field"},
        {"name differs from the file", "game/maps/Park.json", [](JsonValue& r) { r.Set("name", "Garden"); },
         R"(game/maps/Park.json: name: expected "Park", the name the level plan and the file use)"},
        {"level on a map without a file", "game/level_plan.json",
         [](JsonValue& r) { At(r, "mapConfigs", 1).Find("levelConfigs")->AsArray()[2].Set("mapPrefab", "Moon"); },
         R"(game/level_plan.json: mapConfigs[1].levelConfigs[2].mapPrefab: no map "Moon" (content/game/maps/Moon.json does not exist))"},
        {"map name that is no file name", "game/level_plan.json",
         [](JsonValue& r) { At(r, "mapConfigs", 1).Find("levelConfigs")->AsArray()[0].Set("mapPrefab", "../Farm"); },
         "game/level_plan.json: mapConfigs[1].levelConfigs[0].mapPrefab: expected a map name of letters and digits"},
        // A first play on a map only picks easy spots; a group takes one place.
        {"too few easy spots for a level", "game/maps/Farm.json",
         [](JsonValue& r) {
             auto& spots = r.Find("characters")->AsArray();
             // Starting at 1 leaves spot 0 as the only one that can still have difficulty 0. The
             // level needs 2 easy places and finds 1. The edit is in the map file, yet the message
             // points at hiderCount in the level plan, since that is the number the map cannot
             // meet.
             for (std::size_t i = 1; i < spots.size(); ++i) spots[i].Set("difficulty", 1);
         },
         R"(game/level_plan.json: mapConfigs[0].levelConfigs[0].hiderCount: map "Farm" has 1 easy solo spots (difficulty 0), a first play on it needs 2)"},
    };
    return cases;
}

// A new kind of mistake only needs a new row in BrokenMaps; this test picks it up from there.
TEST(HuntMapsContent, BrokenMapsAreReportedByFileAndField) {
    // Loading for play is the same path for every case: a few show it, more
    // would only make the test slow.
    content_test::ExpectEachReported(BrokenMaps(), 3);
}

// One mistake, one message: an unknown name is not reported a second time as a
// fitting entry missing from the offered list, nor a broken colour library as
// every colour name of every map.
TEST(HuntMapsContent, EachMistakeIsReportedOnce) {
    {
        // Each block has its own copy, so the mistake made in the first cannot add messages to the
        // second.
        ContentCopy copy;
        copy.Edit("game/maps/Park.json",
                  [](JsonValue& r) { At(r, "characters", 0).Set("fitPoseConfigs", JsonValue::Array{"Moonwalk"}); });
        // Moonwalk breaks two rules, being neither in the library nor among the offered poses.
        // Comparing the whole list, not searching it, is what proves that only the first is
        // reported.
        EXPECT_EQ(
            GameContent::Validate(copy.dir()),
            std::vector<std::string>{
                R"(content/game/maps/Park.json: characters[0].fitPoseConfigs[0]: no pose "Moonwalk" in game/poses.json)"});
    }
    {
        ContentCopy copy;
        // This is valid JSON, but materials is a number, so the library yields no colours and
        // every colour name used by the maps would fail to resolve.
        WriteFile(copy.dir() / "game/colours.json", "{\"materials\": 3}");
        const std::vector<std::string> errors = GameContent::Validate(copy.dir());
        // Only messages that mention a map file are counted, and there must be none. What is said
        // about the colour library itself is not checked here.
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [](const std::string& e) { return e.find("game/maps/") != std::string::npos; }),
                  0)
            << Lines(errors);
    }
}

// Two different faults are put into one copy, so the test also shows that the first one found does
// not hide the other.
TEST(HuntMapsContent, MissingAndUnreadableMapFilesAreNamed) {
    ContentCopy copy;
    std::filesystem::remove(copy.dir() / "game/maps/Park.json");
    WriteFile(copy.dir() / "game/maps/Harbour.json", "{\"name\": \"Harbour\",\n \"palette\": [}");
    const std::vector<std::string> errors = GameContent::Validate(copy.dir());
    const auto has = [&](const std::string& prefix) {
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("content/game/level_plan.json: mapConfigs[2].levelConfigs[0].mapPrefab: no map \"Park\""))
        << Lines(errors);
    // The prefix stops before the column number, so the parser may place the error anywhere on
    // that line.
    EXPECT_TRUE(has("content/game/maps/Harbour.json: line 2, column ")) << Lines(errors);
    // Each missing map is reported once, at its first level, not at every level on it.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("no map \"Park\"") != std::string::npos; }),
              1);
}

}  // namespace
