// Where the view goes after a finishing bullet: it stays on the victim for a
// moment, then goes back to the player's hunter, so the result screens show the
// map behind them rather than the spot the bullet reached.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunTemplate.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/SpeedLineController.h"
#include "tests/game/hunt/HuntGunTestSupport.h"

namespace {

using engine::Vector3;

constexpr float kFlight = 2.0f;

// One shot's setting: who fired, and whether something else takes the view
// during the hold.
struct Case {
    const char* name;
    bool hunter;      // the player's hunter fired (not the bot at a hider)
    bool otherFirst;  // the other camera is live before the shot (the bot hunter's own view)
    bool takenOver;   // another camera goes live during the hold
    enum class Live { Hunter, Bullet, Other } after;  // live once the hold is over
};

const Case kCases[] = {
    {"PlayersFinishingShot", true, false, false, Case::Live::Hunter},
    {"BotsShotWithNoViewBeforeStaysOnTheBullet", false, false, false, Case::Live::Bullet},
    {"BotsShotGoesBackToTheViewBeforeTheFlight", false, true, false, Case::Live::Other},
    {"AnotherCameraTookOverMeanwhile", true, false, true, Case::Live::Other},
};

class HuntBulletView : public guntest::GunTest, public ::testing::WithParamInterface<Case> {
protected:
    HuntBulletView() : cameras(Cameras()) {
        engine::GameObject& view = engine.CreateGameObject("View");
        view.transform().set_position({0.0f, 1.2f, 0.0f});
        gun = &game::GunTemplate::Build(engine, &view.transform(), Models());
        lines = &game::SpeedLineController::Create(engine);
        other = &engine.CreateGameObject("OtherVCam").AddComponent<engine::VirtualCamera>();
        other->set_enabled(false);
    }

    // The player's hunter: its normal view and its scope, the scope live as at a shot.
    void AddHunter() {
        engine::GameObject& rig = engine.CreateGameObject("Hunter");
        hunter = &rig.AddComponent<game::HunterCameraControl>();
        hunter->vCam = &engine.CreateGameObject("vCam", &rig.transform()).AddComponent<engine::VirtualCamera>();
        hunter->aimVCam = &engine.CreateGameObject("aimVCam", &rig.transform()).AddComponent<engine::VirtualCamera>();
        hunter->aimVCam->set_enabled(false);
        Step();
        hunter->StartAiming();
        Step();
    }

    engine::VirtualCamera* Live() { return cameras.cameraBrain->activeVirtualCamera(); }

    game::CameraManager& cameras;
    game::Gun* gun = nullptr;
    game::SpeedLineController* lines = nullptr;
    game::HunterCameraControl* hunter = nullptr;
    engine::VirtualCamera* other = nullptr;
};

TEST_P(HuntBulletView, AfterTheFlightTheViewHoldsOnTheVictimThenGoesBackToTheHuntersOwnUnlessTakenOver) {
    const Case& c = GetParam();
    if (c.hunter) AddHunter();
    ASSERT_EQ(game::HunterCameraControl::Instance.get(), hunter);
    if (c.otherFirst) {
        cameras.ChangeActiveCamera(*other, 0.0f);
        Step();
        ASSERT_EQ(Live(), other);
    }

    lines->SetSpeedLineVisible(true);
    game::Bullet* bullet = gun->SpawnBullet(Vector3::forward());
    ASSERT_NE(bullet, nullptr);
    bool arrived = false;
    bullet->Move({0.0f, 1.0f, 20.0f}, kFlight, [&] { arrived = true; });
    Step();
    EXPECT_EQ(Live(), bullet->vCam.get()) << "the bullet's camera follows the flight";

    StepSeconds(kFlight + 0.05f);
    ASSERT_TRUE(arrived);
    StepSeconds(game::Bullet::kReturnHold * 0.5f);
    EXPECT_EQ(Live(), bullet->vCam.get()) << "the hold shows the victim";
    if (c.takenOver) cameras.ChangeActiveCamera(*other, 0.5f);

    StepSeconds(game::Bullet::kReturnHold * 0.5f + 0.1f);
    const bool returned = c.after == Case::Live::Hunter;
    const bool handedBack = returned || (c.otherFirst && c.after == Case::Live::Other);
    engine::VirtualCamera* expected = returned                       ? hunter->vCam.get()
                                      : c.after == Case::Live::Other ? other
                                                                     : bullet->vCam.get();
    EXPECT_EQ(Live(), expected);
    if (returned) {
        EXPECT_FALSE(hunter->aimVCam->enabled()) << "back to the normal view, not the scope";
        EXPECT_FALSE(bullet->vCam->enabled());
        EXPECT_FLOAT_EQ(cameras.cameraBrain->defaultBlend().time, game::Bullet::kReturnBlend);
    }
    EXPECT_EQ(lines->SpeedLineVisible(), !handedBack) << "the streaks stop with the hand-back";
}

INSTANTIATE_TEST_SUITE_P(Shots, HuntBulletView, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
