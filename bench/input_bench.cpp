/*
 * Times the engine's input layer: frames of pointer moves with one or eight touch pads in the
 * scene, and two axis reads by name. Each benchmark builds its own engine, so no pad or axis
 * carries over.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPad.h"

namespace {

// One frame of a fast drag: the platform delivers several moves per frame,
// and every pad settles its axes.
void BM_InputFrameWithDragOnPads(benchmark::State& state) {
    engine::Engine e;
    engine::Input& input = e.Subsystem<engine::Input>();
    const int pads = static_cast<int>(state.range(0));
    for (int i = 0; i < pads; ++i) {
        auto& pad = e.CreateGameObject("pad").AddComponent<engine::TouchPad>();
        pad.set_rect({0, 0, 1080, 1920});
        pad.set_inertia(true);
    }
    // The press goes through a whole engine step before timing starts, so the moves in the loop
    // belong to a drag already under way.
    input.QueuePointerDown({500, 500});
    e.Step(1.0f / 60.0f);
    float x = 500.0f;
    for (auto _ : state) {
        for (int m = 0; m < 8; ++m) {
            // Wraps inside the pads' 1080 width: 1000 goes to 1001, then 0.
            x = x > 1000.0f ? 0.0f : x + 1.0f;
            input.QueuePointerMove({x, 500.0f});
        }
        // Calls the input phase alone, which keeps the rest of an engine step out of the figure.
        input.BeginFrame();
        benchmark::DoNotOptimize(input.GetAxis("HorizontalAim"));
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_InputFrameWithDragOnPads)->Arg(1)->Arg(8);

void BM_InputAxisLookup(benchmark::State& state) {
    engine::Engine e;
    engine::Input& input = e.Subsystem<engine::Input>();
    input.SetAxis("HorizontalAim", 1.0f);
    input.SetAxis("VerticalAim", 2.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(input.GetAxis("HorizontalAim") + input.GetAxis("VerticalAim"));
    }
}
BENCHMARK(BM_InputAxisLookup);

}  // namespace
