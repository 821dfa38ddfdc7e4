// The game's headline figures without a window, each printed with its goal:
//   the whole bot level as a process (game seconds per wall second, goal >= 200x),
//   its peak resident memory (goal <= 40 MB),
//   a steady hunt frame against the physics step of the same frames (goal <= 2x),
//   a shot and the first shot of a level (cast, classify, kill, ragdoll on; goal <= 50 us),
//   with the allocations it makes (counted by the operator new below).
// Only the figures:   build/release/bench/hidehunt_bench --benchmark_filter=Figure
// Proof they run:     make bench-smoke   (one short pass each; timing never fails it)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/bot/AutoPlayer.h"
#include "game/flow/GameBoot.h"
#include "game/hunt/Character.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/PlayScreen.h"

// Counts the program's allocations, so a figure can say how many a shot makes.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::QuietLog;
using bench_support::ScratchFolder;
using bench_support::Showing;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLevelRatioGoal = 200.0;
constexpr double kPeakRssGoalMb = 40.0;
constexpr double kFrameToPhysicsGoal = 2.0;
constexpr double kShotGoalMicros = 50.0;

// HIDEHUNT_BENCH_SMOKE=1: one short pass of each, to prove they run.
bool SmokeRun() {
    const char* v = std::getenv("HIDEHUNT_BENCH_SMOKE");
    return v && *v && std::string(v) != "0";
}
benchmark::IterationCount Passes(benchmark::IterationCount full, benchmark::IterationCount smoke) {
    return SmokeRun() ? smoke : full;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void PrintFigure(const char* figure, double value, const char* unit, const char* goal, bool met) {
    std::printf("figure: %-34s %10.3f %-6s goal %-10s %s\n", figure, value, unit, goal, met ? "met" : "NOT met");
    std::fflush(stdout);
}

// One run of the game program, as a player's machine would start it.
struct ProcessRun {
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
    double peakRssMb = 0.0;
    std::string problem;
};

ProcessRun RunGameProcess(const std::vector<std::string>& args) {
    ProcessRun run;
    std::array<int, 2> pipeEnds{};
    if (::pipe(pipeEnds.data()) != 0) {
        run.problem = "no pipe for the game's output";
        return run;
    }
    std::vector<char*> argv;
    std::string program = HIDEHUNT_APP;
    argv.push_back(program.data());
    std::vector<std::string> owned = args;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        run.problem = "fork failed";
        return run;
    }
    if (child == 0) {
        // The game's stderr carries the stats line; its stdout (the bot's lines) is not needed.
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string errors;
    std::array<char, 4096> chunk{};
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk.data(), chunk.size())) > 0;)
        errors.append(chunk.data(), static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    const pid_t waited = ::wait4(child, &status, 0, &usage);
    run.wallSeconds = Seconds(start, Clock::now());
    if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.problem = "the game did not end cleanly: " + errors.substr(0, 400);
        return run;
    }
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    const auto at = errors.find("game_seconds=");
    if (at == std::string::npos) {
        run.problem = "the game printed no stats line";
        return run;
    }
    run.gameSeconds = std::strtod(errors.c_str() + at + 13, nullptr);
    return run;
}

