#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AimRig.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/GunSkinSync.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunBreathing.h"
#include "sdk/haptics/LocalHaptics.h"
#include "tests/game/hide/BotHunterTestSupport.h"

namespace {

using bothuntertest::OffRay;
using engine::Vector3;

class BotHunterRig : public bothuntertest::BotHunterTest {};

// Highest point of every mesh under `t` that is not part of the gun.
float TopOfFigure(const engine::Transform& t, const engine::Transform& gun) {
    float top = -1e9f;
    if (&t == &gun) return top;
    if (auto* r = t.gameObject().GetComponent<engine::MeshRenderer>())
        if (r->mesh()) {
            const engine::Bounds& b = r->mesh()->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 local{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                    corner & 4 ? b.max().z : b.min().z};
                top = std::max(top, t.TransformPoint(local).y);
            }
        }
    for (const engine::Transform* child : t.children()) top = std::max(top, TopOfFigure(*child, gun));
    return top;
}

TEST_F(BotHunterRig, TheTemplateWiresEveryPartAndStandsOnTheFloorBelowItsEyes) {
    game::BotHunter& h = MakeHunter();
    Step();
    ASSERT_TRUE(h.animator && h.gun && h.gunLaser && h.aimTarget && h.aimRigLayout);
    ASSERT_TRUE(h.botHunterVCam && h.characterLookVCam && h.characterSpecVCam);
    EXPECT_EQ(h.GetGun(), h.gun.get());
    EXPECT_EQ(h.AimTarget(), h.aimTarget.get());
    EXPECT_EQ(h.gameObject().name(), std::string(game::BotHunterTemplate::kName) + "(Clone)");

    // The rig aims at the aim target; the look and spectator cameras zoom on a
    // hider and wait switched off, the hunter's own view is live.
    EXPECT_EQ(h.aimRigLayout->target(), h.aimTarget.get());
    EXPECT_EQ(h.botHunterVCam->lookAt(), h.aimTarget.get());
    EXPECT_TRUE(h.botHunterVCam->enabled());
    for (engine::VirtualCamera* cam : {h.characterLookVCam.get(), h.characterSpecVCam.get()}) {
        EXPECT_TRUE(cam->followZoom().enabled);
        EXPECT_FALSE(cam->enabled());
    }
    EXPECT_EQ(cameras->cameraBrain->activeVirtualCamera(), h.botHunterVCam.get());

    // A red line from the sniper's own muzzle.
    game::GunSkinData* sniper = h.gun->SkinManager()->skinMap.at(game::GunSkin::Sniper1).get();
    EXPECT_EQ(h.gunLaser->shotPoint.get(), sniper->shootPoint.get());
    ASSERT_TRUE(h.gunLaser->laserLine);
    EXPECT_GT(h.gunLaser->laserLine->startColor().r, 0.5f);
    EXPECT_LT(h.gunLaser->laserLine->startColor().g, 0.5f);

    // No body of its own for a shot or the laser to stop at.
    EXPECT_TRUE(h.gameObject().GetComponentsInChildren<engine::Collider>(true).empty());
    // The bot's gun keeps its skin and holds still: no skin sync, no sway.
    EXPECT_EQ(h.gameObject().GetComponentInChildren<game::GunSkinSync>(true), nullptr);
    EXPECT_EQ(h.gameObject().GetComponentInChildren<game::GunBreathing>(true), nullptr);

    // About 1.8 m from the perch's floor (eyeHeight below the spawn) to the top of the cap.
    const game::BotHunterConfig config = game::BotHunterConfig::Load(guntest::ContentDir());
    const float floor = h.transform().position().y - config.eyeHeight;
    EXPECT_NEAR(TopOfFigure(h.transform(), h.gun->transform()) - floor, config.height, 0.06f);
}

TEST_F(BotHunterRig, TheGunStaysASniperWhateverThePlayerEquips) {
    data.user.SetCurrentGunSkin(game::GunSkin::Rifle1);
    game::BotHunter& h = MakeHunter();
    h.Init();
    hub->OnGunSkinUpdated.Dispatch();
    Step();
    EXPECT_EQ(h.gun->SkinManager()->CurrentSkin(), h.gun->SkinManager()->skinMap.at(game::GunSkin::Sniper1).get());
    EXPECT_TRUE(h.gun->SkinManager()->CurrentSkin()->gameObject().activeInHierarchy());
}

