/*
 * Checks two small components that run on engine time, one that removes its object after a delay
 * and one that turns it, by stepping quarter-second frames and reading the object back. Every test
 * makes its own engine, so clocks and objects are not shared. The pool is reached through static
 * calls and outlives an engine, so the test that uses it clears it at both ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/AutoDestroy.h"
#include "game/core/AutoRotate.h"
#include "game/core/PoolHelper.h"
#include "game/core/PoolManager.h"

namespace {

using engine::Engine;
using engine::GameObject;
using game::AutoDestroy;
using game::TypeDestroy;

// Quarter-second frames add up exactly, so "more than 0.5 s" is the third frame.
constexpr float kFrame = 0.25f;

TEST(GameCoreAutoDestroy, ActsOnlyOnceMoreThanTimeOutHasPassed) {
    for (TypeDestroy type : {TypeDestroy::Disable, TypeDestroy::Destroy}) {
        Engine e;
        GameObject& obj = e.CreateGameObject("fx");
        // The time-out is left at its default here, which is the 0.5 s that the frame count relies
        // on.
        obj.AddComponent<AutoDestroy>().typeDestroy = type;
        e.Step(kFrame);
        e.Step(kFrame);  // exactly 0.5 s: not yet
        EXPECT_TRUE(obj.activeSelf());
        EXPECT_FALSE(obj.destroying());
        e.Step(kFrame);
        if (type == TypeDestroy::Disable) {
            EXPECT_FALSE(obj.activeSelf());
            EXPECT_FALSE(obj.destroying());
        } else {
            // A destroyed object must not be touched through the old reference, so it is looked up
            // by name.
            EXPECT_TRUE(e.Find("fx") == nullptr);
        }
    }
}

TEST(GameCoreAutoDestroy, DisableStartsOverOnTheNextEnable) {
    Engine e;
    GameObject& obj = e.CreateGameObject("fx");
    obj.AddComponent<AutoDestroy>().timeOut = 1.0f;
    // Five frames make 1.25 s, the first frame end past the 1 s time-out.
    for (int i = 0; i < 5; ++i) e.Step(kFrame);
    ASSERT_FALSE(obj.activeSelf());
    for (int i = 0; i < 8; ++i) e.Step(kFrame);  // time passes while it is off
    obj.SetActive(true);
    for (int i = 0; i < 4; ++i) e.Step(kFrame);
    EXPECT_TRUE(obj.activeSelf());
    e.Step(kFrame);
    EXPECT_FALSE(obj.activeSelf());
}

TEST(GameCoreAutoDestroy, DespawnReturnsToThePoolAndActsAgainAfterTheNextSpawn) {
    game::PoolManager::Clear();
    Engine e;
    game::Prefab smoke("Smoke", [](Engine& en) -> GameObject& {
        GameObject& root = en.CreateGameObject("Smoke");
        root.AddComponent<AutoDestroy>().typeDestroy = TypeDestroy::Despawn;
        return root;
    });
    // One second goes by before the spawn, so a delay measured from the engine's start would end
    // too early.
    for (int i = 0; i < 4; ++i) e.Step(kFrame);  // the clock is not at zero
    GameObject* obj = game::PoolHelper::Spawn(smoke);
    ASSERT_NE(obj, nullptr);
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(game::PoolManager::DespawnedCount("Smoke", smoke), 1);

    for (int i = 0; i < 8; ++i) e.Step(kFrame);
    // The same object comes back, so its delay must begin anew: still active after 0.5 s, and gone
    // after 0.75 s.
    EXPECT_EQ(game::PoolHelper::Spawn(smoke), obj);
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_TRUE(obj->activeSelf());
    e.Step(kFrame);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(game::PoolManager::DespawnedCount("Smoke", smoke), 1);
    game::PoolManager::Clear();
}

TEST(GameCoreAutoRotate, TurnsTheChosenLocalAngleAndKeepsTheOthers) {
    // The chosen angle is replaced, not added to: two frames at 90 degrees a second give 45,
    // whether it began at 10, 30 or 20.
    const struct {
        game::RotateAxis axis;
        engine::Vector3 expected;
    } cases[] = {
        {game::RotateAxis::X, {45, 30, 20}},
        {game::RotateAxis::Y, {10, 45, 20}},
        {game::RotateAxis::Z, {10, 30, 45}},
    };
    for (const auto& c : cases) {
        Engine e;
        GameObject& obj = e.CreateGameObject("fan");
        obj.transform().set_localEulerAngles({10, 30, 20});
        auto& rotate = obj.AddComponent<game::AutoRotate>();
        rotate.axis = c.axis;
        rotate.speed = 90.0f;
        e.Step(kFrame);
        e.Step(kFrame);
        const engine::Vector3 got = obj.transform().localEulerAngles();
        EXPECT_NEAR(got.x, c.expected.x, 1e-2f) << static_cast<int>(c.axis);
        EXPECT_NEAR(got.y, c.expected.y, 1e-2f) << static_cast<int>(c.axis);
        EXPECT_NEAR(got.z, c.expected.z, 1e-2f) << static_cast<int>(c.axis);
    }
}

TEST(GameCoreAutoRotate, DefaultsToZAndStandsStillWhenTimeDoes) {
    Engine e;
    GameObject& obj = e.CreateGameObject("wheel");
    auto& rotate = obj.AddComponent<game::AutoRotate>();
    EXPECT_EQ(rotate.axis, game::RotateAxis::Z);
    rotate.speed = -40.0f;
    e.Step(kFrame);
    // One frame at -40 a second is -10 degrees, which reads back as 350.
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 350.0f, 1e-2f);
    e.time().set_timeScale(0.0f);
    e.Step(kFrame);
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 350.0f, 1e-2f);
}

}  // namespace
