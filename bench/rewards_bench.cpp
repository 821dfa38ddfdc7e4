#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "game/core/SceneIndex.h"
#include "game/flow/GameBoot.h"
#include "game/rewards/PopupDailyReward.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoalMs = 2.0;

// The game booted to its first level's lobby, the daily prize waiting.
struct Lobby {
    Lobby() {
        bench_support::SeedReturningPlayer(folder.path, *clock);
        game::GameBoot::Boot(engine, bench_support::BootOptions(folder.path, clock));
        for (int i = 0; i < 60 * 30; ++i) {
            engine.Step(kFrame);
            if (static_cast<game::SceneIndex>(engine.scenes().activeScene().buildIndex()) ==
                    game::SceneIndex::HuntGameplay &&
                i > 60 * 8)
                break;
        }
    }
    ~Lobby() { engine.application().NotifyQuit(); }

    bench_support::ScratchFolder folder;
    std::shared_ptr<engine::FixedClock> clock = bench_support::Clock();
    engine::Engine engine;
};

void Report(benchmark::State& state) {
    state.counters["goal_ms"] = kGoalMs;
    state.SetLabel("goal: under 2 ms per opening");
}

// Opening the daily popup as the lobby does, its panel made once and reused:
// the seven cells planned and set up, the header and timer refreshed.
void BM_RewardsOpenDailyPopup(benchmark::State& state) {
    bench_support::QuietLog quiet;
    Lobby lobby;
    if (!game::PopupDailyReward::Show()) {
        state.SkipWithError("no daily popup");
        return;
    }
    game::PopupDailyReward::Instance->Close();
    for (auto _ : state) {
        game::PopupDailyReward* popup = game::PopupDailyReward::Show();
        benchmark::DoNotOptimize(popup);
        state.PauseTiming();
        popup->Close();
        lobby.engine.Step(kFrame);
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_RewardsOpenDailyPopup)->Unit(benchmark::kMicrosecond);

// The first opening of a run: the popup built from its template, then shown.
void BM_RewardsBuildAndOpenDailyPopup(benchmark::State& state) {
    bench_support::QuietLog quiet;
    Lobby lobby;
    for (auto _ : state) {
        game::PopupDailyReward* popup = game::PopupDailyReward::Show();
        benchmark::DoNotOptimize(popup);
        state.PauseTiming();
        popup->Close();
        // Gone, so the next opening builds it again.
        lobby.engine.Destroy(popup->gameObject());
        lobby.engine.Step(kFrame);
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_RewardsBuildAndOpenDailyPopup)->Unit(benchmark::kMicrosecond);

}  // namespace
