// Pictures of hunt play drawn by the GL backend at the phone's 540 x 960
// portrait size, the game driven as a player drives it (the bot's taps and drags
// for the first level, the pointer directly for the lost one). HuntShotsGl draws
// them in a hidden window when there is a display; HuntShots runs that under Xvfb
// otherwise. The pictures stay in <build>/screenshots/hunt/ for a person to look at.
//
// Frames are drawn only when one is kept: the rest of the game runs undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameLayer.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Character.h"
#include "game/hunt/Gun.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/PlayScreen.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupLeaderboard.h"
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

constexpr int kWidth = test_support::kPhoneWidth;
constexpr int kHeight = test_support::kPhoneHeight;
// The night level: the second of TownSquare, the map after Farm's four.
constexpr int kNightLevel = 6;

const std::vector<std::string> kShots = {"main",    "unscoped",   "scoped", "ragdoll",        "finishing-bullet",
                                         "victory", "unlock-gun", "lose",   "night-unscoped", "night-scoped"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "hunt"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

using test_support::HasDisplay;

using test_support::Showing;

engine::Vector2 CentreOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->worldRect().center();
}

// One launch with the GL backend, drawing nothing until a picture is wanted.
class ShotRun {
public:
    ShotRun(const std::filesystem::path& data, int levels, std::shared_ptr<engine::FixedClock> clock = nullptr) {
        test_support::HarnessOptions o;
        o.dataDir = data;
        o.clock = std::move(clock);
        o.skipWaits = true;
        // Ads grant their rewards at once: the same screens, less waiting.
        o.adsOff = true;
        o.render = false;
        test_support::DrawWithGl(o);
        h = std::make_unique<GameHarness>(std::move(o));
        bot = std::make_unique<game::AutoPlayer>(h->engine(), levels);
    }

    // Bot-driven frames until `done` holds (checked before each frame).
    bool PlayUntil(const std::function<bool()>& done, float maxSeconds) {
        const int most = static_cast<int>(maxSeconds / GameHarness::kFrame);
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            bot->Tick();
            h->Step();
        }
        return done();
    }

    // `settle` seconds of undrawn frames (the bot's hands still), then one drawn
    // frame kept as `name`.
    void Shoot(const std::string& name, float settle = 0.0f) {
        test_support::ShootPhoneFrame(*h, ShotFile(name), settle);
        shot.push_back(name);
    }

    // The play screen is up and the hunter may aim.
    bool ReadyToAim() {
        game::PlayScreen* screen = Showing(game::PlayScreen::Instance);
        game::HunterCameraControl* control = game::HunterCameraControl::Instance.get();
        if (!screen || !control || !screen->touchpad) return false;
        const engine::GameObject* aim = screen->touchpad->aimButton.get();
        return control->canControl && screen->touchpad->allowAim && aim && aim->activeInHierarchy() &&
               !control->IsAiming() && h->TopPopup() == nullptr;
    }

    // In the scope, at rest, the cross hairs on a hider.
    bool ScopedOnHider() {
        game::HunterCameraControl* control = game::HunterCameraControl::Instance.get();
        if (!control || !control->IsAiming()) return false;
        if (std::abs(control->XRotLerp() - control->TargetXRot()) > 0.01f ||
            std::abs(control->YRotLerp() - control->TargetYRot()) > 0.01f)
            return false;
        engine::Camera* cam = engine::Camera::main(h->engine());
        if (!cam) return false;
        const engine::Ray ray = cam->ScreenPointToRay(engine::Vector2(static_cast<float>(cam->pixelWidth()) * 0.5f,
                                                                      static_cast<float>(cam->pixelHeight()) * 0.5f));
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(h->engine(), ray, game::Gun::kShotRadius, hit)) return false;
        const engine::Collider* collider = hit.collider.get();
        return collider && collider->gameObject().layer() == game::GameLayer::Target() &&
               collider->gameObject().GetComponentInParent<game::Character>();
    }

    bool BulletFlying() {
        const game::Bullet* bullet = h->engine().FindObjectOfType<game::Bullet>();
        return bullet && bullet->model && bullet->model->activeInHierarchy();
    }

    int HidersLeft() {
        const game::HuntGameController* round = game::HuntGameController::Instance.get();
        return round ? static_cast<int>(round->Characters().size()) : -1;
    }

    std::unique_ptr<GameHarness> h;
    std::unique_ptr<game::AutoPlayer> bot;
    std::vector<std::string> shot;
};

