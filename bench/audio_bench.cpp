/*
 * Times the synthesis of the game's sounds, all together and one at a time, and the reading of
 * their definitions. The synthesis benchmarks share one bank, loaded on first use, while the
 * reading benchmark goes back to the file on each pass.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"

namespace {

// The game's own sounds; HIDEHUNT_SOUNDS may point elsewhere.
std::filesystem::path SoundsFile() {
    if (const char* path = std::getenv("HIDEHUNT_SOUNDS")) return path;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content/audio/sounds.json";
}

const engine::SoundBank& Bank() {
    static const engine::SoundBank bank = engine::SoundBankReader::ReadFile(SoundsFile());
    return bank;
}

// What start-up pays: every clip of the game, music included.
void BM_AudioSynthAllClips(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        auto clips = engine::SoundSynth::RenderAll(Bank());
        // Reset on each pass, so the counter holds the length of one full set and not a running
        // sum.
        seconds = 0.0;
        for (const auto& [name, clip] : clips) seconds += clip->length();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["clips"] = static_cast<double>(Bank().size());
    state.counters["audio_s"] = seconds;
    // The library multiplies this by the iterations and divides by the time: 60 s of audio
    // rendered in 0.5 s reports 120.
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AudioSynthAllClips)->Unit(benchmark::kMillisecond);

// Each sound alone, to see which ones cost.
void BM_AudioSynthClip(benchmark::State& state, std::string name) {
    const auto* sound = Bank().Find(name);
    if (!sound) {
        state.SkipWithError(("no sound " + name).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundSynth::Render(*sound));
    state.counters["audio_s"] = engine::SoundSynth::Length(*sound);
}
// The second argument labels the report line; the string is what Find looks up.
BENCHMARK_CAPTURE(BM_AudioSynthClip, BG, std::string("BG"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AudioSynthClip, Shot, std::string("Shot"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AudioSynthClip, ItemUnlock, std::string("ItemUnlock"))->Unit(benchmark::kMicrosecond);

void BM_AudioReadSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundBankReader::ReadFile(SoundsFile()));
}
BENCHMARK(BM_AudioReadSounds)->Unit(benchmark::kMicrosecond);

}  // namespace
