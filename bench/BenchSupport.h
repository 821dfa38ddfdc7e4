#pragma once

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"

// What the game benchmarks share: the content, a still clock, a scratch data
// folder, a returning player's save, the start-up and a quiet log.
namespace bench_support {

inline const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Read once, before any engine, as the app does before its first scene.
inline std::shared_ptr<const game::GameContent> Content() {
    static const auto content = std::make_shared<const game::GameContent>(game::GameContent::Load(kContent));
    return content;
}

inline std::shared_ptr<engine::FixedClock> Clock() {
    return std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0), 7200));
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hidehunt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

// A returning player's record at level 1: consent given, so nothing stops the first level.
inline void SeedReturningPlayer(const std::filesystem::path& dir, const engine::Clock& clock, int money = 0) {
    engine::PlayerPrefs prefs(dir);
    game::GameData data(clock);
    data.user.VerifyData(Content()->gameCfg);
    data.user.isConsentUpdated = true;
    data.user.level = 1;
    data.user.money = money;
    game::Database::SaveData(prefs, data, clock);
}

// The app's start with --skip-waits on `dir`, the content read once.
inline game::GameBootOptions BootOptions(const std::filesystem::path& dir, std::shared_ptr<engine::FixedClock> clock) {
    game::GameBootOptions boot;
    boot.dataDir = dir;
    boot.contentDir = kContent;
    boot.content = Content();
    boot.clock = std::move(clock);
    boot.skipWaits = true;
    return boot;
}

// One level played by the bot, frame by frame.
struct BotLevelRun {
    long long frames = 0;
    int shots = 0;
    bool won = false;
    // Why the run does not count; empty when it does.
    std::string problem;
};

// Plays the next level with the bot, at most `frameLimit` frames of `frame`
// seconds; `mode`, when given, is the mode the level must have been played in.
inline BotLevelRun PlayOneLevel(engine::Engine& engine, float frame, long long frameLimit,
                                std::optional<game::GameMode> mode) {
    BotLevelRun run;
    game::AutoPlayer bot(engine, 1);
    while (!engine.application().quitRequested() && run.frames < frameLimit) {
        bot.Tick();
        if (bot.Done()) break;
        engine.Step(frame);
        ++run.frames;
    }
    if (!bot.Done())
        run.problem = "the bot did not finish the level in time";
    else if (bot.Failed() || bot.played() != 1 || (mode && bot.records().front().mode != *mode))
        run.problem = "the bot could not play the level: " + bot.stopMessage();
    else {
        run.shots = bot.records().front().shots;
        run.won = bot.records().front().won;
    }
    return run;
}

// The counters of whole levels played by the bot: frames and game time per
// level, simulated frames a second and the real-time ratio, the last level's
// shots (as `shotsName`) and result.
inline void ReportBotLevels(benchmark::State& state, long long frames, double wallSeconds, float frame,
                            const char* shotsName, const BotLevelRun& last) {
    if (wallSeconds <= 0.0) return;
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["game_seconds"] = static_cast<double>(frames) * frame / runs;
    state.counters["sim_fps"] = static_cast<double>(frames) / wallSeconds;
    state.counters["realtime_ratio"] = static_cast<double>(frames) * frame / wallSeconds;
    state.counters[shotsName] = last.shots;
    state.counters["won"] = last.won ? 1 : 0;
}

// Whether the panel behind a screen's or popup's Instance is up.
template <class T>
bool Showing(const engine::Ref<T>& instance) {
    const T* panel = instance.get();
    return panel && panel->gameObject().activeInHierarchy();
}

// Mutes the engine log while a benchmark runs (the services are chatty).
struct QuietLog {
    QuietLog() {
        previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    }
    ~QuietLog() { engine::Log::SetSink(previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    engine::Log::Sink previous;
};

}  // namespace bench_support
