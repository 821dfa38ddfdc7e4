#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioRecorder;
class AudioSource;
class Engine;

// The engine's sound service: owns the backend, the master volume and the clock of every
// playing sound. Sounds follow the engine's real time (unscaled, and not capped in long
// frames), so a 1 s clip stops being "playing" 1 s after it started, whatever the time scale,
// and on every backend alike.
//
// Backends: "null" (the default: plays nothing and records every event, see recorder()) and
// "sdl" (the sound device through SDL_mixer). A device that cannot be opened is a warning and
// the null backend, never a failure.
class AudioSystem final : public EngineSubsystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Switches backend: "null" or "sdl". `driver` picks SDL's audio driver ("dummy", "pulseaudio",
    // ...); empty leaves the choice to SDL (and its SDL_AUDIODRIVER variable). Sounds playing
    // now are stopped. Returns the name of the backend in use afterwards.
    const std::string& Open(const std::string& backend, const std::string& driver = {});
    const std::string& backendName() const { return backendName_; }

    // Multiplies every sound; clamped to [0, 1].
    float masterVolume() const { return master_; }
    void set_masterVolume(float volume);

    // What the null backend recorded; absent with a real device.
    AudioRecorder* recorder();
    const AudioRecorder* recorder() const;

    // Sounds playing or paused now.
    int voiceCount();
    // The clock sounds follow: the engine's real time since start-up, in seconds.
    double now() const;

private:
    friend class AudioSource;

    struct Voice {
        VoiceInfo info;
        Ref<AudioSource> source;
        float scale = 1.0f;      // one-shot volume scale
        double startedAt = 0.0;  // clock time of position 0 while running
        double pausedAt = 0.0;   // position while paused
        bool paused = false;
    };

    unsigned long long Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool oneShot);
    // Stops the source's sounds: all of them, or only the one of Play.
    void StopSource(const AudioSource& source, bool mainOnly);
    void PauseSource(const AudioSource& source);
    void ResumeSource(const AudioSource& source);
    void SourceVolumeChanged(const AudioSource& source);
    void SourceLoopChanged(const AudioSource& source);
    bool IsPlaying(const AudioSource& source);
    bool IsPaused(const AudioSource& source);
    // Position of the Play sound in seconds (0 when there is none).
    double MainPosition(const AudioSource& source);

    double Position(const Voice& voice, double now) const;
    bool Over(const Voice& voice, double now) const;
    // Lets go of every sound that has played to its end, recording when it ended.
    void Reap(double now);
    void StopAll();
    static bool Owns(const Voice& voice, const AudioSource& source);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::string backendName_;
    float master_ = 1.0f;
    std::vector<Voice> voices_;
    unsigned long long nextVoice_ = 1;
};

}  // namespace engine
