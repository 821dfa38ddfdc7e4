// The lucky wheel as a player meets it: from the main screen's button, a free
// spin and then a spin for an ad, the saved record checked after each.
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameManager.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/WheelItem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameProgram.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PopupLuckyWheel;
using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::TempFolder;

// Reads the wheel's latest result, so call it once a spin has stopped. The next spin replaces that
// result, which is why the test keeps the first prize in a variable.
int PrizeOf(const PopupLuckyWheel& wheel) {
    return wheel.wheelItems[static_cast<std::size_t>(wheel.resultIndex())]->value();
}

TEST(LuckyWheelLevel, AFreeSpinThenAnAdSpinEachPayAndSaveAtOnce) {
    TempFolder data("wheel");
    HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    // The second spin is paid with an ad, so one has to be available.
    o.adsFill = 1.0;
    GameHarness h(o);
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
    h.StepSeconds(1.0f);
    ASSERT_TRUE(h.Click("AgreeButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::MainScreen) && !h.LoadingShown(); }, 20.0f));
    // The opening ad follows the answer; the game stands still under it.
    ASSERT_TRUE(h.StepUntil([&] { return h.AdsOutOfTheWay(); }, 20.0f));
    h.StepSeconds(1.0f);

    ASSERT_TRUE(h.Click("MainScreen/LuckyWheelButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupLuckyWheel); }, 2.0f));
    h.StepSeconds(1.0f);
    PopupLuckyWheel* wheel = test_support::Showing(PopupLuckyWheel::Instance);
    ASSERT_NE(wheel, nullptr);
    // Taken before either spin as the base for both sums: from 50 coins, prizes of 100 and 200
    // must save 150 and then 350.
    const int start = *h.Money();

    ASSERT_TRUE(h.Click("PopupLuckyWheel/SpinButton"));
    EXPECT_TRUE(wheel->isSpinning());
    // The record is read as soon as the wheel stops, with no extra frames in which a later save
    // could hide a missing one.
    ASSERT_TRUE(h.StepUntil([&] { return !wheel->isSpinning(); }, 6.0f));
    const int free = PrizeOf(*wheel);
    EXPECT_GT(free, 0);
    std::optional<game::GameData> saved = h.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.money, start + free);
    EXPECT_EQ(saved->user.luckyWheelProgress, 1);
    // An exact match, so it holds only while the harness clock still reads the time that was
    // stored with the spin.
    EXPECT_EQ(saved->user.lastFreeSpinTime, h.clock().Now());
    // The tap's own result is not checked; what matters is that the wheel stays still.
    h.Click("PopupLuckyWheel/SpinButton");
    EXPECT_FALSE(wheel->isSpinning()) << "the free spin is spent";

    ASSERT_TRUE(h.Click("PopupLuckyWheel/SpinAdsButton"));
    ASSERT_TRUE(h.StepUntil([&] { return wheel->isSpinning(); }, 20.0f)) << "the ad ends and the wheel turns";
    ASSERT_TRUE(h.StepUntil([&] { return !wheel->isSpinning(); }, 6.0f));
    saved = h.SavedRecord();
    // PrizeOf now gives the ad spin's prize, while the first one comes from the kept value.
    EXPECT_EQ(saved->user.money, start + free + PrizeOf(*wheel));
    // Spins paid with an ad move the progress on just as the free one does.
    EXPECT_EQ(saved->user.luckyWheelProgress, 2);

    ASSERT_TRUE(h.Click("PopupLuckyWheel/CloseButton"));
    ASSERT_TRUE(h.StepUntil([&] { return !h.IsShowing(UiPanelType::PopupLuckyWheel); }, 2.0f));
}

TEST(LuckyWheelLevel, TheBotSpinsTheFreeWheelAndTheSummarySaysWhatWasSaved) {
    TempFolder data("wheel-bot");
    // Runs the built program as a separate process with a fixed seed, and judges it by its exit
    // code and printed summary. The newline in the expected text keeps spins=1 from matching
    // spins=10.
    const test_support::ProgramRun r =
        test_support::RunGameProgram("--autoplay 1 --seed 4 --skip-waits --data-dir " + data.str());
    ASSERT_EQ(r.code, 0) << r.output;
    // One free spin on the first main screen; no keys before level 3, no board yet.
    EXPECT_NE(r.output.find(" keys=0 score=0 spins=1\n"), std::string::npos) << r.output;
}

}  // namespace
