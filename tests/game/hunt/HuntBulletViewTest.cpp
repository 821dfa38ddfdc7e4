// Where the view goes after a finishing bullet: it stays on the victim for a
// moment, then goes back to the player's hunter, so the result screens show the
// map behind them rather than the spot the bullet reached.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraState.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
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

// Where a point shows in a shot: x and y from -1 to 1 across the view (a portrait
// phone's), z its distance ahead; outside the view when |x| or |y| exceeds 1.
Vector3 InView(const engine::CameraState& s, const Vector3& point) {
    const Vector3 p = engine::Quaternion::Inverse(s.rotation) * (point - s.position);
    const float tanHalf = std::tan(s.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float aspect = 540.0f / 960.0f;
    return {p.x / (p.z * tanHalf * aspect), p.y / (p.z * tanHalf), p.z};
}

bool Inside(const Vector3& v) { return v.z > 0.0f && std::abs(v.x) <= 1.0f && std::abs(v.y) <= 1.0f; }

class HuntBulletFraming : public guntest::GunTest {};

// From a perch at a hider 25 m off: the bullet is in its camera's view all the
// way, and at the end the victim stands whole in the shot at a fair size, with
// the trail faded away in front of the lens.
TEST_F(HuntBulletFraming, TheBulletsCameraKeepsTheBulletInViewAndFramesTheVictimWhole) {
    Cameras();
    engine::GameObject& view = engine.CreateGameObject("View");
    view.transform().set_position({0.0f, 8.0f, 0.0f});
    game::Gun& gun = game::GunTemplate::Build(engine, &view.transform(), Models());
    engine::GameObject& spot = engine.CreateGameObject("Spot");
    spot.transform().set_position({4.0f, 0.0f, 25.0f});
    game::Character& victim = game::CharacterTemplate::Build(engine, &spot.transform());
    Step();
    const Vector3 chest = victim.Chest()->position();
    game::Bullet* bullet = gun.SpawnBullet((chest - gun.ShotPoint()->position()).normalized());
    ASSERT_NE(bullet, nullptr);
    bullet->Move(chest, kFlight, nullptr);
    for (float t = 0.0f; t < kFlight - 0.1f; t += 0.1f) {
        StepSeconds(0.1f);
        // Past the cut's blend the shot is the bullet's own.
        if (t < game::Bullet::kCameraBlend) continue;
        EXPECT_TRUE(Inside(InView(bullet->vCam->State(), bullet->transform().position()))) << "at " << t << " s";
    }
    StepSeconds(0.2f);
    const engine::CameraState end = bullet->vCam->State();
    const Vector3 head = InView(end, victim.transform().Find("pelvis/chest/head")->position());
    const Vector3 feet = InView(end, spot.transform().position());
    EXPECT_TRUE(Inside(InView(end, chest)));
    EXPECT_TRUE(Inside(head));
    EXPECT_TRUE(Inside(feet));
    // Neither a speck nor a wall: the body spans a good part of the view's height.
    EXPECT_GT(head.y - feet.y, 0.5f);
    EXPECT_LT(head.y - feet.y, 2.0f);
    EXPECT_GT(Vector3::Distance(end.position, chest), 1.5f);
    for (const engine::ParticleSystem* trail :
         bullet->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_LT(trail->colorOverLifetime().start.a, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shots, HuntBulletView, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
