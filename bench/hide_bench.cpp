// Hide mode and the bonus range without a window: Farm's hide level played by
// the bot from its main screen to its result (how fast the simulation runs
// against the clock on the wall), the range's set-up from the load request to
// its main screen, and one frame of the range in play with its targets sliding.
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
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "game/bonus/BonusGameController.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/hide/HideGameController.h"
#include "game/hunt/PlayScreen.h"
#include "game/progression/MainScreen.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 21u;
// Farm's hide level; winning it opens the range.
constexpr int kHideLevel = 4;
using bench_support::BotLevelRun;
using bench_support::Clock;
using bench_support::Content;
using bench_support::PlayOneLevel;
using bench_support::QuietLog;
using bench_support::ReportBotLevels;
using bench_support::ScratchFolder;

// A returning player at the hide level, its tutorial seen.
void SeedHideLevel(const std::filesystem::path& dir, const engine::Clock& clock) {
    engine::PlayerPrefs prefs(dir);
    game::GameData data(clock);
    data.user.VerifyData(Content()->gameCfg);
    data.user.isConsentUpdated = true;
    data.user.level = kHideLevel;
    data.user.showHideTut = false;
    game::Database::SaveData(prefs, data, clock);
}

engine::EngineOptions SeededOptions() {
    engine::EngineOptions eo;
    eo.seed = kSeed;
    return eo;
}

using bench_support::Showing;

// The game booted headless on a save at the hide level, as --skip-waits --ads-off start it.
struct Game {
    ScratchFolder folder;
    std::shared_ptr<engine::FixedClock> clock = Clock();
    engine::Engine engine{SeededOptions()};

    Game() {
        SeedHideLevel(folder.path, *clock);
        game::GameBootOptions boot = bench_support::BootOptions(folder.path, clock);
        boot.adsOff = true;
        game::GameBoot::Boot(engine, std::move(boot));
    }
    ~Game() { engine.application().NotifyQuit(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    game::SceneIndex scene() { return static_cast<game::SceneIndex>(engine.scenes().activeScene().buildIndex()); }
    bool Loading() const {
        const game::GUIManager* gui = engine.FindObjectOfType<game::GUIManager>(true);
        const game::UILoading* overlay = gui ? gui->loadingUi.get() : nullptr;
        return overlay && overlay->gameObject().activeInHierarchy();
    }
    bool AtMainScreen(game::SceneIndex in) {
        return scene() == in && Showing(game::MainScreen::Instance) && !Loading();
    }
    // Frames until `done`; -1 when a minute of game time was not enough.
    template <class Done>
    long long StepUntil(const Done& done) {
        for (long long frames = 0; frames < 3600; ++frames) {
            if (done()) return frames;
            engine.Step(kFrame);
        }
        return done() ? 3600 : -1;
    }
    game::GameManager& gm() { return *game::GameManager::Instance(); }
};

// From the hide level's main screen to the bot's result: the role screen, the
// pose and colour choice, the bot hunter's hunt and the result screen.
void BM_HideFullLevelAutoplay(benchmark::State& state) {
    QuietLog quiet;
    Content();
    long long frames = 0;
    double wallSeconds = 0.0;
    BotLevelRun run;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (game->StepUntil([&] { return game->AtMainScreen(game::SceneIndex::HideGameplay); }) < 0) {
            state.SkipWithError("the hide level's main screen did not come up");
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        run = PlayOneLevel(game->engine, kFrame, static_cast<long long>(game::AutoPlayer::kLevelTimeout / kFrame),
                           game::GameMode::Hide);
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!run.problem.empty()) {
            state.SkipWithError(run.problem.c_str());
            break;
        }
        frames += run.frames;
        wallSeconds += std::chrono::duration<double>(end - start).count();
    }
    ReportBotLevels(state, frames, wallSeconds, kFrame, "hunter_shots", run);
}
BENCHMARK(BM_HideFullLevelAutoplay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The range's load as the victory screen asks for it after a completed map:
// the overlay, the scene, the map and its targets, up to the main screen.
void BM_BonusLevelSetup(benchmark::State& state) {
    QuietLog quiet;
    Content();
    long long frames = 0;
    int targets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (game->StepUntil([&] { return game->AtMainScreen(game::SceneIndex::HideGameplay); }) < 0) {
            state.SkipWithError("the hide level's main screen did not come up");
            break;
        }
        state.ResumeTiming();
        game->gm().isBonusLevel = true;
        game->gm().LoadLevel();
        const long long took = game->StepUntil([&] { return game->AtMainScreen(game::SceneIndex::BonusGameplay); });
        state.PauseTiming();
        const game::BonusGameController* round = game::BonusGameController::Instance.get();
        targets = round ? static_cast<int>(round->Targets().size()) : 0;
        game.reset();
        state.ResumeTiming();
        if (took < 0) {
            state.SkipWithError("the range's main screen did not come up");
            break;
        }
        frames += took;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["targets"] = targets;
}
BENCHMARK(BM_BonusLevelSetup)->Unit(benchmark::kMillisecond)->UseRealTime();

// One headless frame of the range in play: the play screen up, the targets
// sliding on their rails, nobody shooting.
void BM_BonusRangeFrame(benchmark::State& state) {
    QuietLog quiet;
    Content();
    Game game;
    if (game.StepUntil([&] { return game.AtMainScreen(game::SceneIndex::HideGameplay); }) < 0) {
        state.SkipWithError("the hide level's main screen did not come up");
        return;
    }
    game.gm().isBonusLevel = true;
    game.gm().LoadLevel();
    if (game.StepUntil([&] { return game.AtMainScreen(game::SceneIndex::BonusGameplay); }) < 0) {
        state.SkipWithError("the range's main screen did not come up");
        return;
    }
    game::MainScreen::Instance->StartGame();
    if (game.StepUntil([] { return Showing(game::PlayScreen::Instance); }) < 0) {
        state.SkipWithError("the range's play screen did not come up");
        return;
    }
    for (auto _ : state) game.engine.Step(kFrame);
    if (!Showing(game::PlayScreen::Instance)) state.SkipWithError("the play screen went away while timing");
    const game::BonusGameController* round = game::BonusGameController::Instance.get();
    state.counters["targets"] = round ? static_cast<double>(round->Targets().size()) : 0.0;
}
BENCHMARK(BM_BonusRangeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
