#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "game/data/SoundConfig.h"
#include "game/data/TypeSound.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundClipLibrary;

// The audio player: one-shot effects by sound type on the effects source and
// the music on its own source, cross-faded between tracks. Volumes follow the
// settings (OnUpdateSetting). The same effect does not stack within one
// clearing period of the mix buffer (MixBufferClearDelay). Persistent, in the
// Splash scene; a second audio player removes itself.
//
// Fades and the mix buffer follow real time, so sounds keep working while the
// game's time is stopped (the frozen finishing shot, a paused screen).
class AudioAssistant : public engine::Component {
public:
    static constexpr float MixBufferClearDelay = 0.05f;
    // The step of the music fades, every 0.02 s of real time.
    static constexpr float TimeUnScaleDentaTime = 0.02f;
    static constexpr std::size_t kMixBufferCapacity = 32;

    // Sound types played since the buffer was last cleared.
    static inline std::vector<TypeSound> MixBuffer;

    std::string currentTrack;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> sfx;

    // The audio player of the run, if one is enabled.
    static AudioAssistant* Instance();

    // Plays the effect of `type` once: nothing for None, nothing when it is
    // already in the mix buffer, nothing without an audio player or a clip.
    static void Shot(TypeSound type);
    // Plays `clip` once, without the mix buffer.
    static void Shot(const std::shared_ptr<const engine::AudioClip>& clip);
    // Makes the clips of these effects (or of the clip named) now, while a level sets up;
    // otherwise they are made in the frame that first plays them. Nothing without a player.
    static void Prepare(std::initializer_list<TypeSound> types);
    static void Prepare(const std::string& clipName);

    // Switches the music to a track of that name (one at random when several
    // share it): after `delayStartFadeOut` the playing track fades out, after
    // `delay` the new one starts and fades in. Nothing when it is the current track.
    void PlayMusic(const std::string& trackName, float delay = 0.0f, float delayStartFadeOut = 0.0f);
    void FadeOutMusic();
    void FadeInMusic();
    void Pause();
    void PlayAgain();
    void PlayRandomMusic();

    // The settings' music volume times the base music volume (the base alone
    // without a game manager).
    float MusicVolume() const;
    // Applies the settings' volumes to both sources; nothing without the save record.
    void UpdateSoundSetting();

    // Where clips come from (see SoundClipLibrary); nothing plays without one.
    void SetClips(std::shared_ptr<SoundClipLibrary> clips);
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) const;
    const SoundConfig& soundConfig() const { return _soundCfg; }
    void SetSoundConfig(SoundConfig config) { _soundCfg = std::move(config); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlayEffect(TypeSound type);
    void CrossFadeTo(const std::string& track, float delay, float delayStartFadeOut);
    engine::Routine CrossFadeWhenMade(std::string track, float delay, float delayStartFadeOut);
    void RunMusic(engine::Routine routine);
    engine::Routine CrossFade(std::shared_ptr<const engine::AudioClip> clip, float delay, float delayStartFadeOut);
    engine::Routine FadeTo(bool up);
    engine::Routine StepDown();
    engine::Routine StepUp();
    engine::Routine ClearMixBuffer();

    static inline engine::Ref<AudioAssistant> _instance;

    SoundConfig _soundCfg;
    std::shared_ptr<SoundClipLibrary> _clips;
    engine::Coroutine _musicRoutine;
};

}  // namespace game
