#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/data/GunSkin.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ConfettiFx;

// Celebrates a gun skin won from a reward: its picture and confetti.
class PopupGunReward : public UIPanel {
public:
    static inline engine::Ref<PopupGunReward> Instance;

    engine::Ref<engine::Image> gunIcon;
    engine::Ref<engine::Text> gunName;
    engine::Ref<ConfettiFx> confettiFx;

    static PopupGunReward* Show(GunSkin skin);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupGunReward; }
    void OnDisappear() override;

    GunSkin skin() const { return _skin; }

private:
    void Init(GunSkin skin);

    GunSkin _skin = GunSkin::Sniper1;
};

}  // namespace game
