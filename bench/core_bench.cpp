/*
 * Times the engine with a thousand objects at once: creating and destroying them, polling waiting
 * coroutines, and running Update. Three small components supply the load, and each benchmark owns
 * an engine that it drives in steps of a sixtieth of a second.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitUntil.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
};

class Marker : public engine::Component {};

class Waiter : public engine::Component {
public:
    // Never returns. Each check raises the shared counter, and the wait ends when its low three
    // bits are zero, at 8, 16, 24 and so on. Any 1000 checks in a row therefore let 125 through.
    engine::Routine Wait(int* ticks) {
        for (;;) {
            co_await engine::WaitUntil([ticks] { return (++*ticks & 7) == 0; });
        }
    }
};

void BM_CreateAndDestroy1000Objects(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto& o = e.CreateGameObject("obj");
            o.AddComponent<Spinner>();
            o.AddComponent<Marker>();
            o.AddComponent<Waiter>();
            e.Destroy(o);
        }
        // One step for each batch of 1000, so its cost is part of the time per object.
        e.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroy1000Objects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    engine::Engine e;
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& o = e.CreateGameObject("waiter");
        auto& w = o.AddComponent<Waiter>();
        w.StartCoroutine(w.Wait(&ticks));
    }
    for (auto _ : state) e.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000Updates(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) e.CreateGameObject("spinner").AddComponent<Spinner>();
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace
