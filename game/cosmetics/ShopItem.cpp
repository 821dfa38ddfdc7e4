/*
 * Drives one gun skin card, from its look to equipping and paying for it. Init binds the card to a
 * configuration entry and wires its two buttons: the card itself leads to Select, which previews
 * the skin and equips it if owned, and the buy button leads to Buy. Both payment routes end in
 * ShowUnlocked once the skin is won, which equips it through Select. What the card shows is read
 * from the user's record in UpdateStatus, so the card keeps no ownership state of its own.
 */
#include "game/cosmetics/ShopItem.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopLook.h"
#include "game/cosmetics/SkinArt.h"
#include "game/cosmetics/SkinPurchase.h"
#include "game/popups/PopupNotification.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A skin missing from the map counts as false, and looking it up does not add it.
bool Flag(const OrderedMap<GunSkin, bool>& map, GunSkin skin) {
    const auto it = map.find(skin);
    return it != map.end() && it->second;
}

}  // namespace

// Puts the number in place of the first {0} in the pattern; the 3 is the length of that
// placeholder. A pattern of +{0} with 5 would give +5, and one without the placeholder comes back
// unchanged.
std::string ShopItem::BonusText(int bullets) {
    std::string out(kBonusText);
    if (const std::size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(bullets));
    return out;
}

// Meant to run once per card, since it adds the click listeners without removing earlier ones.
// UpdateStatus, Select and Buy do nothing until it has stored the configuration.
void ShopItem::Init(const GunSkinConfig& skinConfig, float animDelay) {
    _skinConfig = skinConfig;
    // Wired here rather than when the item starts: an item on a page not shown yet has not started.
    if (QoButton* b = btn.get()) b->onClick.AddListener(this, &ShopItem::Select);
    if (QoButton* b = buyButton.get()) b->onClick.AddListener(this, &ShopItem::Buy);
    const UnlockType type = skinConfig.unlockType;
    if (engine::Image* image = icon.get()) image->set_color(SkinArt::GunColor(skinConfig.id));
    if (engine::Text* name = nameTxt.get()) name->set_text(SkinArt::GunTitle(skinConfig.id));
    SetActive(money, type == UnlockType::Money);
    SetActive(ads, type == UnlockType::Ads);
    SetActive(exclusiveDailyReward, type == UnlockType::DailyRewardD3 || type == UnlockType::DailyRewardD7);
    SetActive(exclusiveLuckyWheel, type == UnlockType::LuckyWheel);
    if (QoButton* buy = buyButton.get()) {
        // Skins from the daily reward or the lucky wheel cannot be bought, so their button stays
        // as a disabled label with its own colour.
        buy->set_interactable(type == UnlockType::Money || type == UnlockType::Ads);
        if (auto* bg = buy->gameObject().GetComponent<engine::Image>())
            bg->set_color(type == UnlockType::Money ? ShopLook::kBuyCoins
                          : type == UnlockType::Ads ? ShopLook::kBuyAds
                                                    : ShopLook::kBuyExclusive);
    }
    UpdateStatus();
    if (engine::Text* price = priceTxt.get()) price->set_text(Utils::ToFormatString(skinConfig.price));
    ShowProgress();
    SetActive(bonusBullet, skinConfig.bulletBonus > 0);
    if (engine::Text* bonus = bonusBulletText.get()) bonus->set_text(BonusText(skinConfig.bulletBonus));

    if (QoButton* b = btn.get()) b->Hide(true);
    // Drops a delayed appearance still pending for this card; the call below is tied to the card
    // as its target so that this can find it.
    engine::DOKill(*this);
    // The card may be destroyed before the delay is over, so the call holds a Ref and checks it
    // first.
    const engine::Ref<ShopItem> self(this);
    engine()
        .tweens()
        .DelayedCall(
            animDelay,
            [self] {
                if (ShopItem* item = self.get())
                    if (QoButton* b = item->btn.get()) b->Show();
            },
            true)
        .SetTarget(*this);
}

