#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRecorder.h"

namespace engine {

// Plays nothing; records everything. The default backend (tests, headless runs) and the
// fall-back when no sound device can be opened.
class NullAudioBackend final : public AudioBackend {
public:
    void Start(const VoiceInfo& voice, double time) override;
    void Stop(const VoiceInfo& voice, double time) override;
    void Pause(const VoiceInfo& voice, double time) override;
    void Resume(const VoiceInfo& voice, double time) override;
    void SetVolume(const VoiceInfo& voice, double time) override;
    void Finish(const VoiceInfo& voice, double time) override;
    void SetMasterVolume(float volume, double time) override;

    AudioRecorder* recorder() override { return &recorder_; }

private:
    void Record(AudioEventKind kind, const VoiceInfo& voice, double time);

    AudioRecorder recorder_;
    float master_ = 1.0f;
};

}  // namespace engine
