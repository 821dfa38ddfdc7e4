// The daily reward, the online gift and the offline gift as a player meets
// them in the running game, with the saved record after each step.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "game/core/GameManager.h"
#include "game/rewards/PopupOnlineReward.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DateTime;
using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::TempFolder;

HarnessOptions Options(const TempFolder& data, std::shared_ptr<engine::FixedClock> clock) {
    HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    // No idle interstitial over the lobby while the gift counts down.
    o.adsOff = true;
    o.clock = std::move(clock);
    return o;
}

void ToTheLobby(GameHarness& h) {
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (h.IsShowing(UiPanelType::PopupConsent)) h.Click("AgreeButton");
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   h.IsShowing(UiPanelType::MainScreen);
        },
        30.0f));
    h.StepSeconds(1.0f);
}

TEST(RewardsFlow, DailyPrizeOnlineGiftAndOfflineGiftEachPayOnceAndAreSaved) {
    TempFolder data("rewards");
    auto clock = std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 7200));
    int money = 0;
    {
        GameHarness h(Options(data, clock));
        ToTheLobby(h);
        // Level 1: nothing opens by itself, the rail's button does.
        EXPECT_FALSE(h.IsShowing(UiPanelType::PopupDailyReward));
        money = *h.Money();
        ASSERT_TRUE(h.Click("MainScreen/DailyRewardButton"));
        h.StepSeconds(1.0f);
        ASSERT_TRUE(h.IsShowing(UiPanelType::PopupDailyReward));
        ASSERT_TRUE(h.Click("PopupDailyReward/Day1"));
        h.Click("PopupDailyReward/Day1");  // a second tap while it closes pays nothing
        std::optional<game::GameData> saved = h.SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->user.money, money + 100);
        EXPECT_EQ(saved->user.dailyRewardClaimedCount, 1);
        EXPECT_EQ(saved->user.lastDailyRewardClaimTime.date(), DateTime(2025, 6, 1, 0, 0, 0, 0).date());
        h.StepSeconds(2.0f);
        EXPECT_FALSE(h.IsShowing(UiPanelType::PopupDailyReward));

        // Five minutes of play later the online gift is due.
        ASSERT_TRUE(h.StepUntil([] { return game::PopupOnlineReward::GetRemainTime() < 0; }, 320.0f));
        h.StepSeconds(1.1f);
        ASSERT_TRUE(h.Click("MainScreen/OnlineRewardButton"));
        h.StepSeconds(1.0f);
        ASSERT_TRUE(h.IsShowing(UiPanelType::PopupOnlineReward));
        ASSERT_TRUE(h.Click("PopupOnlineReward/ClaimButton"));
        saved = h.SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->user.money, money + 300);
        EXPECT_EQ(saved->user.dailyRewardClaimedCount, 1);
        h.StepSeconds(2.0f);
        EXPECT_EQ(*h.Money(), money + 300);
        EXPECT_GE(game::PopupOnlineReward::GetRemainTime(), 290);

        // Past level 1 for the next launch.
        h.gm()->data.user.level = 3;
        ASSERT_TRUE(h.gm()->SaveData());
    }

    // Three hours away, still the same day: no daily prize, the offline gift.
    clock->SetLocalNow(DateTime(2025, 6, 1, 15, 30, 0, 0, engine::DateTimeKind::Local));
    {
        GameHarness h(Options(data, clock));
        ToTheLobby(h);
        EXPECT_FALSE(h.IsShowing(UiPanelType::PopupDailyReward));
        ASSERT_TRUE(h.IsShowing(UiPanelType::PopupOfflineReward));
        ASSERT_TRUE(h.Click("PopupOfflineReward/ClaimButton"));
        h.Click("PopupOfflineReward/ClaimButton");
        const std::optional<game::GameData> saved = h.SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->user.money, money + 1300);
    }

    // The next morning: the daily prize first, the offline gift after it.
    clock->SetLocalNow(DateTime(2025, 6, 2, 9, 0, 0, 0, engine::DateTimeKind::Local));
    {
        GameHarness h(Options(data, clock));
        ToTheLobby(h);
        ASSERT_TRUE(h.IsShowing(UiPanelType::PopupDailyReward));
        EXPECT_FALSE(h.IsShowing(UiPanelType::PopupOfflineReward));
        ASSERT_TRUE(h.Click("PopupDailyReward/Day2"));
        h.StepSeconds(1.0f);
        ASSERT_TRUE(h.IsShowing(UiPanelType::PopupOfflineReward));
        std::optional<game::GameData> saved = h.SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->user.money, money + 1500);
        EXPECT_EQ(saved->user.dailyRewardClaimedCount, 2);
        ASSERT_TRUE(h.Click("PopupOfflineReward/ClaimAdsButton"));  // ads off: granted at once
        saved = h.SavedRecord();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->user.money, money + 3500);
    }
}

}  // namespace