// Brings the card in line with the record. An unavailable skin reads LOCKED, an available one not
// owned shows the buy button in place of the text, and an owned one reads OWNED or EQUIPPED. Safe
// to repeat, as it only reads the record.
void ShopItem::UpdateStatus() {
    if (!_skinConfig) return;
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const UserData& user = gm->data.user;
    const GunSkin skin = _skinConfig->id;
    const bool available = Flag(user.gunSkinAvailableMap, skin);
    const bool owned = Flag(user.gunSkinUnlockedMap, skin);
    const bool equipped = user.CurrentGunSkin() == skin;
    SetActive(selected, available && equipped);
    SetActive(locked, !available);
    const bool buyable = available && !owned;
    if (QoButton* buy = buyButton.get()) buy->gameObject().SetActive(buyable);
    if (engine::Image* bg = btnBg.get())
        bg->set_color(owned && equipped ? selectedBg : owned ? unlockedBg : notUnlockedBg);
    if (engine::Text* status = statusTxt.get()) {
        status->gameObject().SetActive(!buyable);
        // The empty text is reached only for a skin that can be bought, and the line above has
        // hidden the label by then.
        status->set_text(!available ? "LOCKED" : equipped ? "EQUIPPED" : owned ? "OWNED" : "");
    }
}

// Any press previews the skin, owned or not, but only an owned one goes on to be equipped and
// saved.
void ShopItem::Select() {
    if (!_skinConfig) return;
    const GunSkin skin = _skinConfig->id;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnSkinPreview.Dispatch(skin);
    GameManager* gm = GameManager::Instance();
    if (!gm || !Flag(gm->data.user.gunSkinUnlockedMap, skin)) return;
    gm->data.user.SetCurrentGunSkin(skin);
    // The choice is kept at once, as a purchase is.
    gm->SaveData();
    // Refreshes all pages and not just this card, because the skin equipped before has to lose its
    // mark too.
    if (PopupShop* shop = PopupShop::Instance.get()) shop->UpdateShopItemStatus();
}

// Checks the record before paying, so an owned or unavailable skin costs nothing even if the
// button is still on screen. Coins settle at once, while an ad settles later in its callback.
void ShopItem::Buy() {
    if (!_skinConfig) return;
    // A double tap lands two presses in one frame; the second must not pay again.
    const std::int64_t frame = engine().time().frameCount();
    if (frame == _lastBuyFrame) return;
    // Stored before the checks below, so a press that is turned away still uses up its frame.
    _lastBuyFrame = frame;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A copy, because the ad callback needs the configuration even if the card is gone by then.
    const GunSkinConfig cfg = *_skinConfig;
    const UserData& user = gm->data.user;
    if (Flag(user.gunSkinUnlockedMap, cfg.id) || !Flag(user.gunSkinAvailableMap, cfg.id)) return;
    switch (cfg.unlockType) {
        case UnlockType::Money:
            if (SkinPurchase::BuyWithCoins(*gm, cfg))
                ShowUnlocked();
            else
                PopupNotification::Show(kNoMoneyText, kNoMoneySeconds);
            break;
        case UnlockType::Ads: {
            AdManager* manager = AdManager::Instance();
            if (!manager) return;
            const engine::Ref<ShopItem> self(this);
            // The ad manager keeps its reward slot after use; one request pays once.
            auto paid = std::make_shared<bool>(false);
            manager->ShowRewardedAds(kAdsPlacement, [self, cfg, paid] {
                if (*paid) return;
                *paid = true;
                // Looked up again instead of captured, since the ad may end long after this call
                // has returned.
                GameManager* owner = GameManager::Instance();
                if (!owner) return;
                // Counted before the card is checked, so a watched ad is recorded even when there
                // is nothing left to redraw.
                const bool unlocked = SkinPurchase::CountGunSkinAd(*owner, cfg);
                // The record has it either way; a shop closed meanwhile shows it next time.
                ShopItem* item = self.get();
                if (!item || !PopupShop::Instance || !item->isActiveAndEnabled()) return;
                if (unlocked)
                    item->ShowUnlocked();
                else
                    item->ShowProgress();
            });
            break;
        }
        default:
            break;
    }
}

// Grants the skin without taking coins or an ad, then finishes like a purchase.
void ShopItem::UnlockSkin() {
    if (!_skinConfig) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SkinPurchase::UnlockGunSkin(*gm, _skinConfig->id);
    ShowUnlocked();
}

