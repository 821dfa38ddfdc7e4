/*
 * Tests the audio player: effects and their mix buffer, the volumes taken from the settings,
 * background music with its fades, and the library that synthesises the clips. The fixture makes
 * one AudioAssistant; the tests drive it through its methods and the static Shot, then read the
 * recorded plays and the volumes of its sources. Settings changes are made in the data record and
 * announced through the hub. Timed behaviour is followed by stepping frames, so the order of steps
 * and checks matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioSource.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/SoundClipLibrary.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::AudioAssistant;
using game::TypeSound;
using panelstest::PanelsTest;

class PanelsAudioTest : public PanelsTest {
protected:
    // The member is a reference and has to be bound in the initialiser list. The step then gives
    // the new player its first frame before the test body runs.
    PanelsAudioTest() : audio(MakeAudio()) { Step(); }

    // Effects are recorded as one-shot plays, so whatever is not one-shot counts as music. The
    // order of the record is kept: index 1 is the second track started.
    std::vector<engine::AudioEvent> MusicPlays() {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : Sounds().Plays())
            if (!e.oneShot) out.push_back(e);
        return out;
    }

    AudioAssistant& audio;
};

TEST_F(PanelsAudioTest, PanelsAudioTheSameEffectDoesNotStackWithinTheClearingPeriod) {
    EXPECT_EQ(AudioAssistant::Instance(), &audio);
    AudioAssistant::Shot(TypeSound::Reward);
    AudioAssistant::Shot(TypeSound::Reward);
    AudioAssistant::Shot(TypeSound::Win);  // another effect is not held back
    EXPECT_EQ(Sounds().CountPlays("Reward"), 1);
    EXPECT_EQ(Sounds().CountPlays("Win"), 1);
    // The buffer empties every 0.05 s, then the effect sounds again.
    Step(4);
    // Counting from this point keeps the later checks independent of how many plays came before.
    const int before = Sounds().CountPlays("Reward");
    AudioAssistant::Shot(TypeSound::Reward);
    EXPECT_EQ(Sounds().CountPlays("Reward"), before + 1);
    // None must add no play under any name, so the total is compared and not the count of one
    // clip.
    const int played = static_cast<int>(Sounds().Plays().size());
    AudioAssistant::Shot(TypeSound::None);
    EXPECT_EQ(static_cast<int>(Sounds().Plays().size()), played);
    // The buffer follows real time: a paused game still clears it.
    engine.time().set_timeScale(0.0f);
    Step(4);
    AudioAssistant::Shot(TypeSound::Reward);
    EXPECT_EQ(Sounds().CountPlays("Reward"), before + 2);
}

TEST_F(PanelsAudioTest, PanelsAudioEffectsPlayOnTheEffectsSourceAtTheSettingsVolume) {
    data.setting.soundVolume = 0.5f;
    hub->OnUpdateSetting.Dispatch();
    // The volume is a product: the base of 0.8 times the setting of 0.5 gives 0.4, which the play
    // below must record as well.
    EXPECT_FLOAT_EQ(audio.sfx->volume(), 0.8f * 0.5f);
    AudioAssistant::Shot(TypeSound::Purchase);
    const std::vector<engine::AudioEvent> plays = Sounds().Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_EQ(plays[0].source, "Sfx");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);

    // A clip given by the caller bypasses the mix buffer.
    const auto shot = panelstest::SilentClip("Shot", 0.2);
    AudioAssistant::Shot(shot);
    AudioAssistant::Shot(shot);
    EXPECT_EQ(Sounds().CountPlays("Shot"), 2);
    // The explicit type picks the overload that takes a clip; the empty pointer must be accepted
    // and add nothing.
    AudioAssistant::Shot(std::shared_ptr<const engine::AudioClip>());
    EXPECT_EQ(Sounds().CountPlays("Shot"), 2);
}

TEST_F(PanelsAudioTest, PanelsAudioWithoutARecordTheSettingsLeaveTheVolumes) {
    // The player reaches the settings through this callback. Without it the update must leave the
    // 0.3 set by hand, and MusicVolume gives its base of 0.6 with no factor applied.
    link.gameData = nullptr;
    audio.sfx->set_volume(0.3f);
    audio.UpdateSoundSetting();
    EXPECT_FLOAT_EQ(audio.sfx->volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.6f);  // the base volume alone
    link.gameData = [this] { return &data; };
    data.setting.musicVolume = 0.5f;
    // MusicVolume reads the record when it is called: 0.6 times 0.5 gives 0.3 with no update in
    // between.
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
}

TEST_F(PanelsAudioTest, PanelsAudioASecondPlayerRemovesItself) {
    game::AudioAssistant& second = engine.CreateGameObject("Second").AddComponent<AudioAssistant>();
    // The handle turns empty when its component is destroyed, whereas the reference `second` would
    // dangle after the step, so only the handle is asked.
    engine::Ref<AudioAssistant> held(&second);
    Step();
    EXPECT_FALSE(held);
    EXPECT_EQ(AudioAssistant::Instance(), &audio);
}

TEST_F(PanelsAudioTest, PanelsAudioMusicFadesInAfterItsDelayAndCrossFades) {
    // The second argument delays the start of the new track, the third the fade-out of the old
    // one. The track's name changes at once, but with a delay of 0.3 s nothing plays at 0.25 s and
    // one play is recorded by 0.35 s.
    audio.PlayMusic("BG", 0.3f, 0.0f);
    EXPECT_EQ(audio.currentTrack, "BG");
    StepSeconds(0.25f);
    EXPECT_TRUE(MusicPlays().empty());
    StepSeconds(0.1f);
    ASSERT_EQ(MusicPlays().size(), 1u);
    EXPECT_EQ(MusicPlays()[0].clip, "TrackA");
    EXPECT_TRUE(MusicPlays()[0].loop);
    // Steps of 0.02 every 0.02 s (of real time, frame by frame) up to the music volume (0.6 x 1).
    StepSeconds(0.3f);
    // Reaching 0.6 takes 30 steps of 0.02, at least 0.6 s, so about 0.35 s after the start the
    // volume is still between the two ends. The wide bounds leave room for the frame length.
    EXPECT_GT(audio.music->volume(), 0.05f);
    EXPECT_LT(audio.music->volume(), 0.5f);
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.6f);

    audio.PlayMusic("BG", 0.0f, 0.0f);  // the current track: nothing happens
    StepSeconds(1.0f);
    EXPECT_EQ(MusicPlays().size(), 1u);

    audio.PlayMusic("Boss", 0.0f, 0.2f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.6f);  // fade-out waits for its delay
    StepSeconds(0.3f);
    // 0.45 s after the call and with a delay of 0.2 s, the fade-out has run for about 0.25 s:
    // quieter, but not yet silent.
    EXPECT_LT(audio.music->volume(), 0.6f);
    EXPECT_EQ(MusicPlays().size(), 1u);  // the old track still fading
    StepSeconds(1.2f);
    // The second track starts only when the first has faded out, so the two follow each other and
    // do not overlap.
    ASSERT_EQ(MusicPlays().size(), 2u);
    EXPECT_EQ(MusicPlays()[1].clip, "TrackB");
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.6f);
}

TEST_F(PanelsAudioTest, PanelsAudioMusicSwitchedOffInTheSettingsIsSilentAtOnce) {
    audio.PlayMusic("BG", 0.0f, 0.0f);
    StepSeconds(1.5f);
    ASSERT_FLOAT_EQ(audio.music->volume(), 0.6f);
    data.setting.musicVolume = 0.0f;
    hub->OnUpdateSetting.Dispatch();
    // No frame is stepped between the dispatch and this check, so the settings must set the volume
    // directly and not through a fade.
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.0f);
    StepSeconds(1.0f);
    // A second of frames shows that no fade still running brings the volume back up.
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.0f);
    data.setting.musicVolume = 1.0f;
    hub->OnUpdateSetting.Dispatch();
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.6f);
}

TEST_F(PanelsAudioTest, PanelsAudioMusicControls) {
    audio.PlayMusic("BG", 0.0f, 0.0f);
    StepSeconds(1.5f);
    audio.Pause();
    EXPECT_TRUE(audio.music->isPaused());
    audio.PlayAgain();
    EXPECT_TRUE(audio.music->isPlaying());
    audio.FadeOutMusic();
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.0f);
    audio.FadeInMusic();
    StepSeconds(0.2f);
    EXPECT_GT(audio.music->volume(), 0.0f);
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(audio.music->volume(), 0.6f);
    audio.PlayRandomMusic();
    StepSeconds(2.5f);
    EXPECT_TRUE(audio.currentTrack == "BG" || audio.currentTrack == "Boss");
    // One play comes from PlayMusic and one from PlayRandomMusic, whichever track it chose.
    // Pausing, resuming and fading add none.
    EXPECT_EQ(MusicPlays().size(), 2u);
}

// With a sound device the music is made on a worker; the track starts once it is made,
// without the frame that asked for it waiting.
TEST_F(PanelsAudioTest, PanelsAudioMusicMadeInTheBackgroundStartsOnceItIsMade) {
    const auto clips = game::SoundClipLibrary::Load(std::string(HIDEHUNT_SOURCE_DIR) + "/content/audio/sounds.json",
                                                    game::SoundClipLibrary::Synthesis::InBackground);
    audio.SetClips(clips);
    game::SoundConfig config = audio.soundConfig();
    // BG now names a clip of the real sound bank, where the fixture's configuration led to TrackA.
    config.listBgm = {{"BG", "BG"}};
    audio.SetSoundConfig(config);
    audio.PlayMusic("BG", 0.0f, 0.0f);
    Step();
    // The loop is made last; until it is, the frames go on without it.
    if (!clips->Ready("BG")) {
        // How far the worker has come depends on the machine, so silence can be demanded only
        // while the clip is not ready.
        EXPECT_FALSE(audio.music->isPlaying());
    }
    // Asking for the clip here makes the test independent of the worker's speed: once Get returns,
    // three frames must be enough for the track to start.
    clips->Get("BG");
    Step(3);
    ASSERT_TRUE(audio.music->isPlaying());
    ASSERT_NE(audio.music->clip(), nullptr);
    EXPECT_EQ(audio.music->clip()->name(), "BG");
    EXPECT_TRUE(audio.music->clip()->hasSamples());
    EXPECT_EQ(MusicPlays().size(), 1u);
}

TEST(PanelsSoundClips, ClipsAreSynthesisedOnceFromTheGamesSoundBank) {
    auto clips = game::SoundClipLibrary::Load(std::string(HIDEHUNT_SOURCE_DIR) + "/content/audio/sounds.json");
    EXPECT_TRUE(clips->Has("Button"));
    // Loading the bank renders nothing; a clip is made when it is first asked for.
    EXPECT_EQ(clips->renderedCount(), 0u);
    const auto first = clips->Get("Button");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Button");
    EXPECT_GT(first->length(), 0.0);
    // The second request returns the same object, which is why the rendered count stays at 1.
    EXPECT_EQ(clips->Get("Button"), first);
    EXPECT_EQ(clips->renderedCount(), 1u);
    EXPECT_EQ(clips->Get("NoSuchSound"), nullptr);
    EXPECT_EQ(clips->Get(""), nullptr);
}

}  // namespace
