/*
 * Keeps the list of playing and paused sounds and works out from the engine's clock alone where
 * each one stands, telling the backend of starts, stops, pauses, resumes and volume changes. The
 * calls made for a source reap first, so sounds that have run out are recorded as ended before
 * anything else acts on the list. A source holds the id of its Play sound in mainVoice_, which is
 * cleared here when that sound ends or is stopped. The backend is never asked for a position.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullAudioBackend>()), backendName_("null") {
    // Once a frame, so backends let go of finished sounds even when nobody asks about them.
    engine_.AddFrameHook(FramePhase::Render, [this] { Reap(now()); });
}

AudioSystem::~AudioSystem() = default;

// Real time, not the unscaled frame time: that one is capped per frame, while a device plays
// on through a long frame. Headless runs step this clock too, so they repeat exactly.
double AudioSystem::now() const { return engine_.time().realtimeSinceStartupAsDouble(); }

const std::string& AudioSystem::Open(const std::string& backend, const std::string& driver) {
    // Must come before the swap: the stops go to the backend that started the sounds.
    StopAll();
    // One device at a time: the old one closes before a new one opens.
    backend_ = std::make_unique<NullAudioBackend>();
    std::unique_ptr<AudioBackend> made;
    std::string name = "null";
    if (backend == "sdl") {
        std::string error;
        made = SdlAudioBackend::Open(driver, error);
        if (made) {
            name = "sdl";
        } else {
            Log::Warning("audio: cannot open the sound device (" + error + "); playing silently");
        }
    } else if (backend != "null") {
        Log::Warning("audio: no backend named '" + backend + "' (use null or sdl); playing silently");
    }
    backend_ = made ? std::move(made) : std::make_unique<NullAudioBackend>();
    backendName_ = name;
    // The master volume outlives a change of backend, so the new one has to be told; a volume of 1
    // is not sent.
    if (master_ != 1.0f) backend_->SetMasterVolume(master_, now());
    return backendName_;
}

void AudioSystem::set_masterVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == master_) return;
    master_ = volume;
    backend_->SetMasterVolume(master_, now());
}

AudioRecorder* AudioSystem::recorder() { return backend_->recorder(); }
const AudioRecorder* AudioSystem::recorder() const { return backend_->recorder(); }

int AudioSystem::voiceCount() {
    Reap(now());
    return static_cast<int>(voices_.size());
}

// Matches by address. Callers reap first, so a voice whose source is gone is not mistaken for one
// of a new component at the same address.
bool AudioSystem::Owns(const Voice& voice, const AudioSource& source) { return voice.source.address() == &source; }

// A running sound stores no position, only the clock time of its start. Started at 10 and paused
// at 12 it holds 2; resumed at 20 its start becomes 18, so at 21 it stands at 3.
double AudioSystem::Position(const Voice& voice, double now) const {
    return voice.paused ? voice.pausedAt : now - voice.startedAt;
}

bool AudioSystem::Over(const Voice& voice, double now) const {
    const double length = voice.info.clip->length();
    // Over at once even when looping, which also keeps a zero length out of the fmod calls further
    // down.
    if (length <= 0.0) return true;
    return !voice.info.loop && Position(voice, now) >= length;
}

void AudioSystem::Reap(double now) {
    std::vector<Voice> over;
    std::vector<Voice> orphans;
    std::erase_if(voices_, [&](Voice& v) {
        if (!v.source.alive()) {
            orphans.push_back(std::move(v));
            return true;
        }
        if (!Over(v, now)) return false;
        over.push_back(std::move(v));
        return true;
    });
    // These sounds were cut off with their source, so they count as stopped, not finished.
    for (const Voice& v : orphans) backend_->Stop(v.info, now);
    // Recorded in the order the sounds ended, at the moment each ended.
    std::stable_sort(over.begin(), over.end(), [](const Voice& a, const Voice& b) {
        return a.startedAt + a.info.clip->length() < b.startedAt + b.info.clip->length();
    });
    for (const Voice& v : over) {
        // A 1 s clip started at 10 and reaped at 11.3 is recorded as ended at 11.
        backend_->Finish(v.info, v.startedAt + v.info.clip->length());
        // The ids are compared because a one-shot that ends must leave the Play sound's id alone.
        if (AudioSource* s = v.source.get(); s && s->mainVoice_ == v.info.id) s->mainVoice_ = 0;
    }
}

void AudioSystem::StopAll() {
    const double t = now();
    for (const Voice& v : voices_) {
        backend_->Stop(v.info, t);
        if (AudioSource* s = v.source.get()) s->mainVoice_ = 0;
    }
    voices_.clear();
}

unsigned long long AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale,
                                      bool oneShot) {
    const double t = now();
    Reap(t);
    // Only the old Play sound gives way; one-shots go on. This clears mainVoice_ as well, so it
    // has to precede the new id set below.
    if (!oneShot) StopSource(source, true);
    Voice v;
    v.info.id = nextVoice_++;
    v.info.clip = std::move(clip);
    v.info.source = source.gameObject().name();
    v.info.sourceId = source.instanceId();
    v.info.volume = source.volume() * scale;
    v.info.oneShot = oneShot;
    // A one-shot plays once even on a looping source.
    v.info.loop = !oneShot && source.loop();
    v.source = Ref<AudioSource>(source);
    v.scale = scale;
    v.startedAt = t;
    backend_->Start(v.info, t);
    if (!oneShot) source.mainVoice_ = v.info.id;
    const unsigned long long id = v.info.id;
    voices_.push_back(std::move(v));
    return id;
}

void AudioSystem::StopSource(const AudioSource& source, bool mainOnly) {
    const double t = now();
    Reap(t);
    std::vector<Voice> stopped;
    std::erase_if(voices_, [&](Voice& v) {
        if (!Owns(v, source) || (mainOnly && v.info.oneShot)) return false;
        stopped.push_back(std::move(v));
        return true;
    });
    for (const Voice& v : stopped) {
        backend_->Stop(v.info, t);
        if (AudioSource* s = v.source.get(); s && s->mainVoice_ == v.info.id) s->mainVoice_ = 0;
    }
}

void AudioSystem::PauseSource(const AudioSource& source) {
    const double t = now();
    Reap(t);
    for (Voice& v : voices_) {
        if (!Owns(v, source) || v.paused) continue;
        // Read before the flag is set, for the Position of a paused voice is pausedAt itself.
        v.pausedAt = Position(v, t);
        v.paused = true;
        backend_->Pause(v.info, t);
    }
}

void AudioSystem::ResumeSource(const AudioSource& source) {
    const double t = now();
    Reap(t);
    for (Voice& v : voices_) {
        if (!Owns(v, source) || !v.paused) continue;
        v.startedAt = t - v.pausedAt;
        v.paused = false;
        backend_->Resume(v.info, t);
    }
}

void AudioSystem::SourceVolumeChanged(const AudioSource& source) {
    const double t = now();
    Reap(t);
    for (Voice& v : voices_) {
        if (!Owns(v, source)) continue;
        // The one-shot scale is kept apart for this: a source set to 0.5 with a scale of 0.4 gives
        // 0.2. Paused sounds are updated too.
        v.info.volume = source.volume() * v.scale;
        backend_->SetVolume(v.info, t);
    }
}

void AudioSystem::SourceLoopChanged(const AudioSource& source) {
    const double t = now();
    Reap(t);
    for (Voice& v : voices_) {
        if (!Owns(v, source) || v.info.oneShot || v.info.loop == source.loop()) continue;
        // Position grows across passes, so without this an unlooped sound could count as over at
        // once. A 2 s loop started at 10 and changed at 15 stands at 5, which is 1 s into its
        // pass; moving its start to 14 makes it end at 16.
        if (v.info.loop) {
            // Out of the loop at the end of the pass under way.
            const double pass = std::fmod(Position(v, t), v.info.clip->length());
            if (v.paused)
                v.pausedAt = pass;
            else
                v.startedAt = t - pass;
        }
        v.info.loop = source.loop();
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) {
    Reap(now());
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return Owns(v, source) && !v.paused; });
}

bool AudioSystem::IsPaused(const AudioSource& source) {
    Reap(now());
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return Owns(v, source) && v.paused; });
}

double AudioSystem::MainPosition(const AudioSource& source) {
    const double t = now();
    Reap(t);
    for (const Voice& v : voices_) {
        // Ids start at 1, so a mainVoice_ of 0 matches no voice and the result is 0.
        if (v.info.id != source.mainVoice_) continue;
        const double p = Position(v, t);
        return v.info.loop ? std::fmod(p, v.info.clip->length()) : p;
    }
    return 0.0;
}

}  // namespace engine
