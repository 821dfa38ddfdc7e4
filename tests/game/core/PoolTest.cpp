/*
 * Checks two object pools: SimplePool, which queues returned copies by prefab, and PoolHelper,
 * which works over the named pools of PoolManager and calls the spawn and despawn hooks. Both keep
 * static state, so Fixture empties them around a test and counts builds to tell a new copy from a
 * reused one. The rule behind the tests is that a returned copy goes inactive and is handed out
 * again before another is built, while copies that were destroyed or whose engine is gone are
 * passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ParticleAutoDespawn.h"
#include "game/core/PoolHelper.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolMember.h"
#include "game/core/QoBehaviour.h"
#include "game/core/SimplePool.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::PoolHelper;
using game::PoolManager;
using game::Prefab;
using game::SimplePool;

// Records each pool hook together with the active state its object had at that moment, which shows
// on which side of the activation change the hook ran.
class Marker : public game::QoBehaviour {
public:
    // Not owned, and may be null, in which case nothing is recorded.
    std::vector<std::string>* log = nullptr;
    void OnSpawned() override { Note("spawned"); }
    void OnDespawned() override { Note("despawned"); }

private:
    void Note(const std::string& what) {
        if (log) log->push_back(what + (gameObject().activeSelf() ? " on" : " off"));
    }
};

// The pools are static and outlive each test; every test starts from none.
struct Fixture {
    Engine e;
    int builds = 0;
    std::vector<std::string> log;
    // The builder holds `this` to reach the counter and the log, so a Fixture must not be moved
    // once built.
    Prefab spark{"Spark", [this](Engine& engine) -> GameObject& {
                     ++builds;
                     GameObject& root = engine.CreateGameObject("Spark");
                     // The marker sits on a child of the root, so a logged hook shows that the
                     // call reaches below the spawned object itself.
                     engine.CreateGameObject("Glow", &root.transform()).AddComponent<Marker>().log = &log;
                     return root;
                 }};
    Fixture() {
        SimplePool::ClearPool();
        PoolManager::Clear();
    }
    // This body runs before the members are destroyed, so the pools let go of their copies while
    // the engine is still alive.
    ~Fixture() {
        SimplePool::ClearPool();
        PoolManager::Clear();
    }
};

TEST(GameCoreSimplePool, SpawnMakesAMarkedCopyInPlaceAndReusesReturnedOnesInOrder) {
    Fixture f;
    const Vector3 at{1, 2, 3};
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    GameObject* a = SimplePool::Spawn(f.spark, at, turn);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Spark(Clone)");
    EXPECT_TRUE(a->activeSelf());
    ASSERT_NE(a->GetComponent<game::PoolMember>(), nullptr);
    // Despawn is given the object and no prefab, so the mark has to lead to a pool that still
    // exists.
    EXPECT_FALSE(a->GetComponent<game::PoolMember>()->myPool.expired());
    EXPECT_NEAR(Vector3::Distance(a->transform().position(), at), 0.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(a->transform().rotation(), turn), 0.0f, 1e-3f);

    GameObject* b = SimplePool::Spawn(f.spark);
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(f.spark), 2);

    // The last argument leaves the reused copy inactive, yet its new place is still applied.
    GameObject* again = SimplePool::Spawn(f.spark, Vector3{5, 0, 0}, Quaternion::identity(), false);
    EXPECT_EQ(again, a);  // first in, first out
    EXPECT_FALSE(again->activeSelf());
    EXPECT_NEAR(again->transform().position().x, 5.0f, 1e-5f);
    EXPECT_EQ(SimplePool::Spawn(f.spark), b);
    // Four spawns and two builds: `a` and `b` were each built once and reused once.
    EXPECT_EQ(f.builds, 2);
}

TEST(GameCoreSimplePool, DespawningTwiceQueuesOnce) {
    Fixture f;
    GameObject* a = SimplePool::Spawn(f.spark);
    SimplePool::Despawn(a);
    // If the second return were queued too, two later spawns would hand the same object to two
    // users. Here the next spawn gives `a` and the one after it has to build.
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(f.spark), 1);
    EXPECT_EQ(SimplePool::Spawn(f.spark), a);
    GameObject* fresh = SimplePool::Spawn(f.spark);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(f.builds, 2);
}

TEST(GameCoreSimplePool, DestroyedCopiesAreSkipped) {
    // A destroyed copy is first marked as going and is gone once the frame has ended; the queue
    // has to pass over it in both states.
    for (bool frameEnded : {false, true}) {
        Fixture f;
        GameObject* a = SimplePool::Spawn(f.spark);
        GameObject* b = SimplePool::Spawn(f.spark);
        SimplePool::Despawn(a);
        SimplePool::Despawn(b);
        f.e.Destroy(*a);
        if (frameEnded) f.e.Step(0.1f);
        // Two copies were returned, but the destroyed one is not counted.
        EXPECT_EQ(SimplePool::GetStackCount(f.spark), 1) << frameEnded;
        EXPECT_EQ(SimplePool::Spawn(f.spark), b) << frameEnded;
        EXPECT_EQ(SimplePool::GetStackCount(f.spark), 0) << frameEnded;
    }
}

TEST(GameCoreSimplePool, AnObjectNoPoolMadeIsDestroyed) {
    Fixture f;
    GameObject& stray = f.e.CreateGameObject("stray");
    // Without a pool mark there is nowhere to return to, so the object is destroyed; a null is
    // accepted as well.
    SimplePool::Despawn(&stray);
    SimplePool::Despawn(nullptr);
    EXPECT_TRUE(stray.destroying());
}

TEST(GameCoreSimplePool, PreloadClearAndTyped) {
    Fixture f;
    SimplePool::Preload(f.spark, 3);
    EXPECT_EQ(f.builds, 3);
    EXPECT_EQ(SimplePool::GetStackCount(f.spark), 3);

    GameObject* out = SimplePool::Spawn(f.spark);
    ASSERT_NE(out, nullptr);
    // The typed form returns the component found on the copy. Two of the three preloaded copies
    // are now out, so one stays queued and nothing new was built.
    game::PoolMember* typed = SimplePool::Spawn<game::PoolMember>(f.spark);
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(&typed->gameObject(), out);
    EXPECT_EQ(SimplePool::GetStackCount(f.spark), 1);
    EXPECT_EQ(f.builds, 3);

    SimplePool::ClearAllPoolType(f.spark);
    EXPECT_EQ(SimplePool::GetStackCount(f.spark), 0);
    // A copy still out when its pool was cleared has no pool to go back to.
    SimplePool::Despawn(out);
    EXPECT_TRUE(out->destroying());

    GameObject* kept = SimplePool::Spawn(f.spark);
    // Clears the pools of all prefabs, where ClearAllPoolType took one prefab; either way a copy
    // still in use lives on until it is returned.
    SimplePool::ClearPool();
    SimplePool::Despawn(kept);
    EXPECT_TRUE(kept->destroying());
}

TEST(GameCoreSimplePool, CopiesOfAnEngineThatIsGoneAreSkipped) {
    // No Fixture here, as the test needs two engines one after the other, so the pools are cleared
    // by hand at both ends.
    SimplePool::ClearPool();
    int builds = 0;
    Prefab dust("Dust", [&builds](Engine& e) -> GameObject& {
        ++builds;
        return e.CreateGameObject("Dust");
    });
    {
        Engine first;
        SimplePool::Despawn(SimplePool::Spawn(dust));
        EXPECT_EQ(SimplePool::GetStackCount(dust), 1);
    }
    Engine second;
    // The static queue outlived the first engine, but its copy did not. It must count as absent,
    // and the next spawn has to build in the second engine.
    EXPECT_EQ(SimplePool::GetStackCount(dust), 0);
    GameObject* made = SimplePool::Spawn(dust);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->engine(), &second);
    EXPECT_EQ(builds, 2);
    SimplePool::ClearPool();
}

TEST(GameCoreSimplePool, ParticleEffectsReturnThemselvesWhenTheyStop) {
    Fixture f;
    Prefab hit("Hit", [](Engine& e) -> GameObject& {
        GameObject& root = e.CreateGameObject("Hit");
        root.AddComponent<game::ParticleAutoDespawn>();
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        // Emission lasts 0.2 s and a particle lives 0.2 s, so the effect is over after about 0.4
        // s, well within the ten steps of 0.1 s given below. A looping system would not stop by
        // itself.
        ps.main().duration = 0.2f;
        ps.main().looping = false;
        ps.main().startLifetime = engine::ParticleSystem::MinMax(0.2f);
        return root;
    });
    GameObject* fx = SimplePool::Spawn(hit);
    for (int i = 0; i < 10 && fx->activeSelf(); ++i) f.e.Step(0.1f);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(hit), 1);
    // Reused: plays again and comes back again.
    EXPECT_EQ(SimplePool::Spawn(hit), fx);
    for (int i = 0; i < 10 && fx->activeSelf(); ++i) f.e.Step(0.1f);
    // The spawn emptied the queue, so a count of 1 means the copy came back a second time.
    EXPECT_EQ(SimplePool::GetStackCount(hit), 1);
}

TEST(GameCorePoolHelper, PoolNames) {
    Engine e;
    // The name is cut at its first "(", and the space before it is kept, so "Hit (1)(Clone)" gives
    // "Hit ". A name that starts with "(" is left whole.
    const struct {
        const char* objectName;
        const char* pool;
    } cases[] = {
        {"Blood(Clone)", "Blood"}, {"Hit (1)(Clone)", "Hit "}, {"(Clone)", "(Clone)"}, {"Plain", "Plain"}, {"", ""},
    };
    for (const auto& c : cases) {
        GameObject& obj = e.CreateGameObject(c.objectName);
        EXPECT_EQ(PoolHelper::PoolNameFor(obj, game::Pool::None), c.pool) << c.objectName;
    }
    // The pool takes the prefab's name, not the name "x" of the object it builds.
    Prefab blood("Blood", [](Engine& en) -> GameObject& { return en.CreateGameObject("x"); });
    EXPECT_EQ(PoolHelper::PoolNameFor(blood, game::Pool::None), "Blood");
}

TEST(GameCorePoolHelper, SpawnNotifiesAfterActivatingDespawnBeforeDeactivating) {
    Fixture f;
    engine::Transform& holder = f.e.CreateGameObject("holder").transform();
    // Moves the holder off the world origin, so the check below can tell a copy placed at the
    // origin from one placed at its parent.
    holder.set_position(Vector3{0, 10, 0});

    GameObject* a = PoolHelper::Spawn(f.spark, &holder);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &holder);
    EXPECT_NEAR(Vector3::Distance(a->transform().position(), Vector3::zero()), 0.0f, 1e-5f);
    EXPECT_TRUE(PoolManager::IsSpawned("Spark", *a));
    EXPECT_TRUE(PoolHelper::Despawn(*a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(PoolManager::DespawnedCount("Spark", f.spark), 1);

    GameObject* b = PoolHelper::Spawn(f.spark, Vector3{1, 0, 0}, Quaternion::identity());
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(f.log, (std::vector<std::string>{"spawned on", "despawned on", "spawned on"}));
    EXPECT_EQ(f.builds, 1);
}

TEST(GameCorePoolHelper, DespawningWhatThePoolDidNotHandOutIsRefused) {
    Fixture f;
    GameObject* a = PoolHelper::Spawn(f.spark);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(PoolHelper::Despawn(*a));
    // Capturing starts after the good return, so the two warnings counted below belong to the two
    // refused calls.
    test_support::LogCapture log;
    EXPECT_FALSE(PoolHelper::Despawn(*a));  // already back
    GameObject& stray = f.e.CreateGameObject("Stray");
    EXPECT_FALSE(PoolHelper::Despawn(stray));
    // Unlike SimplePool, which destroys an object without a pool, this helper leaves it alone and
    // returns false.
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(log.Of(engine::LogLevel::Warning).size(), 2u);
    // The refused second return must not call the despawn hook again.
    EXPECT_EQ(f.log, (std::vector<std::string>{"spawned on", "despawned on"}));
}

}  // namespace
