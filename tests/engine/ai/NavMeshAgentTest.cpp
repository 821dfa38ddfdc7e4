/*
 * Steps a real engine in fixed ticks of 0.1 s and compares an agent's position, velocity and
 * remaining distance with values worked out by hand. The fixture gives each test a fresh engine
 * and one agent at speed 2, which covers 0.2 units a tick. Setting a destination changes the path
 * state at once, but the agent moves only when the engine steps, so tests check both moments.
 */
#include <gtest/gtest.h>

#include "engine/ai/NavMeshAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using engine::Vector3;

constexpr float kDt = 0.1f;

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgentTest() : agent(engine.CreateGameObject("Walker").AddComponent<engine::NavMeshAgent>()) {
        agent.set_speed(2.0f);
        // Spends one frame before a destination exists, so the steps a test counts all come after
        // it.
        engine.Step(kDt);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    Vector3 Position() const { return agent.transform().position(); }

    // Must stay declared before agent: members are initialised in declaration order, and agent is
    // created through this engine.
    engine::Engine engine;
    engine::NavMeshAgent& agent;
};

TEST_F(NavMeshAgentTest, WalksStraightAtItsSpeedAndStopsShortByTheStoppingDistance) {
    agent.set_stoppingDistance(1.0f);
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 5.0f);

    Step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_NEAR(Position().z, 0.2f, 1e-5f);
    EXPECT_NEAR(agent.velocity().magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(agent.remainingDistance(), 4.8f, 1e-4f);
    // Facing the way it goes.
    EXPECT_NEAR(Vector3::Dot(agent.transform().forward(), Vector3::forward()), 1.0f, 1e-5f);

    // The stop lies at 5 - 1 = 4, reached after 20 steps in all; the surplus steps show that it
    // stays there. The remaining distance runs to the destination itself, so it ends at 1, not 0.
    Step(30);
    EXPECT_NEAR(Position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(agent.remainingDistance(), 1.0f, 1e-4f);
    EXPECT_EQ(agent.velocity(), Vector3::zero());
}

TEST_F(NavMeshAgentTest, TheLastStepEndsOnTheStopAndNeverOvershoots) {
    agent.set_speed(3.0f);
    agent.SetDestination({1.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(Position().x, 0.3f, 1e-5f);
    // Three steps of 0.3 reach 0.9, and a full fourth would land on 1.2, so the last one is cut to
    // 0.1.
    Step(3);
    EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(agent.remainingDistance(), 0.0f, 1e-5f);
    EXPECT_NEAR(agent.transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(NavMeshAgentTest, ANewDestinationForAWalkedPathIsTakenAtOnce) {
    agent.SetDestination({0.0f, 0.0f, 10.0f});
    Step();
    agent.SetDestination({0.0f, 0.0f, -10.0f});
    // Re-aiming a path already walked leaves nothing pending (a moving target is followed frame by frame).
    EXPECT_FALSE(agent.pathPending());
    // From z = 0.2 to -10 is 10.2; the next step of 0.2 back brings the agent to 0.
    EXPECT_NEAR(agent.remainingDistance(), 10.2f, 1e-4f);
    Step();
    EXPECT_NEAR(Position().z, 0.0f, 1e-5f);
    EXPECT_LT(agent.velocity().z, 0.0f);
}

TEST_F(NavMeshAgentTest, StoppedDisabledOrWithoutAPathItStandsStill) {
    agent.SetDestination({0.0f, 0.0f, 10.0f});
    agent.set_isStopped(true);
    Step(3);
    EXPECT_EQ(Position(), Vector3::zero());
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_FALSE(agent.pathPending());

    // The stop is lifted first, so that only the disabled state can hold the agent now.
    agent.set_isStopped(false);
    agent.set_enabled(false);
    Step(3);
    EXPECT_EQ(Position(), Vector3::zero());

    // No destination is set again here: the first path outlives both the stop and the disabling.
    agent.set_enabled(true);
    Step();
    EXPECT_GT(Position().z, 0.0f);

    agent.ResetPath();
    const Vector3 there = Position();
    Step(3);
    EXPECT_EQ(Position(), there);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    // A path asked for after a reset is a fresh one again.
    agent.SetDestination({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(agent.pathPending());
}

TEST_F(NavMeshAgentTest, NegativeSettingsAreKeptAtZero) {
    agent.set_speed(-1.0f);
    agent.set_stoppingDistance(-2.0f);
    EXPECT_FLOAT_EQ(agent.speed(), 0.0f);
    EXPECT_FLOAT_EQ(agent.stoppingDistance(), 0.0f);
    // With speed held at 0 a step has no length, so even a valid destination leaves the agent in
    // place.
    agent.SetDestination({0.0f, 0.0f, 3.0f});
    Step(2);
    EXPECT_EQ(Position(), Vector3::zero());
}

}  // namespace
