/*
 * Kills hiders by calling GetHit directly and checks what already holds when OnHiderKilled goes
 * out or the call returns, then what follows as time runs: blood returning to its pool and the
 * body being switched off. The fixture adds small probes that turn recorded sounds, vibrations,
 * layers and rigid bodies into values a test can compare. Order matters here: changes that must be
 * immediate are read before the next Step, because a step lets physics, particles and tweens move
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameLayer.h"
#include "game/core/SimplePool.h"
#include "game/hunt/RagdollController.h"
#include "sdk/haptics/LocalHaptics.h"
#include "tests/game/hunt/WorldTestSupport.h"

namespace {

using engine::Vector3;

class HuntWorldDeath : public worldtest::WorldTest {
protected:
    // Picks out the recorded plays whose clip name starts with "Dead", in the order they were
    // recorded. Searching backwards from position 0 can match only at the very start, so a name
    // with "Dead" further in is not counted.
    std::vector<std::string> Yelps() {
        std::vector<std::string> out;
        for (const auto& play : Sounds().Plays())
            if (play.clip.rfind("Dead", 0) == 0) out.push_back(play.clip);
        return out;
    }
    // Counts over the whole vibration log, which nothing here clears, so an exact count is
    // meaningful only in a test that makes a single kill.
    int RigidImpacts() {
        int n = 0;
        for (const auto& v : engine.Subsystem<sdk::Sdk>().localHaptics().vibrations())
            n += v.type == sdk::HapticType::RigidImpact ? 1 : 0;
        return n;
    }
    // Walks the hierarchy depth first, the root included, and stops at the first object on another
    // layer, so one forgotten bone is enough to make it false.
    static bool AllOnLayer(const engine::Transform& t, int layer) {
        if (t.gameObject().layer() != layer) return false;
        for (const engine::Transform* child : t.children())
            if (!AllOnLayer(*child, layer)) return false;
        return true;
    }
    // The path must name an existing bone, as the result of Find is used unchecked. A bone without
    // a rigid body is a different matter: that shows up in what GetComponent returns.
    engine::Rigidbody* BodyOf(game::Character& c, const std::string& path) {
        return c.transform().Find(path)->gameObject().GetComponent<engine::Rigidbody>();
    }
};

TEST_F(HuntWorldDeath, EverythingHasHappenedWhenOnHiderKilledGoesOut) {
    engine::GameObject& spot = engine.CreateGameObject("Spot");
    spot.transform().set_position({2.0f, 0.0f, 5.0f});
    game::Character& c = Hider(&spot.transform());
    Step();
    const Vector3 hitPoint = c.transform().Find("pelvis/chest")->position() + Vector3(0.0f, 0.3f, -0.1f);
    const Vector3 direction(0.0f, 0.0f, 1.0f);

    // Snapshot taken inside the listener. Checking after GetHit returns would also pass if some of
    // the work were done after the event, so the values are stored at the moment of the call and
    // compared later.
    struct Seen {
        bool called = false;
        engine::Transform* parent = nullptr;
        bool dynamic = false;
        bool deadLayer = false;
        bool deadMat = false;
        std::size_t yelps = 0;
        int haptics = 0;
        int bloodChildren = 0;
    } seen;
    // The lambda holds references to locals of this test, so the listener has to be removed before
    // they go out of scope; `this` is the key that RemoveListener uses below.
    hub->OnHiderKilled.AddListener(this, [&] {
        seen.called = true;
        seen.parent = c.transform().parent();
        // Starts true and is narrowed by each body, so a single kinematic one turns it false for
        // good. The material check below works the same way.
        seen.dynamic = true;
        for (const auto& b : c.ragdollController->rigidbodies) seen.dynamic = seen.dynamic && !b->isKinematic();
        seen.deadLayer = AllOnLayer(c.transform(), game::GameLayer::DeadCharacter());
        seen.deadMat = true;
        for (const auto& part : c.rend) seen.deadMat = seen.deadMat && part->sharedMaterial() == c.deadMat;
        seen.yelps = Yelps().size();
        seen.haptics = RigidImpacts();
        for (const engine::Transform* child : c.transform().children())
            seen.bloodChildren += child->gameObject().GetComponent<engine::ParticleSystem>() ? 1 : 0;
    });

    c.GetHit(BodyOf(c, "pelvis/chest"), hitPoint, direction);
    hub->OnHiderKilled.RemoveListener(this);

    ASSERT_TRUE(seen.called);
    EXPECT_EQ(seen.parent, nullptr);  // detached from the map
    EXPECT_TRUE(seen.dynamic);
    EXPECT_TRUE(seen.deadLayer);
    EXPECT_TRUE(seen.deadMat);
    EXPECT_EQ(seen.yelps, 1u);
    EXPECT_EQ(seen.haptics, 1);
    EXPECT_EQ(seen.bloodChildren, 1);
    EXPECT_TRUE(c.IsDead());
    // The world pose survives the detaching.
    EXPECT_EQ(c.transform().position(), Vector3(2.0f, 0.0f, 5.0f));
    EXPECT_FALSE(c.soloAnimation->enabled());
}

TEST_F(HuntWorldDeath, BloodSpraysBackTowardTheShooterFromTheHitPoint) {
    game::Character& c = Hider();
    const Vector3 hitPoint(0.1f, 1.3f, -0.15f);
    // Already of length 1 (0.36 + 0.64), so the blood's forward vector can be compared with the
    // plain negation, without normalising first.
    const Vector3 direction = Vector3(0.6f, 0.0f, 0.8f);
    c.GetHit(nullptr, hitPoint, direction);
    engine::ParticleSystem* blood = nullptr;
    for (engine::Transform* child : c.transform().children())
        if (auto* p = child->gameObject().GetComponent<engine::ParticleSystem>()) blood = p;
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->transform().position(), hitPoint);
    EXPECT_EQ(blood->transform().forward(), -direction);
    EXPECT_TRUE(blood->isPlaying());
    Step();
    EXPECT_GT(blood->particleCount(), 0);
    // Over well before the body goes: back in the pool, ready for the next kill.
    StepSeconds(1.6f);
    // One full trip through the pool: 1.6 seconds on, the effect is inactive and the stack holds
    // 1. The next kill takes it out again, leaving 0, and the same object is now a child of the
    // second hider.
    EXPECT_FALSE(blood->gameObject().activeSelf());
    EXPECT_EQ(game::SimplePool::GetStackCount(c.bloodFxPrefab), 1);
    game::Character& next = Hider();
    next.GetHit(nullptr, {5.0f, 1.0f, 0.0f}, direction);
    EXPECT_EQ(game::SimplePool::GetStackCount(c.bloodFxPrefab), 0);
    EXPECT_EQ(blood->transform().parent(), &next.transform());
}

// Velocities are read straight after GetHit with no Step between, so gravity and joints have not
// altered them and each equals impulse divided by mass. A bone of mass 2 would be expected at 10
// if hit and at 2.5 if not.
TEST_F(HuntWorldDeath, ImpulsesPushEveryBoneAndTheHitBoneHarder) {
    struct Case {
        const char* name;
        const char* hitBone;  // none: the shot's collider had no rigid body
    };
    const Case cases[] = {{"head shot", "pelvis/chest/head"}, {"leg shot", "pelvis/upperLeg.R"}, {"no body", nullptr}};
    const Vector3 direction(0.0f, 0.0f, 1.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        game::Character& c = Hider();
        // With no hit bone this stays null and matches no body in the loop below, so every bone is
        // expected to get the plain 5.
        engine::Rigidbody* hit = k.hitBone ? BodyOf(c, k.hitBone) : nullptr;
        c.GetHit(hit, {0.0f, 1.0f, 0.0f}, direction);
        EXPECT_TRUE(c.IsDead());
        for (const auto& body : c.ragdollController->rigidbodies) {
            SCOPED_TRACE(body->gameObject().name());
            // Five on every bone, fifteen more on the one the shot hit.
            const float impulse = body.get() == hit ? 5.0f + 15.0f : 5.0f;
            EXPECT_NEAR(body->velocity().z, impulse / body->mass(), 1e-3f);
        }
    }
}

TEST_F(HuntWorldDeath, AKilledHiderIsSceneryToLaterShotsAndGoneAfterTwoSeconds) {
    game::Character& c = Hider();
    c.transform().set_position({0.0f, 0.0f, 10.0f});
    Step();
    // Raycast takes a bit mask, not a layer number, hence the shift.
    const int targets = 1 << game::GameLayer::Target();
    engine::RaycastHit hit;
    const Vector3 eye(0.0f, 1.3f, 0.0f);
    ASSERT_TRUE(engine::Physics::Raycast(engine, eye, Vector3::forward(), hit, 100.0f, targets));
    ASSERT_NE(hit.rigidbody.get(), nullptr);
    c.GetHit(hit.rigidbody.get(), hit.point, Vector3::forward());
    // The same ray now misses although no step has run: the body must leave the target layer
    // within GetHit itself, or a second shot in the same frame could hit it again.
    EXPECT_FALSE(engine::Physics::Raycast(engine, eye, Vector3::forward(), hit, 100.0f, targets));
    EXPECT_TRUE(engine.tweens().IsTweening(c));

    // The two waits bracket the two-second mark: still active at 1.9, inactive by 2.1. The hider
    // is only deactivated, which is why it can still be asked about afterwards.
    StepSeconds(1.9f);
    EXPECT_TRUE(c.gameObject().activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_FALSE(engine.tweens().IsTweening(c));
}

TEST_F(HuntWorldDeath, YelpsAreDrawnFromAllFiveDeathSounds) {
    std::vector<std::string> heard;
    // Sixty kills make a missed clip very unlikely: with five equally likely sounds, the chance
    // that a given one never comes up is 0.8 to the power 60, about 1.5 in a million.
    for (int i = 0; i < 60; ++i) {
        game::Character& c = Hider();
        // Cleared before each kill so that exactly one yelp can be expected, whatever the earlier
        // rounds played.
        Sounds().Clear();
        c.GetHit(nullptr, {0.0f, 1.0f, 0.0f}, Vector3::forward());
        const auto yelps = Yelps();
        ASSERT_EQ(yelps.size(), 1u);
        heard.push_back(yelps.front());
        engine.Destroy(c.gameObject());
        Step(4);  // past the mix buffer's clearing
    }
    for (const char* name : {"Dead1", "Dead2", "Dead3", "Dead4", "Dead5"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end()) << name;
}

}  // namespace
