/*
 * Registers ReloadSound under its name on waking, so that an animation event can play the current
 * skin's reload clip; a missing manager, configuration, sound name, audio assistant or clip means
 * silence.
 */
#include "game/hunt/GunAnimationEventListener.h"

#include "game/cosmetics/GunSkinManager.h"
#include "game/ui/AudioAssistant.h"

namespace game {

void GunAnimationEventListener::Awake() {
    // The reload clip calls it by name.
    DefineMethod("ReloadSound", [this] { ReloadSound(); });
}

void GunAnimationEventListener::ReloadSound() {
    if (!skinManager) return;
    const auto& config = skinManager->CurrentSkinConfig();
    if (!config || config->reloadSound.empty()) return;
    AudioAssistant* audio = AudioAssistant::Instance();
    if (!audio) return;
    if (auto clip = audio->Clip(config->reloadSound)) AudioAssistant::Shot(clip);
}

}  // namespace game
