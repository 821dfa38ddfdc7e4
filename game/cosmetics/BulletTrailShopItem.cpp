/*
 * Drives one bullet trail card in the shop, from drawing it to paying for it with ads. Init stores
 * the configuration first, because UpdateStatus, Select and Buy return early without it, then
 * wires the two buttons to Select and Buy. Buy requests a rewarded ad, and its reward callback
 * records the ad through SkinPurchase before redrawing the card. Ownership and the equipped trail
 * are read from the GameManager's user data on each call, so the card holds no copy that could go
 * stale.
 */
#include "game/cosmetics/BulletTrailShopItem.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopLook.h"
#include "game/cosmetics/SkinArt.h"
#include "game/cosmetics/SkinPurchase.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// A trail can be in the map with the value false, which counts as not owned just like a missing
// entry.
bool Owned(const UserData& user, BulletTrailSkin trail) {
    const auto it = user.bulletTrailSkinUnlockedMap.find(trail);
    return it != user.bulletTrailSkinUnlockedMap.end() && it->second;
}

}  // namespace

void BulletTrailShopItem::Init(const BulletTrailSkinConfig& skinConfig, float animDelay) {
    _skinConfig = skinConfig;
    // Wired here rather than when the item starts: an item on a page not shown yet has not started.
    if (QoButton* b = btn.get()) b->onClick.AddListener(this, &BulletTrailShopItem::Select);
    if (QoButton* b = buyButton.get()) b->onClick.AddListener(this, &BulletTrailShopItem::Buy);
    if (engine::Image* image = icon.get()) image->set_color(SkinArt::TrailColor(skinConfig.id));
    if (engine::Text* name = nameTxt.get()) name->set_text(SkinArt::TrailTitle(skinConfig.id));
    UpdateStatus();
    ShowProgress();

    if (QoButton* b = btn.get()) b->Hide(true);
    // Drops the delayed Show that an earlier Init left pending; SetTarget below ties that call to
    // this item so it can be found here.
    engine::DOKill(*this);
    // The item may be destroyed before the delay ends, so the callback holds a Ref and checks it
    // instead of using a bare this.
    const engine::Ref<BulletTrailShopItem> self(this);
    engine()
        .tweens()
        .DelayedCall(
            animDelay,
            [self] {
                if (BulletTrailShopItem* item = self.get())
                    if (QoButton* b = item->btn.get()) b->Show();
            },
            true)
        .SetTarget(*this);
}

// Redraws the card from the user data. An owned trail that is not equipped, for example, gets
// unlockedBg, the text OWNED and no buy button.
void BulletTrailShopItem::UpdateStatus() {
    if (!_skinConfig) return;
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const UserData& user = gm->data.user;
    const bool owned = Owned(user, _skinConfig->id);
    const bool equipped = user.CurrentBulletTrailSkin() == _skinConfig->id;
    if (selected) selected->SetActive(equipped);
    if (QoButton* buy = buyButton.get()) buy->gameObject().SetActive(!owned);
    if (engine::Image* bg = btnBg.get())
        bg->set_color(owned && equipped ? selectedBg : owned ? unlockedBg : notUnlockedBg);
    if (engine::Text* status = statusTxt.get()) {
        // Hidden while not owned, so the text set next can be chosen by equipped alone.
        status->gameObject().SetActive(owned);
        status->set_text(equipped ? "EQUIPPED" : "OWNED");
    }
}

void BulletTrailShopItem::Select() {
    if (!_skinConfig) return;
    const BulletTrailSkin trail = _skinConfig->id;
    // Sent before the ownership check, so a trail not yet owned can be previewed too.
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnBulletTrailSkinPreview.Dispatch(trail);
    GameManager* gm = GameManager::Instance();
    if (!gm || !Owned(gm->data.user, trail)) return;
    gm->data.user.SetCurrentBulletTrailSkin(trail);
    // The choice is kept at once, as a purchase is.
    gm->SaveData();
    // The whole shop is refreshed because the card equipped until now must lose its mark as well.
    if (PopupShop* shop = PopupShop::Instance.get()) shop->UpdateShopItemStatus();
}

