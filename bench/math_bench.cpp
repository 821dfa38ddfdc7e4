/*
 * Times four small math operations: Euler conversion, vector rotation, curve lookup and rounding.
 * The loops carry a value from pass to pass, so each call gets a changing input instead of a
 * constant the compiler could fold.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Quaternion;
using engine::Vector3;

void BM_MathEulerRoundTrip(benchmark::State& state) {
    Vector3 e{10, 20, 30};
    for (auto _ : state) {
        // The angles read back become the next input, so rounding error accumulates; the added
        // degree of yaw keeps the rotation moving.
        e = Quaternion::Euler(e).eulerAngles();
        e.y += 1.0f;
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_MathEulerRoundTrip);

void BM_MathRotateVector(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 v{1, 2, 3};
    for (auto _ : state) {
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_MathRotateVector);

// Evaluation cost against the number of keys (binary search plus one Hermite segment).
void BM_MathCurveEvaluate(benchmark::State& state) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < state.range(0); ++i) keys.emplace_back(static_cast<float>(i), static_cast<float>(i % 7));
    AnimationCurve curve(keys);
    // Tangents are set once here, outside the timing.
    curve.SetLinear();
    const float end = static_cast<float>(state.range(0));
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.37f;
        // With 2 keys, t takes 0, 0.37, 0.74, 1.11, 1.48 and 1.85; 2.22 passes 2 and restarts at
        // 0.
        if (t > end) t = 0.0f;
    }
}
BENCHMARK(BM_MathCurveEvaluate)->Arg(2)->Arg(16)->Arg(256);

void BM_MathRoundHalfEven(benchmark::State& state) {
    double d = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Mathf::RoundHalfEven(d, 2));
        d += 0.001;
    }
}
BENCHMARK(BM_MathRoundHalfEven);

}  // namespace
