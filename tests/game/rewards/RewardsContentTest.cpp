// Broken reward content is refused at start-up and by --validate-content, naming file and field.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/JsonValue.h"
#include "game/data/GameContent.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::At;
using content_test::BrokenCase;
using engine::JsonValue;

// Pins the shipped values after a full content load, so a change of tuning has to be made here
// too. The waits are in seconds: 3600 is one hour away, 300 is five minutes of play.
TEST(RewardsContent, TheShippedTuningHasTheDesignedGifts) {
    const game::GameContent content = game::GameContent::Load(content_test::kContent);
    const game::ExtraFeatureConfig& extra = content.gameCfg.extraFeatureConfig;
    EXPECT_EQ(extra.offlineRewardMinSeconds, 3600);
    EXPECT_EQ(extra.offlineRewardValue, 1000);
    EXPECT_EQ(extra.offlineRewardAdsValue, 2000);
    EXPECT_EQ(extra.onlineRewardInterval, 300);
    // One value for each day of the seven-day cycle.
    EXPECT_EQ(extra.dailyRewardCoinRewardValues.size(), 7u);
}

// Each case holds a description, the file to break, an edit made on its parsed JSON and the full
// message expected. Together they cover a list that is too short, an unknown name, a number out of
// range and a missing field.
TEST(RewardsContent, BrokenRewardContentNamesFileAndField) {
    // The index given to At is the one the message must show, as in skinConfigs[3]. The messages
    // also spell out the accepted names in order, so adding a gun type or a skin to those lists
    // means updating the text here.
    const std::vector<BrokenCase> cases = {
        {"three daily values", "game/extra_features.json",
         [](JsonValue& r) { r.Find("dailyRewardCoinRewardValues")->AsArray().resize(3); },
         "game/extra_features.json: dailyRewardCoinRewardValues: expected at least 7 entries, got 3"},
        {"daily skin of a gun type without a shop tab", "game/gun_skins.json",
         [](JsonValue& r) { At(r, "skinConfigs", 3).Set("type", "Shotgun"); },
         R"(game/gun_skins.json: skinConfigs[3].type: unknown name "Shotgun" (expected one of: Sniper, Rifle, SMG, Pistol))"},
        {"unknown daily skin", "game/gun_skins.json", [](JsonValue& r) { At(r, "skinConfigs", 9).Set("id", "Rifle9"); },
         R"(game/gun_skins.json: skinConfigs[9].id: unknown name "Rifle9" (expected one of: Sniper1, Sniper2, Sniper3, )"
         R"(Sniper4, Sniper5, Rifle1, Rifle2, Rifle3, Rifle4, Rifle5, Smg1, Smg2, Smg3, Smg4, Pistol1, Pistol2, Pistol3))"},
        {"negative offline gift", "game/extra_features.json", [](JsonValue& r) { r.Set("offlineRewardValue", -5); },
         "game/extra_features.json: offlineRewardValue: expected a whole number from 0 to 1000000, got -5"},
        {"no offline wait", "game/extra_features.json",
         [](JsonValue& r) { content_test::Remove(r, "offlineRewardMinSeconds"); },
         "game/extra_features.json: offlineRewardMinSeconds: missing required field"},
    };
    content_test::ExpectEachReported(cases);
}

}  // namespace
