/*
 * Drives the shop's preview from global events: item choices go to the two skin managers, and tab
 * choices decide which of the two set-ups is active. Start subscribes six handlers and OnDestroy
 * removes the same six, so the two lists must stay paired. Opening the shop only puts the equipped
 * skins back into the managers; a set-up appears once a tab event arrives.
 */
#include "game/cosmetics/SkinPreview.h"

#include "engine/core/GameObject.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/data/GameData.h"

namespace game {

namespace {

// A null reference is skipped, so the handlers need not check which set-ups are assigned.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void SkinPreview::Start() {
    if (EventGlobalManager* hub = Evm()) {
        hub->OnSkinPreview.AddListener(this, &SkinPreview::OnPreviewSkin);
        hub->OnBulletTrailSkinPreview.AddListener(this, &SkinPreview::OnPreviewBulletTrailSkin);
        hub->OnSelectGunSkinTab.AddListener(this, &SkinPreview::OnSelectGunSkinTab);
        hub->OnSelectBulletTrailSkinTab.AddListener(this, &SkinPreview::OnSelectBulletTrailSkinTab);
        hub->OnOpenShop.AddListener(this, &SkinPreview::OnOpenShop);
        hub->OnCloseShop.AddListener(this, &SkinPreview::OnCloseShop);
    }
    // Begins hidden whether or not a hub was found.
    OnCloseShop();
}

void SkinPreview::OnDestroy() {
    EventGlobalManager* hub = EventGlobalManager::Existing();
    if (!hub) return;
    hub->OnSkinPreview.RemoveListener(this, &SkinPreview::OnPreviewSkin);
    hub->OnBulletTrailSkinPreview.RemoveListener(this, &SkinPreview::OnPreviewBulletTrailSkin);
    hub->OnSelectGunSkinTab.RemoveListener(this, &SkinPreview::OnSelectGunSkinTab);
    hub->OnSelectBulletTrailSkinTab.RemoveListener(this, &SkinPreview::OnSelectBulletTrailSkinTab);
    hub->OnOpenShop.RemoveListener(this, &SkinPreview::OnOpenShop);
    hub->OnCloseShop.RemoveListener(this, &SkinPreview::OnCloseShop);
}

void SkinPreview::OnPreviewSkin(GunSkin skin) {
    if (gunSkinManager) gunSkinManager->SetSkin(skin);
}

void SkinPreview::OnPreviewBulletTrailSkin(BulletTrailSkin skin) {
    if (bulletTrailSkinManager) bulletTrailSkinManager->SetSkin(skin);
}

void SkinPreview::OnSelectGunSkinTab() {
    // Each tab handler sets both set-ups, so the result does not depend on which tab was shown
    // before.
    SetActive(gunPreview, true);
    SetActive(bulletTrailPreview, false);
}

void SkinPreview::OnSelectBulletTrailSkinTab() {
    SetActive(gunPreview, false);
    SetActive(bulletTrailPreview, true);
}

void SkinPreview::OnOpenShop() {
    const GameFlowLink* link = GameFlowLink::Find(engine());
    const GameData* data = link ? link->Data() : nullptr;
    // Without a link or its data, the managers keep the skins they last had.
    if (!data) return;
    if (gunSkinManager) gunSkinManager->SetSkin(data->user.CurrentGunSkin());
    if (bulletTrailSkinManager) bulletTrailSkinManager->SetSkin(data->user.CurrentBulletTrailSkin());
}

void SkinPreview::OnCloseShop() {
    SetActive(gunPreview, false);
    SetActive(bulletTrailPreview, false);
}

}  // namespace game
