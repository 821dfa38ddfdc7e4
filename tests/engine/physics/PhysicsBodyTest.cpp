#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_kit;
using engine::ForceMode;
using engine::Physics;
using engine::RaycastHit;

// Here the actual value comes first. A tol of 0 demands exact equality, which the tests use to
// show that something was not touched at all.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Where a body dropped from rest is after n fixed steps: the velocity changes first, then the
// position (semi-implicit Euler), so the drop is g dt^2 n (n + 1) / 2.
float FallAfter(int steps, float dt = kFrame) { return 9.81f * dt * dt * steps * (steps + 1) * 0.5f; }

TEST(PhysicsBody, DynamicBodyFallsAndWritesItsPoseBack) {
    Engine e;
    GameObject& ball = Ball(e, {1, 10, 2}, 0.5f);
    Rigidbody& rb = Body(ball);
    StepFrames(e, 60);
    EXPECT_EQ(Physics::World(e).stepCount(), 60);
    // Over 60 steps of 1/60 s the drop is about 4.99, not the 4.905 of the continuous formula,
    // since each step moves with the velocity it has just gained.
    ExpectNear(ball.transform().position(), {1, 10 - FallAfter(60), 2});
    ExpectNear(rb.velocity(), {0, -9.81f, 0});
    // Queries see it where it fell to.
    RaycastHit hit;
    // ASSERT, because the lines below read hit, which means nothing after a miss.
    ASSERT_TRUE(Physics::Raycast(e, {1, 0, 2}, Vector3::up(), hit));
    // The ray comes from below and meets the underside of the ball, one radius under its centre.
    EXPECT_NEAR(hit.distance, 10 - FallAfter(60) - 0.5f, 2e-3f);
    EXPECT_EQ(hit.rigidbody.get(), &rb);
}

TEST(PhysicsBody, WriteBackRespectsParentSpace) {
    Engine e;
    GameObject& holder = e.CreateGameObject("holder");
    holder.transform().set_position({5, 3, -2});
    holder.transform().set_rotation(Quaternion::Euler(0, 90, 30));
    // The position is in world space even though the crate has a turned and shifted parent.
    // Writing the world pose back as if it were local would send the crate elsewhere.
    GameObject& crate = Box(e, {5, 10, -2}, {1, 1, 1}, "crate", &holder.transform());
    const Quaternion startRot = crate.transform().rotation();
    Body(crate);
    StepFrames(e, 30);
    // Straight down in world space, unturned, whatever the parent's frame.
    ExpectNear(crate.transform().position(), {5, 10 - FallAfter(30), -2});
    EXPECT_LT(Quaternion::Angle(crate.transform().rotation(), startRot), 0.05f);
    EXPECT_EQ(crate.transform().parent(), &holder.transform());
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformUntilSwitchedToDynamic) {
    Engine e;
    GameObject& bone = e.CreateGameObject("bone");
    bone.transform().set_position({0, 5, 0});
    auto& capsule = bone.AddComponent<CapsuleCollider>();
    capsule.set_radius(0.2f);
    capsule.set_height(1.0f);
    Rigidbody& rb = Body(bone, 2.0f, true);
    StepFrames(e, 30);
    // Gravity must not reach a kinematic body, so not even a rounding difference is allowed.
    ExpectNear(bone.transform().position(), {0, 5, 0}, 0);
    bone.transform().set_position({1, 6, 0});  // moved by its animation
    StepFrames(e, 10);
    ExpectNear(bone.transform().position(), {1, 6, 0}, 0);
    rb.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
    EXPECT_FALSE(rb.IsSleeping());
    ExpectNear(rb.velocity(), Vector3::zero());

    // The ragdoll moment: dynamic, then an impulse in the same frame.
    rb.set_isKinematic(false);
    rb.AddForce({4, 0, 0}, ForceMode::Impulse);
    // y is 0, so the upward impulse of 100 given while kinematic was dropped and not saved for
    // later; on 2 kg it would have added 50 m/s.
    ExpectNear(rb.velocity(), {2, 0, 0});  // 4 N s on 2 kg, at once
    StepFrames(e, 30);
    const Vector3 p = bone.transform().position();
    // Half a second at 2 m/s, with no drag slowing it.
    EXPECT_NEAR(p.x, 1 + 2.0f * 30 * kFrame, 1e-3f);
    EXPECT_NEAR(p.y, 6 - FallAfter(30), 1e-3f);

    // Back to kinematic: it stops where it is and stays.
    rb.set_isKinematic(true);
    const Vector3 held = bone.transform().position();
    // The body was falling and drifting when it became kinematic, so any velocity left over would
    // show in these frames.
    StepFrames(e, 20);
    ExpectNear(bone.transform().position(), held, 0);
    ExpectNear(rb.velocity(), Vector3::zero());
}