TEST_F(BotHunterRig, InitLowersTheGunHidesTheLaserAndRemembersTheAimTarget) {
    game::BotHunter& h = MakeHunter();
    h.aimRigLayout->set_weight(1.0f);
    h.SetLaserVisible(true);
    h.gun->SkinManager()->SetSkin(game::GunSkin::Rifle1);
    const Vector3 start{3.0f, -2.0f, 18.0f};
    h.AimTarget()->set_position(start);

    h.Init();
    EXPECT_FLOAT_EQ(h.aimRigLayout->weight(), 0.0f);
    EXPECT_FALSE(h.gunLaser->gameObject().activeSelf());
    EXPECT_EQ(h.gun->SkinManager()->CurrentSkin(), h.gun->SkinManager()->skinMap.at(game::GunSkin::Sniper1).get());
    ASSERT_TRUE(h.gun->SkinManager()->CurrentSkinConfig().has_value());
    EXPECT_EQ(h.gun->SkinManager()->CurrentSkinConfig()->shotSound, "SniperShot");
    EXPECT_EQ(h.AimTargetInitPos(), start);

    h.SetLaserVisible(true);
    EXPECT_TRUE(h.gunLaser->gameObject().activeSelf());
    h.SetLaserVisible(false);
    EXPECT_FALSE(h.gunLaser->gameObject().activeSelf());
}

TEST_F(BotHunterRig, AimPoseRaisesTheGunOverAThirdOfASecondAndOnlyThenShowsTheLaser) {
    game::BotHunter& h = MakeHunter();
    h.Init();
    Step();
    const Vector3 lowered = ShotRay().direction();
    h.AimPose();
    std::vector<float> weights;
    for (int i = 0; i < 24; ++i) {
        Step();
        weights.push_back(h.aimRigLayout->weight());
        if (weights.back() < 1.0f) {
            EXPECT_FALSE(h.gunLaser->gameObject().activeSelf()) << "frame " << i;
        }
    }
    EXPECT_TRUE(std::is_sorted(weights.begin(), weights.end()));
    EXPECT_GT(weights[5], 0.0f);  // a tenth of a second in: on its way
    EXPECT_LT(weights[5], 1.0f);
    EXPECT_FLOAT_EQ(weights.back(), 1.0f);
    EXPECT_TRUE(h.gunLaser->gameObject().activeSelf());
    // Raised: the barrel now points at the aim target rather than at the floor.
    const engine::Ray ray = ShotRay();
    EXPECT_LT(OffRay(ray, h.AimTarget()->position()), 0.01f);
    EXPECT_GT(ray.direction().y, lowered.y);
}

TEST_F(BotHunterRig, TheLaserFollowsTheAimTargetWhereverTheRigTurnsTheGun) {
    game::BotHunter& h = MakeHunter();
    Raise();
    const Vector3 eye = h.transform().position();
    const Vector3 points[] = {
        eye + Vector3{0.0f, -3.0f, 20.0f}, eye + Vector3{25.0f, -8.0f, 30.0f}, eye + Vector3{-30.0f, -1.0f, 12.0f},
        eye + Vector3{4.0f, -9.0f, 6.0f},  eye + Vector3{-10.0f, 4.0f, 60.0f},
    };
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << "aim at " << p.x << ", " << p.y << ", " << p.z);
        AimAt(p);
        EXPECT_LT(OffRay(ShotRay(), p), 0.01f);
        EXPECT_GT(Vector3::Dot(ShotRay().direction(), p - ShotRay().origin()), 0.0f);
        // The drawn line runs along the same ray, out of the muzzle (drawn a
        // frame behind the pose, which the idle breath moves a little).
        Step();
        const std::vector<Vector3> line = h.gunLaser->laserLine->positions();
        ASSERT_EQ(line.size(), 2u);
        EXPECT_LT(Vector3::Distance(line[0], ShotRay().origin()), 1e-3f);
        EXPECT_LT(OffRay(ShotRay(), line[1]), 0.01f);
    }
}

TEST_F(BotHunterRig, CamerasFrameTheHiderAtAWidthOfItsScaleAndGoLive) {
    using Pick = engine::VirtualCamera* (*)(game::BotHunter&);
    struct Case {
        const char* name;
        void (*call)(game::BotHunter&, engine::Transform&);
        Pick expected;
        float width;
    };
    const Case cases[] = {
        {"look", [](game::BotHunter& h, engine::Transform& t) { h.LookAtCharacter(t); },
         [](game::BotHunter& h) { return h.characterLookVCam.get(); }, 14.0f},
        {"spectate", [](game::BotHunter& h, engine::Transform& t) { h.SpecCharacter(t); },
         [](game::BotHunter& h) { return h.characterSpecVCam.get(); }, 8.0f},
    };
    game::BotHunter& h = MakeHunter();
    game::Character& hider = HiderAt({6.0f, 0.0f, 25.0f});
    hider.transform().set_localScale({1.5f, 1.0f, 1.0f});
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(h, hider.transform());
        Step();
        engine::VirtualCamera* cam = c.expected(h);
        EXPECT_EQ(cam->lookAt(), &hider.transform());
        EXPECT_FLOAT_EQ(cam->followZoom().width, c.width * 1.5f);
        EXPECT_TRUE(cam->enabled());
        EXPECT_EQ(cameras->cameraBrain->activeVirtualCamera(), cam);
        // The authored blend, not a cut or a blend of its own.
        EXPECT_FLOAT_EQ(cameras->cameraBrain->defaultBlend().time, cameras->InitBlendTime());
    }
    // Back to the hunter's own view: the others are switched off.
    h.Spectate();
    Step();
    EXPECT_EQ(cameras->cameraBrain->activeVirtualCamera(), h.botHunterVCam.get());
    EXPECT_FALSE(h.characterLookVCam->enabled());
    EXPECT_FALSE(h.characterSpecVCam->enabled());
}

