#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/relay/Relay.h"

namespace {

struct Counter {
    long total = 0;
    void OnValue(int v) { total += v; }
};

struct Watcher : engine::Object {
    long total = 0;
    void OnValue(int v) { total += v; }
};

constexpr int kListeners = 100;

// Plain objects: no lifetime token to check.
void BM_RelayDispatch100Members(benchmark::State& state) {
    std::vector<Counter> counters(kListeners);
    engine::Relay<int> relay;
    for (auto& c : counters) relay.AddListener(&c, &Counter::OnValue);
    for (auto _ : state) relay.Dispatch(1);
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_RelayDispatch100Members);

// Scene objects: each call first checks the object is still alive.
void BM_RelayDispatch100Objects(benchmark::State& state) {
    std::vector<std::unique_ptr<Watcher>> watchers;
    engine::Relay<int> relay;
    for (int i = 0; i < kListeners; ++i) {
        watchers.push_back(std::make_unique<Watcher>());
        relay.AddListener(watchers.back().get(), &Watcher::OnValue);
    }
    for (auto _ : state) relay.Dispatch(1);
    benchmark::DoNotOptimize(watchers.front()->total);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_RelayDispatch100Objects);

void BM_RelayDispatch100Lambdas(benchmark::State& state) {
    std::vector<long> totals(kListeners);
    engine::Relay<int> relay;
    for (auto& t : totals) relay.AddListener(&t, [&t](int v) { t += v; });
    for (auto _ : state) relay.Dispatch(1);
    benchmark::DoNotOptimize(totals.front());
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_RelayDispatch100Lambdas);

// Subscribe and unsubscribe one listener on a relay that already has `range` others,
// as panels do when they open and close.
void BM_RelayAddRemoveChurn(benchmark::State& state) {
    const auto existing = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(existing + 1);
    engine::Relay<int> relay;
    for (std::size_t i = 0; i < existing; ++i) relay.AddListener(&counters[i], &Counter::OnValue);
    Counter& churner = counters.back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(relay.AddListener(&churner, &Counter::OnValue));
        benchmark::DoNotOptimize(relay.RemoveListener(&churner, &Counter::OnValue));
    }
}
BENCHMARK(BM_RelayAddRemoveChurn)->Arg(0)->Arg(10)->Arg(100);

// Fill a relay with 100 listeners and empty it again one by one.
void BM_RelayFillAndDrain100(benchmark::State& state) {
    std::vector<Counter> counters(kListeners);
    engine::Relay<int> relay;
    for (auto _ : state) {
        for (auto& c : counters) relay.AddListener(&c, &Counter::OnValue);
        for (auto& c : counters) relay.RemoveListener(&c, &Counter::OnValue);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_RelayFillAndDrain100);

// One-time listeners: added, consumed by a dispatch, added again.
void BM_RelayOnceListenerCycle(benchmark::State& state) {
    Counter counter;
    engine::Relay<int> relay;
    for (auto _ : state) {
        relay.AddOnceListener(&counter, &Counter::OnValue);
        relay.Dispatch(1);
    }
    benchmark::DoNotOptimize(counter.total);
}
BENCHMARK(BM_RelayOnceListenerCycle);

}  // namespace
