/*
 * Colours an outline on enable and again on each settings update; the listener lasts from OnEnable
 * to OnDisable, and Apply rereads the choice from GameManager every time.
 */
#include "game/hunt/OutlinePalette.h"

#include "engine/render/Outline.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/HubGuard.h"

namespace game {

void OutlinePalette::Apply() {
    engine::Outline* o = outline.get();
    if (!o) return;
    const GameManager* gm = GameManager::Instance();
    // With no GameManager yet, the usual colours are used.
    const bool safe = gm && gm->controls.colourSafe;
    o->set_outlineColor(safe ? safeOutlineColor : outlineColor);
    o->set_targetRingColor(safe ? safeTargetRingColor : targetRingColor);
}

void OutlinePalette::OnEnable() {
    Apply();
    if (EventGlobalManager* hub = Evm()) hub->OnUpdateSetting.AddListener(this, &OutlinePalette::Apply);
}

void OutlinePalette::OnDisable() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnUpdateSetting.RemoveListener(this, &OutlinePalette::Apply);
}

}  // namespace game
