/*
 * Times a tween manager under three loads: a fixed set of endless tweens, short tweens that are
 * completed by id or run out, and short sequences with a callback. Time advances in fixed steps of
 * kFrame passed straight to Update, so a run doesn't depend on the wall clock. The tweens read and
 * write floats through captured references.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steady state: 10,000 endless float tweens advanced once per frame.
void BM_Update10kFloatTweens(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = e.tweens();
    std::vector<float> values(10000, 0.0f);
    // Each lambda pair refers to an element of `values`, so the vector is sized up front and must
    // not grow while these tweens live.
    for (float& v : values)
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_Update10kFloatTweens);

// Churn: make 1,000 short tweens, complete half by id and let the rest run out.
void BM_CreateAndCompleteChurn(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = e.tweens();
    std::vector<float> values(1000, 0.0f);
    for (auto _ : state) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            float& v = values[i];
            auto t = tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f);
            if (i % 2 == 0) t.SetId("half");
        }
        // Finishes the 500 even-numbered tweens at once; the other 500 last 0.05 s, about three
        // steps of 1/60 s.
        tweens.Complete("half");
        while (tweens.ActiveCount() > 0) tweens.Update(kFrame, kFrame);
        tweens.Update(kFrame, kFrame);  // drop the finished ones
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_CreateAndCompleteChurn);

// 1,000 small sequences (two moves and a callback) played through.
void BM_SequenceChurn(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = e.tweens();
    std::vector<float> values(1000, 0.0f);
    int calls = 0;
    for (auto _ : state) {
        for (float& v : values) {
            // Each sequence lasts about 0.1 s, or six steps: up to 1, the callback, then back to
            // 0.
            tweens.NewSequence()
                .Append(tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f))
                .AppendCallback([&calls] { ++calls; })
                .Append(tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 0.0f, 0.05f));
        }
        while (tweens.ActiveCount() > 0) tweens.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_SequenceChurn);

}  // namespace
