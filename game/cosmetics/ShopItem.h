#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/data/GunSkinConfig.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class QoButton;

// One gun skin in the shop: its picture, the badge of how it is obtained, its
// price or ad progress, its bullet bonus, and whether it is locked, owned or
// equipped. Pressing it previews (and, when owned, equips) the skin; the buy
// button pays with coins or with one rewarded ad at a time.
class ShopItem : public QoBehaviour {
public:
    static constexpr const char* kAdsPlacement = "BuyGunSkinAds";
    static constexpr const char* kNoMoneyText = "You don't have enough money!";
    static constexpr float kNoMoneySeconds = 3.0f;
    static constexpr const char* kBonusText = "+{0}";
    // kBonusText filled with `bullets`.
    static std::string BonusText(int bullets);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> btnBg;
    // Tints of the drawn card: not owned, owned, owned and equipped.
    engine::Color notUnlockedBg;
    engine::Color unlockedBg;
    engine::Color selectedBg;
    engine::Ref<engine::GameObject> money;
    engine::Ref<engine::GameObject> ads;
    engine::Ref<engine::GameObject> exclusiveDailyReward;
    engine::Ref<engine::GameObject> exclusiveLuckyWheel;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::Text> adsCount;
    engine::Ref<QoButton> btn;
    engine::Ref<QoButton> buyButton;
    engine::Ref<engine::GameObject> bonusBullet;
    engine::Ref<engine::Text> bonusBulletText;
    // The skin's name, and what stands in the buy button's place when there is
    // none ("OWNED", "EQUIPPED", "LOCKED").
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> statusTxt;

    void Init(const GunSkinConfig& skinConfig, float animDelay);
    void UpdateStatus();
    // Previews the skin; equips it when owned.
    void Select();
    void Buy();
    // Owns and equips the skin, with the purchase sound and event.
    void UnlockSkin();

    const std::optional<GunSkinConfig>& skinConfig() const { return _skinConfig; }

    static Prefab Layout();

private:
    void ShowProgress();
    // After the record changed: the preview and every page follow.
    void ShowUnlocked();

    std::optional<GunSkinConfig> _skinConfig;
    std::int64_t _lastBuyFrame = -1;
};

}  // namespace game
