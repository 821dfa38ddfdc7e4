/*
 * Plays effects and music on two separate sources. An effect goes from Shot through the shared mix
 * buffer to PlayEffect, which turns its type into a clip name and asks the clip library for it.
 * Music requests end in RunMusic, which holds a single routine, so the newest request replaces a
 * fade or track change still under way. Volumes combine the base levels of the sound config with
 * the player's settings.
 */
#include "game/ui/AudioAssistant.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/core/HubGuard.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameData.h"
#include "game/ui/SoundClipLibrary.h"

namespace game {

namespace {

// Volumes this close to their goal count as arrived, so float rounding cannot keep a fade going.
constexpr float kSilent = 1e-4f;

const SettingData* Setting(engine::Engine& engine) {
    const GameFlowLink* link = GameFlowLink::Find(engine);
    const GameData* data = link ? link->Data() : nullptr;
    return data ? &data->setting : nullptr;
}

}  // namespace

AudioAssistant* AudioAssistant::Instance() { return _instance.get(); }

void AudioAssistant::Awake() {
    const auto source = [&](const char* name, bool loop) {
        engine::GameObject& go = engine().CreateGameObject(name, &transform());
        engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
        s.set_loop(loop);
        return engine::Ref<engine::AudioSource>(&s);
    };
    // A source assigned beforehand is kept; only a missing one is created, as a child of this
    // object.
    if (!music) music = source("Music", true);
    if (!sfx) sfx = source("Sfx", false);
}

void AudioAssistant::OnEnable() {
    // A second player leaves before it touches the shared buffer or listens for settings, so the
    // first goes on undisturbed.
    if (AudioAssistant* other = _instance.get(); other && other != this) {
        engine().Destroy(gameObject());
        return;
    }
    // Enabling the same player again skips this and keeps the buffer's contents.
    if (_instance.get() != this) {
        _instance = this;
        MixBuffer.clear();
        MixBuffer.reserve(kMixBufferCapacity);
    }
    // Replaces a config given earlier through SetSoundConfig whenever a ConfigManager is present.
    if (ConfigManager* cfg = ConfigManager::Instance()) _soundCfg = cfg->audioCfg;
    _soundCfg.ResetCache();
    StartCoroutine(ClearMixBuffer());
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &AudioAssistant::UpdateSoundSetting);
}

void AudioAssistant::OnDestroy() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnUpdateSetting.RemoveListener(this, &AudioAssistant::UpdateSoundSetting);
}

// Clears on a fixed beat, not a set time after each sound: an effect played 0.04 s into a period
// may play again 0.01 s later.
engine::Routine AudioAssistant::ClearMixBuffer() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(MixBufferClearDelay);
        MixBuffer.clear();
    }
}

void AudioAssistant::Shot(TypeSound type) {
    if (type == TypeSound::None) return;
    AudioAssistant* player = Instance();
    if (!player || !player->isActiveAndEnabled()) return;
    if (std::find(MixBuffer.begin(), MixBuffer.end(), type) != MixBuffer.end()) return;
    // Entered before playing, so a type without a clip also counts as played until the next
    // clearing.
    MixBuffer.push_back(type);
    player->PlayEffect(type);
}

void AudioAssistant::Shot(const std::shared_ptr<const engine::AudioClip>& clip) {
    AudioAssistant* player = Instance();
    if (!player || !clip) return;
    if (engine::AudioSource* source = player->sfx.get(); source && source->isActiveAndEnabled())
        source->PlayOneShot(clip);
}

void AudioAssistant::Prepare(std::initializer_list<TypeSound> types) {
    AudioAssistant* player = Instance();
    if (!player) return;
    // The returned clips are dropped; asking the library for them is what gets them made.
    for (TypeSound type : types)
        if (type != TypeSound::None) player->Clip(player->_soundCfg.GetAudio(type));
}

void AudioAssistant::Prepare(const std::string& clipName) {
    if (AudioAssistant* player = Instance()) player->Clip(clipName);
}

void AudioAssistant::PlayEffect(TypeSound type) {
    engine::AudioSource* source = sfx.get();
    if (!source || !source->isActiveAndEnabled()) return;
    if (std::shared_ptr<const engine::AudioClip> clip = Clip(_soundCfg.GetAudio(type))) source->PlayOneShot(clip);
}

void AudioAssistant::SetClips(std::shared_ptr<SoundClipLibrary> clips) { _clips = std::move(clips); }

std::shared_ptr<const engine::AudioClip> AudioAssistant::Clip(const std::string& name) const {
    return _clips && !name.empty() ? _clips->Get(name) : nullptr;
}

float AudioAssistant::MusicVolume() const {
    const SettingData* setting = Setting(engine());
    return setting ? setting->musicVolume * _soundCfg.volumeBgm : _soundCfg.volumeBgm;
}

// Sets the music level at once, even during a fade. A running fade-in then finds its goal reached
// and ends.
void AudioAssistant::UpdateSoundSetting() {
    const SettingData* setting = Setting(engine());
    if (!setting) return;
    if (engine::AudioSource* s = sfx.get()) s->set_volume(_soundCfg.volumeSfx * setting->soundVolume);
    if (engine::AudioSource* m = music.get()) m->set_volume(_soundCfg.volumeBgm * setting->musicVolume);
}

