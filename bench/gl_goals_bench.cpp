// The GL path's figures beside their goals, on this machine's renderer (Mesa's llvmpipe
// under Xvfb): a hunt frame (the level's lobby: map, hiders, hunter and the main screen)
// drawn straight into a 540 x 960 and a 1080 x 1920 window, with the software renderer on
// 2 threads and on all cores, and the game's peak memory in a 540 x 960 window.
//   xvfb-run -a -s "-screen 0 1920x1920x24" build/release/bench/hidehunt_bench --benchmark_filter=GlGoal
// HIDEHUNT_BENCH_SHORT=1 with --benchmark_min_time=0.01 makes a quick run that only shows the
// figures can be taken (for CI; the times are not judged).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/core/SceneIndex.h"
#include "game/flow/GameBoot.h"
#include "game/progression/MainScreen.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using bench_support::ScratchFolder;

bool Short() {
    const char* s = std::getenv("HIDEHUNT_BENCH_SHORT");
    return s && *s && std::string(s) != "0";
}

// The software renderer's thread count is fixed when the process makes its first context;
// 0 stands for "as many as there are cores" (no LP_NUM_THREADS).
int ProcessRendererThreads() {
    const char* s = std::getenv("LP_NUM_THREADS");
    return s && *s ? std::atoi(s) : 0;
}

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

