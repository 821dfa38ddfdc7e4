#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_kit;
using engine::ForceMode;
using engine::Physics;

// A kinematic block at (0, 5, 0) and a 1 m rod hanging from it, joined at the block's centre.
// The twist axis runs along the rod (local +Y); swing1 turns about local X, swing2 about -Z.
struct Pendulum {
    GameObject* anchor = nullptr;
    GameObject* rod = nullptr;
    Rigidbody* body = nullptr;
    CharacterJoint* joint = nullptr;
};

Pendulum MakePendulum(Engine& e, float lowTwist, float highTwist, float swing1, float swing2) {
    Pendulum p;
    p.anchor = &Box(e, {0, 5, 0}, {0.2f, 0.2f, 0.2f}, "anchor");
    Body(*p.anchor, 1, true);
    p.rod = &e.CreateGameObject("rod");
    p.rod->transform().set_position({0, 5, 0});
    auto& capsule = p.rod->AddComponent<CapsuleCollider>();
    capsule.set_radius(0.05f);
    capsule.set_height(1.0f);
    capsule.set_center({0, -0.65f, 0});
    p.body = &Body(*p.rod, 1.0f);
    p.joint = &p.rod->AddComponent<CharacterJoint>();
    p.joint->set_axis({0, 1, 0});
    p.joint->set_swingAxis({1, 0, 0});
    p.joint->set_lowTwistLimit(lowTwist);
    p.joint->set_highTwistLimit(highTwist);
    p.joint->set_swing1Limit(swing1);
    p.joint->set_swing2Limit(swing2);
    p.joint->set_connectedBody(p.anchor->GetComponent<Rigidbody>());
    return p;
}

// The rod's turn against the block, split into swing (how far its axis leans) and a signed
// twist about its own axis.
struct Turn {
    float swing;
    float twist;
};

Turn Measure(const Pendulum& p) {
    const Quaternion rel = Quaternion::Inverse(p.anchor->transform().rotation()) * p.rod->transform().rotation();
    const float swing = Vector3::Angle(Vector3::up(), rel * Vector3::up());
    const float twist = 2.0f * std::atan2(rel.y, rel.w) * Mathf::Rad2Deg;
    return {swing, twist > 180.0f ? twist - 360.0f : (twist < -180.0f ? twist + 360.0f : twist)};
}

struct Extremes {
    float maxSwing = 0.0f;
    float minTwist = 0.0f;
    float maxTwist = 0.0f;
    float maxGap = 0.0f;  // between the joint's two anchor points
};

Extremes Watch(Engine& e, const Pendulum& p, int frames) {
    Extremes x;
    for (int i = 0; i < frames; ++i) {
        e.Step(kFrame);
        const Turn t = Measure(p);
        x.maxSwing = std::max(x.maxSwing, t.swing);
        x.minTwist = std::min(x.minTwist, t.twist);
        x.maxTwist = std::max(x.maxTwist, t.twist);
        x.maxGap =
            std::max(x.maxGap, Vector3::Distance(p.rod->transform().position(), p.anchor->transform().position()));
    }
    return x;
}

TEST(PhysicsJoint, SwingStaysWithinEachLimit) {
    struct Case {
        const char* what;
        Vector3 kick;  // impulse at the rod's tip
        float limit;
    };
    // A push along Z swings the rod about X (swing1); along X, about Z (swing2).
    for (const Case& c : {Case{"swing1", {0, 0, 1.5f}, 20.0f}, Case{"swing2", {1.5f, 0, 0}, 35.0f}}) {
        Engine e;
        Pendulum p = MakePendulum(e, -10, 10, 20, 35);
        e.Step(kFrame);
        ASSERT_EQ(Physics::World(e).activeJointCount(), 1) << c.what;
        p.body->AddForceAtPosition(c.kick, {0, 4.0f, 0}, ForceMode::Impulse);
        const Extremes x = Watch(e, p, 180);
        // It reaches the limit, and the limit holds it (within the solver's give).
        EXPECT_GT(x.maxSwing, c.limit - 4.0f) << c.what;
        EXPECT_LT(x.maxSwing, c.limit + 3.0f) << c.what;
        EXPECT_LT(x.maxGap, 0.02f) << c.what;
    }
}

TEST(PhysicsJoint, WithoutLimitsTheSameKickSwingsFar) {
    Engine e;
    Pendulum p = MakePendulum(e, -10, 10, 20, 35);
    p.joint->set_enabled(false);
    p.anchor->SetActive(false);
    // Hold the rod at the same point with a loose joint to the world instead.
    auto& loose = p.rod->AddComponent<CharacterJoint>();
    loose.set_axis({0, 1, 0});
    loose.set_swingAxis({1, 0, 0});
    loose.set_swing1Limit(89);
    loose.set_swing2Limit(89);
    e.Step(kFrame);
    p.body->AddForceAtPosition({0, 0, 1.5f}, {0, 4.0f, 0}, ForceMode::Impulse);
    const Extremes x = Watch(e, p, 180);
    EXPECT_GT(x.maxSwing, 40.0f);
    EXPECT_LT(x.maxGap, 0.02f);
}

