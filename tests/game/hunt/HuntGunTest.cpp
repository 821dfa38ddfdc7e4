/*
 * Covers what a hunt gun does once built: firing, reloading, flying the finishing bullet, the
 * laser, the breathing sway and the components that pause props during the flight. The fixture
 * builds one gun under a view 1.2 up, and shots are cast from that point along +z at things placed
 * about 10 away. Results are read from outside the gun, through sounds, haptics, camera impulses,
 * effects in the scene and the order of hub events. Animated results need stepped frames before
 * they can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameLayer.h"
#include "game/core/ParticleAutoDespawn.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/hunt/AnimatorAutoPause.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunBreathing.h"
#include "game/hunt/GunLaser.h"
#include "game/hunt/GunTemplate.h"
#include "game/hunt/ITarget.h"
#include "game/hunt/TweenAnimationAutoPause.h"
#include "tests/game/hunt/HuntGunTestSupport.h"

namespace {

using engine::Vector3;
using guntest::GunTest;

// Compares each axis on its own, so the tolerance is per component and not a distance. A failure
// is reported at these lines, not at the call.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class HuntGun : public GunTest {
protected:
    HuntGun() {
        engine::GameObject& view = engine.CreateGameObject("View");
        view.transform().set_position({0.0f, 1.2f, 0.0f});
        gun = &game::GunTemplate::Build(engine, &view.transform(), Models());
    }

    // A box collider straight ahead of the view on `layer`.
    engine::GameObject& Wall(int layer, float z = 10.0f) {
        engine::GameObject& wall = engine.CreateGameObject("Wall");
        wall.transform().set_position({0.0f, 1.2f, z});
        // The box is 0.5 deep, so its face towards the gun lies 0.25 nearer than z: at 9.75 for
        // the default of 10.
        wall.AddComponent<engine::BoxCollider>().set_size({4.0f, 4.0f, 0.5f});
        wall.set_layer(layer);
        return wall;
    }

    // Counts effects by their despawn component, so it sees them while they play and drops to zero
    // once they are handed back.
    int Impacts() { return static_cast<int>(engine.FindObjectsOfType<game::ParticleAutoDespawn>().size()); }
    int Shakes() { return engine.Subsystem<engine::RenderSystem>().impulses().activeCount(); }

    game::Gun* gun = nullptr;
};

// All cases share one gun and scene, so each pass has to leave no collider or effect behind for
// the next.
TEST_F(HuntGun, ShotResolvesTargetsOnlyOnTheTargetLayerAndMarksEverythingElseAsScenery) {
    enum class Kind { Nothing, TargetLayerWithoutTarget, DeadCharacter, Scenery, Character };
    struct Case {
        const char* name;
        Kind kind;
        bool hasHit;
        bool impact;  // scenery gets an impact and a Failure pulse
        int failures;
    };
    // A miss pulses Failure without an impact. A hit on the target layer gives neither, even when
    // no target is found, while the dead characters' layer is treated like scenery.
    const Case cases[] = {
        {"nothing in the way", Kind::Nothing, false, false, 1},
        {"target layer without a target", Kind::TargetLayerWithoutTarget, true, false, 0},
        {"dead character", Kind::DeadCharacter, true, true, 1},
        {"plain scenery", Kind::Scenery, true, true, 1},
        {"character, found up the bone chain", Kind::Character, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* placed = nullptr;
        game::ITarget* expected = nullptr;
        switch (c.kind) {
            case Kind::Nothing:
                break;
            case Kind::TargetLayerWithoutTarget:
                placed = &Wall(game::GameLayer::Target());
                break;
            case Kind::DeadCharacter:
                placed = &Wall(game::GameLayer::DeadCharacter());
                break;
            case Kind::Scenery:
                placed = &Wall(0);
                break;
            case Kind::Character: {
                game::Character& hider = game::CharacterTemplate::Build(engine, nullptr);
                hider.transform().set_position({0.0f, 0.0f, 10.0f});
                hider.transform().set_rotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
                placed = &hider.gameObject();
                // The ray meets a collider further down the hierarchy, but the target reported has
                // to be the Character at the root.
                expected = &hider;
                break;
            }
        }
        // One frame runs with the new object in place and only then are the records cleared, so
        // the counts below come from the shot alone.
        Step();
        engine.Subsystem<sdk::Sdk>().localHaptics().Clear();
        Sounds().Clear();
        engine.Subsystem<engine::RenderSystem>().impulses().Clear();

        engine::RaycastHit hit;
        hit.distance = -1.0f;
        bool hasHit = true;
        // Plays the part of a target left over from an earlier shot. With hasHit starting as true,
        // the first case passes only if Shot overwrites both.
        struct Stale : game::ITarget {
        } stale;
        game::ITarget* target = &stale;  // must be reset
        gun->Shot(engine::Ray({0.0f, 1.2f, 0.0f}, Vector3::forward()), hit, hasHit, target);

        EXPECT_EQ(hasHit, c.hasHit);
        EXPECT_EQ(target, expected);
        if (c.hasHit) {
            ASSERT_TRUE(hit.collider);
            EXPECT_LT(hit.point.z, 10.0f);
            EXPECT_GT(hit.point.z, 8.0f);
        }
        EXPECT_EQ(Impacts(), c.impact ? 1 : 0);
        if (c.impact) {
            game::ParticleAutoDespawn* fx = engine.FindObjectsOfType<game::ParticleAutoDespawn>()[0];
            ExpectNear(fx->transform().position(), hit.point);
            // Out of the surface, towards the gun.
            ExpectNear(fx->transform().forward(), hit.normal);
            EXPECT_LT(fx->transform().forward().z, -0.99f);
        }
        EXPECT_EQ(Vibrations(sdk::HapticType::Failure), c.failures);
        // Sound and shake belong to the firing, so each is expected once whatever the ray met.
        EXPECT_EQ(Sounds().CountPlays("SniperShot"), 1);
        EXPECT_EQ(Shakes(), 1);

        if (placed) engine.Destroy(*placed);
        // Impacts go back to the pool once played.
        StepSeconds(2.0f);
        EXPECT_EQ(Impacts(), 0);
    }
}

TEST_F(HuntGun, SoundsFollowTheSkinConfigurationEvenWithoutAModel) {
    game::GunSkinManager& skins = *gun->SkinManager();
    game::GunSkinData* sniper = skins.CurrentSkin();
    ASSERT_NE(sniper, nullptr);
    // The rifle's model goes away: its configuration still switches.
    engine.Destroy(skins.skinMap.at(game::GunSkin::Rifle1)->gameObject());
    // With the entry gone there is no Rifle1 model to switch to, so the sniper model stays current
    // while the sounds still change to the rifle's.
    skins.skinMap.erase(game::GunSkin::Rifle1);
    Step();
    skins.SetSkin(game::GunSkin::Rifle1);
    EXPECT_EQ(skins.CurrentSkin(), sniper);
    EXPECT_TRUE(sniper->gameObject().activeSelf());

    engine::RaycastHit hit;
    bool hasHit = false;
    game::ITarget* target = nullptr;
    gun->Shot(engine::Ray({0.0f, 1.2f, 0.0f}, Vector3::forward()), hit, hasHit, target);
    EXPECT_EQ(Sounds().CountPlays("RifleShot"), 1);
    EXPECT_EQ(Sounds().CountPlays("SniperShot"), 0);

    // The reload animation's event plays the reload sound of the configuration.
    gun->Reload();
    StepSeconds(Models().reload.length + 0.3f);
    EXPECT_EQ(Sounds().CountPlays("RifleReload"), 1);
    EXPECT_EQ(Sounds().CountPlays("SniperReload"), 0);
}

TEST_F(HuntGun, ReloadPlaysTheAnimationOnceAndVisibilityTogglesTheModel) {
    engine::Animator* animator = gun->Animator();
    ASSERT_NE(animator, nullptr);
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    gun->Reload();
    // At 0.2 s the state has changed but the clip has not reached its sound event, hence a count
    // of 0 here and 1 after the clip has played through.
    StepSeconds(0.2f);
    EXPECT_EQ(animator->currentStateName(), "Reload");
    EXPECT_EQ(Sounds().CountPlays("SniperReload"), 0);
    StepSeconds(Models().reload.length + 0.3f);
    // Reload has to fall back to Idle by itself; a looping clip would still be in Reload here.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(Sounds().CountPlays("SniperReload"), 1);

    gun->SetVisibility(false);
    EXPECT_FALSE(animator->gameObject().activeSelf());
    gun->SetVisibility(true);
    EXPECT_TRUE(animator->gameObject().activeSelf());
}

TEST_F(HuntGun, SpawnBulletStartsAtTheMuzzleLookingAlongTheShot) {
    // Off every axis, so a bullet that kept the gun's own direction would fail. It is normalized
    // because forward() is a unit vector and the two are compared axis by axis.
    const Vector3 direction = Vector3(0.3f, -0.1f, 1.0f).normalized();
    game::Bullet* bullet = gun->SpawnBullet(direction);
    ASSERT_NE(bullet, nullptr);
    ExpectNear(bullet->transform().position(), gun->ShotPoint()->position());
    ExpectNear(bullet->transform().forward(), direction);
    EXPECT_TRUE(bullet->model);
    ASSERT_TRUE(bullet->vCam);
    // Live only once the finishing shot hands the view over.
    EXPECT_FALSE(bullet->vCam->enabled());
}

TEST_F(HuntGun, BulletMoveFreezesTheSceneCutsToItsCameraAndUnfreezesBeforeTheVictimReacts) {
    game::CameraManager& cameras = Cameras();
    engine::GameObject& prop = engine.CreateGameObject("Windmill");
    auto& propAnimator = prop.AddComponent<engine::Animator>();
    prop.AddComponent<game::AnimatorAutoPause>();

    std::vector<std::string> order;
    bool modelHiddenAtEnd = false;
    game::Bullet* bullet = gun->SpawnBullet(Vector3::forward());
    ASSERT_NE(bullet, nullptr);
    hub->OnLastShotStart.AddListener(&order, [&] { order.push_back("start"); });
    hub->OnLastShotEnd.AddListener(&order, [&] {
        order.push_back("end");
        // Sampled inside the relay, so it shows the model was already hidden when the end was
        // announced; a check after the stepping could not tell the order.
        modelHiddenAtEnd = !bullet->model->activeSelf();
    });

    const Vector3 start = bullet->transform().position();
    const Vector3 destination{0.0f, 1.0f, 20.0f};
    bullet->Move(destination, 2.0f, [&] { order.push_back("complete"); });

    // No frame has run since Move, so the start event, the freeze and the camera switch have to
    // happen inside the call itself.
    EXPECT_EQ(order, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(propAnimator.speed(), 0.0f);
    EXPECT_TRUE(bullet->vCam->enabled());
    EXPECT_FLOAT_EQ(cameras.cameraBrain->defaultBlend().time, 1.0f);  // a 1 s blend to the bullet
    ExpectNear(bullet->vCamFollow->localEulerAngles(), Vector3::zero());

    StepSeconds(1.0f);
    // Linear: half way at half time, the model still showing.
    ExpectNear(bullet->transform().position(), (start + destination) * 0.5f, 0.05f);
    EXPECT_TRUE(bullet->model->activeSelf());
    EXPECT_EQ(order.size(), 1u);

    // 1.0 s and 1.1 s make 2.1 s, just past the 2 s flight, so the arrival has been handled.
    StepSeconds(1.1f);
    // The end event comes before the callback, so the scene is running again by the time the
    // caller's own reaction starts.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_TRUE(modelHiddenAtEnd);
    ExpectNear(bullet->transform().position(), destination);
    // The follow point started at zero angles and has turned 15 degrees in pitch and 35 in yaw by
    // the arrival.
    ExpectNear(bullet->vCamFollow->localEulerAngles(), Vector3(15.0f, 35.0f, 0.0f), 0.05f);
    EXPECT_FLOAT_EQ(propAnimator.speed(), 1.0f);
    // The bullet stays in the scene.
    EXPECT_FALSE(bullet->gameObject().destroying());
    // The listeners hold references to locals of this test, so they are taken off the hub before
    // those go out of scope. The address of order is the key they were added under.
    hub->OnLastShotStart.RemoveListener(&order);
    hub->OnLastShotEnd.RemoveListener(&order);
}

TEST_F(HuntGun, LaserEndsOnWhatItHitsOrAtItsReachAndCollapsesWhenThePointsMeet) {
    struct Case {
        const char* name;
        Vector3 aim;
        bool wall;
        Vector3 end;
        Vector3 direction;
    };
    // Aim minus muzzle gives the direction. (0, 0, 3) normalizes to +z and stops at the wall's
    // face, 10 - 0.25 = 9.75. (0, 0, -3) points away from the wall and runs the full reach of 100.
    // The last pair is 0.000001 apart, too close for a direction, so the ray gets a zero one and
    // both ends of the line sit at the muzzle.
    const Vector3 muzzle{0.0f, 1.2f, 0.0f};
    const Case cases[] = {
        {"hits the wall", {0.0f, 1.2f, 3.0f}, true, {0.0f, 1.2f, 9.75f}, {0.0f, 0.0f, 1.0f}},
        {"nothing in the way", {0.0f, 1.2f, -3.0f}, true, {0.0f, 1.2f, -100.0f}, {0.0f, 0.0f, -1.0f}},
        {"points closer than the threshold", {0.000001f, 1.2f, 0.0f}, false, muzzle, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* wall = c.wall ? &Wall(0) : nullptr;
        engine::GameObject& go = engine.CreateGameObject("BotGun");
        engine::GameObject& shot = engine.CreateGameObject("ShotPoint", &go.transform());
        shot.transform().set_position(muzzle);
        engine::GameObject& aim = engine.CreateGameObject("AimPoint", &go.transform());
        aim.transform().set_position(c.aim);
        auto& laser = go.AddComponent<game::GunLaser>();
        laser.shotPoint = &shot.transform();
        laser.aimPoint = &aim.transform();
        laser.laserLine = &go.AddComponent<engine::LineRenderer>();
        Step(2);

        const engine::Ray ray = laser.GetShotRay();
        ExpectNear(ray.origin(), muzzle);
        ExpectNear(ray.direction(), c.direction);
        ASSERT_EQ(laser.laserLine->positionCount(), 2);
        ExpectNear(laser.laserLine->GetPosition(0), muzzle);
        ExpectNear(laser.laserLine->GetPosition(1), c.end, 0.01f);

        // Both objects go before the next case, since a wall left standing could stop a later
        // laser.
        engine.Destroy(go);
        if (wall) engine.Destroy(*wall);
        Step();
    }
}

TEST_F(HuntGun, BreathingSwaysFromTheCurvesKeepsDepthAndRepeatsTheCycle) {
    engine::GameObject& go = engine.CreateGameObject("Swaying");
    // x and y start far off, so the sway is seen to replace them, while z has to stay at 0.3.
    go.transform().set_localPosition({5.0f, 5.0f, 0.3f});
    auto& breathing = go.AddComponent<game::GunBreathing>();
    breathing.verticalCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Runs to 4 where the vertical curve ends at 1, so x keeps growing while y repeats: 0.75 * 0.1
    // * 2 = 0.15 in the second row.
    breathing.horizontalCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 4.0f);
    breathing.amplitude = 0.5f;
    breathing.frequency = 2.0f;
    breathing.rotationAmplitude = 10.0f;
    breathing.phaseShift = 0.5f;
    breathing.horizontalAmplitude = 0.1f;
    breathing.motionSpeed = 2.0f;
    // The component is driven by hand here; keep the frame loop out of it.
    breathing.set_enabled(false);

    // This local type hides the fixture's Step() for the rest of the test; breathing.Step is the
    // component's own method.
    struct Step {
        float dt;
        Vector3 position;
        float pitch;
    };
    // The rows build on each other: the component adds up dt, so the second is at 0.25 + 0.5 =
    // 0.75. Pitch is r times the rotation amplitude: 0.25 * 10 = 2.5, then 0.75 * 10 = 7.5.
    const Step steps[] = {
        // t = 0.25: x = 0.25 * 0.1 * 2, y = v(0.5) * 0.5, r = v(0.25)
        {0.25f, {0.05f, 0.25f, 0.3f}, 2.5f},
        // t = 0.75: v(1.5) is v(0.5) again, the cycle repeats
        {0.5f, {0.15f, 0.25f, 0.3f}, 7.5f},
    };
    for (const Step& s : steps) {
        breathing.Step(s.dt);
        ExpectNear(go.transform().localPosition(), s.position);
        EXPECT_LT(
            engine::Quaternion::Angle(go.transform().localRotation(), engine::Quaternion::Euler(s.pitch, 0.0f, 0.0f)),
            0.01f);
    }
    EXPECT_FLOAT_EQ(breathing.timeElapse(), 0.75f);
}

TEST_F(HuntGun, AutoPauseFreezesBetweenTheLastShotRelaysOnlyWhileEnabled) {
    engine::GameObject& go = engine.CreateGameObject("Prop");
    auto& animator = go.AddComponent<engine::Animator>();
    auto& animatorPause = go.AddComponent<game::AnimatorAutoPause>();
    EXPECT_EQ(animatorPause.animator.get(), &animator);

    float value = 0.0f;
    auto& tweenPause = go.AddComponent<game::TweenAnimationAutoPause>();
    // Rises by 10 over one second, so 0.3 s of running adds about 3, and the check for more than 2
    // leaves room for frame steps. The tween runs for about 0.3 s plus a few frames in all, so it
    // is still short of its end at the last check.
    tweenPause.tweenAnimation = engine.tweens()
                                    .To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                                    .SetEase(engine::Ease::Linear);
    Step();

    hub->OnLastShotStart.Dispatch();
    EXPECT_FLOAT_EQ(animator.speed(), 0.0f);
    const float frozen = value;
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(value, frozen);

    hub->OnLastShotEnd.Dispatch();
    EXPECT_FLOAT_EQ(animator.speed(), 1.0f);
    StepSeconds(0.3f);
    EXPECT_GT(value, frozen + 2.0f);

    // Disabled: the relays no longer reach them.
    animatorPause.set_enabled(false);
    tweenPause.set_enabled(false);
    // With both components disabled, the start event must leave the animator's speed at 1 and the
    // tween still rising.
    hub->OnLastShotStart.Dispatch();
    EXPECT_FLOAT_EQ(animator.speed(), 1.0f);
    const float running = value;
    Step(3);
    EXPECT_GT(value, running);
}

}  // namespace
