#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

// SDL_mixer is loaded when a sound device is first opened, not linked: a run without sound
// (headless, tests, the bot) then never maps it and the many decoder libraries it pulls in.
struct SdlAudioBackend::Mixer {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;

    // Empty, with `error` saying why, when the library or one of its functions is missing.
    // The library stays loaded for the rest of the run, as a linked one would: its threads
    // and handlers may outlive one device.
    static std::unique_ptr<Mixer> Load(std::string& error) {
        constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
        void* library = SDL_LoadObject(kLibrary);
        if (!library) {
            error = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
            return nullptr;
        }
        auto mixer = std::make_unique<Mixer>();
        bool complete = true;
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
            if (!function && complete) {
                complete = false;
                error = std::string(kLibrary) + " has no " + name;
            }
        };
        find(mixer->OpenAudioDevice, "Mix_OpenAudioDevice");
        find(mixer->CloseAudio, "Mix_CloseAudio");
        find(mixer->AllocateChannels, "Mix_AllocateChannels");
        find(mixer->ReserveChannels, "Mix_ReserveChannels");
        find(mixer->HaltChannel, "Mix_HaltChannel");
        find(mixer->FreeChunk, "Mix_FreeChunk");
        find(mixer->QuickLoadRaw, "Mix_QuickLoad_RAW");
        find(mixer->Playing, "Mix_Playing");
        find(mixer->Volume, "Mix_Volume");
        find(mixer->PlayChannelTimed, "Mix_PlayChannelTimed");
        find(mixer->Pause, "Mix_Pause");
        find(mixer->Resume, "Mix_Resume");
        if (!complete) return nullptr;
        return mixer;
    }
};

struct SdlAudioBackend::Converted {
    std::vector<Uint8> bytes;  // device-format PCM; the chunk points into it
    Mix_Chunk* chunk = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;

