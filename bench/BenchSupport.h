#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "game/core/GameBoot.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/data/GameData.h"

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
    return std::make_shared<engine::FixedClock>(engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0), 7200));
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

// Mutes the engine log while a benchmark runs (the services are chatty).
struct QuietLog {
    QuietLog() { previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {}); }
    ~QuietLog() { engine::Log::SetSink(previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    engine::Log::Sink previous;
};

}  // namespace bench_support
