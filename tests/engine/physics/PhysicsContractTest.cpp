/*
 * Checks two kinds of contract on the physics world. At compile time, ids of different kinds and
 * plain integers must not convert into one another. At run time, removing the same collider, body
 * or joint a second time must abort with a message naming its kind. The test drives BulletWorld
 * directly: it adds one of each, removes them, then repeats the removals with the stale ids.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_kit;

// A collider's id handed where a body's is wanted must not build.
static_assert(!std::is_convertible_v<engine::ColliderId, engine::BodyId>);
static_assert(!std::is_convertible_v<engine::BodyId, engine::JointId>);
static_assert(!std::is_convertible_v<std::uint32_t, engine::ColliderId>);

class PhysicsContractDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running; with asserts off the second removals
        // would not abort and EXPECT_DEATH would fail.
        if (!engine::kAssertsOn) GTEST_SKIP() << "contracts are only checked in debug and sanitizer builds";
        // This style re-executes the test binary for each death statement, so the child does not
        // inherit a half-copied threaded process.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// The components leave the world once; a second removal means the bookkeeping broke.
TEST_F(PhysicsContractDeathTest, RemovingTwiceAborts) {
    Engine e;
    GameObject& go = Box(e, {0, 1, 0});
    Rigidbody& rb = Body(go);
    CharacterJoint& joint = go.AddComponent<CharacterJoint>();
    BulletWorld sim(e, e.Subsystem<PhysicsLayers>());

    const ColliderId collider = sim.AddCollider(*go.GetComponent<BoxCollider>());
    const BodyId body = sim.AddBody(rb);
    const JointId held = sim.AddJoint(joint);
    ASSERT_TRUE(collider && body && held);
    EXPECT_NE(collider.value, body.value);  // one sequence for all three kinds
    sim.RemoveJoint(held);
    sim.RemoveBody(body);
    sim.RemoveCollider(collider);
    EXPECT_EQ(sim.colliderCount() + sim.bodyCount() + sim.jointCount(), 0);

    EXPECT_DEATH(sim.RemoveCollider(collider), "removing a collider that is not in the world");
    EXPECT_DEATH(sim.RemoveBody(body), "removing a body that is not in the world");
    EXPECT_DEATH(sim.RemoveJoint(held), "removing a joint that is not in the world");
}

}  // namespace
