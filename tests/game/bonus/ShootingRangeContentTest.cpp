// The range as authored in content/game/bonus_maps/ShootingRange.json: what the
// checks of --validate-content say about it and about broken copies, what the
// template builds from it, and whether every target can be shot from the stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusMapReader.h"
#include "game/bonus/BonusMapTemplates.h"
#include "game/bonus/RangeTargetTemplate.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/GameLayer.h"
#include "game/data/BonusMapData.h"
#include "game/data/GameContent.h"
#include "game/hunt/BonusMap.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/Gun.h"
#include "game/hunt/NightMap.h"
#include "game/hunt/Target.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/game/bonus/BonusTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using content_test::At;
using content_test::ContentCopy;
using content_test::kContent;
using content_test::Lines;
using engine::JsonValue;
using engine::Vector3;
using game::BonusMapData;
using game::BonusMapReader;

// One name in three places: the level plan's prefab field, the file's stem and the name inside the
// file. The tests below hold them to agree.
constexpr const char* kRange = "ShootingRange";
// Relative to the content folder. It serves both to find the file in a copy and as the start of
// the expected messages.
constexpr const char* kRangeFile = "game/bonus_maps/ShootingRange.json";

TEST(ShootingRangeContent, TheRangeOfTheLevelPlanIsSound) {
    // Validation returns its complaints as text, so an empty list means sound content.
    EXPECT_EQ(BonusMapReader::Validate(kContent), std::vector<std::string>{});
    const game::GameContent content = game::GameContent::Load(kContent);
    EXPECT_EQ(content.gameCfg.mapCfgGroup.bonusLevelConfig.bonusMapPrefab, kRange);
    const BonusMapData range = BonusMapReader::Load(kContent, kRange);
    EXPECT_EQ(range.name, kRange);
    // A plan asking for more would not fail in play, the round would just use fewer targets, so
    // the mismatch has to be caught here.
    EXPECT_LE(content.gameCfg.mapCfgGroup.bonusLevelConfig.targetCount, static_cast<int>(range.targets.size()));
}

// Rows at 15, 30 and 50 m, worth more the farther they are, with both kinds in each.
TEST(ShootingRangeContent, TargetsStandInRowsNearMidAndFarWorthMoreFartherOut) {
    const BonusMapData range = BonusMapReader::Load(kContent, kRange);
    EXPECT_GE(range.targets.size(), 14u);
    EXPECT_LE(range.targets.size(), 16u);
    // What is gathered of one row. The sets drop repeats, so one entry in rewards means a single
    // price and two in kinds means that both kinds occur.
    struct Row {
        int count = 0;
        std::set<int> rewards;
        std::set<BonusMapData::TargetKind> kinds;
    };
    std::map<int, Row> rows;
    for (const BonusMapData::TargetSpot& t : range.targets) {
        const Vector3 d = t.position - range.hunterSpawnPosition;
        // Measured along the ground, so the height of the eye above the targets does not lengthen
        // it.
        const float distance = std::hypot(d.x, d.z);
        // Rounded to the nearest 5 m to name the row: 29.7 / 5 = 5.94 rounds to 6, which gives 30.
        const int row = static_cast<int>(std::lround(distance / 5.0f)) * 5;
        // Rounding alone would let 31 m pass as 30. This keeps each target within half a metre of
        // its row.
        EXPECT_NEAR(distance, static_cast<float>(row), 0.5f) << t.name;
        Row& r = rows[row];
        ++r.count;
        r.rewards.insert(t.baseRewardValue);
        r.kinds.insert(t.kind);
        // min and max are the ends of the rail, so their difference is its length in metres.
        EXPECT_GT((t.max - t.min).magnitude(), 0.5f) << t.name << " has a rail to slide on";
    }
    // A target at, say, 40 m would open a fourth row and fail here, even if the three expected
    // rows were complete.
    ASSERT_EQ(rows.size(), 3u);
    // Starts at 0 and must rise strictly with each row, so the nearest row also has to be worth
    // something.
    int lastReward = 0;
    for (const int distance : {15, 30, 50}) {
        SCOPED_TRACE(distance);
        // Checked first because operator[] on a map adds an empty entry for a key it lacks.
        ASSERT_TRUE(rows.contains(distance));
        const Row& r = rows[distance];
        EXPECT_GE(r.count, 4);
        // An assertion that stops the test, since the next lines dereference begin(), which an
        // empty set does not allow.
        ASSERT_EQ(r.rewards.size(), 1u) << "one price per row";
        EXPECT_GT(*r.rewards.begin(), lastReward);
        lastReward = *r.rewards.begin();
        EXPECT_EQ(r.kinds.size(), 2u);
    }
}