void ShootTheFirstLevelsFromAFreshSave() {
    test_support::TempFolder data("huntshots");
    ShotRun run(data.path(), 1);
    GameHarness& h = *run.h;

    // The bot answers the consent popup; the first level's main screen comes up.
    ASSERT_TRUE(run.PlayUntil(
        [&] {
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   Showing(game::MainScreen::Instance);
        },
        30.0f));
    run.Shoot("main", 1.0f);

    ASSERT_TRUE(run.PlayUntil([&] { return run.ReadyToAim(); }, 20.0f));
    run.Shoot("unscoped", 0.5f);

    const int hiders = run.HidersLeft();
    ASSERT_GE(hiders, 2) << "a first kill that is not the last one is wanted";
    bool scoped = false, ragdoll = false, bullet = false;
    ASSERT_TRUE(run.PlayUntil(
        [&] {
            if (!scoped && run.ScopedOnHider()) {
                run.Shoot("scoped");
                scoped = true;
            }
            const int left = run.HidersLeft();
            if (!ragdoll && left > 0 && left < hiders) {
                run.Shoot("ragdoll", 0.3f);
                ragdoll = true;
            }
            if (!bullet && run.BulletFlying()) {
                run.Shoot("finishing-bullet", 0.4f);
                bullet = true;
            }
            return Showing(game::VictoryScreen::Instance) != nullptr;
        },
        300.0f));
    EXPECT_TRUE(scoped && ragdoll && bullet) << scoped << ragdoll << bullet;
    // Past the delay of the buttons, with the multiplier bar swinging.
    run.Shoot("victory", game::VictoryScreen::kClaimButtonDelay + 0.5f);

    // The bot claims; a gun unlock may come before the next level.
    ASSERT_TRUE(run.PlayUntil(
        [&] {
            return Showing(game::UnlockGunScreen::Instance) ||
                   (h.gm() && h.gm()->data.user.level == 2 && Showing(game::MainScreen::Instance) && !h.LoadingShown());
        },
        60.0f));
    if (Showing(game::UnlockGunScreen::Instance)) {
        run.Shoot("unlock-gun", 1.0f);
        ASSERT_TRUE(run.PlayUntil(
            [&] {
                return h.gm() && h.gm()->data.user.level == 2 && Showing(game::MainScreen::Instance) &&
                       !h.LoadingShown();
            },
            60.0f));
    } else {
        ADD_FAILURE() << "no gun unlock screen after the first win";
    }

    // A won level leads to the leaderboard first: the climb, then on.
    if (Showing(game::PopupLeaderboard::Instance)) {
        ASSERT_TRUE(h.StepUntil([&] { return h.ScreenPointOf("PopupLeaderboard/ContinueButton").has_value(); }, 10.0f));
        ASSERT_TRUE(h.Click("PopupLeaderboard/ContinueButton"));
        h.StepSeconds(1.0f);
    }
    // Past level 1 the lobby opens the daily reward: today's prize taken, it closes.
    ASSERT_TRUE(h.StepUntil([] { return Showing(game::PopupDailyReward::Instance) != nullptr; }, 2.0f));
    h.StepSeconds(0.5f);
    ASSERT_TRUE(h.Click("PopupDailyReward/Day1"));
    ASSERT_TRUE(h.StepUntil([] { return Showing(game::PopupDailyReward::Instance) == nullptr; }, 3.0f));

    // The second level by hand: start, turn the view to the sky and spend every
    // bullet there, then let the reload offer run out.
    game::MainScreen* main = Showing(game::MainScreen::Instance);
    ASSERT_TRUE(main && main->startButton);
    h.StepSeconds(0.5f);
    h.Click(CentreOf(main->startButton->gameObject()));
    ASSERT_TRUE(h.StepUntil([&] { return run.ReadyToAim(); }, 20.0f));
    h.Drag({kWidth * 0.5f, kHeight * 0.3f}, {kWidth * 0.5f, kHeight * 0.8f}, 20);
    game::PlayScreen* screen = Showing(game::PlayScreen::Instance);
    ASSERT_NE(screen, nullptr);
    const int bullets = screen->currentBulletCount();
    ASSERT_GT(bullets, 0);
    for (int i = 0; i < bullets; ++i) {
        ASSERT_TRUE(h.StepUntil([&] { return run.ReadyToAim(); }, 10.0f)) << "shot " << i;
        const engine::Vector2 aim = CentreOf(*screen->touchpad->aimButton);
        h.Press(aim);
        h.StepSeconds(0.3f);
        h.Release(aim);
    }
    EXPECT_EQ(screen->currentBulletCount(), 0);
    ASSERT_TRUE(h.StepUntil([&] { return Showing(game::LoseScreen::Instance) != nullptr; }, 20.0f))
        << run.HidersLeft() << " hiders left";
    run.Shoot("lose", game::LoseScreen::kRetryButtonDelay + 0.5f);
}

void ShootANightLevel() {
    test_support::TempFolder data("huntshots-night");
    const auto clock = std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
    {
        engine::PlayerPrefs prefs(data.path());
        game::GameData record(*clock);
        record.user.isConsentUpdated = true;
        record.user.level = kNightLevel;
        // Today's daily prize is taken: the lobby opens no popup by itself.
        record.user.lastDailyRewardClaimTime = clock->Now();
        ASSERT_TRUE(game::Database::SaveData(prefs, record, *clock));
    }
    ShotRun run(data.path(), 1, clock);
    GameHarness& h = *run.h;
    ASSERT_TRUE(run.PlayUntil(
        [&] {
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   Showing(game::MainScreen::Instance);
        },
        30.0f));
    const game::HuntGameController* round = game::HuntGameController::Instance.get();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->MapName(), "TownSquare");
    ASSERT_TRUE(run.PlayUntil([&] { return run.ReadyToAim(); }, 20.0f));
    run.Shoot("night-unscoped", 0.5f);
    ASSERT_TRUE(run.PlayUntil([&] { return run.ScopedOnHider(); }, 120.0f));
    run.Shoot("night-scoped");
}

TEST(HuntShotsGl, MainPlayResultAndNightScreensAtPhoneSize) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; HuntShots runs this under Xvfb";
    std::string error;
    const std::unique_ptr<engine::Window> window = test_support::OpenHiddenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    {
        SCOPED_TRACE("fresh save");
        ShootTheFirstLevelsFromAFreshSave();
    }
    {
        SCOPED_TRACE("night level");
        ShootANightLevel();
    }
}

TEST(HuntShots, EveryHuntShotIsDrawnUnderXvfbAndShowsSomething) {
    if (const std::string why = render_test::XvfbRerunSkipReason("HuntShotsGl"); !why.empty()) GTEST_SKIP() << why;
    test_support::ExpectPicturesDrawnUnderXvfb("HuntShotsGl.*", ShotDir(), kShots);
}

}  // namespace
