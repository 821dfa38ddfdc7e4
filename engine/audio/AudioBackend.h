#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioRecorder;

// One playing sound as the backend sees it.
struct VoiceInfo {
    unsigned long long id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string source;
    unsigned long long sourceId = 0;
    float volume = 1.0f;  // source volume x one-shot scale, before the master volume
    bool oneShot = false;
    bool loop = false;
};

// Where sounds go. The audio system keeps the clock and decides when sounds start, pause and
// end; a backend only makes them heard (or records them). Every call carries the engine's
// real time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Start(const VoiceInfo& voice, double time) = 0;
    virtual void Stop(const VoiceInfo& voice, double time) = 0;
    virtual void Pause(const VoiceInfo& voice, double time) = 0;
    virtual void Resume(const VoiceInfo& voice, double time) = 0;
    // `voice.volume` holds the new volume.
    virtual void SetVolume(const VoiceInfo& voice, double time) = 0;
    // By the engine's clock the sound is over; a device still looping it lets it go.
    virtual void Finish(const VoiceInfo& voice, double time) = 0;
    virtual void SetMasterVolume(float volume, double time) = 0;

    // The list of what was played, for backends that keep one.
    virtual AudioRecorder* recorder() { return nullptr; }
};

}  // namespace engine
