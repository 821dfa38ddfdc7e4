#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// The sound device through SDL_mixer. Sounds of Play get channels of their own (a few are kept
// back for them, so music never waits); one-shots take any other free channel, and when all are
// busy the oldest one-shot gives way. Clips are converted once to the device's format and kept
// while the clip lives.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 24;
    static constexpr int kMainChannels = 4;

    // Opens the device; empty, with `error` saying why, when there is none to open.
    static std::unique_ptr<SdlAudioBackend> Open(const std::string& driver, std::string& error);
    ~SdlAudioBackend() override;

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // SDL's name of the driver in use ("dummy", "pulseaudio", ...).
    const std::string& driver() const { return driver_; }

    void Start(const VoiceInfo& voice, double time) override;
    void Stop(const VoiceInfo& voice, double time) override;
    void Pause(const VoiceInfo& voice, double time) override;
    void Resume(const VoiceInfo& voice, double time) override;
    void SetVolume(const VoiceInfo& voice, double time) override;
    void Finish(const VoiceInfo& voice, double time) override;
    void SetMasterVolume(float volume, double time) override;

private:
    struct Channel {
        unsigned long long voice = 0;  // 0: nobody's
        float volume = 0.0f;
        bool loop = false;
        unsigned long long serial = 0;  // start order, for giving way
    };
    struct Converted;
    struct Mixer;
    using ClipKey = std::weak_ptr<const AudioClip>;

    SdlAudioBackend() = default;

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void DropDeadClips();
    int PickChannel(bool main);
    int ChannelOf(unsigned long long voice) const;
    void ApplyVolume(int channel);

    std::unique_ptr<Mixer> mix_;
    std::string driver_;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int deviceChannels_ = 0;
    float master_ = 1.0f;
    unsigned long long serial_ = 0;
    std::vector<Channel> channels_;
    std::map<ClipKey, std::unique_ptr<Converted>, std::owner_less<ClipKey>> converted_;
};

}  // namespace engine
