/*
 * Checks the walker that drives a navigation agent to a target and reports the arrival, and the
 * helper that decides whether a destination is reached. The fixture puts agent and walker on one
 * object at the origin and the target six units ahead. Tests call GoTo, step the engine in fixed
 * frames, and compare positions, callback counts and the agent's settings. Distances follow from
 * speed, frame length and stopping distance, so changing one of these shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/ai/NavMeshAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/hide/NavMeshHelper.h"
#include "game/hide/QoNavMeshAgent.h"

namespace {

using engine::Vector3;

// At the fixture's speed of 4 a frame covers 0.4 units.
constexpr float kDt = 0.1f;

class BotHunterNavAgent : public ::testing::Test {
protected:
    BotHunterNavAgent() {
        engine::GameObject& go = engine.CreateGameObject("Walker");
        agent = &go.AddComponent<engine::NavMeshAgent>();
        agent->set_speed(4.0f);
        // Set before the walker is added, because the walker takes this value as its initial
        // stopping distance and returns to it after a snap.
        agent->set_stoppingDistance(1.0f);
        walker = &go.AddComponent<game::QoNavMeshAgent>();
        target = &engine.CreateGameObject("Target").transform();
        target->set_position({0.0f, 0.0f, 6.0f});
        engine.Step(kDt);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    engine::Engine engine;
    // These point to objects owned by the engine above and are valid only while it lives.
    engine::NavMeshAgent* agent = nullptr;
    game::QoNavMeshAgent* walker = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(BotHunterNavAgent, FindsItsAgentAndItsStoppingDistanceOnCreation) {
    EXPECT_EQ(walker->agent.get(), agent);
    EXPECT_FLOAT_EQ(walker->InitStoppingDistance(), 1.0f);
    EXPECT_FLOAT_EQ(walker->Speed(), 0.0f);
}

TEST_F(BotHunterNavAgent, GoToArrivesAndReportsOnce) {
    int persistent = 0, once = 0;
    walker->OnDestinationReach.AddListener(this, [&] { ++persistent; });
    // Switched off on purpose, to show that GoTo turns the agent on again.
    agent->set_enabled(false);
    walker->GoTo(
        target, [&] { ++once; }, false);
    EXPECT_TRUE(agent->enabled());
    EXPECT_EQ(walker->CurrentTarget(), target);
    Step();
    EXPECT_NEAR(walker->Speed(), 4.0f, 1e-4f);
    // The walk needs 5 units, about 13 frames. The frames left over would reveal a second report.
    Step(30);
    EXPECT_NEAR(walker->transform().position().z, 5.0f, 1e-4f);
    // GoTo dropped the listener added before it; the caller's heard of the arrival once.
    EXPECT_EQ(persistent, 0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(walker->CurrentTarget(), nullptr);
    EXPECT_TRUE(agent->enabled());
}

TEST_F(BotHunterNavAgent, GoToWithSnapComesCloseAndRestoresTheStoppingDistance) {
    int arrived = 0;
    // No real stopping distance is negative, so this value remaining would mean the callback never
    // ran.
    float stopWhenTold = -1.0f;
    walker->GoTo(
        target,
        [&] {
            ++arrived;
            stopWhenTold = agent->stoppingDistance();
        },
        true);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), game::QoNavMeshAgent::kSnapStoppingDistance);
    // Ten frames cover 4 of the 5.9 units, so the walker is still on its way and must keep the
    // snap distance.
    Step(10);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), game::QoNavMeshAgent::kSnapStoppingDistance);
    Step(20);
    EXPECT_EQ(arrived, 1);
    // The target is at 6 and the snap distance is 0.1, hence 5.9 instead of the usual 5.
    EXPECT_NEAR(walker->transform().position().z, 5.9f, 1e-4f);
    // The caller was added last, so it hears first, before the restore.
    EXPECT_FLOAT_EQ(stopWhenTold, game::QoNavMeshAgent::kSnapStoppingDistance);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 1.0f);
}

TEST_F(BotHunterNavAgent, ASecondGoToReplacesTheFirstAndItsSnap) {
    int first = 0, second = 0;
    walker->GoTo(
        target, [&] { ++first; }, true);
    Step();
    engine::Transform& other = engine.CreateGameObject("Other").transform();
    other.set_position({-4.0f, 0.0f, 0.0f});
    walker->GoTo(
        &other, [&] { ++second; }, false);
    // Replacing a snapping walk restores the normal distance at once, not on arrival, which the
    // first walk never reaches.
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 1.0f);
    Step(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(Vector3::Distance(walker->transform().position(), other.position()), 1.0f, 1e-4f);
}

TEST_F(BotHunterNavAgent, AMovingTargetIsFollowedUntilCaughtAndAnIdleAgentCanSwitchOff) {
    walker->movingTarget = true;
    walker->disableAgentWhenIdle = true;
    int arrived = 0;
    walker->GoTo(
        target, [&] { ++arrived; }, false);
    // The target walks away more slowly than the walker.
    for (int i = 0; i < 10; ++i) {
        // The target moves 0.2 a frame against the walker's 0.4. After ten frames it is at 8 and
        // the walker near 4, so the gap is still well over the stopping distance of 1.
        target->set_position(target->position() + Vector3{0.0f, 0.0f, 0.2f});
        Step();
    }
    EXPECT_EQ(arrived, 0);
    Step(20);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(Vector3::Distance(walker->transform().position(), target->position()), 1.0f, 1e-3f);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FLOAT_EQ(walker->Speed(), 0.0f);
}

TEST_F(BotHunterNavAgent, WithoutATargetItGoesNowhereAndArrivesAtOnce) {
    int arrived = 0;
    walker->GoTo(
        nullptr, [&] { ++arrived; }, false);
    // A null target is replaced by the walker's own transform, so the distance is zero and the
    // arrival is still reported, once.
    EXPECT_EQ(walker->CurrentTarget(), &walker->transform());
    Step(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(walker->transform().position(), Vector3::zero());
}

TEST(BotHunterNavHelper, APendingPathIsNeverReached) {
    engine::Engine engine;
    auto& agent = engine.CreateGameObject("Walker").AddComponent<engine::NavMeshAgent>();
    agent.set_stoppingDistance(0.5f);
    engine.Step(kDt);
    agent.SetDestination(agent.transform().position());
    // The destination is the agent's own position, so distance cannot be the reason: the path is
    // still pending until a frame has passed.
    EXPECT_FALSE(game::NavMeshHelper::IsDestinationReached(agent));
    engine.Step(kDt);
    EXPECT_TRUE(game::NavMeshHelper::IsDestinationReached(agent));
    agent.SetDestination({0.0f, 0.0f, 0.6f});
    EXPECT_FALSE(game::NavMeshHelper::IsDestinationReached(agent));
    // The limit itself counts as reached: 0.5 away with a stopping distance of 0.5 is enough,
    // while 0.6 was not.
    agent.SetDestination({0.0f, 0.0f, 0.5f});
    EXPECT_TRUE(game::NavMeshHelper::IsDestinationReached(agent));
}

}  // namespace
