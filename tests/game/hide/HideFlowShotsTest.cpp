// Pictures of a whole hide level drawn by the GL backend at the phone's 540 x
// 960 portrait size, Farm's hide level played with a finger from the save: the
// main screen, the role screen, the pose and colour screen with a choice made,
// the hunt over the bot hunter's shoulder with its laser, the win banner; then,
// dressed in nothing that fits, the bullet flying at the player and the lose
// screen. HideFlowShotsGl draws them in a hidden window when there is a
// display; HideFlowShots runs that under Xvfb otherwise. The pictures stay in
// <build>/screenshots/hide-flow/ for a person to look at.
//
// Frames are drawn only when one is kept: the rest of the game runs undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/hide/BotHunter.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PoseSelectButton.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Character.h"
#include "game/hunt/GunLaser.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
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

// Written into the save as the user's level, so the game opens on the hide scene that AtMainScreen
// waits for.
constexpr int kHideLevel = 4;

const std::vector<std::string> kShots = {"hide-main",  "role",   "select-chosen", "hunt-laser",
                                         "win-banner", "bullet", "lose"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "hide-flow"; }
std::filesystem::path ShotFile(const std::string& name) { return ShotDir() / (name + ".png"); }

using test_support::Showing;

// Compares pointers, not contents: a button's config matches only if it is the very object in the
// character's list. A null item is never in the list, so Choose treats a button without a config
// as one that does not fit.
template <class T>
bool In(const std::vector<std::shared_ptr<const T>>& list, const std::shared_ptr<const T>& item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

// One launch over a save at the hide level, tutorial done, with the GL backend.
class FlowRun {
public:
    explicit FlowRun(const std::filesystem::path& data) {
        const auto clock = std::make_shared<engine::FixedClock>(
            engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 7200));
        {
            engine::PlayerPrefs prefs(data);
            game::GameData record(*clock);
            record.user.isConsentUpdated = true;
            record.user.level = kHideLevel;
            // Today's daily prize is taken: the lobby opens no popup by itself.
            record.user.lastDailyRewardClaimTime = clock->Now();
            record.user.showHideTut = false;
            EXPECT_TRUE(game::Database::SaveData(prefs, record, *clock));
        }
        test_support::HarnessOptions o;
        o.dataDir = data;
        o.clock = clock;
        o.skipWaits = true;
        o.adsOff = true;
        o.render = false;
        test_support::DrawWithGl(o);
        h = std::make_unique<GameHarness>(std::move(o));
    }

    void Shoot(const std::string& name, float settle = 0.0f) {
        test_support::ShootPhoneFrame(*h, ShotFile(name), settle);
    }

    // The start button's screen point is part of the condition because the next thing done is a
    // click on it.
    bool AtMainScreen() {
        return h->activeScene() == SceneIndex::HideGameplay && !h->LoadingShown() &&
               Showing(game::MainScreen::Instance) && h->ScreenPointOf("MainScreen/StartButton").has_value();
    }

    // Gives the object's centre if a tap there would land on it, or nothing if it is inactive, hit
    // by no raycast or covered by something else.
    std::optional<engine::Vector2> Reachable(const engine::GameObject& object) {
        if (!object.activeInHierarchy()) return std::nullopt;
        engine::UISystem& ui = h->engine().Subsystem<engine::UISystem>();
        // Layout is brought up to date first, since both the rectangle and the raycast below
        // depend on it.
        ui.UpdateLayout();
        const engine::Vector2 centre = object.GetComponent<engine::RectTransform>()->worldRect().center();
        const std::vector<engine::RaycastResult> hits = ui.RaycastAll(centre);
        if (hits.empty() || !hits.front().gameObject) return std::nullopt;
        const engine::GameObject& front = *hits.front().gameObject.get();
        // A child in front, such as an icon or label on the button, still counts as the object
        // itself.
        if (&front != &object && !front.transform().IsChildOf(object.transform())) return std::nullopt;
        return centre;
    }

    // Taps the first reachable choice of a row that fits (or fits nothing).
    template <class Button, class Fits, class Config>
    bool Choose(const std::vector<engine::Ref<Button>>& row, const Fits& fits, bool fitting, Config config) {
        for (const engine::Ref<Button>& b : row) {
            // Skips buttons whose fit differs from the one wanted. With `fitting` false, a config
            // found in `fits` gives true != false and is passed over, while one not found goes on
            // to the reachability test.
            if (!b || !b->Button() || In(fits, config(*b)) != fitting) continue;
            if (const std::optional<engine::Vector2> at = Reachable(b->Button()->gameObject())) {
                h->Click(*at);
                return true;
            }
        }
        // No suitable choice can be tapped; the callers assert on this.
        return false;
    }

    // Main screen → role screen → pose and colour screen, pictures on the way.
    void ToTheSelectScreen(bool pictures) {
        // A failed ASSERT returns from this function only, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the level as well.
        ASSERT_TRUE(h->StepUntil([&] { return AtMainScreen(); }, 30.0f));
        if (pictures) Shoot("hide-main", 1.0f);
        ASSERT_TRUE(h->Click("MainScreen/StartButton"));
        ASSERT_TRUE(h->StepUntil([] { return Showing(game::RoleScreen::Instance) != nullptr; }, 3.0f));
        if (pictures) Shoot("role", 0.6f);
        // Nothing is tapped on the role screen: it has to give way to the pose screen by itself
        // within six seconds.
        ASSERT_TRUE(h->StepUntil([] { return Showing(game::CharacterPoseSelectScreen::Instance) != nullptr; }, 6.0f));
    }

    void DressAndHide(bool fitting, bool picture) {
        game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
        game::Character& player = *select.CurrentCharacter();
        h->StepSeconds(0.5f);
        ASSERT_TRUE(Choose(select.PoseButtons(), player.FitPoseConfigs(), fitting,
                           [](const game::PoseSelectButton& b) { return b.PoseConfig(); }));
        h->StepSeconds(0.2f);
        ASSERT_TRUE(Choose(select.MaterialButtons(), player.FitMaterialConfigs(), fitting,
                           [](const game::MaterialSelectButton& b) { return b.MaterialConfig(); }));
        ASSERT_TRUE(
            h->StepUntil([&] { return h->ScreenPointOf("CharacterPoseSelectScreen/HideButton").has_value(); }, 3.0f));
        if (picture) Shoot("select-chosen", 0.5f);
        ASSERT_TRUE(h->Click("CharacterPoseSelectScreen/HideButton"));
        ASSERT_TRUE(h->StepUntil([] { return Showing(game::HidePlayScreen::Instance) != nullptr; }, 3.0f));
    }

    // The hunter's own camera is live and settled, the laser up, a shot on its way.
    bool OverTheShoulder() {
        // Polled each step from before the hunt is set up, so a missing round, hunter or camera
        // brain just means not yet.
        const game::HideGameController* round = game::HideGameController::Instance.get();
        const game::BotHunter* hunter = round ? round->Hunter() : nullptr;
        const engine::CameraBrain* brain = h->engine().FindObjectOfType<engine::CameraBrain>();
        if (!hunter || !brain || !hunter->IsShooting || !hunter->gunLaser) return false;
        const engine::LineRenderer* line = hunter->gunLaser->laserLine.get();
        // A blend still running would show a view between two cameras, so it must be over before
        // the picture.
        return brain->activeVirtualCamera() == hunter->botHunterVCam.get() && !brain->isBlending() && line &&
               line->gameObject().activeInHierarchy() && line->enabled();
    }

    std::unique_ptr<GameHarness> h;
};

