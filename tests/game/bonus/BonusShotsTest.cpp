// Pictures of the shooting range drawn by the GL backend at the phone's 540 x 960
// portrait size, the game driven through its own screens: the range's main
// screen, the view from the stand, the scope on a target, the hit with its money
// label, the view swept to its left bound, and the night look bare and scoped. BonusShotsGl draws them in a hidden
// window when there is a display; BonusShots runs that under Xvfb otherwise. The
// pictures stay in <build>/screenshots/bonus/ for a person to look at.
//
// The level initialiser is the game's own but for the range's config, which a
// night run turns to its night look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/RectTransform.h"
#include "game/bonus/BonusGameController.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/Target.h"
#include "game/progression/MainScreen.h"
#include "game/ui/QoButton.h"
#include "tests/game/bonus/BonusTestSupport.h"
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

const char* const kShots[] = {"range-main", "range-unscoped",       "range-left",        "range-scoped",
                              "range-hit",  "range-night-unscoped", "range-night-scoped"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "bonus"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

::testing::AssertionResult NonTrivial(const std::string& name) {
    return test_support::NonTrivialPng(ShotFile(name), kWidth, kHeight);
}

using test_support::Showing;

engine::Vector2 CentreOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->worldRect().center();
}

// One launch with the GL backend over a save that has seen the consent, drawing
// nothing until a picture is wanted, then sent to the range (by day or night).
class RangeRun {
public:
    RangeRun(const std::filesystem::path& data, bool night) {
        const auto clock = std::make_shared<engine::FixedClock>(
            engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 7200));
        {
            engine::PlayerPrefs prefs(data);
            game::GameData record(*clock);
            record.user.isConsentUpdated = true;
            record.user.level = 5;
            // Today's daily prize is taken: the lobby opens no popup by itself.
            record.user.lastDailyRewardClaimTime = clock->Now();
            EXPECT_TRUE(game::Database::SaveData(prefs, record, *clock));
        }
        test_support::HarnessOptions o;
        o.dataDir = data;
        o.clock = clock;
        o.skipWaits = true;
        o.adsOff = true;
        o.render = false;
        o.beforeBoot = [night](engine::Engine& e) {
            engine::RenderSystem& render = e.Subsystem<engine::RenderSystem>();
            render.SetBackend(std::make_unique<engine::GlRenderBackend>());
            render.SetScreenSize(kWidth, kHeight);
            e.Subsystem<game::GameEnvironment>().services.initRoundController =
                [night](game::GameMode mode, const game::MapConfigGroup& plan) {
                    if (mode == game::GameMode::Hunt) {
                        if (game::HuntGameController* round = game::HuntGameController::Instance.get()) round->Init();
                    } else if (mode == game::GameMode::Bonus) {
                        game::BonusLevelConfig cfg = plan.bonusLevelConfig;
                        cfg.isNightMap = night;
                        if (game::BonusGameController* round = game::BonusGameController::Instance.get())
                            round->Init(cfg);
                    }
                };
        };
        h = std::make_unique<GameHarness>(std::move(o));
    }

    // The hunt level comes up first; the range follows, as after a completed map.
    bool ToTheRange() {
        if (!h->StepUntil([&] { return h->activeScene() == SceneIndex::HuntGameplay && !h->LoadingShown(); }, 30.0f))
            return false;
        h->gm()->isBonusLevel = true;
        h->gm()->LoadLevel();
        return h->StepUntil(
            [&] {
                return h->activeScene() == SceneIndex::BonusGameplay && !h->LoadingShown() &&
                       Showing(game::MainScreen::Instance);
            },
            30.0f);
    }

    // The start button, then the play screen ready for the aim button.
    bool Start() {
        game::MainScreen* main = Showing(game::MainScreen::Instance);
        if (!main || !main->startButton) return false;
        h->StepSeconds(0.5f);
        h->Click(CentreOf(main->startButton->gameObject()));
        return h->StepUntil([&] { return ReadyToAim(); }, 20.0f);
    }

    bool ReadyToAim() {
        game::PlayScreen* screen = Showing(game::PlayScreen::Instance);
        game::HunterCameraControl* control = game::HunterCameraControl::Instance.get();
        if (!screen || !control || !screen->touchpad) return false;
        const engine::GameObject* aim = screen->touchpad->aimButton.get();
        return control->canControl && screen->touchpad->allowAim && aim && aim->activeInHierarchy() &&
               !control->IsAiming() && h->TopPopup() == nullptr;
    }

    // A chosen target of the row at `distance`, made to stand still for the picture.
    game::Target* StandingTargetNear(float distance) {
        game::BonusGameController* round = game::BonusGameController::Instance.get();
        if (!round) return nullptr;
        game::Target* best = nullptr;
        float bestGap = 1e9f;
        for (const auto& t : round->Targets()) {
            const engine::Vector3 p = t->transform().position();
            const float gap = std::abs(std::hypot(p.x, p.z) - distance);
            if (gap < bestGap) {
                bestGap = gap;
                best = t.get();
            }
        }
        if (best) best->gameObject().GetComponent<game::ShootingRangeTarget>()->Setup(false, 1.2f, 0.5f);
        return best;
    }

    // Into the scope on the target's centre, held still.
    void ScopeOn(game::Target& target) {
        bonus_test::LookAt(*game::HunterCameraControl::Instance, bonus_test::CentreOf(target));
        aimAt = CentreOf(*game::PlayScreen::Instance->touchpad->aimButton);
        h->Press(aimAt);
        h->StepSeconds(0.4f);
    }

    void Shoot(const std::string& name, float settle = 0.0f) {
        test_support::ShootPhoneFrame(*h, ShotFile(name), settle);
    }

    std::unique_ptr<GameHarness> h;
    engine::Vector2 aimAt;
};