TEST(PhysicsJoint, TwistLimitsAreAsymmetricAndSigned) {
    struct Case {
        float spin;                 // rad/s about the rod's axis (+Y)
        float lowBound, highBound;  // where the twist must end up
    };
    for (const Case& c : {Case{6.0f, 35.0f, 43.0f}, Case{-6.0f, -13.0f, -6.0f}}) {
        Engine e;
        Pendulum p = MakePendulum(e, -10, 40, 5, 5);
        p.body->set_useGravity(false);
        p.body->set_angularDrag(0);
        e.Step(kFrame);
        p.body->set_angularVelocity({0, c.spin, 0});
        const Extremes x = Watch(e, p, 120);
        const float reached = c.spin > 0 ? x.maxTwist : x.minTwist;
        EXPECT_GE(reached, c.lowBound) << "spin " << c.spin;
        EXPECT_LE(reached, c.highBound) << "spin " << c.spin;
        EXPECT_LT(x.maxSwing, 8.0f) << "spin " << c.spin;
    }
}

TEST(PhysicsJoint, JointToTheWorldHoldsItsAnchor) {
    Engine e;
    GameObject& rod = e.CreateGameObject("rod");
    rod.transform().set_position({2, 5, 0});
    auto& capsule = rod.AddComponent<CapsuleCollider>();
    capsule.set_center({0, -0.5f, 0});
    capsule.set_radius(0.1f);
    capsule.set_height(1.0f);
    Rigidbody& rb = Body(rod, 1.0f);
    auto& joint = rod.AddComponent<CharacterJoint>();
    joint.set_axis({0, 1, 0});
    joint.set_swingAxis({1, 0, 0});
    EXPECT_TRUE(joint.connectsToWorld());
    rb.AddForceAtPosition({0, 0, 1}, {2, 4, 0}, ForceMode::Impulse);
    float maxSwing = 0.0f, maxGap = 0.0f;
    for (int i = 0; i < 120; ++i) {
        e.Step(kFrame);
        maxSwing = std::max(maxSwing, Vector3::Angle(Vector3::up(), rod.transform().up()));
        maxGap = std::max(maxGap, Vector3::Distance(rod.transform().position(), {2, 5, 0}));
    }
    EXPECT_LT(maxGap, 0.02f);
    // Up to the default swing limit of 40 degrees.
    EXPECT_GT(maxSwing, 30.0f);
    EXPECT_LT(maxSwing, 43.0f);
}

TEST(PhysicsJoint, HoldsOnlyWhileBothBodiesArePresent) {
    Engine e;
    Pendulum p = MakePendulum(e, -10, 10, 20, 20);
    PhysicsWorld& world = Physics::World(e);
    EXPECT_EQ(world.jointCount(), 1);
    EXPECT_EQ(world.activeJointCount(), 1);
    p.anchor->SetActive(false);
    EXPECT_EQ(world.activeJointCount(), 0);
    StepFrames(e, 30);  // the rod falls free
    EXPECT_LT(p.rod->transform().position().y, 4.0f);
    p.anchor->SetActive(true);
    EXPECT_EQ(world.activeJointCount(), 1);
    // A destroyed connected body does not turn the joint into a joint to the world.
    e.Destroy(*p.anchor);
    e.Step(kFrame);
    EXPECT_FALSE(p.joint->connectsToWorld());
    EXPECT_EQ(p.joint->connectedBody(), nullptr);
    EXPECT_EQ(world.activeJointCount(), 0);
    p.joint->set_enabled(false);
    EXPECT_EQ(world.jointCount(), 0);
}

