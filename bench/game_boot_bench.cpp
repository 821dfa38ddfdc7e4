// The game's start as the headless app runs it (--headless --skip-waits), the
// record's save point and start-up load, and a real popup opening and closing.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using bench_support::Clock;
using bench_support::Content;
using bench_support::QuietLog;
using bench_support::ScratchFolder;
using bench_support::SeedReturningPlayer;

// One launch, set up as the app's headless start with --skip-waits.
struct Launch {
    Launch(const std::filesystem::path& dir, std::shared_ptr<engine::FixedClock> clock) {
        game::GameBoot::Boot(engine, bench_support::BootOptions(dir, std::move(clock)));
    }
    ~Launch() { engine.application().NotifyQuit(); }

    game::SceneIndex scene() { return static_cast<game::SceneIndex>(engine.scenes().activeScene().buildIndex()); }
    // The gameplay scene is up and the loading overlay gone: the player sees the level.
    bool InGameplay() {
        if (scene() != game::SceneIndex::HuntGameplay) return false;
        const game::GUIManager* gui = engine.FindObjectOfType<game::GUIManager>(true);
        const game::UILoading* overlay = gui ? gui->loadingUi.get() : nullptr;
        return !overlay || !overlay->gameObject().activeInHierarchy();
    }

    engine::Engine engine;
};

// From nothing to the first frame of the first level: engine, services, logo,
// Splash, the level's load and its round set-up.
void BM_GameBootColdStartToFirstGameplayFrame(benchmark::State& state) {
    QuietLog quiet;
    Content();
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto folder = std::make_unique<ScratchFolder>();
            const auto clock = Clock();
            SeedReturningPlayer(folder->path, *clock, 1200);
            state.ResumeTiming();
            {
                Launch launch(folder->path, clock);
                frames = 0;
                while (!launch.InGameplay() && frames < 3600) {
                    launch.engine.Step(kFrame);
                    ++frames;
                }
                if (!launch.InGameplay()) {
                    state.SkipWithError("the first level did not load within a minute of game time");
                    break;
                }
                state.PauseTiming();
            }
            folder.reset();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_GameBootColdStartToFirstGameplayFrame)->Unit(benchmark::kMillisecond);

// A save point: the record written and committed to the store on disk.
void BM_GameBootRecordSave(benchmark::State& state) {
    QuietLog quiet;
    ScratchFolder folder;
    const auto clock = Clock();
    game::GameData data(*clock);
    data.user.VerifyData(Content()->gameCfg);
    engine::PlayerPrefs prefs(folder.path);
    for (auto _ : state) {
        ++data.user.money;
        benchmark::DoNotOptimize(game::Database::SaveData(prefs, data, *clock));
    }
}
BENCHMARK(BM_GameBootRecordSave)->Unit(benchmark::kMicrosecond);

// The creation step's load: open the store on the folder, read and verify the record.
void BM_GameBootRecordLoadAtStart(benchmark::State& state) {
    QuietLog quiet;
    ScratchFolder folder;
    const auto clock = Clock();
    SeedReturningPlayer(folder.path, *clock, 1200);
    for (auto _ : state) {
        engine::PlayerPrefs prefs(folder.path);
        game::GameData data = game::Database::LoadOrCreate(prefs, Content()->gameCfg, *clock);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_GameBootRecordLoadAtStart)->Unit(benchmark::kMicrosecond);

// A booted game sitting in the Splash scene (a first run, the consent popup up).
struct SplashGame {
    SplashGame() : launch(folder.path, Clock()) {
        for (int i = 0; i < 600 && !launch.engine.FindObjectOfType<game::GUIManager>(true); ++i)
            launch.engine.Step(kFrame);
        launch.engine.Step(kFrame);
    }
    void Settle(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) launch.engine.Step(kFrame);
    }
    ScratchFolder folder;
    Launch launch;
};

// The settings popup shown (its Init refreshes every switch) and closed again:
// the panel manager's bookkeeping on a panel made once.
void BM_GameBootSettingsPopupShowClose(benchmark::State& state) {
    QuietLog quiet;
    SplashGame game;
    if (!game::PopupSetting::Show()) {
        state.SkipWithError("the settings popup cannot be shown");
        return;
    }
    game.Settle(1.0f);
    for (auto _ : state) {
        game::PopupSetting* popup = game::PopupSetting::Show();
        popup->Close();
        benchmark::DoNotOptimize(popup);
    }
}
BENCHMARK(BM_GameBootSettingsPopupShowClose)->Unit(benchmark::kMicrosecond);

// The rating popup's whole round: shown, its entry animation played frame by
// frame, closed, its exit animation played, with the game running beneath.
void BM_GameBootRatePopupOpenAnimateClose(benchmark::State& state) {
    QuietLog quiet;
    SplashGame game;
    for (auto _ : state) {
        game::PopupRate* popup = game::PopupRate::Show();
        if (!popup) {
            state.SkipWithError("the rating popup cannot be shown");
            break;
        }
        game.Settle(0.5f);
        popup->Close();
        game.Settle(0.5f);
    }
}
BENCHMARK(BM_GameBootRatePopupOpenAnimateClose)->Unit(benchmark::kMillisecond);

}  // namespace
