/*
 * Checks that waits are shared between callers and still work when several routines use one at
 * once, and that layer names and their indices agree. Both are reached through static calls, so
 * what they keep must stay right from one engine to the next.
 */
#include <gtest/gtest.h>

#include <coroutine>

#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/core/GameLayer.h"
#include "game/core/Yielders.h"

namespace {

using engine::Engine;
using game::Yielders;

TEST(GameCoreYielders, OneWaitPerHundredth) {
    // Times are rounded to whole hundredths before the lookup: 100.1 becomes 100, 12.5 becomes 12
    // and 37.5 becomes 38.
    EXPECT_EQ(&Yielders::Get(1.0f), &Yielders::Get(1.001f));
    EXPECT_EQ(&Yielders::Get(0.125f), &Yielders::Get(0.12f));  // half to even
    EXPECT_EQ(&Yielders::Get(0.375f), &Yielders::Get(0.38f));
    EXPECT_NE(&Yielders::Get(1.0f), &Yielders::Get(1.01f));
    EXPECT_FLOAT_EQ(Yielders::Get(1.001f).seconds(), 1.0f);
    EXPECT_EQ(&Yielders::EndOffFrame(), &Yielders::EndOffFrame());
}

class Waiter : public engine::Component {
public:
    int resumed = 0;
    // Counts each wait that ends, so two routines running this add up to 4.
    engine::Routine Wait() {
        co_await Yielders::Get(0.5f);
        ++resumed;
        co_await Yielders::EndOffFrame();
        ++resumed;
    }
};

TEST(GameCoreYielders, SharedWaitsWorkInRoutines) {
    Engine e;
    Waiter& w = e.CreateGameObject("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Wait());
    w.StartCoroutine(w.Wait());
    e.Step(0.25f);
    EXPECT_EQ(w.resumed, 0);
    // Brings the time to exactly 0.5 s, which is already enough for the wait to end.
    e.Step(0.25f);
    EXPECT_EQ(w.resumed, 4);  // both waits end, then both reach the end of the frame
}

TEST(GameCoreGameLayer, NamesTheLayersAndFindsThem) {
    Engine e;
    game::GameLayer::Register(e);
    const int target = game::GameLayer::Target();
    const int dead = game::GameLayer::DeadCharacter();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Target"), target);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Dead Character"), dead);
    EXPECT_NE(target, dead);
    EXPECT_GE(target, 0);
    // Registering again changes nothing.
    game::GameLayer::Register(e);
    EXPECT_EQ(e.Subsystem<engine::PhysicsLayers>().LayerToName(target), "Target");

    Engine next;  // set up the same way: the kept indices still name the layers
    game::GameLayer::Register(next);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Target"), game::GameLayer::Target());
}

}  // namespace
