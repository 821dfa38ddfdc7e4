#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Animator;
class CameraShake;
class Ray;
struct RaycastHit;
class Transform;
}  // namespace engine

namespace game {

class Bullet;
class GunSkinManager;
class ITarget;

// The gun of both hunters. It tests what a shot hits, with its sound, haptics
// and recoil shake, and makes the finishing bullet; the caller decides kills.
class Gun : public QoBehaviour {
public:
    // Radius of the shot's sphere cast.
    static constexpr float kShotRadius = 0.1f;

    engine::Ref<GunSkinManager> skinManager;
    // Impact on scenery, spawned from the pool.
    Prefab hitFxPrefab;
    // Recoil shake of every shot.
    engine::Ref<engine::CameraShake> impulseSource;

    // Sphere-casts along `ray`. `hasHit` / `hit`: the first thing in the way.
    // `hitTarget`: the ITarget of a hit on the "Target" layer (on the collider's
    // object or an ancestor), else null. Scenery gets an impact and a Failure
    // pulse; so does a miss (without impact). Always: shot sound, recoil shake.
    void Shot(const engine::Ray& ray, engine::RaycastHit& hit, bool& hasHit, ITarget*& hitTarget);
    // Shows or hides the current skin's animated model.
    void SetVisibility(bool visible);
    // The reload animation; ammunition is the play screen's business.
    void Reload();
    // Makes the skin's shot sound ready before the first shot needs it.
    void PrepareSounds();
    // A bullet of the current skin at the muzzle, looking along `direction`.
    // Null when the skin has no muzzle or no bullet.
    Bullet* SpawnBullet(engine::Vector3 direction);

    engine::Transform* ShotPoint() const;
    engine::Animator* Animator() const;
    // The current skin's bullet template; an empty Prefab without a skin.
    const Prefab& BulletPrefab() const;
    GunSkinManager* SkinManager() const { return skinManager.get(); }
};

}  // namespace game
