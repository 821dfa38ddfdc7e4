// Opening the shop in a booted game: the popup is reused, but every showing
// builds its five pages again (tabs, 24 items) from the catalogue and the record.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/cosmetics/PopupShop.h"
#include "game/flow/GameBoot.h"
#include "game/ui/GUIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoalMs = 2.0;

// A booted game sitting in the Splash scene (a first run, the consent popup up).
struct ShopGame {
    ShopGame() {
        game::GameBoot::Boot(engine, bench_support::BootOptions(folder.path, bench_support::Clock()));
        for (int i = 0; i < 600 && !engine.FindObjectOfType<game::GUIManager>(true); ++i) engine.Step(kFrame);
        engine.Step(kFrame);
    }
    ~ShopGame() { engine.application().NotifyQuit(); }
    void Settle(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    bench_support::ScratchFolder folder;
    engine::Engine engine;
};

// Show (every page built) and the frame it first appears in; the close, which
// clears the pages once the popup is out of sight, is not counted.
void BM_ShopOpenBuildsAllPages(benchmark::State& state) {
    bench_support::QuietLog quiet;
    ShopGame game;
    // The first showing also makes the popup from its template.
    if (!game::PopupShop::Show()) {
        state.SkipWithError("the shop cannot be shown");
        return;
    }
    game.Settle(0.5f);
    game::PopupShop::Instance->Close();
    game.Settle(0.5f);
    for (auto _ : state) {
        game::PopupShop* shop = game::PopupShop::Show();
        game.engine.Step(kFrame);
        benchmark::DoNotOptimize(shop);
        state.PauseTiming();
        shop->Close();
        game.Settle(0.3f);
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = kGoalMs;
    state.SetLabel("goal: under 2 ms per opening");
}
BENCHMARK(BM_ShopOpenBuildsAllPages)->Unit(benchmark::kMillisecond);

}  // namespace