// For skins unlocked by ads the price is the number of ads needed, so two watched at a price of 5
// reads 2/5.
void ShopItem::ShowProgress() {
    if (!_skinConfig) return;
    engine::Text* text = adsCount.get();
    const GameManager* gm = GameManager::Instance();
    if (!text || !gm) return;
    text->set_text(std::to_string(SkinPurchase::GunSkinAdsWatched(gm->data.user, *_skinConfig)) + "/" +
                   std::to_string(_skinConfig->price));
}

void ShopItem::ShowUnlocked() {
    ShowProgress();
    Select();
    // Select refreshes the cards only through an open shop and can return early, so this card is
    // updated here in any case.
    UpdateStatus();
}

Prefab ShopItem::Layout() {
    return Prefab("ShopItem", [](engine::Engine& e) -> engine::GameObject& {
        ShopLook::Card card = ShopLook::MakeCard(e, "ShopItem");
        ShopItem& item = ShopLook::AddItem<ShopItem>(card);

        engine::Transform& picture = card.picture->transform();
        engine::Image& gun =
            engine::UIBuilder::CreateImage(picture, "Icon", e.Subsystem<SkinArt>().GunSprite(), UiLook::kTextLight);
        gun.set_raycastTarget(false);
        gun.rectTransform()->set_sizeDelta({200.0f, 200.0f});
        ShopLook::Place(*gun.rectTransform(), {0.0f, 0.0f});
        item.icon = &gun;

        engine::Image& shade =
            UiLook::RoundedBox(picture, "Locked", {ShopLook::kCardSize.x - 30.0f, 170.0f}, ShopLook::kShade, 28);
        shade.set_raycastTarget(false);
        ShopLook::Place(*shade.rectTransform(), {0.0f, 0.0f});
        // The lock is a child of the shade, so hiding the shade in UpdateStatus hides both.
        ShopLook::Icon(shade.transform(), "Lock", engine::SpriteFactory::Icon::Lock, {110.0f, 110.0f},
                       UiLook::kTextLight);
        item.locked = &shade.gameObject();

        engine::Image& pill =
            UiLook::RoundedBox(card.card->transform(), "BonusBullet", {96.0f, 54.0f}, ShopLook::kBonus, 26);
        pill.set_raycastTarget(false);
        // Tucks the pill into the card's top left corner. It is 96 by 54, so its edges lie 58 - 48
        // = 10 units in from the left and 32 - 27 = 5 down from the top.
        ShopLook::Place(*pill.rectTransform(),
                        {-ShopLook::kCardSize.x * 0.5f + 58.0f, ShopLook::kCardSize.y * 0.5f - 32.0f});
        engine::Text& bonus = UiLook::Label(pill.transform(), "Text", "", 36, UiLook::kTextLight);
        engine::UIBuilder::Stretch(*bonus.rectTransform());
        item.bonusBullet = &pill.gameObject();
        item.bonusBulletText = &bonus;

        engine::Transform& buy = card.buy->transform();
        // Badge hands its container back through this variable, so it has to be stored before the
        // next call overwrites it.
        engine::GameObject* badge = nullptr;
        // All four badges sit on the same buy button, and Init turns on the one that matches the
        // unlock type.
        item.priceTxt = &ShopLook::Badge(buy, "Money", engine::SpriteFactory::Icon::Coin, badge);
        item.money = badge;
        item.adsCount = &ShopLook::Badge(buy, "Ads", engine::SpriteFactory::Icon::Video, badge);
        item.ads = badge;
        engine::Text& daily = ShopLook::Badge(buy, "ExclusiveDailyReward", engine::SpriteFactory::Icon::Gift, badge);
        // This wording and the one for the wheel are fixed here because Init only shows or hides
        // these badges and does not write their text.
        daily.set_text("DAILY");
        daily.set_fontSize(38);
        item.exclusiveDailyReward = badge;
        engine::Text& wheel = ShopLook::Badge(buy, "ExclusiveLuckyWheel", engine::SpriteFactory::Icon::Star, badge);
        wheel.set_text("WHEEL");
        wheel.set_fontSize(38);
        item.exclusiveLuckyWheel = badge;
        return *card.root;
    });
}

}  // namespace game
