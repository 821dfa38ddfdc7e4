#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class Prefab;

// One icon of the play screen's hider row: alive or dead, with a short pulse
// when it changes.
class HiderStatus : public engine::Component {
public:
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.15f;

    engine::Ref<engine::Image> icon;
    std::shared_ptr<const engine::Sprite> alive;
    std::shared_ptr<const engine::Sprite> dead;

    void Init();
    // Nothing when unchanged; otherwise swaps the sprite and pulses the icon.
    void SetStatus(bool isDead);
    bool isDead() const { return _isDead; }

    // The icon layout the play screen fills its row with: a figure per hider,
    // a cross once shot.
    static Prefab Layout();
    // The bonus range's icon: a small bullseye per target, dimmed and crossed
    // out once hit.
    static Prefab TargetLayout();
    // The bullseye pictures, `size` pixels square.
    static std::shared_ptr<const engine::Sprite> BullseyeSprite(bool hit, int size = 128);

private:
    bool _isDead = false;
};

}  // namespace game
