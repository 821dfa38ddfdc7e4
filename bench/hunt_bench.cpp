// The hunt as a player meets it: a whole first level played by the bot with no
// window (how fast the simulation runs against the clock on the wall), and one
// frame of the level's lobby drawn on the GL backend. The drawn one needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/.../bench/hidehunt_bench --benchmark_filter=Hunt
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/text/FixedClock.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/SceneIndex.h"
#include "game/data/GameContent.h"
#include "game/flow/GameBoot.h"
#include "game/progression/MainScreen.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Any fixed seed: the same level is played on every run.
constexpr std::uint32_t kSeed = 21u;
using bench_support::BotLevelRun;
using bench_support::Clock;
using bench_support::Content;
using bench_support::PlayOneLevel;
using bench_support::QuietLog;
using bench_support::ReportBotLevels;
using bench_support::ScratchFolder;
using bench_support::SeedReturningPlayer;

// The app's start with --seed, --skip-waits and --ads-off (rewards granted at
// once, so the bot never sits through an ad).
void BootGame(engine::Engine& engine, const std::filesystem::path& dir, std::shared_ptr<engine::FixedClock> clock) {
    game::GameBootOptions boot = bench_support::BootOptions(dir, std::move(clock));
    boot.adsOff = true;
    game::GameBoot::Boot(engine, std::move(boot));
}

engine::EngineOptions SeededOptions() {
    engine::EngineOptions eo;
    eo.seed = kSeed;
    return eo;
}

// From an empty data folder (first run: consent popup and all) through the
// first level to the bot's end, as `--autoplay 1` runs it. The wall time is
// the whole run, so the figures say how much faster than real time a scripted
// run of the game goes.
void BM_HuntFullLevelAutoplay(benchmark::State& state) {
    QuietLog quiet;
    Content();
    long long frames = 0;
    double wallSeconds = 0.0;
    BotLevelRun run;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<ScratchFolder>();
        const auto clock = Clock();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            engine::Engine engine(SeededOptions());
            BootGame(engine, folder->path, clock);
            // The bot gives a level up by itself; this bounds the start before it.
            run = PlayOneLevel(engine, kFrame, static_cast<long long>(2.0f * game::AutoPlayer::kLevelTimeout / kFrame),
                               std::nullopt);
            engine.application().NotifyQuit();
        }
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
        if (!run.problem.empty()) {
            state.SkipWithError(run.problem.c_str());
            break;
        }
        frames += run.frames;
        wallSeconds += std::chrono::duration<double>(end - start).count();
    }
    ReportBotLevels(state, frames, wallSeconds, kFrame, "shots", run);
}
BENCHMARK(BM_HuntFullLevelAutoplay)->Unit(benchmark::kMillisecond)->UseRealTime();

using bench_support::Showing;

// A hidden window for the GL context, and the game booted with the GL backend
// drawing at the given size.
struct DrawnHunt {
    std::unique_ptr<engine::Window> window;
    ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;

    engine::GlRenderBackend& backend() {
        return static_cast<engine::GlRenderBackend&>(engine->Subsystem<engine::RenderSystem>().backend());
    }
    game::SceneIndex scene() const {
        return static_cast<game::SceneIndex>(engine->scenes().activeScene().buildIndex());
    }
    // The level's lobby is up and the loading overlay gone.
    bool AtMainScreen() const {
        if (scene() != game::SceneIndex::HuntGameplay || !Showing(game::MainScreen::Instance)) return false;
        const game::GUIManager* gui = engine->FindObjectOfType<game::GUIManager>(true);
        const game::UILoading* overlay = gui ? gui->loadingUi.get() : nullptr;
        return !overlay || !overlay->gameObject().activeInHierarchy();
    }

    bool Open(int width, int height, std::string& error) {
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = 64;
        wo.height = 64;
        window = engine::SdlWindow::Open(wo, error);
        if (!window) return false;
        const auto clock = Clock();
        SeedReturningPlayer(folder.path, *clock);
        engine = std::make_unique<engine::Engine>(SeededOptions());
        auto& render = engine->Subsystem<engine::RenderSystem>();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>());
        render.SetScreenSize(width, height);
        BootGame(*engine, folder.path, clock);
        for (int i = 0; i < 3600 && !AtMainScreen(); ++i) engine->Step(kFrame);
        if (!AtMainScreen()) {
            error = "the hunt level's main screen did not come up within a minute of game time";
            return false;
        }
        // Let the screen's entry animation finish and every upload happen.
        for (int i = 0; i < 60; ++i) engine->Step(kFrame);
        return true;
    }
    ~DrawnHunt() {
        if (engine) {
            engine->application().NotifyQuit();
            // GL objects go while the context is there.
            engine->Subsystem<engine::RenderSystem>().SetBackend(nullptr);
        }
        engine.reset();
    }
};

// One engine frame of the hunt level's lobby, drawing and glFinish included:
// the level's map, hiders and hunter behind the main screen's overlay.
void BM_HuntMainScreenGlFrame(benchmark::State& state) {
    QuietLog quiet;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    DrawnHunt rig;
    std::string error;
    if (!rig.Open(width, height, error)) {
        const bool noWindow = !rig.window;
        state.SkipWithError(((noWindow ? "needs a display (run under xvfb-run): " : "") + error).c_str());
        return;
    }
    for (auto _ : state) {
        rig.engine->Step(kFrame);
        rig.backend().Finish();
    }
    if (!rig.AtMainScreen()) state.SkipWithError("the main screen went away while timing");
    const engine::FrameDrawList& frame = rig.engine->Subsystem<engine::RenderSystem>().lastFrame();
    const engine::GlRenderStats stats = rig.backend().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["quads"] = static_cast<double>(frame.overlay.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(engine::GlRenderBackend::DescribeContext());
}
BENCHMARK(BM_HuntMainScreenGlFrame)->Args({540, 960})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
