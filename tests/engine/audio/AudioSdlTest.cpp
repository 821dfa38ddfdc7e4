/*
 * Runs the audio system against SDL's dummy driver, which needs no sound hardware, and checks
 * which backend ends up in use. Open returns the name of the backend that was really opened, so a
 * fallback shows as "null" in its result as well as in the log. The recorder exists with the null
 * backend and is null with SDL, so the SDL tests look at the sources' state while the fallback
 * tests can read what was recorded. ScopedEnv guards the process environment, and Exercise drives
 * a mixed load of sounds through an open device.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::Clip;
using audiotest::LogCapture;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Engine;

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    // A null `value` removes the variable for the scope. The old value is copied into a string
    // because the buffer getenv points to may change with the setenv that follows.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set at all, which differs from set to an
        // empty string, so it is removed again.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Plays a little of everything: music, a burst of one-shots (more than there are channels),
// pause, volume, stop.
void Exercise(Engine& engine) {
    auto& music = engine.CreateGameObject("music").AddComponent<AudioSource>();
    auto& sfx = engine.CreateGameObject("sfx").AddComponent<AudioSource>();
    engine::SoundDescription tone;
    tone.name = "Tone";
    engine::SoundLayer layer;
    layer.length = 0.3;
    layer.pan = 0.5f;  // stereo
    // The layer is copied in here, so the pan is changed through tone.layers[0] below and not
    // through `layer`.
    tone.layers = {layer};
    const auto stereo = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(tone));
    tone.sampleRate = 22050;  // converted to the device's rate
    tone.layers[0].pan = 0.0f;
    const auto lowRate = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(tone));

    music.set_clip(Clip("Loop", 0.5));
    music.set_loop(true);
    music.Play();
    // Odd turns play the stereo clip and even turns the low-rate mono one, so 20 of each start
    // within a single frame and both formats are mixed.
    for (int i = 0; i < 40; ++i) sfx.PlayOneShot(i % 2 ? stereo : lowRate, 0.5f);
    engine.Step(0.05f);
    music.set_volume(0.3f);
    engine.Subsystem<AudioSystem>().set_masterVolume(0.5f);
    music.Pause();
    // A frame passes with the music paused while the one-shots go on.
    engine.Step(0.05f);
    music.UnPause();
    sfx.PlayOneShot(Clip("Empty", 0.0));
    // With these ten frames the music has played 0.05 + 0.5 = 0.55 s, the paused frame left out,
    // so the 0.5 s loop wraps once before it is stopped.
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    music.set_loop(false);
    music.Stop();
    sfx.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(sfx.isPlaying());
}

TEST(AudioSdl, DummyDriverPlaysWithoutCrashing) {
    Engine engine;
    auto& audio = engine.Subsystem<AudioSystem>();
    LogCapture log;
    EXPECT_EQ(audio.Open("sdl", "dummy"), "sdl");
    // Looked at before Exercise, so it covers the opening of the device alone.
    EXPECT_TRUE(log.Problems().empty()) << log.All();
    EXPECT_EQ(audio.recorder(), nullptr);
    Exercise(engine);
    // And back: the null backend records again.
    EXPECT_EQ(audio.Open("null"), "null");
    ASSERT_NE(audio.recorder(), nullptr);
}

TEST(AudioSdl, DriverCanComeFromTheEnvironment) {
    // Declared before the engine and so destroyed after it: the device closes while the variable
    // is still set.
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    auto& audio = engine.Subsystem<AudioSystem>();
    EXPECT_EQ(audio.Open("sdl"), "sdl");
    auto& source = engine.CreateGameObject("sfx").AddComponent<AudioSource>();
    source.PlayOneShot(Clip("Beep", 0.2));
    engine.Step(0.1f);
    EXPECT_TRUE(source.isPlaying());
    // The test never waits, yet the 0.2 s beep must be over after 0.1 + 0.2 s of steps: a sound's
    // end follows stepped time even with a device open.
    engine.Step(0.2f);
    EXPECT_FALSE(source.isPlaying());
    // The engine goes with the device open and a source alive: both close in order.
}

TEST(AudioSdl, NoDeviceFallsBackToNullWithAWarning) {
    Engine engine;
    auto& audio = engine.Subsystem<AudioSystem>();
    LogCapture log;
    EXPECT_EQ(audio.Open("sdl", "no-such-driver"), "null");
    EXPECT_TRUE(log.Has("audio: cannot open the sound device")) << log.All();
    // The fallback has to be a working null backend, not a silent stub: the play below must be
    // recorded with its volume.
    ASSERT_NE(audio.recorder(), nullptr);
    auto& source = engine.CreateGameObject("sfx").AddComponent<AudioSource>();
    source.PlayOneShot(Clip("Beep", 0.2), 0.7f);
    ASSERT_EQ(audio.recorder()->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio.recorder()->Plays()[0].volume, 0.7f);
    // The failed attempt leaves nothing behind: the device opens fine afterwards.
    EXPECT_EQ(audio.Open("sdl", "dummy"), "sdl");
}

TEST(AudioSystem, UnknownBackendFallsBackToNullWithAWarning) {
    Engine engine;
    auto& audio = engine.Subsystem<AudioSystem>();
    auto& source = engine.CreateGameObject("music").AddComponent<AudioSource>();
    source.set_clip(Clip("Loop", 1.0));
    source.set_loop(true);
    source.Play();
    audio.set_masterVolume(0.25f);
    LogCapture log;
    // Must end the looping sound although the engine falls back to the same kind of backend.
    EXPECT_EQ(audio.Open("openal"), "null");
    EXPECT_TRUE(log.Has("no backend named 'openal'"));
    // Switching ends what was playing; the master volume carries over.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
    source.Play();
    // back() picks the play just made, whether or not the recorder still holds the one from before
    // the switch.
    EXPECT_FLOAT_EQ(audio.recorder()->Plays().back().masterVolume, 0.25f);
}

}  // namespace
