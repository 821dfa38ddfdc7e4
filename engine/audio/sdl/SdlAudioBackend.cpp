/*
 * Plays voices through SDL_mixer. Start converts the clip to the device format, or reuses an
 * earlier conversion, picks a mixer channel and notes there which voice it carries. The later
 * calls look the voice up by its id and do nothing if it no longer holds a channel. The channel
 * table is indexed by mixer channel number, so it must change in step with the mixer. Converted
 * clips are cached, and their bytes must stay in place while the mixer can play them.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

// Mix_QuickLoad_RAW does not copy the samples, so the bytes must neither move nor be freed before
// the chunk. Copying is deleted because two owners would free the same chunk.
struct SdlAudioBackend::Converted {
    std::vector<Uint8> bytes;  // device-format PCM; the chunk points into it
    Mix_Chunk* chunk = nullptr;

    Converted() = default;
    Converted(const Converted&) = delete;
    Converted& operator=(const Converted&) = delete;
    ~Converted() {
        // Halts any channel still playing it before the bytes go.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver, std::string& error) {
    // The hint must be set before the audio subsystem starts, as SDL chooses its driver then.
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
    if (Mix_OpenAudioDevice(frequency, format, channels, 1024, nullptr, 0) != 0) {
        // The message is copied before the subsystem is shut down; that shutdown balances the
        // successful SDL_InitSubSystem above.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->frequency_ = frequency;
    backend->format_ = format;
    backend->deviceChannels_ = channels;
    const char* current = SDL_GetCurrentAudioDriver();
    backend->driver_ = current ? current : "";
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMainChannels);
    backend->channels_.resize(kChannels);
    Log::Info("audio: sound device open (driver " + backend->driver_ + ", " + std::to_string(frequency) + " Hz, " +
              std::to_string(channels) + " channels)");
    return backend;
}

// The order matters: playback stops first, then the chunks are freed while the mixer is still
// open, and only then are the mixer and the subsystem closed.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache does not keep clips alive. Erasing an entry frees its chunk, which halts a channel
// still playing it.
void SdlAudioBackend::DropDeadClips() {
    std::erase_if(converted_, [](const auto& entry) { return entry.first.expired(); });
}

// Returns the cached chunk or converts the clip once. Null means there is nothing to play, and
// Start then leaves the channels alone. The chunk belongs to the cache, not to the caller.
Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    DropDeadClips();
    if (auto found = converted_.find(ClipKey(clip)); found != converted_.end()) return found->second->chunk;

    const auto samples = clip->samples();
    const std::size_t bytes = samples.size_bytes();
    // The limit keeps the byte count within the int that SDL takes, with room for the buffer to
    // grow eightfold during conversion.
    if (bytes == 0 || bytes > static_cast<std::size_t>(INT32_MAX / 8)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        Log::Warning("audio: cannot convert clip '" + clip->name() + "': " + SDL_GetError());
        return nullptr;
    }
    auto made = std::make_unique<Converted>();
    // SDL converts in place and may need more room on the way than the clip takes, so the buffer
    // is len_mult times the input size.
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
        // Only the converted part is played. At equal rates, 1000 mono float frames are 4000
        // bytes, and as 16-bit stereo they are 4000 bytes again.
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    made->chunk = Mix_QuickLoad_RAW(made->bytes.data(), static_cast<Uint32>(length));
    if (!made->chunk) {
        Log::Warning("audio: cannot load clip '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    // Taken before the move, after which made is empty.
    Mix_Chunk* chunk = made->chunk;
    converted_.emplace(ClipKey(clip), std::move(made));
    return chunk;
}

// Voices that are not one-shots try the first kMainChannels channels and then the rest; one-shots
// use only the rest, so they cannot crowd out the main channels.
int SdlAudioBackend::PickChannel(bool main) {
    auto freeIn = [](int from, int to) {
        for (int c = from; c < to; ++c)
            if (!Mix_Playing(c)) return c;  // paused channels count as playing
        return -1;
    };
    int channel = main ? freeIn(0, kMainChannels) : -1;
    if (channel < 0) channel = freeIn(kMainChannels, kChannels);
    if (channel >= 0) return channel;
    // Everything busy: the oldest one-shot gives way.
    int oldest = -1;
    // Serials grow with each start, so the lowest is the oldest: of 7, 4 and 9 the channel with 4
    // is taken.
    for (int c = kMainChannels; c < kChannels; ++c)
        if (oldest < 0 || channels_[c].serial < channels_[oldest].serial) oldest = c;
    Mix_HaltChannel(oldest);
    return oldest;
}

int SdlAudioBackend::ChannelOf(unsigned long long voice) const {
    for (int c = 0; c < kChannels; ++c)
        if (channels_[c].voice == voice) return c;
    return -1;
}

// The product of both volumes is scaled to the mixer's range of 0 to 128: 0.5 times 0.5 gives 32.
void SdlAudioBackend::ApplyVolume(int channel) {
    const float v = std::clamp(channels_[channel].volume * master_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Start(const VoiceInfo& voice, double) {
    if (!voice.clip) return;
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) return;
    const int channel = PickChannel(!voice.oneShot);
    // Overwriting the entry also makes a displaced voice unknown, so later calls for it have no
    // effect on the new sound.
    channels_[channel] = Channel{voice.id, voice.volume, voice.loop, ++serial_};
    // Volume first, so the first samples already play at it.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play '" + voice.clip->name() + "': " + Mix_GetError());
        // Clears the entry so that the voice is not found on a channel that never started.
        channels_[channel] = Channel{};
    }
}

void SdlAudioBackend::Stop(const VoiceInfo& voice, double) {
    const int channel = ChannelOf(voice.id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel] = Channel{};
}

void SdlAudioBackend::Pause(const VoiceInfo& voice, double) {
    if (const int channel = ChannelOf(voice.id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(const VoiceInfo& voice, double) {
    if (const int channel = ChannelOf(voice.id); channel >= 0) Mix_Resume(channel);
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
    if (channels_[channel].loop) Mix_HaltChannel(channel);
    // The entry is cleared even while the last samples play out; the channel is not reused until
    // Mix_Playing reports it free, unless it has to give way.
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
