/*
 * Applies the equipped gun skin to a gun's skin manager once on enabling and again on each
 * OnGunSkinUpdated event, until disabled.
 */
#include "game/cosmetics/GunSkinSync.h"

#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/data/GameData.h"

namespace game {

void GunSkinSync::Awake() {
    if (!skinManager) skinManager = GetComponent<GunSkinManager>();
}

void GunSkinSync::OnEnable() {
    if (EventGlobalManager* hub = Evm()) hub->OnGunSkinUpdated.AddListener(this, &GunSkinSync::UpdateSkin);
    // Picks up a skin change missed while disabled.
    UpdateSkin();
}

void GunSkinSync::OnDisable() {
    if (EventGlobalManager* hub = EventGlobalManager::Existing())
        hub->OnGunSkinUpdated.RemoveListener(this, &GunSkinSync::UpdateSkin);
}

void GunSkinSync::UpdateSkin() {
    GunSkinManager* manager = skinManager.get();
    const GameFlowLink* link = GameFlowLink::Find(engine());
    const GameData* data = link ? link->Data() : nullptr;
    // Without a manager or game data, the gun keeps its present skin.
    if (manager && data) manager->SetSkin(data->user.CurrentGunSkin());
}

}  // namespace game