// Builds the range in a bare engine without starting the game. GoogleTest makes a new fixture for
// every test, so moved targets or a night look do not carry over.
class ShootingRangeBuilt : public ::testing::Test {
protected:
    ShootingRangeBuilt() {
        // Done before a map is loaded, because the colliders built later are compared with the
        // layer registered here.
        game::GameLayer::Register(engine);
        engine.CreateGameObject("EnvironmentLightingController").AddComponent<game::EnvironmentLightingController>();
    }

    // Builds the real range and hands out a reference to its map component. The object lives in
    // the fixture's engine, so the reference must not outlast the test.
    game::BonusMap& Load() {
        const game::Prefab prefab = game::BonusMapTemplates::Get(kContent, kRange);
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(prefab);
        engine::GameObject* root = prefab.Instantiate(engine);
        return *root->GetComponent<game::BonusMap>();
    }

    engine::Engine engine;
};

TEST_F(ShootingRangeBuilt, TheTemplateBuildsTheMapItsTargetsAndTheirMoneyLabels) {
    // The data is read a second time on its own, so the built map is compared with the file and
    // not with itself.
    const BonusMapData data = BonusMapReader::Load(kContent, kRange);
    game::BonusMap& map = Load();
    EXPECT_EQ(map.InitRot(), data.initRot);
    EXPECT_FLOAT_EQ(map.MinYRot(), data.minYRot);
    EXPECT_FLOAT_EQ(map.MaxXRot(), data.maxXRot);
    ASSERT_NE(map.HunterSpawnPoint(), nullptr);
    EXPECT_EQ(map.HunterSpawnPoint()->position(), data.hunterSpawnPosition);
    engine::Transform& root = map.transform();
    ASSERT_NE(root.Find(game::BonusMapTemplates::kPropsName), nullptr);
    // One child for each prop, however many parts the prop has.
    EXPECT_EQ(root.Find(game::BonusMapTemplates::kPropsName)->childCount(), static_cast<int>(data.props.size()));
    ASSERT_NE(map.nightMap.get(), nullptr);
    // The night look is built with the map but starts switched off, and SetupEnvironment(true)
    // turns it on.
    EXPECT_FALSE(map.nightMap->gameObject().activeSelf());
    ASSERT_NE(root.Find(game::BonusMapTemplates::kLabelCanvasName), nullptr);
    EXPECT_NE(root.Find(game::BonusMapTemplates::kLabelCanvasName)->gameObject().GetComponent<engine::Canvas>(),
              nullptr);

    // Stops here if the sizes differ, because the loop pairs target i with spot i and would index
    // past the end.
    ASSERT_EQ(map.Targets().size(), data.targets.size());
    for (std::size_t i = 0; i < data.targets.size(); ++i) {
        const BonusMapData::TargetSpot& spot = data.targets[i];
        SCOPED_TRACE(spot.name);
        game::Target* target = map.Targets()[i].get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->gameObject().name(), spot.name);
        EXPECT_TRUE(target->gameObject().activeInHierarchy());
        const auto* range = target->gameObject().GetComponent<game::ShootingRangeTarget>();
        ASSERT_NE(range, nullptr);
        // The two components on the object must refer to each other's target, since the tests go
        // from either one to the other.
        EXPECT_EQ(range->target.get(), target);
        EXPECT_EQ(range->baseRewardValue, spot.baseRewardValue);
        // Local positions, because the spot's min and max are offsets from the target and not
        // places on the range.
        EXPECT_EQ(range->min->localPosition(), spot.min);
        EXPECT_EQ(range->max->localPosition(), spot.max);
        // All three clips are needed before their looping is asked for. Sliding repeats without
        // end, while falling over plays once and stays.
        ASSERT_TRUE(range->idle && range->moving && range->killed);
        EXPECT_TRUE(range->moving->loops());
        EXPECT_FALSE(range->killed->loops());
        // Its label is hidden until a hit, and its hit makes splinters.
        ASSERT_NE(target->moneyNotifCanvasGroup.get(), nullptr);
        ASSERT_NE(target->moneyText.get(), nullptr);
        EXPECT_FLOAT_EQ(target->moneyNotifCanvasGroup->alpha(), 0.0f);
        EXPECT_TRUE(target->hitFxPrefab);

        // Whatever of it a shot can meet is the target: nothing else collides below it.
        int heads = 0, parts = 0;
        for (engine::Collider* part : target->gameObject().GetComponentsInChildren<engine::Collider>()) {
            ++parts;
            EXPECT_EQ(part->gameObject().layer(), game::GameLayer::Target()) << part->gameObject().name();
            if (part->gameObject().CompareTag(game::CharacterTemplate::kHeadTag)) ++heads;
        }
        // Exactly one part counts as the head, and with at least two parts in all there is always
        // somewhere for a body shot to land.
        EXPECT_EQ(heads, 1);
        EXPECT_GE(parts, 2);
    }
}