TEST(PhysicsBody, ForceModes) {
    struct Case {
        ForceMode mode;
        Vector3 expectedVelocity;  // after one step, from rest, 2 kg, no gravity
    };
    const Vector3 push{6, 0, 0};
    // From rest with a step of 1/60 s, Force gives 6 / 60 / 2 = 0.05 and Acceleration 0.1. Impulse
    // gives 6 / 2 = 3, and VelocityChange 6. The first two scale with the step, and mass matters
    // to Force and Impulse alone.
    for (const Case& c : {Case{ForceMode::Force, push * (kFrame / 2.0f)}, Case{ForceMode::Acceleration, push * kFrame},
                          Case{ForceMode::Impulse, push / 2.0f}, Case{ForceMode::VelocityChange, push}}) {
        Engine e;
        GameObject& go = Ball(e, {0, 0, 0}, 0.5f);
        Rigidbody& rb = Body(go, 2.0f);
        rb.set_useGravity(false);
        rb.AddForce(push, c.mode);
        e.Step(kFrame);
        ExpectNear(rb.velocity(), c.expectedVelocity, 1e-4f);
        // Forces last for one step only.
        e.Step(kFrame);
        // A force that stayed on would have doubled the first two velocities in this second step.
        ExpectNear(rb.velocity(), c.expectedVelocity, 1e-4f);
    }
}

TEST(PhysicsBody, ForceAtAPointTurnsTheBody) {
    Engine e;
    GameObject& go = Box(e, {0, 0, 0});
    Rigidbody& rb = Body(go, 1.0f);
    rb.set_useGravity(false);
    // Without angular drag the spin stays at its starting rate, which the angle check further down
    // counts on.
    rb.set_angularDrag(0.0f);
    ExpectNear(rb.worldCenterOfMass(), {0, 0, 0});
    // Pushing the top edge forward (+Z) tips the box about +X.
    rb.AddForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    ExpectNear(rb.velocity(), {0, 0, 1}, 1e-4f);
    const Vector3 w = rb.angularVelocity();
    // Unit cube of 1 kg: inertia 1/6; torque arm 0.5 -> 3 rad/s about +X.
    EXPECT_NEAR(w.x, 3.0f, 1e-3f);
    EXPECT_NEAR(w.y, 0.0f, 1e-4f);
    EXPECT_NEAR(w.z, 0.0f, 1e-4f);
    StepFrames(e, 10);
    // At 3 rad/s, ten steps turn the box by 0.5 rad, about 28.6 degrees.
    EXPECT_GT(Quaternion::Angle(Quaternion::identity(), go.transform().rotation()), 25.0f);
    // A torque impulse and a spin cap.
    rb.set_maxAngularVelocity(1.0f);
    rb.AddTorque({0, 50, 0}, ForceMode::Impulse);
    e.Step(kFrame);
    // The torque impulse alone would give 50 / (1/6) = 300 rad/s about y, so the result is the
    // cap. It is read after a step has run.
    EXPECT_NEAR(rb.angularVelocity().magnitude(), 1.0f, 1e-3f);
}

