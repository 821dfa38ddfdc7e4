/*
 * Turns each call on the backend into an AudioEvent and adds it to the recorder in call order,
 * without touching a sound device. The voice calls share Record and differ only in the event kind.
 * The master volume is remembered between calls, so each voice event also shows the master level
 * in force at that moment.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void NullAudioBackend::Record(AudioEventKind kind, const VoiceInfo& voice, double time) {
    AudioEvent e;
    e.kind = kind;
    e.voice = voice.id;
    // A voice without a clip is recorded with an empty name.
    e.clip = voice.clip ? voice.clip->name() : std::string();
    e.source = voice.source;
    e.sourceId = voice.sourceId;
    e.volume = voice.volume;
    e.masterVolume = master_;
    e.oneShot = voice.oneShot;
    e.loop = voice.loop;
    e.time = time;
    recorder_.Add(std::move(e));
}

void NullAudioBackend::Start(const VoiceInfo& voice, double time) { Record(AudioEventKind::Play, voice, time); }
void NullAudioBackend::Stop(const VoiceInfo& voice, double time) { Record(AudioEventKind::Stop, voice, time); }
void NullAudioBackend::Pause(const VoiceInfo& voice, double time) { Record(AudioEventKind::Pause, voice, time); }
void NullAudioBackend::Resume(const VoiceInfo& voice, double time) { Record(AudioEventKind::Resume, voice, time); }
void NullAudioBackend::SetVolume(const VoiceInfo& voice, double time) { Record(AudioEventKind::Volume, voice, time); }
void NullAudioBackend::Finish(const VoiceInfo& voice, double time) { Record(AudioEventKind::End, voice, time); }

void NullAudioBackend::SetMasterVolume(float volume, double time) {
    // Stored for the voice events that follow; the master event itself belongs to no voice, so its
    // voice fields keep their defaults.
    master_ = volume;
    AudioEvent e;
    e.kind = AudioEventKind::Master;
    e.volume = volume;
    e.masterVolume = volume;
    e.time = time;
    recorder_.Add(std::move(e));
}

}  // namespace engine