TEST(PhysicsJoint, RagdollFallsInOnePiece) {
    Engine e;
    Box(e, {0, -0.5f, 0}, {20, 1, 20}, "ground");
    Ragdoll doll = MakeRagdoll(e, {0, 0.5f, 0}, true);
    ASSERT_EQ(doll.bodies.size(), 11u);
    ASSERT_EQ(doll.joints.size(), 10u);
    EXPECT_EQ(Physics::World(e).activeJointCount(), 10);
    // Bone lengths as built: each joint's anchor sits at its bone's origin.
    std::vector<float> lengths;
    for (CharacterJoint* j : doll.joints)
        lengths.push_back(Vector3::Distance(j->transform().position(), j->connectedBody()->transform().position()));
    // Kinematic, it stands as built.
    const float headHeight = doll.head->transform().position().y;
    StepFrames(e, 30);
    EXPECT_EQ(doll.head->transform().position().y, headHeight);

    // Killed: every bone goes dynamic and gets a shove; the shot bone an extra one.
    for (Rigidbody* b : doll.bodies) b->set_isKinematic(false);
    for (Rigidbody* b : doll.bodies) b->AddForce({0, 0, 5}, ForceMode::Impulse);
    doll.head->GetComponent<Rigidbody>()->AddForce({0, 0, 15}, ForceMode::Impulse);
    StepFrames(e, 180);
    for (std::size_t i = 0; i < doll.joints.size(); ++i) {
        CharacterJoint* j = doll.joints[i];
        const float now = Vector3::Distance(j->transform().position(), j->connectedBody()->transform().position());
        EXPECT_NEAR(now, lengths[i], 0.03f) << j->gameObject().name();
    }
    float massZ = 0.0f, mass = 0.0f;
    for (Rigidbody* b : doll.bodies) {
        EXPECT_GT(b->transform().position().y, -0.02f) << b->gameObject().name();  // on the ground, not through it
        massZ += b->worldCenterOfMass().z * b->mass();
        mass += b->mass();
    }
    EXPECT_GT(massZ / mass, 0.1f);  // pushed along the shot
    // The figure lies down: the head is no longer high above the pelvis.
    EXPECT_LT(doll.head->transform().position().y, 0.6f);
}

TEST(PhysicsJoint, SameInputsGiveTheSameRun) {
    auto run = [] {
        Engine e;
        Box(e, {0, -0.5f, 0}, {20, 1, 20}, "ground");
        Ragdoll doll = MakeRagdoll(e, {0, 1.0f, 0}, true);
        Ragdoll other = MakeRagdoll(e, {0.4f, 1.5f, 0.3f}, true);
        StepFrames(e, 5);
        for (Ragdoll* d : {&doll, &other})
            for (Rigidbody* b : d->bodies) {
                b->set_isKinematic(false);
                b->AddForce({1, 0, 3}, ForceMode::Impulse);
            }
        StepFrames(e, 150);
        std::vector<float> out;
        for (Ragdoll* d : {&doll, &other})
            for (Rigidbody* b : d->bodies) {
                const Vector3 p = b->transform().position();
                const Quaternion q = b->transform().rotation();
                out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        return out;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

// A ragdoll switched in one go falls exactly as one switched bone by bone, and every
// body (an absent one skipped) ends up with the setting asked for.
TEST(PhysicsJoint, SwitchingAllBonesAtOnceFallsAsBoneByBone) {
    auto run = [](bool atOnce) {
        Engine e;
        Box(e, {0, -0.5f, 0}, {20, 1, 20}, "ground");
        Ragdoll doll = MakeRagdoll(e, {0, 1.0f, 0}, true);
        Ragdoll other = MakeRagdoll(e, {0.4f, 1.5f, 0.3f}, false);
        StepFrames(e, 5);
        doll.root->transform().set_position({0.1f, 1.2f, 0});  // moved just before: the switch sees it
        if (atOnce) {
            std::vector<Ref<Rigidbody>> refs(doll.bodies.begin(), doll.bodies.end());
            refs.insert(refs.begin() + 3, Ref<Rigidbody>());
            Rigidbody::SetKinematic(refs, false);
        } else {
            for (Rigidbody* b : doll.bodies) b->set_isKinematic(false);
        }
        for (Rigidbody* b : doll.bodies) {
            EXPECT_FALSE(b->isKinematic());
            b->AddForce({1, 0, 3}, ForceMode::Impulse);
        }
        StepFrames(e, 90);
        std::vector<float> out;
        for (Ragdoll* d : {&doll, &other})
            for (Rigidbody* b : d->bodies) {
                const Vector3 p = b->transform().position();
                const Quaternion q = b->transform().rotation();
                out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        return out;
    };
    const std::vector<float> byBone = run(false);
    const std::vector<float> atOnce = run(true);
    ASSERT_EQ(byBone.size(), atOnce.size());
    for (std::size_t i = 0; i < byBone.size(); ++i) EXPECT_EQ(byBone[i], atOnce[i]) << i;

    Engine e;
    Ragdoll doll = MakeRagdoll(e, {0, 1.0f, 0}, false);
    Rigidbody::SetKinematic(std::vector<Ref<Rigidbody>>(doll.bodies.begin(), doll.bodies.end()), true);
    for (Rigidbody* b : doll.bodies) EXPECT_TRUE(b->isKinematic());
    const float y = doll.head->transform().position().y;
    StepFrames(e, 30);
    EXPECT_EQ(doll.head->transform().position().y, y);
}

}  // namespace
