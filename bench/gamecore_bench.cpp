#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/SimplePool.h"
#include "game/core/Utils.h"
#include "game/core/Yielders.h"

namespace {

// The hub is read through Instance all over the game: the registered path must stay cheap.
void BM_GameCoreSingletonInstance(benchmark::State& state) {
    engine::Engine e;
    game::EventGlobalManager::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(game::EventGlobalManager::Instance());
}
BENCHMARK(BM_GameCoreSingletonInstance);

// One effect taken from and returned to its pool, as every shot impact does.
void BM_GameCoreSimplePoolCycle(benchmark::State& state) {
    game::SimplePool::ClearPool();
    engine::Engine e;
    game::Prefab spark("Spark", [](engine::Engine& en) -> engine::GameObject& { return en.CreateGameObject("Spark"); });
    game::SimplePool::Preload(spark, 4);
    for (auto _ : state) {
        engine::GameObject* obj =
            game::SimplePool::Spawn(spark, engine::Vector3{1, 2, 3}, engine::Quaternion::identity());
        game::SimplePool::Despawn(obj);
    }
    game::SimplePool::ClearPool();
}
BENCHMARK(BM_GameCoreSimplePoolCycle);

void BM_GameCoreYieldersGet(benchmark::State& state) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&game::Yielders::Get(t));
        t = t >= 5.0f ? 0.0f : t + 0.25f;
    }
}
BENCHMARK(BM_GameCoreYieldersGet);

void BM_GameCoreTimeFormat(benchmark::State& state) {
    long long s = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::Utils::ToTimeFormat(s));
        s = (s + 37) % 200000;
    }
}
BENCHMARK(BM_GameCoreTimeFormat);

}  // namespace