    Converted() = default;
    Converted(const Converted&) = delete;
    Converted& operator=(const Converted&) = delete;
    ~Converted() {
        // Halts any channel still playing it before the bytes go.
        if (chunk) freeChunk(chunk);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver, std::string& error) {
    std::unique_ptr<Mixer> mix = Mixer::Load(error);
    if (!mix) return nullptr;
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The hint is process-wide; leave nothing behind for later openings.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the hardware, so the mixer always runs at
    // exactly this rate and format.
    constexpr int frequency = AudioClip::kDefaultSampleRate;
    constexpr Uint16 format = AUDIO_S16SYS;
    constexpr int channels = 2;
    if (mix->OpenAudioDevice(frequency, format, channels, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->mix_ = std::move(mix);
    backend->frequency_ = frequency;
    backend->format_ = format;
    backend->deviceChannels_ = channels;
    const char* current = SDL_GetCurrentAudioDriver();
    backend->driver_ = current ? current : "";
    backend->mix_->AllocateChannels(kChannels);
    backend->mix_->ReserveChannels(kMainChannels);
    backend->channels_.resize(kChannels);
    Log::Info("audio: sound device open (driver " + backend->driver_ + ", " + std::to_string(frequency) + " Hz, " +
              std::to_string(channels) + " channels)");
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    mix_->HaltChannel(-1);
    converted_.clear();
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache does not keep clips alive. Erasing an entry frees its chunk, which halts a channel
// still playing it.
void SdlAudioBackend::DropDeadClips() {
    std::erase_if(converted_, [](const auto& entry) { return entry.first.expired(); });
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    DropDeadClips();
    if (auto found = converted_.find(ClipKey(clip)); found != converted_.end()) return found->second->chunk;

    const auto samples = clip->samples();
    const std::size_t bytes = samples.size_bytes();
    if (bytes == 0 || bytes > static_cast<std::size_t>(INT32_MAX / 8)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        Log::Warning("audio: cannot convert clip '" + clip->name() + "': " + SDL_GetError());
        return nullptr;
    }
    auto made = std::make_unique<Converted>();
    made->bytes.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(made->bytes.data(), samples.data(), bytes);
    std::size_t length = bytes;
    if (cvt.needed) {
        cvt.buf = made->bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("audio: cannot convert clip '" + clip->name() + "': " + SDL_GetError());
            return nullptr;
        }
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    made->chunk = mix_->QuickLoadRaw(made->bytes.data(), static_cast<Uint32>(length));
    made->freeChunk = mix_->FreeChunk;
    if (!made->chunk) {
        Log::Warning("audio: cannot load clip '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = made->chunk;
    converted_.emplace(ClipKey(clip), std::move(made));
    return chunk;
}

int SdlAudioBackend::PickChannel(bool main) {
    auto freeIn = [this](int from, int to) {
        for (int c = from; c < to; ++c)
            if (!mix_->Playing(c)) return c;  // paused channels count as playing
        return -1;
    };
    int channel = main ? freeIn(0, kMainChannels) : -1;
    if (channel < 0) channel = freeIn(kMainChannels, kChannels);
    if (channel >= 0) return channel;
    // Everything busy: the oldest one-shot gives way.
    int oldest = -1;
    for (int c = kMainChannels; c < kChannels; ++c)
        if (oldest < 0 || channels_[c].serial < channels_[oldest].serial) oldest = c;
    mix_->HaltChannel(oldest);
    return oldest;
}

int SdlAudioBackend::ChannelOf(unsigned long long voice) const {
    for (int c = 0; c < kChannels; ++c)
        if (channels_[c].voice == voice) return c;
    return -1;
}

void SdlAudioBackend::ApplyVolume(int channel) {
    const float v = std::clamp(channels_[channel].volume * master_, 0.0f, 1.0f);
    mix_->Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Start(const VoiceInfo& voice, double) {
    if (!voice.clip) return;
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) return;
    const int channel = PickChannel(!voice.oneShot);
    channels_[channel] = Channel{voice.id, voice.volume, voice.loop, ++serial_};
    // Volume first, so the first samples already play at it.
    ApplyVolume(channel);
    if (mix_->PlayChannelTimed(channel, chunk, voice.loop ? -1 : 0, -1) < 0) {
        Log::Warning("audio: cannot play '" + voice.clip->name() + "': " + Mix_GetError());
        channels_[channel] = Channel{};
    }
}

void SdlAudioBackend::Stop(const VoiceInfo& voice, double) {
    const int channel = ChannelOf(voice.id);
    if (channel < 0) return;
    mix_->HaltChannel(channel);
    channels_[channel] = Channel{};
}

void SdlAudioBackend::Pause(const VoiceInfo& voice, double) {
    if (const int channel = ChannelOf(voice.id); channel >= 0) mix_->Pause(channel);
}

void SdlAudioBackend::Resume(const VoiceInfo& voice, double) {
    if (const int channel = ChannelOf(voice.id); channel >= 0) mix_->Resume(channel);
}

void SdlAudioBackend::SetVolume(const VoiceInfo& voice, double) {
    const int channel = ChannelOf(voice.id);
    if (channel < 0) return;
    // The voice's own volume is kept apart from the master volume, so either can change later
    // without losing the other.
    channels_[channel].volume = voice.volume;
    ApplyVolume(channel);
}

void SdlAudioBackend::Finish(const VoiceInfo& voice, double) {
    const int channel = ChannelOf(voice.id);
    if (channel < 0) return;
    // A sound started as a loop only ends when told; a single pass ends on its own (its last
    // milliseconds may still be in the device's buffer, so it is not cut).
    if (channels_[channel].loop) mix_->HaltChannel(channel);
    channels_[channel] = Channel{};
}

void SdlAudioBackend::SetMasterVolume(float volume, double) {
    master_ = volume;
    // Each volume is worked out again from the stored voice volume, so repeated changes do not
    // build up. Entries with voice 0 are unused.
    for (int c = 0; c < kChannels; ++c)
        if (channels_[c].voice != 0) ApplyVolume(c);
}

}  // namespace engine
