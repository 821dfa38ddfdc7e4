#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/PlayerPrefs.h"

namespace {

// A scratch data folder, removed when the run ends.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hidehunt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One save of a 3 KB JSON blob, the size of the game's larger records; each save is a
// synced commit, so this measures the disk round trip.
void BM_StorageSetString3KbAndSave(benchmark::State& state) {
    ScratchFolder dir;
    engine::PlayerPrefs prefs(dir.path);
    std::string value(3072, 'x');
    std::size_t n = 0;
    for (auto _ : state) {
        value[n++ % value.size()] = 'y';  // a real change every time
        prefs.SetString("owned.items", value);
        if (!prefs.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(value.size()));
}
BENCHMARK(BM_StorageSetString3KbAndSave)->Unit(benchmark::kMicrosecond);

// Reads come from memory; this shows they cost no disk access.
void BM_StorageGetString3Kb(benchmark::State& state) {
    ScratchFolder dir;
    engine::PlayerPrefs prefs(dir.path);
    for (int i = 0; i < 200; ++i) prefs.SetInt("key." + std::to_string(i), i);
    prefs.SetString("owned.items", std::string(3072, 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("owned.items"));
}
BENCHMARK(BM_StorageGetString3Kb);

}  // namespace