TEST_F(BotHunterRig, SpectateStopsASweepOfTheAimTargetAndPutsItBack) {
    game::BotHunter& h = MakeHunter();
    Raise();
    const Vector3 start = h.AimTarget()->position();
    // What the tutorial does: the laser sweeps on a tween of the aim target.
    engine::DOMove(*h.AimTarget(), start + Vector3{8.0f, 0.0f, 0.0f}, 1.6f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    StepSeconds(0.5f);
    ASSERT_GT(Vector3::Distance(h.AimTarget()->position(), start), 1.0f);

    h.Spectate();
    EXPECT_EQ(h.AimTarget()->position(), start);
    EXPECT_FALSE(engine.tweens().IsTweening(*h.AimTarget()));
    StepSeconds(1.0f);
    EXPECT_EQ(h.AimTarget()->position(), start);
    EXPECT_EQ(cameras->cameraBrain->activeVirtualCamera(), h.botHunterVCam.get());
}

TEST_F(BotHunterRig, AimAndShotSwingsHoldsAndShootsAMissThatEndsAtOnce) {
    game::BotHunter& h = MakeHunter();
    Raise();
    const Vector3 start = h.AimTarget()->position();
    // Up into the empty sky: nothing to hit.
    const Vector3 aim = h.transform().position() + Vector3{10.0f, 6.0f, 20.0f};
    const float lookTime = 1.2f, aimTime = 0.6f;
    const int shotsBefore = Sounds().CountPlays("SniperShot");

    h.AimAndShot(aim, lookTime, aimTime);
    EXPECT_TRUE(h.IsShooting);
    float t = 0.0f;
    bool quarterSeen = false, halfwaySeen = false;
    auto travelled = [&] {
        return Vector3::Distance(start, h.AimTarget()->position()) / Vector3::Distance(start, aim);
    };
    while (h.IsShooting && t < 5.0f) {
        Step();
        t += panelstest::kDt;
        // In-out sine: (1 - cos(pi / 4)) / 2 of the way at a quarter of the look time (linear would be a quarter),
        // halfway there at half of it.
        if (!quarterSeen && t >= lookTime * 0.25f) {
            quarterSeen = true;
            EXPECT_NEAR(travelled(), 0.146f, 0.03f);
        }
        if (!halfwaySeen && t >= lookTime * 0.5f) {
            halfwaySeen = true;
            EXPECT_NEAR(travelled(), 0.5f, 0.05f);
        }
        if (t > lookTime + panelstest::kDt && h.IsShooting) {
            EXPECT_EQ(h.AimTarget()->position(), aim);
        }
    }
    // The miss ends the shot in the very frame it is fired.
    EXPECT_NEAR(t, lookTime + aimTime, 2.0f * panelstest::kDt);
    EXPECT_EQ(Sounds().CountPlays("SniperShot"), shotsBefore + 1);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(Vibrations(sdk::HapticType::Failure), 1);
}

TEST_F(BotHunterRig, AComputerHiderDiesAtOnceAndTheShotIsOver) {
    game::BotHunter& h = MakeHunter();
    game::Character& hider = HiderAt({2.0f, 0.0f, 15.0f});
    Raise();
    h.AimAndShot(hider.Chest()->position(), 1.2f, 0.5f);
    StepSeconds(1.7f + 2.0f * panelstest::kDt);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], &hider);
    EXPECT_TRUE(hider.IsDead());
    EXPECT_FALSE(h.IsShooting);
    // No bullet flight for a computer hider.
    EXPECT_EQ(engine.FindObjectOfType<game::Bullet>(), nullptr);
    EXPECT_FALSE(speedLines->SpeedLineVisible());
}