void ShootAWonHideLevel() {
    test_support::TempFolder data("hideflowshots");
    FlowRun run(data.path());
    GameHarness& h = *run.h;
    ASSERT_NO_FATAL_FAILURE(run.ToTheSelectScreen(true));
    ASSERT_NO_FATAL_FAILURE(run.DressAndHide(true, true));
    // IsShooting is part of the wait, so the picture falls within a shot and not between two.
    ASSERT_TRUE(h.StepUntil([&] { return run.OverTheShoulder(); }, 20.0f)) << "no shot seen from the hunter";
    run.Shoot("hunt-laser", 0.3f);
    ASSERT_TRUE(h.StepUntil(
        [] {
            const game::HidePlayScreen* play = Showing(game::HidePlayScreen::Instance);
            return play && play->winText && play->winText->gameObject().activeInHierarchy();
        },
        90.0f));
    // Waits out the banner's pop and a little more, so it is drawn at rest.
    run.Shoot("win-banner", game::HidePlayScreen::kWinPopTime + 0.2f);
}

void ShootALostHideLevel() {
    test_support::TempFolder data("hideflowshots-lost");
    FlowRun run(data.path());
    GameHarness& h = *run.h;
    ASSERT_NO_FATAL_FAILURE(run.ToTheSelectScreen(false));
    // Neither the pose nor the colour fits, which is meant to get the player shot.
    ASSERT_NO_FATAL_FAILURE(run.DressAndHide(false, false));
    ASSERT_TRUE(h.StepUntil(
        [&] {
            // A bullet object alone is not enough: its model must be active to appear in the
            // picture.
            const game::Bullet* bullet = h.engine().FindObjectOfType<game::Bullet>();
            return bullet && bullet->model && bullet->model->activeInHierarchy();
        },
        90.0f))
        << "no bullet flew at the player";
    // Half way, past the cut's blend to the bullet's camera.
    run.Shoot("bullet", game::Bullet::kCameraBlend);
    ASSERT_TRUE(h.StepUntil([] { return Showing(game::LoseScreen::Instance) != nullptr; }, 15.0f));
    // Half a second past the retry button's delay, so the button has had time to appear.
    run.Shoot("lose", game::LoseScreen::kRetryButtonDelay + 0.5f);
}

// The hidden window is opened before either level and outlives both. Each level has its own save
// folder and harness, and a fatal failure in the won one does not keep the lost one from running.
TEST(HideFlowShotsGl, AWonAndALostHideLevelAtPhoneSize) {
    if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; HideFlowShots runs this under Xvfb";
    std::string error;
    const std::unique_ptr<engine::Window> window = test_support::OpenHiddenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    // Made before the first Shoot, which writes its file here.
    std::filesystem::create_directories(ShotDir());
    {
        SCOPED_TRACE("won");
        ShootAWonHideLevel();
    }
    {
        SCOPED_TRACE("lost");
        ShootALostHideLevel();
    }
}

// Runs the Gl test above under Xvfb and checks that each listed picture was drawn, unless there is
// a reason to skip.
TEST(HideFlowShots, EveryHideFlowShotIsDrawnUnderXvfbAndShowsSomething) {
    if (const std::string why = render_test::XvfbRerunSkipReason("HideFlowShotsGl"); !why.empty()) GTEST_SKIP() << why;
    test_support::ExpectPicturesDrawnUnderXvfb("HideFlowShotsGl.*", ShotDir(), kShots);
}

}  // namespace
