/*
 * Drives an AudioSource through a running engine and checks what the audio system's recorder noted
 * down, so no sound has to be heard. A call on the source leads to events holding kind, clip,
 * volume and time, and stepping the engine moves the clock that ends or loops the voices. The
 * fixture gives each test a fresh engine with one source on an object named "sfx". Tests either
 * compare the list of events or ask the source for its state, and often both, since a call without
 * effect must also leave no event.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::Clip;
using engine::AudioEvent;
using engine::AudioEventKind;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Engine;
using engine::GameObject;

// Reduces the events to their kinds, so that a test can compare the whole order at once. An
// unexpected extra event then fails the comparison too.
std::vector<AudioEventKind> Kinds(const std::vector<AudioEvent>& events) {
    std::vector<AudioEventKind> out;
    for (const auto& e : events) out.push_back(e.kind);
    return out;
}

// The references point into what the engine owns. Members are initialised in the order they are
// declared, whatever the initialiser list says, so the engine has to stay declared before them.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
        : audio(engine.Subsystem<AudioSystem>()),
          object(engine.CreateGameObject("sfx")),
          source(object.AddComponent<AudioSource>()) {
        engine.Step(0.25f);  // a clock that does not start at zero
    }

    const std::vector<AudioEvent>& events() { return audio.recorder()->events(); }
    double now() const { return audio.now(); }

    Engine engine;
    AudioSystem& audio;
    GameObject& object;
    AudioSource& source;
    // Inside the class the name engine means the member, but the lookup in front of :: skips
    // variables and still finds the namespace.
    std::shared_ptr<const engine::AudioClip> second = Clip("Beep", 1.0);
};

TEST_F(AudioSourceTest, OneShotIsRecordedWithItsVolume) {
    EXPECT_EQ(audio.backendName(), "null");
    source.set_volume(0.8f);
    source.PlayOneShot(Clip("Coin", 0.5), 0.5f);
    const auto plays = audio.recorder()->Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Coin");
    // The source's volume times the one-shot's own: 0.8 * 0.5 = 0.4. The master volume is recorded
    // beside it and not multiplied in.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(plays[0].masterVolume, 1.0f);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].source, "sfx");
    EXPECT_EQ(plays[0].sourceId, source.instanceId());
    EXPECT_DOUBLE_EQ(plays[0].time, now());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.recorder()->CountPlays("Coin"), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOneByOne) {
    const double start = now();
    source.PlayOneShot(Clip("Shot", 1.0));
    engine.Step(0.5f);
    source.PlayOneShot(Clip("Shot", 1.0), 0.3f);
    source.PlayOneShot(Clip("Click", 0.1));
    EXPECT_EQ(audio.voiceCount(), 3);
    EXPECT_EQ(audio.recorder()->CountPlays("Shot"), 2);

    // The clock now stands at start + 1.1. The first shot ended at 1.0 and the click, begun at
    // 0.5, at 0.6. The second shot runs until 1.5.
    engine.Step(0.6f);  // the click and the first shot are over
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1);
    engine.Step(0.5f);
    EXPECT_FALSE(source.isPlaying());

    // Each end is recorded at the moment the sound ran out, in that order.
    const auto ends = audio.recorder()->Of(AudioEventKind::End);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].clip, "Click");
    EXPECT_NEAR(ends[0].time, start + 0.6, 1e-5);
    EXPECT_EQ(ends[1].clip, "Shot");
    EXPECT_NEAR(ends[1].time, start + 1.0, 1e-5);
    // The second shot, told apart from the first by its volume of 0.3: it began at 0.5 and lasts 1
    // s. The times are those of the real end, not of the step that noticed it, which would be 1.1
    // and 1.6.
    EXPECT_NEAR(ends[2].time, start + 1.5, 1e-5);
    EXPECT_FLOAT_EQ(ends[2].volume, 0.3f);
}

TEST_F(AudioSourceTest, PlayingFollowsRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        // At scale 0 game time stands still, yet the clip of 1 s must be over after 0.5 + 0.6 s,
        // just as at the other scales.
        engine.time().set_timeScale(scale);
        source.set_clip(second);
        source.Play();
        engine.Step(0.5f);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 0.5, 1e-5);
        engine.Step(0.6f);
        EXPECT_FALSE(source.isPlaying());
        // Once the clip has run out, the position goes back to 0 and does not stay at the end.
        EXPECT_DOUBLE_EQ(source.time(), 0.0);
    }
    // One long frame, longer than the game clock lets a frame be: the sound still ran its course.
    engine.time().set_timeScale(1.0f);
    source.Play();
    engine.Step(1.5f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MusicLoopsPausesResumesAndStops) {
    source.set_clip(second);
    source.set_loop(true);
    source.Play();
    engine.Step(2.5f);
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s into a loop of 1 s is two full passes and a half.
    EXPECT_NEAR(source.time(), 0.5, 1e-5);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    engine.Step(5.0f);
    EXPECT_NEAR(source.time(), 0.5, 1e-5);  // held while paused
    source.Pause();                         // already paused: nothing more

    source.UnPause();
    source.UnPause();  // not paused any more: nothing more
    EXPECT_TRUE(source.isPlaying());
    engine.Step(0.75f);
    // It resumes from the held 0.5: 0.5 + 0.75 = 1.25, which wraps round to 0.25.
    EXPECT_NEAR(source.time(), 0.25, 1e-5);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    source.Stop();
    // Just four events: the second calls of Pause, UnPause and Stop add nothing, and neither does
    // the loop passing its end.
    EXPECT_EQ(Kinds(events()), (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::Pause,
                                                            AudioEventKind::Resume, AudioEventKind::Stop}));
    EXPECT_TRUE(events()[0].loop);
    EXPECT_FALSE(events()[0].oneShot);
    EXPECT_EQ(events()[0].clip, "Beep");
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    source.set_clip(second);
    source.Play();
    engine.Step(0.5f);
    source.Play();
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    EXPECT_EQ(Kinds(events()),
              (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::Stop, AudioEventKind::Play}));
    // The clock is 1.25 s past the first Play, so the first run would be over. The restarted one
    // has played 0.75 s of its 1 s.
    engine.Step(0.75f);
    EXPECT_TRUE(source.isPlaying());  // the restart runs its full length
}

TEST_F(AudioSourceTest, VolumeChangesApplyToWhatIsPlaying) {
    source.set_clip(second);
    source.set_loop(true);
    source.Play();
    source.PlayOneShot(Clip("Coin", 3.0), 0.5f);
    source.set_volume(0.4f);
    const auto changes = audio.recorder()->Of(AudioEventKind::Volume);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].clip, "Beep");
    EXPECT_FLOAT_EQ(changes[0].volume, 0.4f);
    EXPECT_EQ(changes[1].clip, "Coin");
    // The one-shot keeps its own factor when the source changes: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(changes[1].volume, 0.2f);

    source.PlayOneShot(Clip("Click", 0.1), 0.5f);
    EXPECT_FLOAT_EQ(audio.recorder()->Plays().back().volume, 0.2f);
    source.set_volume(7.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.set_volume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    source.set_volume(0.0f);  // no change, nothing recorded
    // A change is recorded once for each live voice. The first change found two, the loop and the
    // coin. The click makes three, and the steps to 1 and then to 0 add three each. Time does not
    // advance in this test, so the short click is still alive.
    EXPECT_EQ(audio.recorder()->Of(AudioEventKind::Volume).size(), 2u + 3u + 3u);
}

TEST_F(AudioSourceTest, MasterVolumeIsRecordedAndClamped) {
    audio.set_masterVolume(0.5f);
    source.PlayOneShot(Clip("Coin", 0.5));
    audio.set_masterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    const auto masters = audio.recorder()->Of(AudioEventKind::Master);
    ASSERT_EQ(masters.size(), 2u);
    EXPECT_FLOAT_EQ(masters[0].volume, 0.5f);
    // The play carries the master volume of its own moment, so raising it afterwards does not
    // alter the event. The value 3 is clamped to 1 and recorded as a second change.
    EXPECT_FLOAT_EQ(audio.recorder()->Plays()[0].masterVolume, 0.5f);
    EXPECT_FLOAT_EQ(audio.recorder()->Plays()[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, LoopTurnedOffEndsAtTheEndOfThePass) {
    const double start = now();
    source.set_clip(second);
    source.set_loop(true);
    source.Play();
    engine.Step(2.25f);
    source.set_loop(false);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, 1e-5);
    // Three passes end at start + 3.0. The position is 2.25 when looping is turned off, so this
    // step reaches 2.75, still inside the pass, and the next one goes beyond it.
    engine.Step(0.5f);
    EXPECT_TRUE(source.isPlaying());
    engine.Step(0.5f);
    EXPECT_FALSE(source.isPlaying());
    const auto ends = audio.recorder()->Of(AudioEventKind::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time, start + 3.0, 1e-5);
}

TEST_F(AudioSourceTest, NewClipStopsPlayButNotTheOneShots) {
    source.set_clip(second);
    source.Play();
    source.PlayOneShot(Clip("Coin", 2.0));
    source.set_clip(Clip("Other", 1.0));
    // isPlaying counts one-shots too, so the coin keeps it true. time() follows the clip started
    // by Play, which was stopped.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    const auto stops = audio.recorder()->Of(AudioEventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].clip, "Beep");
}

TEST_F(AudioSourceTest, NothingToPlayIsQuietOrAWarning) {
    audiotest::LogCapture log;
    source.Play();  // no clip yet
    EXPECT_TRUE(log.Problems().empty()) << log.All();
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Has("PlayOneShot on 'sfx' without a clip"));
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndRefusesToPlay) {
    source.set_clip(second);
    source.set_loop(true);
    source.Play();
    source.PlayOneShot(Clip("Coin", 2.0));
    source.set_enabled(false);
    EXPECT_EQ(audio.recorder()->Of(AudioEventKind::Stop).size(), 2u);
    EXPECT_FALSE(source.isPlaying());

    audiotest::LogCapture log;
    source.Play();
    source.PlayOneShot(Clip("Coin", 2.0));
    EXPECT_TRUE(log.Has("Play on 'sfx' ignored"));
    EXPECT_TRUE(log.Has("PlayOneShot on 'sfx' ignored"));
    EXPECT_EQ(audio.recorder()->Plays().size(), 2u);

    // Now the component is enabled but its object is not active, which must refuse Play just the
    // same. The count staying at 2 also shows that enabling the source again does not bring the
    // old sounds back.
    object.SetActive(true);
    source.set_enabled(true);
    object.SetActive(false);
    source.Play();
    EXPECT_EQ(audio.recorder()->Plays().size(), 2u);
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsSounds) {
    source.set_clip(second);
    source.set_loop(true);
    source.Play();
    source.PlayOneShot(Clip("Coin", 2.0));
    // The fixture's object and source must not be used after this. The checks go through the audio
    // system, which lives on with the engine.
    engine.Destroy(object);
    engine.Step(0.1f);
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_EQ(audio.recorder()->Of(AudioEventKind::Stop).size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    GameObject& music = engine.CreateGameObject("music");
    // The object is switched off before the source is added, so the clip and the flag are in place
    // when the source is first enabled.
    music.SetActive(false);
    auto& player = music.AddComponent<AudioSource>();
    player.set_clip(second);
    player.set_playOnAwake(true);
    EXPECT_TRUE(events().empty());
    music.SetActive(true);
    ASSERT_EQ(audio.recorder()->Plays().size(), 1u);
    EXPECT_EQ(audio.recorder()->Plays()[0].source, "music");
    music.SetActive(false);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioSourceTest, SourcesAreIndependent) {
    auto& other = engine.CreateGameObject("music").AddComponent<AudioSource>();
    other.set_clip(second);
    other.set_loop(true);
    other.Play();
    source.PlayOneShot(Clip("Coin", 0.5));
    // Pause holds one-shots as well, which is why the source no longer counts as playing two lines
    // after the volume change.
    source.Pause();
    source.set_volume(0.1f);
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1);
    for (const auto& e : events()) {
        // Both sources have a Play event. Pause, Volume and Stop were asked of "sfx" alone, so
        // none of them may name "music".
        if (e.kind != AudioEventKind::Play) {
            EXPECT_EQ(e.source, "sfx") << engine::ToString(e.kind);
        }
    }
}

}  // namespace