TEST(PhysicsBody, ExplosionPushesAwayAndFades) {
    Engine e;
    GameObject& nearBall = Ball(e, {2, 0, 0}, 0.25f, "near");
    GameObject& farBall = Ball(e, {0, 0, 8}, 0.25f, "far");
    Rigidbody& nearBody = Body(nearBall);
    Rigidbody& farBody = Body(farBall);
    // Velocities are read without stepping the world, so gravity has no part in them. The distance
    // runs to the ball's centre: measured to its surface, 1.75 away, the push would be 6.5 and not
    // 6.
    nearBody.AddExplosionForce(10, Vector3::zero(), 5, 0, ForceMode::Impulse);
    farBody.AddExplosionForce(10, Vector3::zero(), 5, 0, ForceMode::Impulse);
    ExpectNear(nearBody.velocity(), {6, 0, 0}, 1e-4f);  // 10 * (1 - 2 / 5)
    ExpectNear(farBody.velocity(), Vector3::zero());    // out of reach
}

TEST(PhysicsBody, BodyComesToRestOnTheGroundAndSleeps) {
    Engine e;
    Box(e, {0, 0, 0}, {10, 1, 10}, "ground");
    GameObject& crate = Box(e, {0, 3, 0}, {1, 1, 1}, "crate");
    Rigidbody& rb = Body(crate, 3.0f);
    StepFrames(e, 60 * 5);
    // The ground's top is at 0.5 and the crate's half height is 0.5, so its centre rests at 1.0.
    // The margin leaves room for slight sinking at the contact.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
    EXPECT_TRUE(rb.IsSleeping());
    // A push wakes it.
    rb.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb.IsSleeping());
    StepFrames(e, 10);
    // Without friction 3 m/s would carry it 0.5 in ten steps; the lower bound leaves room for the
    // slowing on the ground.
    EXPECT_GT(crate.transform().position().z, 0.2f);
    // Told to sleep, it stops at once and stays put.
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    ExpectNear(rb.velocity(), Vector3::zero());
    const Vector3 rest = crate.transform().position();
    StepFrames(e, 10);
    // Asleep on the ground it must not creep at all, so the comparison is exact.
    ExpectNear(crate.transform().position(), rest, 0);
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
}

TEST(PhysicsBody, HundredsOfBodiesOnTheGroundAtOnceAllComeToRestOnIt) {
    // Every crate touching the ground is a contact of its own, 400 at once: more than the
    // world keeps ready-made, so the rest are made as they come and hold the same.
    Engine e;
    Box(e, {0, 0, 0}, {80, 1, 80}, "ground");
    std::vector<GameObject*> crates;
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            crates.push_back(&Box(e, {x * 2.0f - 19.0f, 3, z * 2.0f - 19.0f}, {1, 1, 1}, "crate"));
            Body(*crates.back());
        }
    StepFrames(e, 60 * 2);
    int resting = 0;
    for (const GameObject* crate : crates)
        if (std::abs(crate->transform().position().y - 1.0f) < 0.05f) ++resting;
    EXPECT_EQ(resting, 400);
}

TEST(PhysicsBody, IgnoredLayerPairsPassThrough) {
    Engine e;
    Physics::Layers(e).SetLayerName(9, "Dead Character");
    Box(e, {0, 0, 0}, {10, 1, 10}, "ground");
    GameObject& ghost = Box(e, {0, 3, 0}, {1, 1, 1}, "ghost");
    ghost.set_layer(9);
    Body(ghost);
    GameObject& solid = Box(e, {4, 3, 0}, {1, 1, 1}, "solid");
    Body(solid);
    // The ground and the solid crate are on layer 0 and the ghost on layer 9, so the ghost alone
    // loses its contact with the ground.
    Physics::IgnoreLayerCollision(e, 0, 9);
    StepFrames(e, 90);
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_NEAR(solid.transform().position().y, 1.0f, 0.05f);
    // Moving the solid crate to the ignored layer lets it drop too.
    solid.set_layer(9);
    // The crate was already resting, so the layer change has to end an existing contact as well as
    // prevent new ones. If it were still held, y would stay near 1.0.
    StepFrames(e, 60);
    EXPECT_LT(solid.transform().position().y, 0.0f);
}

