// Pictures of the hide screens drawn by the GL backend at the phone's 540 x 960
// portrait size, in a real hide level (the first of the plan, on Farm) played
// with a finger: the pose and colour screen before and during its tutorial,
// after the tutorial's choices, the hide play screen while the hunter searches
// and its win banner. PoseSelectShotsGl draws them in a hidden window when
// there is a display; PoseSelectShots runs that under Xvfb otherwise. The
// pictures stay in <build>/screenshots/hide/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PoseSelectButton.h"
#include "game/progression/MainScreen.h"
#include "game/ui/QoButton.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PhoneShots.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using test_support::GameHarness;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The first hide level of the plan.
constexpr int kHideLevel = 4;

const char* const kShots[] = {"select", "select-tutorial", "select-chosen", "play-searching", "play-won"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "hide"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

::testing::AssertionResult NonTrivial(const std::string& name) {
    return test_support::NonTrivialPng(ShotFile(name), kWidth, kHeight);
}

using test_support::Showing;

engine::Vector2 CentreOf(const engine::Component& c) {
    return c.gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
}

template <class Button>
Button* RaisedIn(const std::vector<engine::Ref<Button>>& row) {
    for (const auto& b : row)
        if (b && b->canvas && b->canvas->overrideSorting()) return b.get();
    return nullptr;
}

void Shoot(GameHarness& h, const std::string& name) { test_support::ShootPhoneFrame(h, ShotFile(name)); }

void PlayTheFirstHideLevel() {
    test_support::TempFolder data("hideshots");
    const auto clock = std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
    {
        engine::PlayerPrefs prefs(data.path());
        game::GameData record(*clock);
        record.user.isConsentUpdated = true;
        record.user.level = kHideLevel;
        // Today's daily prize is taken: the lobby opens no popup by itself.
        record.user.lastDailyRewardClaimTime = clock->Now();
        record.user.name = "Ana";
        ASSERT_TRUE(game::Database::SaveData(prefs, record, *clock));
    }
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.clock = clock;
    o.skipWaits = true;
    o.adsOff = true;
    o.render = false;
    o.beforeBoot = [](engine::Engine& e) {
        engine::RenderSystem& render = e.Subsystem<engine::RenderSystem>();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>());
        render.SetScreenSize(kWidth, kHeight);
    };
    GameHarness h(std::move(o));
    ASSERT_TRUE(h.StepUntil(
        [&] {
            return h.activeScene() == SceneIndex::HideGameplay && !h.LoadingShown() &&
                   Showing(game::MainScreen::Instance);
        },
        30.0f));
    h.StepSeconds(0.5f);
    game::MainScreen* main = Showing(game::MainScreen::Instance);
    ASSERT_TRUE(main && main->startButton);
    h.Click(CentreOf(*main->startButton));

    // The role screen, then the pose and colour screen; its tutorial comes a second later.
    ASSERT_TRUE(h.StepUntil([] { return Showing(game::CharacterPoseSelectScreen::Instance) != nullptr; }, 10.0f));
    game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
    h.StepSeconds(0.5f);
    Shoot(h, "select");
    ASSERT_TRUE(h.StepUntil([&] { return select.tutFade && select.tutFade->gameObject().activeInHierarchy(); }, 2.0f));
    h.StepSeconds(0.3f);
    Shoot(h, "select-tutorial");

    game::PoseSelectButton* pose = RaisedIn(select.PoseButtons());
    ASSERT_NE(pose, nullptr);
    h.Click(CentreOf(*pose->Button()));
    game::MaterialSelectButton* colour = RaisedIn(select.MaterialButtons());
    ASSERT_NE(colour, nullptr);
    h.Click(CentreOf(*colour->Button()));
    h.StepSeconds(0.6f);
    Shoot(h, "select-chosen");

    ASSERT_NE(select.HideButton(), nullptr);
    h.Click(CentreOf(*select.HideButton()));
    ASSERT_TRUE(h.StepUntil([] { return Showing(game::HidePlayScreen::Instance) != nullptr; }, 5.0f));
    h.StepSeconds(1.0f);
    Shoot(h, "play-searching");

    // A hider dressed as the tutorial says is never found: the hunt ends in a win.
    game::HidePlayScreen& play = *game::HidePlayScreen::Instance;
    ASSERT_TRUE(h.StepUntil([&] { return play.winText && play.winText->gameObject().activeInHierarchy(); }, 90.0f));
    h.StepSeconds(0.4f);
    Shoot(h, "play-won");
}

TEST(PoseSelectShotsGl, TheHideScreensOfAHideLevelAtPhoneSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; PoseSelectShots runs this under Xvfb";
    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = kWidth;
    wo.height = kHeight;
    std::string error;
    // The window (and its GL context) outlives the game drawing into it.
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;
    PlayTheFirstHideLevel();
}

TEST(PoseSelectShots, EveryHideShotIsDrawnUnderXvfbAndShowsSomething) {
    if (test_support::HasDisplay()) GTEST_SKIP() << "a display is there, so PoseSelectShotsGl ran directly";
    if (!render_test::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    for (const char* name : kShots) std::filesystem::remove(ShotFile(name));
    const render_test::ProgramRun r = render_test::RunUnderXvfb(render_test::Quote(render_test::SelfProgram()) +
                                                                " --gtest_filter=PoseSelectShotsGl.* --gtest_color=no");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[  PASSED  ]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[  SKIPPED ]"), std::string::npos) << "GL did not work under Xvfb:\n" << r.output;
    for (const char* name : kShots) EXPECT_TRUE(NonTrivial(name));
}

}  // namespace
