/*
 * Times the game's own record and content: the record to JSON and back, then through the
 * preference store on disk, and the loading of content files. The record benchmarks start from
 * PlayedRecord() under a fixed clock, which keeps the machine's time out of the data. The content
 * benchmarks read from kContent, which is worked out from the source path and so does not depend
 * on the working directory when that path is absolute.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/data/GameData.h"
#include "game/flow/ContentCatalog.h"

namespace {

// The benchmarks run from the build tree; the content sits beside this file's folder.
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// A record as a player has it after a while: every unlock entry, some progress.
game::GameData PlayedRecord(const engine::Clock& clock) {
    // Loaded on the first call and kept. The callers build their record before their timed loop,
    // so this cost stays out of their figures.
    static const game::GameContent content = game::GameContent::Load(kContent);
    game::GameData data(clock);
    // Runs before the assignments below, so the values set there are the ones that stay.
    data.user.VerifyData(content.gameCfg);
    data.user.level = 57;
    data.user.money = 18250;
    data.user.lastMapName = "Harbour";
    data.user.lastFreeSpinTime = clock.Now().AddHours(-3);
    data.setting.androidPnIndexes[game::PushNotificationType::RemindComeback] = 12;
    return data;
}

void BM_GameDataWrite(benchmark::State& state) {
    const engine::FixedClock clock = engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0), 3600);
    const game::GameData data = PlayedRecord(clock);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = game::Database::ToJson(data, clock);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_GameDataWrite);

void BM_GameDataRead(benchmark::State& state) {
    const engine::FixedClock clock = engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0), 3600);
    // The text is made once outside the loop, leaving just the reading to be timed.
    const std::string text = game::Database::ToJson(PlayedRecord(clock), clock);
    for (auto _ : state) {
        game::GameData data = game::Database::FromJson(text, clock);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GameDataRead);

// A save point and a start-up load through the preference store on disk.
void BM_GameDataSaveAndLoad(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hidehunt-gamedata-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and pattern holds the
    // real folder name only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        // The inner block makes prefs go out of scope before remove_all deletes the folder it was
        // opened on.
        const engine::FixedClock clock = engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0), 3600);
        game::GameData data = PlayedRecord(clock);
        engine::PlayerPrefs prefs(dir);
        for (auto _ : state) {
            // Changes the record on each pass, so a save never repeats the previous one.
            ++data.user.money;
            game::Database::SaveData(prefs, data, clock);
            // Loads through the store that is already open, so the time of opening it is not
            // included.
            auto loaded = game::Database::LoadData(prefs, clock);
            benchmark::DoNotOptimize(loaded);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameDataSaveAndLoad);

void BM_GameContentLoad(benchmark::State& state) {
    for (auto _ : state) {
        game::GameContent content = game::GameContent::Load(kContent);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_GameContentLoad);

// Everything the game reads before its first scene, as the program does at start.
void BM_ContentCatalogLoad(benchmark::State& state) {
    for (auto _ : state) {
        game::ContentCatalog::Result loaded = game::ContentCatalog::Load(kContent);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_ContentCatalogLoad)->Unit(benchmark::kMillisecond);

// The JSON text of the largest map alone.
void BM_ContentMapParse(benchmark::State& state) {
    std::ifstream in(kContent / "game/maps/TownSquare.json", std::ios::binary);
    // The default-constructed iterator marks the end of the stream. With parentheses in place of
    // the braces, this line would declare a function. The file is read before the loop, so the
    // figure covers parsing alone.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        engine::JsonValue value = engine::JsonValue::Parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ContentMapParse)->Unit(benchmark::kMicrosecond);

}  // namespace
