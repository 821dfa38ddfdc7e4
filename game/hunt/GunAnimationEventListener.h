#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GunSkinManager;

// On a gun model: receives the model's animation events ("ReloadSound").
class GunAnimationEventListener : public engine::Component {
public:
    engine::Ref<GunSkinManager> skinManager;

    // The current skin's reload sound.
    void ReloadSound();

protected:
    void Awake() override;
};

}  // namespace game