TEST_F(BotHunterRig, AShotAtThePlayerKeepsShootingForTheBulletsFlight) {
    game::BotHunter& h = MakeHunter();
    game::Character& hider = HiderAt({-3.0f, 0.0f, 18.0f});
    player = &hider;
    Raise();
    AimAt(hider.Chest()->position());

    h.IsShooting = true;
    h.Shot();
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], &hider);
    EXPECT_TRUE(h.IsShooting);
    EXPECT_FALSE(hider.IsDead());
    EXPECT_TRUE(speedLines->SpeedLineVisible());
    game::Bullet* bullet = engine.FindObjectOfType<game::Bullet>();
    ASSERT_NE(bullet, nullptr);
    // Out of the muzzle, along the line of fire, and the view rides it.
    EXPECT_LT(Vector3::Distance(bullet->transform().position(), ShotRay().origin()), 1e-3f);
    EXPECT_GT(Vector3::Dot(bullet->transform().forward(), ShotRay().direction()), 0.999f);
    Step();
    EXPECT_EQ(cameras->cameraBrain->activeVirtualCamera(), bullet->vCam.get());

    StepSeconds(2.0f - 0.2f);  // the bullet flies 2 s
    EXPECT_TRUE(h.IsShooting);
    EXPECT_FALSE(hider.IsDead());
    StepSeconds(0.3f);
    EXPECT_TRUE(hider.IsDead());
    EXPECT_FALSE(h.IsShooting);
    EXPECT_EQ(kills.size(), 1u);
}

// The bullet's camera rides down the line of fire, where even a thin beam fills
// the view: the beam is not drawn while the bullet flies, nor after, until the
// next aim; the laser itself stays up.
TEST_F(BotHunterRig, TheLaserBeamIsNotDrawnOnceTheBulletFliesAtThePlayer) {
    game::BotHunter& h = MakeHunter();
    game::Character& hider = HiderAt({-3.0f, 0.0f, 18.0f});
    player = &hider;
    Raise();
    AimAt(hider.Chest()->position());
    ASSERT_TRUE(h.gunLaser->gameObject().activeSelf());

    h.IsShooting = true;
    h.Shot();
    game::Bullet* bullet = engine.FindObjectOfType<game::Bullet>();
    ASSERT_NE(bullet, nullptr);
    engine::LineRenderer& beam = *h.gunLaser->laserLine;
    for (int i = 0; i < 150 && h.IsShooting; ++i) {
        Step();
        EXPECT_FALSE(beam.enabled()) << "frame " << i;
        EXPECT_TRUE(h.gunLaser->gameObject().activeSelf()) << "frame " << i;
    }
    EXPECT_FALSE(h.IsShooting);
    StepSeconds(1.0f);
    EXPECT_FALSE(beam.enabled());

    h.AimAndShot(h.transform().position() + Vector3{10.0f, 6.0f, 20.0f}, 1.2f, 0.5f);
    EXPECT_TRUE(beam.enabled());
}

TEST_F(BotHunterRig, ADeadBodyHitAgainCountsAsScenery) {
    game::BotHunter& h = MakeHunter();
    game::Character& hider = HiderAt({0.0f, 0.0f, 12.0f});
    Raise();
    AimAt(hider.Chest()->position());
    h.Shot();
    ASSERT_TRUE(hider.IsDead());
    const int failures = Vibrations(sdk::HapticType::Failure);

    // Before the ragdoll has moved and before the body goes away.
    h.IsShooting = true;
    h.Shot();
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_FALSE(h.IsShooting);
    // An impact on scenery: the Failure pulse.
    EXPECT_EQ(Vibrations(sdk::HapticType::Failure), failures + 1);
}

TEST_F(BotHunterRig, WithoutASeamOrARoundTheHitStillKills) {
    // Without the seam and without a round controller the hit still resolves as a computer hider's.
    game::BotHunter& h = MakeHunter();
    h.killCharacter = nullptr;
    game::Character& hider = HiderAt({1.0f, 0.0f, 14.0f});
    Raise();
    AimAt(hider.Chest()->position());
    h.IsShooting = true;
    h.Shot();
    EXPECT_TRUE(hider.IsDead());
    EXPECT_FALSE(h.IsShooting);
}

TEST_F(BotHunterRig, LoseDropsTheLaserSlumpsAndLowersTheGun) {
    game::BotHunter& h = MakeHunter();
    Raise();
    ASSERT_TRUE(h.gunLaser->gameObject().activeSelf());
    h.Lose();
    EXPECT_FALSE(h.gunLaser->gameObject().activeSelf());
    StepSeconds(0.15f);
    EXPECT_GT(h.aimRigLayout->weight(), 0.0f);
    EXPECT_LT(h.aimRigLayout->weight(), 1.0f);
    EXPECT_TRUE(h.animator->isInTransition() || h.animator->IsInState(game::BotHunterTemplate::kLoseState));
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(h.aimRigLayout->weight(), 0.0f);
    EXPECT_TRUE(h.animator->IsInState(game::BotHunterTemplate::kLoseState));
    // Slumped: the gun hangs lower than in the lowered pose.
    EXPECT_LT(ShotRay().direction().y, -0.7f);
}

}  // namespace