TEST_F(ShootingRangeBuilt, ANightLevelSwitchesOnTheNightLook) {
    game::BonusMap& map = Load();
    map.SetupEnvironment(true);
    EXPECT_TRUE(map.nightMap->gameObject().activeSelf());
}

// From the hunter's eye, within the bounds of the view, the centre of every target
// is in plain sight at both ends of its rail: nothing of the range is in the way.
TEST_F(ShootingRangeBuilt, EveryTargetCanBeShotFromTheStandAtBothEndsOfItsRail) {
    game::BonusMap& map = Load();
    engine.Step(1.0f / 60.0f);
    // The spawn point is the eye itself, already at eye height, so nothing is added to it.
    const Vector3 eye = map.HunterSpawnPoint()->position();
    const Vector3 init = map.InitRot();
    for (const auto& ref : map.Targets()) {
        game::Target& target = *ref;
        auto& range = *target.gameObject().GetComponent<game::ShootingRangeTarget>();
        // The two ends are the extremes of the slide, where a neighbour, a post or the bound of
        // the view is likeliest to interfere.
        for (const float u : {0.0f, 1.0f}) {
            SCOPED_TRACE(target.gameObject().name() + (u == 0.0f ? " at min" : " at max"));
            // Without movement and with u as the place on the rail, 0 at min and 1 at max, the
            // target holds still while it is measured.
            range.Setup(false, 1.0f, u);
            const Vector3 aim = bonus_test::CentreOf(target);
            const Vector3 d = (aim - eye).normalized();
            // Looking down is positive. A bull 1.6 m below the eye and 15 m ahead has d.y of about
            // -0.106, which gives a pitch of about 6.1 degrees.
            const float pitch = -std::asin(d.y) * engine::Mathf::Rad2Deg;
            // Zero is straight along +Z and the right is positive: equal x and z give 45 degrees.
            const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
            // The map's bounds are offsets from its initial view, so that view is added before
            // comparing.
            EXPECT_GE(pitch, init.x + map.MinXRot());
            EXPECT_LE(pitch, init.x + map.MaxXRot());
            EXPECT_GE(yaw, init.y + map.MinYRot());
            EXPECT_LE(yaw, init.y + map.MaxYRot());
            engine::RaycastHit hit;
            // Cast with the radius of the gun's shot rather than as a thin ray, so a gap that the
            // eye can see through but the shot cannot pass counts as blocked.
            ASSERT_TRUE(engine::Physics::SphereCast(engine, engine::Ray(eye, d), game::Gun::kShotRadius, hit));
            engine::GameObject* object = hit.gameObject();
            ASSERT_NE(object, nullptr);
            // The collider met sits on a part of the board, so the target is looked for upwards
            // from it. Comparing addresses also rules out a neighbouring target.
            EXPECT_EQ(object->GetComponentInParent<game::Target>(), &target) << "hit " << object->name();
            EXPECT_TRUE(object->CompareTag(game::CharacterTemplate::kHeadTag)) << "hit " << object->name();
        }
    }
}

TEST(ShootingRangeContent, AnUnknownRangeGivesNoTemplate) {
    test_support::LogCapture log;
    // An unknown name, then a folder that does not exist. Both must come back as an empty prefab,
    // as an exception would fail the test.
    EXPECT_FALSE(game::BonusMapTemplates::Get(kContent, "Arcade"));
    EXPECT_FALSE(game::BonusMapTemplates::Get(kContent / "nowhere", kRange));
}