TEST(PhysicsBody, GravityDragAndTeleports) {
    Engine e;
    GameObject& floater = Ball(e, {0, 0, 0}, 0.5f, "floater");
    Rigidbody& rb = Body(floater);
    rb.set_useGravity(false);
    rb.set_drag(3.0f);
    rb.set_velocity({6, 0, 0});
    StepFrames(e, 10);
    // The phone engine's drag: v / (1 + drag dt) per step.
    EXPECT_NEAR(rb.velocity().x, 6.0f * std::pow(1.0f / (1.0f + 3.0f * kFrame), 10.0f), 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);

    // Setting a dynamic body's transform moves the body; it keeps its velocity.
    const Vector3 v = rb.velocity();
    floater.transform().set_position({0, 50, 0});
    e.Step(kFrame);
    EXPECT_NEAR(floater.transform().position().y, 50.0f, 1e-4f);
    // Drag is applied before the move, so the single step covers the already reduced velocity
    // times the step.
    EXPECT_NEAR(floater.transform().position().x, v.x / (1.0f + 3.0f * kFrame) * kFrame, 1e-3f);

    // Gravity is switched on for the body but is zero in the world, so it must hang still until
    // the world's value changes.
    Physics::World(e).set_gravity({0, 0, 0});
    rb.set_useGravity(true);
    rb.set_drag(0);
    rb.set_velocity(Vector3::zero());
    StepFrames(e, 10);
    EXPECT_NEAR(floater.transform().position().y, 50.0f, 1e-4f);
    Physics::World(e).set_gravity({0, -1, 0});
    StepFrames(e, 60);
    // A second at 1 m/s^2 gives 1 m/s, which shows that a new gravity value also reaches bodies
    // that already exist.
    EXPECT_NEAR(rb.velocity().y, -1.0f, 1e-3f);
}

TEST(PhysicsBody, FixedStepFollowsTheScaledClock) {
    Engine e;
    GameObject& ball = Ball(e, {0, 10, 0}, 0.5f);
    Body(ball);
    PhysicsWorld& world = Physics::World(e);
    struct Case {
        float scale;
        float frame;
        int frames;
        long long steps;
    };
    long long total = 0;
    // Steps come from scaled time: half speed for ten frames gives 5, and so do ten half-length
    // frames, where time left over from one frame must carry into the next. Each row adds up to
    // whole steps, so nothing spills into the row after it, although all share one world.
    for (const Case& c : {Case{1.0f, kFrame, 10, 10}, Case{1.0f, 2 * kFrame, 5, 10}, Case{0.5f, kFrame, 10, 5},
                          Case{0.0f, kFrame, 30, 0}, Case{1.0f, kFrame / 2, 10, 5}}) {
        e.time().set_timeScale(c.scale);
        const Vector3 before = ball.transform().position();
        StepFrames(e, c.frames, c.frame);
        total += c.steps;
        EXPECT_EQ(world.stepCount(), total) << "scale " << c.scale << " frame " << c.frame;
        if (c.steps == 0) ExpectNear(ball.transform().position(), before, 0);
    }
    // A long hitch runs at most maxSubSteps steps.
    e.time().set_timeScale(1.0f);
    world.set_maxSubSteps(3);
    // 0.3 s would need 18 steps; the limit of 3 keeps one slow frame from making the next even
    // slower.
    e.Step(0.3f);
    EXPECT_EQ(world.stepCount(), total + 3);
    // With automatic stepping off, the game steps by hand.
    world.set_autoSimulation(false);
    const Vector3 before = ball.transform().position();
    StepFrames(e, 10);
    ExpectNear(ball.transform().position(), before, 0);
    // Simulate moves the world at once, without a frame of the engine.
    world.Simulate(0.1f);
    EXPECT_LT(ball.transform().position().y, before.y);
}