std::string Output(const std::string& commandLine, int& code) {
    std::string out;
    FILE* pipe = popen(commandLine.c_str(), "r");
    code = -1;
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The first number after `"key": ` in a benchmark JSON report; negative when missing.
double JsonNumber(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return -1.0;
    return std::atof(json.c_str() + at + key.size() + 4);
}

// The game booted for a returning player, drawn with the GL backend straight into a window
// of the frame's size, waiting at the hunt level's lobby.
struct WindowedHunt {
    std::unique_ptr<engine::Window> window;
    ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;

    engine::GlRenderBackend& backend() {
        return static_cast<engine::GlRenderBackend&>(engine->Subsystem<engine::RenderSystem>().backend());
    }
    bool AtMainScreen() const {
        if (static_cast<game::SceneIndex>(engine->scenes().activeScene().buildIndex()) !=
                game::SceneIndex::HuntGameplay ||
            !bench_support::Showing(game::MainScreen::Instance))
            return false;
        const game::GUIManager* gui = engine->FindObjectOfType<game::GUIManager>(true);
        const game::UILoading* overlay = gui ? gui->loadingUi.get() : nullptr;
        return !overlay || !overlay->gameObject().activeInHierarchy();
    }
    bool Open(int width, int height, bool smoothEdges, std::string& error) {
        engine::WindowOptions wo;
        wo.vsync = false;
        wo.resizable = false;
        wo.width = width;
        wo.height = height;
        window = engine::SdlWindow::Open(wo, error);
        if (!window) return false;
        const auto clock = bench_support::Clock();
        bench_support::SeedReturningPlayer(folder.path, *clock);
        engine::EngineOptions eo;
        eo.seed = 21u;
        engine = std::make_unique<engine::Engine>(eo);
        auto& render = engine->Subsystem<engine::RenderSystem>();
        engine::Window& w = *window;
        engine::GlRenderOptions gl;
        gl.smoothEdges = smoothEdges;
        render.SetBackend(std::make_unique<engine::GlRenderBackend>(
            [&w](int& pw, int& ph) {
                const engine::PixelSize s = w.drawableSize();
                pw = s.width;
                ph = s.height;
            },
            gl));
        const engine::PixelSize s = window->drawableSize();
        render.SetScreenSize(s.width, s.height);
        game::GameBoot::Boot(*engine, bench_support::BootOptions(folder.path, clock));
        for (int i = 0; i < 3600 && !AtMainScreen(); ++i) engine->Step(kFrame);
        if (!AtMainScreen()) {
            error = "the hunt level's main screen did not come up within a minute of game time";
            return false;
        }
        for (int i = 0; i < (Short() ? 5 : 60); ++i) Frame();
        return true;
    }
    void Frame() {
        engine->Step(kFrame);
        backend().Finish();
        window->Present();
    }
    ~WindowedHunt() {
        if (engine) {
            engine->application().NotifyQuit();
            engine->Subsystem<engine::RenderSystem>().SetBackend(nullptr);
        }
        engine.reset();
    }
};

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// VmHWM of a running process in kilobytes; 0 when it cannot be read.
long HighWaterKb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return 0;
    long kb = 0;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), f))
        if (std::sscanf(line.data(), "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

// One frame as the player sees it: the engine's step (gathering included), the drawing
// finished, and the window presented. Args: width, height, renderer threads (0: all cores),
// goal in milliseconds, edges smoothed (1, as the game draws) or not (0: what smoothing costs).
void BM_GlGoalHuntFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    state.counters["goal_ms"] = static_cast<double>(state.range(3));
    const bool smoothEdges = state.range(4) != 0;
    if (threads != ProcessRendererThreads()) {
        // Another thread count needs a process of its own: this one runs again in a child.
        const std::string filter = "^BM_GlGoalHuntFrame/" + std::to_string(width) + "/" + std::to_string(height) + "/" +
                                   std::to_string(threads) + "/" + std::to_string(state.range(3)) + "/" +
                                   std::to_string(state.range(4)) + "/";
        const std::string env = threads > 0 ? "LP_NUM_THREADS=" + std::to_string(threads) + " " : "";
        int code = 0;
        const std::string json = Output(env + "'" + Self() + "' --benchmark_format=json '--benchmark_filter=" + filter +
                                            "'" + (Short() ? " --benchmark_min_time=0.01" : "") + " 2>/dev/null",
                                        code);
        const double ms = JsonNumber(json, "real_time");
        if (code != 0 || ms < 0.0) {
            state.SkipWithError("the run on its own renderer threads failed");
            return;
        }
        for (auto _ : state) state.SetIterationTime(ms / 1000.0);
        state.counters["frame_ms"] = ms;
        state.counters["cpu_ms"] = JsonNumber(json, "cpu_ms");
        state.SetLabel((threads > 0 ? std::to_string(threads) + " renderer threads" : "renderer on all cores") +
                       std::string(smoothEdges ? "" : ", edges not smoothed"));
        return;
    }
    bench_support::QuietLog quiet;
    WindowedHunt rig;
    std::string error;
    if (!rig.Open(width, height, smoothEdges, error)) {
        state.SkipWithError(((rig.window ? "" : "needs a display (run under xvfb-run): ") + error).c_str());
        return;
    }
    double total = 0.0;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.Frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    if (!rig.AtMainScreen()) state.SkipWithError("the main screen went away while timing");
    const engine::GlRenderStats stats = rig.backend().stats();
    state.counters["frame_ms"] = state.iterations() ? total * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
    // All threads' processor time a frame (the renderer's included): steadier than the wall
    // clock on a busy machine.
    state.counters["cpu_ms"] = state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["culled"] = static_cast<double>(stats.culled);
    state.counters["smoothed"] = stats.smoothed ? 1 : 0;
    state.counters["direct"] = stats.direct ? 1 : 0;
    state.SetLabel((threads > 0 ? std::to_string(threads) + " renderer threads, " : "renderer on all cores, ") +
                   (smoothEdges ? "" : "edges not smoothed, ") + engine::GlRenderBackend::DescribeContext());
}
BENCHMARK(BM_GlGoalHuntFrame)
    ->Args({540, 960, 2, 8, 1})
    ->Args({540, 960, 2, 8, 0})
    ->Args({540, 960, 0, 4, 1})
    ->Args({1080, 1920, 0, 10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The game in a 540 x 960 window for a few seconds of play from a returning player's save:
// the most memory the process held (its peak resident set), beside the goal.
void BM_GlGoalWindowedPeakMemory(benchmark::State& state) {
    state.counters["goal_MB"] = 150;
    const std::string game = (std::filesystem::path(Self()).parent_path().parent_path() / "app" / "hidehunt").string();
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("the game program is not built");
        return;
    }
    double peakMb = 0.0;
    for (auto _ : state) {
        ScratchFolder folder;
        bench_support::SeedReturningPlayer(folder.path, *bench_support::Clock());
        const std::string frames = Short() ? "30" : "600";
        const pid_t pid = fork();
        if (pid == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            execl(game.c_str(), game.c_str(), "--window", "540x960", "--skip-waits", "--ads-off", "--frames",
                  frames.c_str(), "--data-dir", folder.path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Its own high-water mark, read until it exits: the rusage figure would also count the
        // copy of this (larger) process it started as.
        int status = 0;
        long peakKb = 0;
        pid_t done = 0;
        while (pid > 0 && (done = waitpid(pid, &status, WNOHANG)) == 0) {
            peakKb = std::max(peakKb, HighWaterKb(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid < 0 || done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || peakKb == 0) {
            state.SkipWithError("the game did not run in a window (run under xvfb-run)");
            return;
        }
        peakMb = static_cast<double>(peakKb) / 1024.0;
    }
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_GlGoalWindowedPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