void BulletTrailShopItem::Buy() {
    if (!_skinConfig) return;
    // A double tap lands two presses in one frame; the second must not count an ad again.
    const std::int64_t frame = engine().time().frameCount();
    if (frame == _lastBuyFrame) return;
    _lastBuyFrame = frame;
    GameManager* gm = GameManager::Instance();
    AdManager* manager = AdManager::Instance();
    if (!gm || !manager || Owned(gm->data.user, _skinConfig->id)) return;
    // Copied into the callback, so the ad can be counted even if this card is gone when the reward
    // arrives.
    const BulletTrailSkinConfig cfg = *_skinConfig;
    const engine::Ref<BulletTrailShopItem> self(this);
    // The ad manager keeps its reward slot after use; one request pays once.
    auto paid = std::make_shared<bool>(false);
    manager->ShowRewardedAds(kAdsPlacement, [self, cfg, paid] {
        if (*paid) return;
        *paid = true;
        GameManager* owner = GameManager::Instance();
        if (!owner) return;
        // Counted before the card is checked: a closed shop or hidden page skips the redraw below
        // but not the count.
        const bool unlocked = SkinPurchase::CountTrailAd(*owner, cfg);
        BulletTrailShopItem* item = self.get();
        if (!item || !PopupShop::Instance || !item->isActiveAndEnabled()) return;
        if (unlocked)
            item->ShowUnlocked();
        else
            item->ShowProgress();
    });
}

void BulletTrailShopItem::UnlockSkin() {
    if (!_skinConfig) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Ownership has to be recorded before ShowUnlocked, whose Select equips owned trails only.
    SkinPurchase::UnlockTrail(*gm, _skinConfig->id);
    ShowUnlocked();
}

// Writes watched over required: one ad seen out of three gives "1/3".
void BulletTrailShopItem::ShowProgress() {
    if (!_skinConfig) return;
    engine::Text* text = adsCount.get();
    const GameManager* gm = GameManager::Instance();
    if (!text || !gm) return;
    text->set_text(std::to_string(SkinPurchase::TrailAdsWatched(gm->data.user, *_skinConfig)) + "/" +
                   std::to_string(_skinConfig->adsRequire));
}

void BulletTrailShopItem::ShowUnlocked() {
    ShowProgress();
    Select();
    // Select refreshes the cards only through an open shop; this call keeps this card right
    // without one.
    UpdateStatus();
}

Prefab BulletTrailShopItem::Layout() {
    return Prefab("BulletTrailShopItem", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        ShopLook::Card card = ShopLook::MakeCard(e, "BulletTrailShopItem");
        BulletTrailShopItem& item = ShopLook::AddItem<BulletTrailShopItem>(card);

        // A streak behind a round bullet, in the trail's colour.
        engine::Transform& picture = card.picture->transform();
        engine::Image& streak = UiLook::RoundedBox(picture, "Icon", {190.0f, 44.0f}, UiLook::kTextLight, 22);
        streak.set_raycastTarget(false);
        ShopLook::Place(*streak.rectTransform(), {-20.0f, 0.0f});
        // Init tints icon, so the streak takes the trail's colour in place of kTextLight while the
        // bullet keeps its fixed one.
        item.icon = &streak;
        engine::Image& bullet =
            engine::UIBuilder::CreateImage(picture, "Bullet", sprites.Circle(128), {0.35f, 0.3f, 0.26f});
        bullet.set_raycastTarget(false);
        bullet.rectTransform()->set_sizeDelta({70.0f, 70.0f});
        ShopLook::Place(*bullet.rectTransform(), {85.0f, 0.0f});

        engine::GameObject* badge = nullptr;
        item.adsCount = &ShopLook::Badge(card.buy->transform(), "Ads", engine::SpriteFactory::Icon::Video, badge);
        if (auto* bg = card.buy->gameObject().GetComponent<engine::Image>()) bg->set_color(ShopLook::kBuyAds);
        return *card.root;
    });
}

}  // namespace game
