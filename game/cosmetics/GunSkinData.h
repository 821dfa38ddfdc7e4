#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Prefab.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

// Sits on one skin's model under a gun: what the gun needs from the skin.
class GunSkinData : public engine::Component {
public:
    // The model's animator; its object is the visible, animated gun.
    engine::Ref<engine::Animator> animator;
    // The muzzle.
    engine::Ref<engine::Transform> shootPoint;
    // The bullet this skin fires (a Bullet at its root).
    Prefab bulletPrefab;
};

}  // namespace game