// `--autoplay 1 --seed 7` from a fresh data folder: start-up, first-run popups and one
// level, as one process. Also its peak resident memory.
void BM_FigureBotLevelProcess(benchmark::State& state) {
    double wall = 0.0, game = 0.0, peak = 0.0;
    for (auto _ : state) {
        ScratchFolder folder;
        const ProcessRun run =
            RunGameProcess({"--autoplay", "1", "--seed", "7", "--stats", "--data-dir", folder.path.string()});
        if (!run.problem.empty()) {
            state.SkipWithError(run.problem.c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        game += run.gameSeconds;
        peak = std::max(peak, run.peakRssMb);
    }
    if (wall <= 0.0) return;
    const double ratio = game / wall;
    state.counters["game_seconds_per_wall_second"] = ratio;
    state.counters["peak_rss_mb"] = peak;
    PrintFigure("bot level process (game s / wall s)", ratio, "x", ">= 200", ratio >= kLevelRatioGoal);
    PrintFigure("peak RSS headless", peak, "MB", "<= 40", peak <= kPeakRssGoalMb);
}
BENCHMARK(BM_FigureBotLevelProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Passes(5, 1));

engine::EngineOptions SeededOptions(std::uint32_t seed) {
    engine::EngineOptions eo;
    eo.seed = seed;
    return eo;
}

// A returning player's first hunt level, the bot having tapped through the lobby
// up to the moment the hiders can be shot.
struct HuntUnderway {
    ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;

    bool Open(std::uint32_t seed, std::string& error) {
        const auto clock = bench_support::Clock();
        bench_support::SeedReturningPlayer(folder.path, *clock);
        engine = std::make_unique<engine::Engine>(SeededOptions(seed));
        game::GameBootOptions boot = bench_support::BootOptions(folder.path, clock);
        boot.adsOff = true;
        game::GameBoot::Boot(*engine, std::move(boot));
        game::AutoPlayer bot(*engine, 1);
        for (int i = 0; i < 60 * 120 && !Ready(); ++i) {
            bot.Tick();
            engine->Step(kFrame);
        }
        if (!Ready()) {
            error = "the hunt did not get under way within two minutes of game time";
            return false;
        }
        return true;
    }
    bool Ready() const {
        return Showing(game::PlayScreen::Instance) && game::HuntGameController::Instance && LivingHiders().size() >= 3;
    }
    std::vector<game::Character*> LivingHiders() const {
        std::vector<game::Character*> out;
        if (const game::HuntGameController* round = game::HuntGameController::Instance.get())
            for (const auto& ref : round->Characters())
                if (game::Character* c = ref.get(); c && !c->IsDead() && c->Chest()) out.push_back(c);
        return out;
    }
    // Puts the camera just in front of the hider's chest, looking at it, and shoots.
    // The seconds of the shot alone; negative when the hider did not die of it.
    // `allocations` gets what the shot allocated.
    double ShootAt(game::Character& hider, long long* allocations = nullptr) {
        engine::Camera* cam = engine::Camera::main(*engine);
        game::Hunter* hunter = engine->FindObjectOfType<game::Hunter>();
        if (!cam || !hunter) return -1.0;
        const engine::Vector3 chest = hider.Chest()->position();
        cam->transform().set_position(chest + hider.transform().forward() * 0.8f);
        cam->transform().LookAt(chest);
        bool isLast = false;
        const long long allocatedBefore = g_allocations.load(std::memory_order_relaxed);
        const auto start = Clock::now();
        hunter->Shot(nullptr, isLast);
        const auto end = Clock::now();
        if (allocations) *allocations = g_allocations.load(std::memory_order_relaxed) - allocatedBefore;
        return hider.IsDead() ? Seconds(start, end) : -1.0;
    }
    ~HuntUnderway() {
        if (engine) engine->application().NotifyQuit();
    }
};

// range(0): 0 times the level's first shot, 1 the one after it (a level already shot in).
void BM_FigureShot(benchmark::State& state) {
    QuietLog quiet;
    bench_support::Content();
    const bool first = state.range(0) == 0;
    std::uint32_t seed = 1;
    std::vector<double> shots;
    std::vector<double> allocations;
    for (auto _ : state) {
        state.PauseTiming();
        HuntUnderway hunt;
        std::string error;
        if (!hunt.Open(seed++, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!first) {
            auto hiders = hunt.LivingHiders();
            if (hunt.ShootAt(*hiders.front()) < 0.0) {
                state.SkipWithError("the warm-up shot missed");
                return;
            }
            hunt.engine->Step(kFrame);
        }
        auto hiders = hunt.LivingHiders();
        long long allocated = 0;
        const double seconds = hunt.ShootAt(*hiders.front(), &allocated);
        allocations.push_back(static_cast<double>(allocated));
        state.ResumeTiming();
        if (seconds < 0.0) {
            state.SkipWithError("the shot did not kill the hider it was aimed at");
            return;
        }
        state.SetIterationTime(seconds);
        shots.push_back(seconds * 1e6);
    }
    if (shots.empty()) return;
    const double median = Median(shots);
    state.counters["median_us"] = median;
    state.counters["worst_us"] = *std::max_element(shots.begin(), shots.end());
    state.counters["allocations"] = Median(allocations);
    PrintFigure(first ? "first shot of a level (median)" : "a shot (median)", median, "us", "<= 50",
                median <= kShotGoalMicros);
}
// Each pass starts a level of its own (a different seed), outside the timing.
BENCHMARK(BM_FigureShot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(Passes(9, 1));

// Frames of a hunt under way with nobody shooting; the physics phase of the same
// frames timed on its own, so the ratio does not depend on the machine.
void BM_FigureSteadyHuntFrame(benchmark::State& state) {
    QuietLog quiet;
    bench_support::Content();
    HuntUnderway hunt;
    std::string error;
    if (!hunt.Open(3, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = *hunt.engine;
    // Before the physics hooks (added first, at start-up) and after them.
    Clock::time_point physicsStart;
    double physicsSeconds = 0.0;
    engine.AddFrameHook(engine::FramePhase::Input, [&] { physicsStart = Clock::now(); });
    engine.AddFrameHook(engine::FramePhase::Physics, [&] { physicsSeconds += Seconds(physicsStart, Clock::now()); });
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // settle: nothing first-time left
    physicsSeconds = 0.0;
    double frameSeconds = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine.Step(kFrame);
        frameSeconds += Seconds(start, Clock::now());
        ++frames;
    }
    if (frames == 0 || physicsSeconds <= 0.0) return;
    const double ratio = frameSeconds / physicsSeconds;
    state.counters["frame_ms"] = frameSeconds * 1e3 / static_cast<double>(frames);
    state.counters["physics_ms"] = physicsSeconds * 1e3 / static_cast<double>(frames);
    state.counters["frame_per_physics"] = ratio;
    PrintFigure("steady hunt frame / physics step", ratio, "x", "<= 2", ratio <= kFrameToPhysicsGoal);
}
BENCHMARK(BM_FigureSteadyHuntFrame)->Unit(benchmark::kMicrosecond)->Iterations(Passes(2000, 60));

}  // namespace
