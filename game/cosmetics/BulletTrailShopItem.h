#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/data/BulletTrailSkinConfig.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class QoButton;

// One bullet trail in the shop: bought only with rewarded ads, one at a time.
class BulletTrailShopItem : public QoBehaviour {
public:
    static constexpr const char* kAdsPlacement = "BuyBulletTrailSkinAds";

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> btnBg;
    // Tints of the drawn card: not owned, owned, owned and equipped.
    engine::Color notUnlockedBg;
    engine::Color unlockedBg;
    engine::Color selectedBg;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::Text> adsCount;
    engine::Ref<QoButton> btn;
    engine::Ref<QoButton> buyButton;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> statusTxt;

    void Init(const BulletTrailSkinConfig& skinConfig, float animDelay);
    void UpdateStatus();
    // Previews the trail; equips it when owned.
    void Select();
    void Buy();
    void UnlockSkin();

    const std::optional<BulletTrailSkinConfig>& skinConfig() const { return _skinConfig; }

    static Prefab Layout();

private:
    void ShowProgress();
    void ShowUnlocked();

    std::optional<BulletTrailSkinConfig> _skinConfig;
    std::int64_t _lastBuyFrame = -1;
};

}  // namespace game
