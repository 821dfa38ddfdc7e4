/*
 * Checks the sound descriptions in the content folder by rendering them and measuring the samples.
 * Bank reads the file and Clips renders everything in it, each once on first use, and the tests
 * share the results. The checks cover presence by name, level, centring, quiet edges, the fit of
 * the music loop and the difference between similar sounds. A last test writes the clips to disk
 * on request.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioClip;
using engine::SoundBank;
using engine::SoundBankReader;
using engine::SoundSynth;

const std::filesystem::path kSounds = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content/audio/sounds.json";

const SoundBank& Bank() {
    // The static is built at the first call and kept, so the references handed out stay valid
    // between tests. If reading throws, the next call tries again.
    static const SoundBank bank = SoundBankReader::ReadFile(kSounds);
    return bank;
}

const std::map<std::string, std::shared_ptr<const AudioClip>>& Clips() {
    // Rendering goes through Bank, so the first test that asks for clips also causes the file to
    // be read.
    static const auto clips = SoundSynth::RenderAll(Bank());
    return clips;
}

TEST(AudioContent, DescribesEverySoundTheGameUses) {
    // The game's sound types, the gun's shot and the music.
    for (const char* name : {"Button", "OpenPopup", "ClosePopup", "Dead1", "Dead2", "Dead3", "Dead4", "Dead5", "Win",
                             "Lose", "Purchase", "ItemUnlock", "Reload", "Reward", "RoleSelect", "Drink", "Shot", "BG"})
        EXPECT_NE(Bank().Find(name), nullptr) << name;
}

TEST(AudioContent, EverySoundSynthesisesCleanly) {
    ASSERT_EQ(Clips().size(), Bank().size());
    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        const auto* description = Bank().Find(name);
        ASSERT_NE(description, nullptr);
        // Must come before the sample checks: with no frames the mean would divide by zero, and
        // frames() - 1 would wrap round to a huge index.
        ASSERT_GT(clip->frames(), 0u);
        EXPECT_DOUBLE_EQ(clip->length(), SoundSynth::Length(*description));
        // Heard, but never clipped: the peak stays below full scale.
        EXPECT_GT(clip->Peak(), 0.1f);
        EXPECT_LE(clip->Peak(), SoundSynth::kPeakLimit);
        for (int c = 0; c < clip->channels(); ++c) {
            double mean = 0.0;
            for (std::size_t f = 0; f < clip->frames(); ++f) mean += clip->Sample(f, c);
            // A mean away from zero is a constant offset, which wastes headroom and can click
            // where the sound starts or stops.
            EXPECT_NEAR(mean / static_cast<double>(clip->frames()), 0.0, 0.005) << "off-centre";
            EXPECT_LT(std::abs(clip->Sample(0, c)), 1e-3f) << "starts with a click";
            // A looping clip runs from its last frame straight into its first, so it need not fade
            // to silence.
            if (!description->loop) {
                EXPECT_LT(std::abs(clip->Sample(clip->frames() - 1, c)), 1e-3f) << "ends with a click";
            }
        }
        if (!description->loop) {
            EXPECT_LT(clip->length(), 2.5) << "effects stay short";
        }
    }
}

TEST(AudioContent, MusicIsALongCleanLoop) {
    const auto* bg = Bank().Find("BG");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->loop);
    const auto& clip = *Clips().at("BG");
    EXPECT_GE(clip.length(), 15.0);
    EXPECT_LE(clip.length(), 30.0);
    // Every part fills the loop exactly, so none drifts against the others when it repeats.
    const double duration = SoundSynth::Length(*bg);
    // Seconds per beat. At a tempo of 120 this is 0.5, so a layer that starts at 0 and plays four
    // one-beat notes twice lasts 8 beats, or 4 seconds.
    const double unit = 60.0 / bg->tempo;
    for (std::size_t i = 0; i < bg->layers.size(); ++i) {
        const auto& layer = bg->layers[i];
        double beats = layer.start;
        for (const auto& note : layer.notes) beats += note.length * layer.repeat;
        EXPECT_NEAR(beats * unit, duration, 1e-9) << "layer " << i;
    }
    // Across the loop point the wave moves no more than it does anywhere else.
    double largestStep = 0.0;
    for (std::size_t f = 1; f < clip.frames(); ++f)
        largestStep = std::max(largestStep, static_cast<double>(std::abs(clip.Sample(f) - clip.Sample(f - 1))));
    for (int c = 0; c < clip.channels(); ++c)
        EXPECT_LE(std::abs(clip.Sample(0, c) - clip.Sample(clip.frames() - 1, c)), largestStep);
}

TEST(AudioContent, DeathYelpsAreFiveDifferentSounds) {
    // Equal sample vectors collapse into one entry, so two identical renderings would leave fewer
    // than five.
    std::set<std::vector<float>> distinct;
    for (const char* name : {"Dead1", "Dead2", "Dead3", "Dead4", "Dead5"}) {
        const auto s = Clips().at(name)->samples();
        distinct.emplace(s.begin(), s.end());
    }
    EXPECT_EQ(distinct.size(), 5u);
}

// For listening: HIDEHUNT_SOUND_DIR=/tmp/sounds hidehunt_tests --gtest_filter=AudioContent.WritesWav*
TEST(AudioContent, WritesWavFilesWhenAsked) {
    const char* dir = std::getenv("HIDEHUNT_SOUND_DIR");
    // Leaves the test at once, so an ordinary run writes nothing and dir is not null below.
    if (!dir) GTEST_SKIP() << "set HIDEHUNT_SOUND_DIR to a folder to write every sound there as WAV";
    std::filesystem::create_directories(dir);
    for (const auto& [name, clip] : Clips()) {
        const auto path = std::filesystem::path(dir) / (name + ".wav");
        audiotest::WriteWav(path, *clip);
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

}  // namespace