// Each mistake on its own in a copy: validation names the file and the field, and
// loading for play stops at it.
TEST(ShootingRangeContent, MistakesAreReportedWithTheirFileAndField) {
    // One mistake: the file to change, the edit made to its parsed JSON, and the exact message
    // that has to follow.
    struct Case {
        const char* what;
        const char* file;
        std::function<void(JsonValue&)> change;
        std::string message;  // after "content/"
    };
    const std::string f = std::string(kRangeFile) + ": ";
    const std::vector<Case> cases = {
        {"an unknown kind", kRangeFile, [](JsonValue& r) { At(r, "targets", 0).Set("kind", "Duck"); },
         f + "targets[0].kind: unknown kind \"Duck\" (expected one of: Bullseye, Silhouette)"},
        {"a paint not in the palette", kRangeFile, [](JsonValue& r) { At(r, "targets", 1).Set("main", "Gold"); },
         f + "targets[1].main: no colour \"Gold\" in the map's palette"},
        {"a target twice", kRangeFile,
         [](JsonValue& r) { At(r, "targets", 1).Set("name", *At(r, "targets", 0).Find("name")); },
         f + "targets[1].name: target \"Near1\" is listed twice"},
        {"a target worth nothing", kRangeFile, [](JsonValue& r) { At(r, "targets", 2).Set("baseRewardValue", 0); },
         f + "targets[2].baseRewardValue: expected a whole number from 1 to 10000, got 0"},
        {"a misspelt field", kRangeFile, [](JsonValue& r) { At(r, "targets", 3).Set("travelTme", 2.0); },
         f + "targets[3].travelTme: unknown field"},
        {"a prop part of a colour not in the palette", kRangeFile,
         [](JsonValue& r) { At(r, "props", 0).Find("parts")->AsArray()[0].Set("colour", "Mud"); },
         f + "props[0].parts[0].colour: no colour \"Mud\" in the map's palette"},
        {"a rail of a colour not in the palette", kRangeFile, [](JsonValue& r) { r.Set("railColour", "Chrome"); },
         f + "railColour: no colour \"Chrome\" in the map's palette"},
        {"fog ending before it starts", kRangeFile, [](JsonValue& r) { r.Set("fogEnd", 10.0); },
         f + "fogEnd: expected more than fogStart"},
        {"a file that calls itself otherwise", kRangeFile, [](JsonValue& r) { r.Set("name", "Arcade"); },
         f + "name: expected \"ShootingRange\", the name the level plan and the file use"},
        {"no targets", kRangeFile, [](JsonValue& r) { r.Set("targets", JsonValue::Array{}); },
         f + "targets: expected at least 1 target, got 0"},
        {"the plan naming a range that is not there", "game/level_plan.json",
         [](JsonValue& r) { r.Find("bonusLevelConfig")->Set("bonusMapPrefab", "Arcade"); },
         "game/level_plan.json: bonusLevelConfig.bonusMapPrefab: no bonus map \"Arcade\" "
         "(content/game/bonus_maps/Arcade.json does not exist)"},
    };
    // One copy serves all the cases, which is why each of them has to undo its own change.
    ContentCopy copy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept as raw text, so the file goes back exactly as it was and not as the JSON writer
        // would lay it out.
        const std::string original = content_test::ReadFile(copy.dir() / c.file);
        copy.Edit(c.file, c.change);
        const std::string expected = "content/" + c.message;
        const std::vector<std::string> errors = BonusMapReader::Validate(copy.dir());
        // The wanted message has to be present word for word, but others may stand beside it, as
        // one mistake can lead to several complaints.
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << "wanted " << expected << "\ngot\n"
                                                                                   << Lines(errors);
        // The case that edits the level plan is left out: the range file itself is still sound
        // there, so loading it would rightly succeed.
        if (c.file == std::string(kRangeFile)) {
            try {
                BonusMapReader::Load(copy.dir(), kRange);
                // Reached only when Load does not throw. An exception of another type is not
                // caught here and fails the test as well.
                ADD_FAILURE() << "loaded";
            } catch (const engine::ContentError& e) {
                // Loading stops at the first mistake, so it carries a single message, and that one
                // must equal the first that validation lists.
                ASSERT_EQ(e.messages().size(), 1u);
                ASSERT_FALSE(errors.empty());
                EXPECT_EQ(e.messages()[0], errors.front());
            }
        }
        // Without this the mistakes would pile up, and the first message of a later case could
        // belong to an earlier one.
        content_test::WriteFile(copy.dir() / c.file, original);
    }
    // Put back, the copy is sound again.
    EXPECT_EQ(BonusMapReader::Validate(copy.dir()), std::vector<std::string>{});
}

}  // namespace
