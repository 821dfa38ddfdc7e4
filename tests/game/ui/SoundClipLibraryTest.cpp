/*
 * Compares the clips a library hands out with clips rendered directly from the same sound bank.
 * The length-only mode must give clips of the right shape without rendering, and the background
 * mode must give the same samples while rendering each sound once. A last test destroys libraries
 * whose background work may still be under way. The tests share one bank, read on first use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"
#include "game/ui/SoundClipLibrary.h"

namespace {

using game::SoundClipLibrary;
using Synthesis = game::SoundClipLibrary::Synthesis;

const std::filesystem::path kSounds = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content/audio/sounds.json";

// A function-local static, so the JSON is read once, at the first call, and the reference stays
// valid for the libraries built on it.
const engine::SoundBank& Bank() {
    static const engine::SoundBank bank = engine::SoundBankReader::ReadFile(kSounds);
    return bank;
}

// A click, a gun made like another, and the music (stereo, the longest).
const std::vector<std::string> kSome = {"Button", "ShotRifle3", "BG"};

TEST(SoundClipLibrary, LengthOnlyClipsLastAsTheRealOnesWithoutSynthesisingAny) {
    // Rendering is counted across the process, so the test compares with a starting value. The
    // direct renders for the shape check come only after that comparison.
    const long long before = engine::SoundSynth::RenderCount();
    SoundClipLibrary clips(Bank(), Synthesis::LengthOnly);
    std::vector<std::shared_ptr<const engine::AudioClip>> made;
    for (const std::string& name : kSome) {
        SCOPED_TRACE(name);
        const auto clip = clips.Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clips.Ready(name));
        EXPECT_EQ(clips.Get(name), clip);
        EXPECT_FALSE(clip->hasSamples());
        EXPECT_EQ(clip->name(), name);
        EXPECT_DOUBLE_EQ(clip->length(), engine::SoundSynth::Length(*Bank().Find(name)));
        made.push_back(clip);
    }
    EXPECT_EQ(engine::SoundSynth::RenderCount(), before);
    EXPECT_EQ(clips.renderedCount(), 0u);
    EXPECT_EQ(clips.Get("NoSuchSound"), nullptr);
    // The real clips have the same shape.
    for (const auto& clip : made) {
        SCOPED_TRACE(clip->name());
        const engine::AudioClip real = engine::SoundSynth::Render(*Bank().Find(clip->name()));
        EXPECT_EQ(clip->frames(), real.frames());
        EXPECT_EQ(clip->channels(), real.channels());
        EXPECT_EQ(clip->sampleRate(), real.sampleRate());
    }
}

TEST(SoundClipLibrary, InTheBackgroundEveryClipIsMadeOnceAndTheSameAsOnTheFrame) {
    SoundClipLibrary clips(Bank(), Synthesis::InBackground);
    for (const std::string& name : kSome) {
        SCOPED_TRACE(name);
        const auto clip = clips.Get(name);  // waits for the worker when it has not got there yet
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clips.Ready(name));
        EXPECT_EQ(clips.Get(name), clip);
        const engine::AudioClip direct = engine::SoundSynth::Render(*Bank().Find(name));
        // Has to hold before std::equal, which reads as many samples from direct as clip has.
        ASSERT_EQ(clip->samples().size(), direct.samples().size());
        EXPECT_TRUE(std::equal(clip->samples().begin(), clip->samples().end(), direct.samples().begin()));
    }
    for (const std::string& name : Bank().names()) ASSERT_NE(clips.Get(name), nullptr) << name;
    // The sounds in kSome were fetched three times each by now, yet count once.
    EXPECT_EQ(clips.renderedCount(), Bank().size());
    EXPECT_TRUE(clips.Ready("NoSuchSound"));
    EXPECT_EQ(clips.Get("NoSuchSound"), nullptr);
}

TEST(SoundClipLibrary, ALibraryLetGoWhileItsWorkerRunsStopsCleanly) {
    for (int i = 0; i < 3; ++i) {
        auto clips = std::make_unique<SoundClipLibrary>(Bank(), Synthesis::InBackground);
        // Only the middle round waits for a clip first; the others drop the library straight after
        // construction.
        if (i == 1) clips->Get("Button");
        clips.reset();
    }
    // Reaching this line without a crash or a hang is the whole check.
    SUCCEED();
}

}  // namespace
