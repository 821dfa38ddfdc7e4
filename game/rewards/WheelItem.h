#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"
#include "game/data/GunSkin.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GunSkinConfig;

// One segment of the lucky wheel: a money amount or a gun skin.
class WheelItem : public QoBehaviour {
public:
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::Image> skinIcon;
    engine::Ref<engine::Text> valueText;
    // Drop shadow of the amount; optional.
    engine::Ref<engine::Text> valueShadow;
    // 0 = money, 1 = gun skin.
    int type = 0;

    void InitCoin(int val);
    void InitGift(const GunSkinConfig& skinCfg);
    // Pays the segment: the money is credited and saved, or the skin unlocked,
    // equipped, saved and celebrated.
    void Claim();

    int value() const { return _value; }
    GunSkin rewardSkin() const { return _rewardSkin; }

    // A segment of `parent`'s wheel, `index` steps counter-clockwise from the top.
    static WheelItem& Create(engine::Transform& parent, int index, float radius);

private:
    int _value = 0;
    GunSkin _rewardSkin = GunSkin::Sniper1;
};

}  // namespace game