void ShootTheRangeByDay() {
    test_support::TempFolder data("bonusshots");
    RangeRun run(data.path(), false);
    ASSERT_TRUE(run.ToTheRange());
    run.Shoot("range-main", 1.0f);
    ASSERT_TRUE(run.Start());
    run.Shoot("range-unscoped", 0.5f);
    // Swept to the left bound: the side berm and its distance boards.
    game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
    const engine::Vector3 view = control.transform().eulerAngles();
    control.InitRot({view.x, control.MinYRot(), 0.0f});
    run.Shoot("range-left", 0.2f);
    control.InitRot(view);

    game::Target* target = run.StandingTargetNear(30.0f);
    ASSERT_NE(target, nullptr);
    const int before = game::BonusGameController::Instance->TotalReward();
    run.ScopeOn(*target);
    run.Shoot("range-scoped");
    run.h->Release(run.aimAt);
    EXPECT_GT(game::BonusGameController::Instance->TotalReward(), before) << "the shot missed";
    // The board going over and its money floating up.
    run.Shoot("range-hit", 0.15f);
}

void ShootTheRangeByNight() {
    test_support::TempFolder data("bonusshots-night");
    RangeRun run(data.path(), true);
    ASSERT_TRUE(run.ToTheRange());
    ASSERT_TRUE(run.Start());
    run.Shoot("range-night-unscoped", 0.5f);
    game::Target* target = run.StandingTargetNear(50.0f);
    ASSERT_NE(target, nullptr);
    run.ScopeOn(*target);
    run.Shoot("range-night-scoped");
}

TEST(BonusShotsGl, TheRangeByDayAndByNightAtPhoneSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; BonusShots runs this under Xvfb";
    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = kWidth;
    wo.height = kHeight;
    std::string error;
    // The window (and its GL context) outlives the game drawing into it.
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;
    std::filesystem::create_directories(ShotDir());
    {
        SCOPED_TRACE("day");
        ShootTheRangeByDay();
    }
    {
        SCOPED_TRACE("night");
        ShootTheRangeByNight();
    }
}

TEST(BonusShots, EveryRangeShotIsDrawnUnderXvfbAndShowsSomething) {
    if (test_support::HasDisplay()) GTEST_SKIP() << "a display is there, so BonusShotsGl ran directly";
    if (!render_test::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    for (const char* name : kShots) std::filesystem::remove(ShotFile(name));
    const render_test::ProgramRun r = render_test::RunUnderXvfb(render_test::Quote(render_test::SelfProgram()) +
                                                                " --gtest_filter=BonusShotsGl.* --gtest_color=no");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[  PASSED  ]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[  SKIPPED ]"), std::string::npos) << "GL did not work under Xvfb:\n" << r.output;
    for (const char* name : kShots) EXPECT_TRUE(NonTrivial(name));
}

}  // namespace