void AudioAssistant::PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut) {
    if (trackName == currentTrack) return;
    // Remembered before the lookup, so an unknown name also becomes the current track while the
    // old music plays on.
    currentTrack = trackName;
    std::vector<const Bgm*> named;
    for (const Bgm& bgm : _soundCfg.listBgm)
        if (bgm.name == trackName) named.push_back(&bgm);
    if (named.empty()) return;
    const Bgm* pick = named[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(named.size())))];
    CrossFadeTo(pick->track, delay, delayStartFadeOut);
}

// Does not compare with the current track, so the same music may start over.
void AudioAssistant::PlayRandomMusic() {
    const auto& list = _soundCfg.listBgm;
    if (list.empty()) return;
    const Bgm& pick = list[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
    currentTrack = pick.name;
    CrossFadeTo(pick.track, 0.0f, 0.0f);
}

// The source keeps playing silently and currentTrack stays, so FadeInMusic brings the music back,
// while PlayMusic with the same name does nothing.
void AudioAssistant::FadeOutMusic() { RunMusic(FadeTo(false)); }
void AudioAssistant::FadeInMusic() { RunMusic(FadeTo(true)); }

void AudioAssistant::Pause() {
    if (engine::AudioSource* m = music.get()) m->Pause();
}

void AudioAssistant::PlayAgain() {
    if (engine::AudioSource* m = music.get()) m->UnPause();
}

void AudioAssistant::CrossFadeTo(const std::string& track, float delay, float delayStartFadeOut) {
    // A track still being made on the worker is waited for here, not on the frame.
    if (_clips && !_clips->Ready(track)) {
        RunMusic(CrossFadeWhenMade(track, delay, delayStartFadeOut));
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip = Clip(track);
    if (!clip) return;
    RunMusic(CrossFade(std::move(clip), delay, delayStartFadeOut));
}

// The name is taken by value because the routine outlives the caller's string. The old track plays
// on during the wait, and both delays start counting only once the new one is ready.
engine::Routine AudioAssistant::CrossFadeWhenMade(std::string track, float delay, float delayStartFadeOut) {
    // Its own share keeps the library alive across frames if SetClips replaces it.
    const std::shared_ptr<SoundClipLibrary> clips = _clips;
    while (!clips->Ready(track)) co_await engine::NextFrame();
    std::shared_ptr<const engine::AudioClip> clip = Clip(track);
    if (!clip) co_return;
    co_await CrossFade(std::move(clip), delay, delayStartFadeOut);
}

// Two fades at once would pull the volume in opposite directions, so the old one is stopped first;
// the next continues from the volume it left. On a disabled player the request is dropped, not
// kept for later.
void AudioAssistant::RunMusic(engine::Routine routine) {
    if (_musicRoutine) StopCoroutine(_musicRoutine);
    _musicRoutine = isActiveAndEnabled() ? StartCoroutine(std::move(routine)) : engine::Coroutine();
}

engine::Routine AudioAssistant::StepDown() {
    for (;;) {
        engine::AudioSource* m = music.get();
        if (!m || m->volume() <= kSilent) break;
        // Takes 0.02 off every 0.02 s, so a volume of 0.4 needs 20 steps, about 0.4 s; the lower
        // limit stops the last step from going below zero.
        m->set_volume(std::max(0.0f, m->volume() - TimeUnScaleDentaTime));
        co_await engine::WaitForSecondsRealtime(TimeUnScaleDentaTime);
    }
}

engine::Routine AudioAssistant::StepUp() {
    for (;;) {
        engine::AudioSource* m = music.get();
        // Read anew at each step, so a settings change during the fade moves the goal. A volume
        // already above it is left alone.
        const float target = MusicVolume();
        if (!m || m->volume() >= target - kSilent) break;
        m->set_volume(std::min(target, m->volume() + TimeUnScaleDentaTime));
        co_await engine::WaitForSecondsRealtime(TimeUnScaleDentaTime);
    }
}

engine::Routine AudioAssistant::FadeTo(bool up) {
    if (up)
        co_await StepUp();
    else
        co_await StepDown();
}

// Example: with delayStartFadeOut 2, delay 1 and a volume of 0.4, the old track plays for 2 s,
// fades for about 0.4 s, and the new one starts after 1 s more.
engine::Routine AudioAssistant::CrossFade(std::shared_ptr<const engine::AudioClip> clip, float delay,
                                          float delayStartFadeOut) {
    if (delayStartFadeOut > 0.0f) co_await engine::WaitForSecondsRealtime(delayStartFadeOut);
    if (music && music->isPlaying()) co_await StepDown();
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    // Fetched only after the waits, since the source may have gone in the meantime.
    engine::AudioSource* m = music.get();
    if (!m) co_return;
    m->set_clip(std::move(clip));
    m->set_loop(true);
    // Silenced before Play, because the fade-out is skipped when nothing was playing and the old
    // volume would be heard at the start.
    m->set_volume(0.0f);
    m->Play();
    co_await StepUp();
}

}  // namespace game
