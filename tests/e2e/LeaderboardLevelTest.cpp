// The leaderboard as a player meets it: after a won level, on the next level's
// main screen, climbing into a new tier and paying its reward once.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/data/Database.h"
#include "game/rewards/PopupLeaderboard.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PopupLeaderboard;
using test_support::GameHarness;
using test_support::Showing;

TEST(LeaderboardLevel, AWonLevelClimbsIntoSilverAndPaysItsRewardOnce) {
    test_support::TempFolder data("board");
    {
        // 95 points: the first level's four hiders (10 each) carry the player past Silver's 100.
        game::GameData record;
        record.user.isConsentUpdated = true;
        record.user.score = 95;
        engine::PlayerPrefs prefs(data.path());
        ASSERT_TRUE(game::Database::SaveData(prefs, record));
    }
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    o.adsOff = true;
    GameHarness h(o);
    game::AutoPlayer bot(h.engine(), 2);
    auto playUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(600.0f / GameHarness::kFrame); ++i) {
            if (done()) return true;
            bot.Tick();
            h.Step();
        }
        return done();
    };
    ASSERT_TRUE(playUntil([] { return Showing(PopupLeaderboard::Instance) != nullptr; }));
    EXPECT_EQ(h.gm()->data.user.level, 2);
    EXPECT_TRUE(h.IsShowing(game::UiPanelType::MainScreen));
    const int money = *h.Money();
    ASSERT_TRUE(playUntil([] { return Showing(PopupLeaderboard::Instance) == nullptr; }));
    const std::optional<game::GameData> saved = h.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.score, 135);
    EXPECT_EQ(saved->user.money, money + 300);
    EXPECT_EQ(*h.Money(), money + 300);
}

}  // namespace
