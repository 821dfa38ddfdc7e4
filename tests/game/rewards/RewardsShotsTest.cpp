// Pictures of the reward popups and the lobby's side rail drawn by the GL
// backend: the phone's 540 x 960 portrait size, and the lobby at 1080 x 1920
// too. RewardsGlShots draws them in a hidden window when there is a display;
// RewardsShots runs that under Xvfb otherwise. The pictures stay in
// <build>/screenshots/rewards/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/progression/MainScreen.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/ui/QoButton.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PhoneShots.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;

// Names the pictures the Xvfb test looks for at phone size. They must match the names passed to
// Shoot letter for letter, since ShotFile turns a name straight into a file name.
const std::vector<std::string> kPhoneShots = {"main_rail",      "daily_claimable", "daily_waiting",
                                              "online_waiting", "online_due",      "offline"};
// Kept apart from kPhoneShots because its picture has another size, 1080 x 1920, and so is checked
// on its own.
const char* kLargeShot = "main_rail_1080";

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "rewards"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

// The game drawn at `width` x `height`, undrawn between shots.
struct ShotRun {
    ShotRun(int width, int height) : width(width), height(height) {
        std::filesystem::create_directories(ShotDir());
        std::string error;
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = width;
        wo.height = height;
        window = engine::SdlWindow::Open(wo, error);
        EXPECT_NE(window, nullptr) << error;
        // Starting at 14:20 fixes what the daily popup has to count: from there the wait to
        // midnight is 9 h 40 min, whatever the real time of day.
        clock = std::make_shared<engine::FixedClock>(
            engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 14, 20, 0, 0, engine::DateTimeKind::Local), 7200));
        test_support::HarnessOptions o;
        o.dataDir = data.path();
        o.clock = clock;
        o.skipWaits = true;
        o.adsOff = true;
        // Swaps in the GL backend before the game boots, while the window opened above already
        // exists. The size is captured by value, so the callback does not lean on this
        // constructor's parameters.
        o.beforeBoot = [width, height](engine::Engine& e) {
            engine::RenderSystem& render = e.Subsystem<engine::RenderSystem>();
            render.SetBackend(std::make_unique<engine::GlRenderBackend>());
            render.SetScreenSize(width, height);
        };
        h = std::make_unique<GameHarness>(std::move(o));
    }

    // The polled condition also acts: it presses the agree button whenever the consent popup is
    // up, so the wait gets to the lobby whether or not the popup appears.
    void ToTheLobby() {
        ASSERT_TRUE(h->StepUntil(
            [&] {
                if (h->IsShowing(UiPanelType::PopupConsent)) h->Click("AgreeButton");
                return h->activeScene() == SceneIndex::HuntGameplay && !h->LoadingShown() &&
                       h->IsShowing(UiPanelType::MainScreen);
            },
            30.0f));
        h->StepSeconds(1.5f);
    }

    // Lets `settle` seconds pass first, so animations move on, then draws a single frame. Both
    // tests turn rendering off after the lobby, which keeps the settling frames undrawn.
    void Shoot(const std::string& name, float settle = 0.8f) {
        SCOPED_TRACE(name);
        h->StepSeconds(settle);
        engine::RenderSystem& render = h->engine().Subsystem<engine::RenderSystem>();
        render.set_renderingEnabled(true);
        h->Step();
        // Switched off again before the picture is saved: the screenshot is of the frame just
        // drawn.
        render.set_renderingEnabled(false);
        std::string why;
        EXPECT_TRUE(h->Screenshot(ShotFile(name), why)) << why;
        EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(name), width, height));
    }

    int width;
    int height;
    // Members are destroyed in reverse order, so the harness goes first and the GL backend in its
    // engine is torn down while the window and the data folder still exist.
    std::unique_ptr<engine::Window> window;
    test_support::TempFolder data{"reward_shots"};
    std::shared_ptr<engine::FixedClock> clock;
    std::unique_ptr<GameHarness> h;
};

// One run serves all six pictures, and each state builds on the one before: a claim or a clock
// change made for one shot still holds in the next, so their order matters.
TEST(RewardsGlShots, PopupsAndTheRailAtPhoneSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; RewardsShots runs this under Xvfb";
    ShotRun run(test_support::kPhoneWidth, test_support::kPhoneHeight);
    // The constructor only records a missing window as a failure; this is what stops the test.
    ASSERT_NE(run.window, nullptr);
    run.ToTheLobby();
    run.h->engine().Subsystem<engine::RenderSystem>().set_renderingEnabled(false);
    // Two minutes into the run, the online countdown showing on the rail.
    run.h->gm()->lastClaimOnlineGiftTime -= 120.0f;
    run.Shoot("main_rail", 1.2f);

    game::PopupDailyReward* daily = game::PopupDailyReward::Show();
    ASSERT_NE(daily, nullptr);
    run.Shoot("daily_claimable");
    // Takes the first item's prize through its own button. The pause lets the claim play out
    // before the popup is shown again.
    daily->dailyRewardItems[0]->button->Press();
    run.h->StepSeconds(2.5f);
    // Three days in and today's prize taken: the wait to midnight.
    run.h->gm()->data.user.dailyRewardClaimedCount = 3;
    daily = game::PopupDailyReward::Show();
    run.Shoot("daily_waiting");
    daily->Close();

    game::PopupOnlineReward* online = game::PopupOnlineReward::Show();
    ASSERT_NE(online, nullptr);
    run.Shoot("online_waiting");
    online->Close();
    run.h->StepSeconds(0.5f);
    // Moving the last claim back replaces a real wait. With the 120 s taken off earlier it now
    // lies at least 520 s in the past.
    run.h->gm()->lastClaimOnlineGiftTime -= 400.0f;
    online = game::PopupOnlineReward::Show();
    run.Shoot("online_due");
    online->Close();
    run.h->StepSeconds(0.5f);

    // 3.25 hours is 3 h 15 min, so counted from the 14:20 start the log-out falls at 11:05.
    run.h->gm()->data.user.lastTimeLogOut = run.clock->Now().AddHours(-3.25);
    ASSERT_NE(game::PopupOfflineReward::Show(), nullptr);
    run.Shoot("offline");
}

TEST(RewardsGlShots, TheRailAtFullHdSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; RewardsShots runs this under Xvfb";
    ShotRun run(1080, 1920);
    ASSERT_NE(run.window, nullptr);
    run.ToTheLobby();
    run.h->engine().Subsystem<engine::RenderSystem>().set_renderingEnabled(false);
    // Here 400 s have gone by, against 120 s in the phone picture of the rail.
    run.h->gm()->lastClaimOnlineGiftTime -= 400.0f;
    run.Shoot(kLargeShot, 1.2f);
}

TEST(RewardsShots, EveryShotIsDrawnUnderXvfbAndShowsSomething) {
    if (const std::string why = render_test::XvfbRerunSkipReason("RewardsGlShots"); !why.empty()) GTEST_SKIP() << why;
    // The filter takes in both GL tests above, so the large picture is drawn by the same run,
    // though the list covers the phone ones alone.
    test_support::ExpectPicturesDrawnUnderXvfb("RewardsGlShots.*", ShotDir(), kPhoneShots);
    EXPECT_TRUE(test_support::NonTrivialPng(ShotFile(kLargeShot), 1080, 1920));
}

}  // namespace