TEST(PhysicsBody, TimeScaleZeroFreezesBodies) {
    Engine e;
    Ragdoll doll = MakeRagdoll(e, {0, 2, 0}, false);
    StepFrames(e, 5);
    std::vector<Vector3> frozen;
    // Positions are copied here, since the bodies' own transforms are what is compared against
    // them later.
    for (Rigidbody* b : doll.bodies) frozen.push_back(b->transform().position());
    e.time().set_timeScale(0.0f);
    StepFrames(e, 60);
    // Sixty real frames pass at scale 0. An exact match on each body shows that joints and
    // contacts were not worked on in the meantime either.
    for (std::size_t i = 0; i < frozen.size(); ++i) ExpectNear(doll.bodies[i]->transform().position(), frozen[i], 0);
    e.time().set_timeScale(1.0f);
    StepFrames(e, 5);
    // Motion has to resume afterwards, so the freeze must not leave the bodies stuck.
    EXPECT_LT(doll.bodies[0]->transform().position().y, frozen[0].y);
}

TEST(PhysicsBody, RemovedBodyLeavesItsCollidersStatic) {
    Engine e;
    GameObject& crate = Box(e, {0, 0, 5});
    Rigidbody& rb = Body(crate, 1, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(e, Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    // Just the component is destroyed; the crate and its collider stay. The rest of the test does
    // not touch rb, which refers to the destroyed body.
    e.Destroy(rb);
    e.Step(kFrame);
    // The ray still hits the collider but finds no body behind it, and the world no longer counts
    // one.
    ASSERT_TRUE(Physics::Raycast(e, Vector3::zero(), Vector3::forward(), hit));
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(Physics::World(e).bodyCount(), 0);
}

TEST(PhysicsBody, CentreOfMassFollowsTheColliders) {
    Engine e;
    GameObject& root = e.CreateGameObject("lever");
    Rigidbody& rb = Body(root, 1.0f);
    rb.set_useGravity(false);
    // The body exists before this child collider is added, so its centre of mass has to be worked
    // out again when colliders join.
    Box(e, {3, 0, 0}, {1, 1, 1}, "weight", &root.transform());
    ExpectNear(rb.worldCenterOfMass(), {3, 0, 0});
    // A second, bigger box pulls the centre toward it by volume.
    Box(e, {-1, 0, 0}, {2, 2, 2}, "counterweight", &root.transform());
    // The volumes are 1 and 8, which puts the centre at (3 - 8) / 9, about -0.56.
    ExpectNear(rb.worldCenterOfMass(), {(3.0f * 1 - 1.0f * 8) / 9.0f, 0, 0});
    // The transform stays the body's origin while it moves.
    rb.set_velocity({0, 1, 0});
    StepFrames(e, 60);
    // The centre of mass lies about 0.56 to the left of the origin. Writing that point to the
    // transform would show up as a shift in x.
    ExpectNear(root.transform().position(), {0, 1, 0}, 1e-3f);
    EXPECT_LT(Quaternion::Angle(Quaternion::identity(), root.transform().rotation()), 0.01f);
}

TEST(PhysicsBody, TriggersDoNotStopBodies) {
    Engine e;
    GameObject& floor = Box(e, {0, 0, 0}, {10, 1, 10}, "floor");
    floor.GetComponent<BoxCollider>()->set_isTrigger(true);
    GameObject& crate = Box(e, {0, 3, 0});
    Body(crate);
    StepFrames(e, 90);
    // Free fall over 90 steps is about 11.2, far below the floor, whereas a solid floor would have
    // held the crate at 1.0.
    EXPECT_LT(crate.transform().position().y, -2.0f);
}

}  // namespace
