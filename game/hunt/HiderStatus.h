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

    // The icon template the play screen fills its row with.
    static Prefab Template();

private:
    bool _isDead = false;
};

}  // namespace game
