/*
 * Tests how the game's content is loaded and checked: the shipped files must be valid and have the
 * intended shape, and damaged copies must be reported by file and field. GameContent::Validate
 * returns all the problems as a list, while GameContent::Load returns the content or throws a
 * ContentError. The table of broken cases serves two tests, one that applies its rows one at a
 * time and one that applies most of them together, so a row must give the same message both ways
 * unless its file is left out of the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/text/FixedClock.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/data/UserData.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::At;
using content_test::BrokenCase;
using content_test::ContentCopy;
using content_test::kContent;
using content_test::ReadFile;
using content_test::Remove;
using content_test::WriteFile;
using engine::JsonValue;
using game::GameContent;

TEST(ContentGame, RealContentIsValid) {
    const std::vector<std::string> errors = GameContent::Validate(kContent);
    EXPECT_TRUE(errors.empty()) << content_test::Lines(errors);
    EXPECT_NO_THROW(GameContent::Load(kContent));
}

TEST(ContentGame, LevelPlanHasTheIntendedShape) {
    const GameContent content = GameContent::Load(kContent);
    // A reference into `content`, which has to stay alive for as long as the plan is used.
    const game::MapConfigGroup& plan = content.gameCfg.mapCfgGroup;
    ASSERT_GE(plan.mapConfigs.size(), 4u);
    std::set<std::string> templates;
    int levels = 0, hide = 0, night = 0;
    for (const game::MapConfig& map : plan.mapConfigs) {
        EXPECT_GE(map.NextMapInterval(), 4) << map.name;
        EXPECT_LE(map.NextMapInterval(), 6) << map.name;
        for (const game::LevelConfig& level : map.levelConfigs) {
            ++levels;
            templates.insert(level.mapPrefab);
            // Adding the flags counts the hide levels and, on the next line, the night levels, for
            // the proportions checked further down.
            hide += level.isHider;
            night += level.isNightMap;
            EXPECT_GE(level.hiderCount, 3);
            EXPECT_LE(level.hiderCount, 10);
        }
    }
    EXPECT_GE(levels, 40);
    // Comparing whole sets means that each of the four templates is used by some level and that no
    // level names another one.
    EXPECT_EQ(templates, (std::set<std::string>{"Farm", "TownSquare", "Park", "Harbour"}));
    // The first three levels are hunts; then about one level in three is a hide level.
    int totalPrev = 0;
    // GetMapConfig fills this in, and it is reused by the later calls, so each check has to follow
    // directly on its own call.
    game::LevelConfig level;
    for (int lv = 1; lv <= 3; ++lv) {
        plan.GetMapConfig(lv, totalPrev, level);
        EXPECT_FALSE(level.isHider) << lv;
        EXPECT_FALSE(level.isNightMap) << lv;
    }
    // Multiplying instead of dividing avoids rounding. Hide levels must make up between a quarter
    // and a half of the plan, so 10 to 20 of 40 levels; night levels number at least 4 and at most
    // a third, so 13 of 40 pass (39 <= 40) and 14 do not (42 > 40).
    EXPECT_GE(hide * 4, levels);
    EXPECT_LE(hide * 2, levels);
    EXPECT_GE(night, 4);
    EXPECT_LE(night * 3, levels);
    // Early levels are small, late ones crowded.
    plan.GetMapConfig(1, totalPrev, level);
    EXPECT_EQ(level.hiderCount, 3);
    // Level numbers start at 1 and run on across the maps, so the count made above is also the
    // number of the last level.
    plan.GetMapConfig(levels, totalPrev, level);
    EXPECT_GE(level.hiderCount, 8);
    EXPECT_GE(plan.bonusLevelConfig.targetCount, 10);
}

TEST(ContentGame, CataloguesAndTuningAreComplete) {
    const GameContent content = GameContent::Load(kContent);
    const game::GameConfig& cfg = content.gameCfg;
    // A fresh player record is expected to have the same 17 and 7 entries in a later test, so a
    // skin added to the content changes both places.
    EXPECT_EQ(cfg.gunSkinConfigGroup.skinConfigs.size(), 17u);
    EXPECT_EQ(cfg.bulletTrailSkinConfigGroup.skinConfigs.size(), 7u);
    std::set<game::UnlockType> unlocks;
    for (const auto& c : cfg.gunSkinConfigGroup.skinConfigs) unlocks.insert(c.unlockType);
    EXPECT_EQ(unlocks.size(), 5u) << "every way of unlocking is used";

    const game::ExtraFeatureConfig& extra = cfg.extraFeatureConfig;
    EXPECT_GE(extra.dailyRewardCoinRewardValues.size(), 7u);
    EXPECT_GE(extra.luckyWheelCoinRewardValues.size(), 8u);
    EXPECT_GE(extra.chestRoomCoinRewardValues.size(), 8u);
    EXPECT_EQ(extra.tierConfigs.front().scoreRequire, 0);
    EXPECT_LT(extra.a, 0.0f);
    // The curve's keys hold a rank as their time, and the last one must have a score of 0. The
    // rank worked out for score 0 therefore has to meet the end of the curve, to within half a
    // rank.
    EXPECT_NEAR(extra.GetMaxRankAtZeroScore(0), extra.rankToScoreCurve.keys().back().time, 0.5f);
    // The name list is kept as JSON text, so it is parsed again here to count the names.
    const JsonValue names = JsonValue::Parse(extra.nameList);
    ASSERT_NE(names.Find("names"), nullptr);
    EXPECT_GE(names.Find("names")->size(), GameContent::kMinNames);

    EXPECT_EQ(cfg.maxOfflineRemindMinute, 720);
    // This has to come before the comparison below: FindPose gives null for an unknown name, so a
    // missing pose on both sides would compare equal and pass.
    ASSERT_TRUE(cfg.defaultPose && cfg.terrifyPose && cfg.defaultMat);
    EXPECT_EQ(cfg.terrifyPose, content.FindPose("Terrified"));
    EXPECT_GE(content.poseConfigs.size(), 12u);
    EXPECT_GE(content.materialConfigs.size(), 10u);

    // The attribution key now lives with the game settings.
    EXPECT_EQ(content.gameSetting.appflyerAppKey, "Qh0FlNc8IisIv9MfYb4PiI");
}

TEST(ContentGame, EverySoundTypeHasItsOwnClipInTheSoundBank) {
    const GameContent content = GameContent::Load(kContent);
    // The bank is read straight from its file, so the loop compares two separate files: the sound
    // configuration picks the clip and the bank must contain it.
    const JsonValue bank = JsonValue::Parse(ReadFile(kContent / "audio/sounds.json"));
    for (const auto& entry : engine::EnumEntries<game::TypeSound>()) {
        // None stands for no sound, so no clip is expected for it.
        if (entry.value == game::TypeSound::None) continue;
        const std::string clip = content.audioCfg.GetAudio(entry.value);
        // Each clip has the same name as its sound type, which also means that no two types share
        // a clip.
        EXPECT_EQ(clip, entry.name);
        EXPECT_NE(bank.Find("sounds")->Find(clip), nullptr) << clip;
    }
    EXPECT_EQ(content.audioCfg.listBgm.front().name, "BG");
}

TEST(ContentGame, FreshRecordVerifiedAgainstRealContent) {
    const GameContent content = GameContent::Load(kContent);
    // A fixed clock keeps the new record from depending on the time at which the test runs.
    game::UserData user{engine::FixedClock()};
    user.VerifyData(content.gameCfg);
    EXPECT_EQ(user.gunSkinUnlockedMap.size(), 17u);
    EXPECT_EQ(user.bulletTrailSkinPriceMap.size(), 7u);
    // The skin that the new record is working towards is looked up by its id. It must exist in the
    // catalogue and be one that is unlocked with ads.
    const auto target = content.gameCfg.gunSkinConfigGroup.GetSkinConfig(user.currentUnlockProgressGunSkin);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->unlockType, game::UnlockType::Ads);
}

TEST(ContentGame, ConfigManagerHoldsTheLoadedConfiguration) {
    // The engine is created first, and no ConfigManager is made by hand: Instance() has to provide
    // one while the engine exists.
    engine::Engine e;
    game::ConfigManager* cfg = game::ConfigManager::Instance();
    ASSERT_NE(cfg, nullptr);
    cfg->Set(GameContent::Load(kContent));
    EXPECT_GE(cfg->gameCfg.mapCfgGroup.mapConfigs.size(), 4u);
    EXPECT_EQ(cfg->audioCfg.GetAudio(game::TypeSound::Reload), "Reload");
    EXPECT_EQ(cfg->uiConfig.panelInstances.front(), "MainScreen");
    // Shared entries: the game configuration's pose is the library's.
    EXPECT_EQ(cfg->FindPose("Default"), cfg->gameCfg.defaultPose);
    EXPECT_EQ(cfg->FindMaterial("Default"), cfg->gameCfg.defaultMat);
    // An unknown name gives null rather than an exception.
    EXPECT_EQ(cfg->FindPose("Moonwalk"), nullptr);
}

// The table is a static local, built on the first call, and every call returns the same vector.
// The reverse loop further down needs this, as it takes its two iterators from separate calls.
const std::vector<BrokenCase>& BrokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"wrong type", "game/gun_skins.json", [](JsonValue& r) { At(r, "skinConfigs", 2).Set("price", "cheap"); },
         R"(game/gun_skins.json: skinConfigs[2].price: expected an integer, got "cheap")"},
        {"missing field", "game/level_plan.json",
         [](JsonValue& r) { Remove((*At(r, "mapConfigs", 1).Find("levelConfigs")).AsArray()[3], "hiderCount"); },
         "game/level_plan.json: mapConfigs[1].levelConfigs[3].hiderCount: missing required field"},
        {"misspelt field", "game/level_plan.json",
         [](JsonValue& r) { r.Find("bonusLevelConfig")->Set("targetCnt", 10); },
         "game/level_plan.json: bonusLevelConfig.targetCnt: unknown field"},
        {"one map", "game/level_plan.json", [](JsonValue& r) { r.Find("mapConfigs")->AsArray().resize(1); },
         "game/level_plan.json: mapConfigs: expected at least 2 maps, got 1"},
        {"clip missing from the bank", "game/sound_config.json",
         [](JsonValue& r) { At(r, "listSfx", 8).Set("audioClip", "Fanfare"); },
         R"(game/sound_config.json: listSfx[8].audioClip: no clip "Fanfare" in content/audio/sounds.json)"},
        {"sound type without clip", "game/sound_config.json",
         [](JsonValue& r) {
             auto& list = r.Find("listSfx")->AsArray();
             // Removing the entry moves the later ones down by one, so index 8 then holds another
             // sound's clip. This matters when the rows are applied together.
             list.erase(list.begin() + 8);
         },
         "game/sound_config.json: listSfx: no clip for sound Win"},
        {"unknown enum name", "game/extra_features.json",
         [](JsonValue& r) { At(r, "tierConfigs", 1).Set("rewardType", "Gem"); },
         R"(game/extra_features.json: tierConfigs[1].rewardType: unknown name "Gem" (expected one of: Coin, Gift))"},
        {"too few daily rewards", "game/extra_features.json",
         [](JsonValue& r) { r.Find("dailyRewardCoinRewardValues")->AsArray().resize(6); },
         "game/extra_features.json: dailyRewardCoinRewardValues: expected at least 7 entries, got 6"},
        {"curve not ending at 0", "game/extra_features.json",
         [](JsonValue& r) { r.Find("rankToScoreCurve")->AsArray().back().Set("value", -1); },
         "game/extra_features.json: rankToScoreCurve: the last key's score must be 0"},
        {"names list too short", "game/names.json", [](JsonValue& r) { r.Find("names")->AsArray().resize(3); },
         "game/names.json: names: expected at least 100 names, got 3"},
        {"duplicate gun skin", "game/gun_skins.json",
         [](JsonValue& r) { At(r, "skinConfigs", 16).Set("id", "Pistol2"); },
         "game/gun_skins.json: skinConfigs: no configuration for gun skin Pistol3"},
        {"attribution key", "game/game_setting.json", [](JsonValue& r) { r.Set("appflyerAppKey", "short-key"); },
         "game/game_setting.json: appflyerAppKey: expected 22 letters and digits"},
        {"unknown pose", "game/game_config.json", [](JsonValue& r) { r.Set("terrifyPose", "Scared"); },
         R"(game/game_config.json: terrifyPose: no pose "Scared" in game/poses.json)"},
        {"look speeds out of order", "game/game_config.json",
         [](JsonValue& r) {
             JsonValue steps = JsonValue::MakeArray();
             // Falling from 1.0 to 0.5 breaks the rule that the steps rise.
             for (double v : {1.0, 0.5}) steps.PushBack(v);
             r.Set("lookSensitivitySteps", steps);
         },
         "game/game_config.json: lookSensitivitySteps: the steps run from the slowest to the fastest"},
        {"unknown bone", "game/poses.json",
         [](JsonValue& r) {
             // The value is a well-formed triple, so the bone's name is the only mistake.
             At(r, "poses", 2).Find("bones")->Set("tail", JsonValue::Array{1, 2, 3});
         },
         R"(game/poses.json: poses[2].bones.tail: unknown bone)"},
    };
    return cases;
}

// With no second argument every case also goes through Load, which must throw with a single
// message, the same as the first one Validate lists.
TEST(ContentGame, BrokenCopyFailsNamingFileAndField) { content_test::ExpectEachReported(BrokenCases()); }

TEST(ContentGame, MissingAndUnparsableFilesAreNamed) {
    ContentCopy copy;
    std::filesystem::remove(copy.dir() / "game/ui_config.json");
    WriteFile(copy.dir() / "game/colours.json", "{\"materials\": [\n  {\"name\": }\n]}");
    const std::vector<std::string> errors = GameContent::Validate(copy.dir());
    // Two files are damaged but three problems are expected, the third being a reference into the
    // unreadable file. The checks by index also fix their order.
    ASSERT_EQ(errors.size(), 3u) << errors.front();
    EXPECT_EQ(errors[0].rfind("content/game/colours.json: line 2, column ", 0), 0u) << errors[0];
    // The colour the game configuration names is then missing too.
    EXPECT_EQ(errors[1], R"(content/game/game_config.json: defaultMat: no colour "Default" in game/colours.json)");
    EXPECT_EQ(errors[2], "content/game/ui_config.json: cannot open file (No such file or directory)");
}

TEST(ContentGame, ValidationCollectsEveryProblem) {
    // Going forwards, the clip renamed to "Fanfare" at listSfx[8] would be deleted by the later
    // row that erases that entry, and its problem would be lost. Going backwards, the erase comes
    // first and the rename hits the entry that moved into its place, so both are reported.
    ContentCopy copy;
    // Backwards, so that removing a sound entry comes before renaming the clip now at its place.
    for (auto it = BrokenCases().rbegin(); it != BrokenCases().rend(); ++it)
        if (std::string(it->file) != "game/level_plan.json") copy.Edit(it->file, it->change);
    const std::vector<std::string> errors = GameContent::Validate(copy.dir());
    for (const BrokenCase& c : BrokenCases()) {
        // The level plan's rows get in each other's way: one cuts mapConfigs down to a single map
        // while another edits mapConfigs[1]. They are left out here, as they are in the loop
        // above.
        if (std::string(c.file) == "game/level_plan.json") continue;
        // Only the presence of each line is checked, not the total, since combined mistakes may
        // cause further problems.
        EXPECT_NE(std::find(errors.begin(), errors.end(), std::string("content/") + c.message), errors.end()) << c.what;
    }
}

}  // namespace
