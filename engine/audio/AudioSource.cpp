/*
 * Holds the settings of one source and passes every playback request to the engine's AudioSystem,
 * which keeps the playing sounds and their clock. Setters store the new value first and then
 * notify the system, because it reads the value back from the source. Queries also go to the
 * system, so apart from mainVoice_, which the system writes, no playback state is kept here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Only the sound of Play is stopped. The new clip does not start by itself; that takes another
    // Play.
    if (mainVoice_ != 0)
        if (auto* system = engine().FindSubsystem<AudioSystem>()) system->StopSource(*this, true);
    clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    // Clamped before the comparison, so setting 1.5 on a source already at 1 changes nothing and
    // sends no volume event.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    if (auto* system = engine().FindSubsystem<AudioSystem>()) system->SourceVolumeChanged(*this);
}

void AudioSource::set_loop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (auto* system = engine().FindSubsystem<AudioSystem>()) system->SourceLoopChanged(*this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("audio: ") + what + " on '" + gameObject().name() +
                 "' ignored: the source is disabled or inactive");
    return false;
}

void AudioSource::Play() {
    // The clip is tested first, so a source without one stays quiet in the log even when it is
    // disabled.
    if (!clip_ || !CanPlay("Play")) return;
    engine().Subsystem<AudioSystem>().Start(*this, clip_, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("audio: PlayOneShot on '" + gameObject().name() + "' without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // The scale has no upper limit: volume 0.5 with scale 2 plays at 1.0. A negative scale becomes
    // 0, and the sound still starts, silently.
    engine().Subsystem<AudioSystem>().Start(*this, std::move(clip), std::max(volumeScale, 0.0f), true);
}

void AudioSource::Stop() {
    if (auto* system = engine().FindSubsystem<AudioSystem>()) system->StopSource(*this, false);
}

void AudioSource::Pause() {
    if (auto* system = engine().FindSubsystem<AudioSystem>()) system->PauseSource(*this);
}

void AudioSource::UnPause() {
    if (auto* system = engine().FindSubsystem<AudioSystem>()) system->ResumeSource(*this);
}

bool AudioSource::isPlaying() const {
    auto* system = engine().FindSubsystem<AudioSystem>();
    return system && system->IsPlaying(*this);
}

bool AudioSource::isPaused() const {
    auto* system = engine().FindSubsystem<AudioSystem>();
    return system && system->IsPaused(*this);
}

double AudioSource::time() const {
    auto* system = engine().FindSubsystem<AudioSystem>();
    return system ? system->MainPosition(*this) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// After OnDisable has already stopped the sounds, this finds none left and does nothing.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
