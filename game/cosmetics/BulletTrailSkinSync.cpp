/*
 * Applies the equipped trail to a trail manager once on enabling and again on each
 * OnBulletTrailSkinUpdated event, until disabled.
 */
#include "game/cosmetics/BulletTrailSkinSync.h"

#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/data/GameData.h"

namespace game {

void BulletTrailSkinSync::Awake() {
    if (!skinManager) skinManager = GetComponent<BulletTrailSkinManager>();
}

void BulletTrailSkinSync::OnEnable() {
    if (EventGlobalManager* hub = Evm())
        hub->OnBulletTrailSkinUpdated.AddListener(this, &BulletTrailSkinSync::UpdateSkin);
    // Catches up with changes made while this component was disabled and not listening.
    UpdateSkin();
}

void BulletTrailSkinSync::OnDisable() {
    if (EventGlobalManager* hub = EventGlobalManager::Existing())
        hub->OnBulletTrailSkinUpdated.RemoveListener(this, &BulletTrailSkinSync::UpdateSkin);
}

void BulletTrailSkinSync::UpdateSkin() {
    BulletTrailSkinManager* manager = skinManager.get();
    const GameFlowLink* link = GameFlowLink::Find(engine());
    const GameData* data = link ? link->Data() : nullptr;
    // Without a manager or game data, the effect shown so far stays.
    if (manager && data) manager->SetSkin(data->user.CurrentBulletTrailSkin());
}

}  // namespace game
