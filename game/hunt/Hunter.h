#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/SingletonDestroy.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class Gun;
class HunterCameraControl;

// The player's rig in hunt and bonus levels: the view control and the gun.
// One per gameplay scene, made by the round controller from its hunterPrefab.
class Hunter : public SingletonDestroy<Hunter> {
public:
    // Flight of the finishing bullet to a hider / to a range target.
    static constexpr float kCharacterBulletTime = 2.0f;
    static constexpr float kTargetBulletTime = 3.0f;

    engine::Ref<Gun> gun;
    engine::Ref<HunterCameraControl> cameraControl;

    HunterCameraControl* CameraControl() const { return cameraControl.get(); }

    // Into the scope; the gun model hides behind the scope overlay.
    void Aim();
    // Fires through the centre of the screen. `onComplete` runs once the shot's
    // camera hold is over (at once for a finishing shot); `isLastShot` is set
    // when the shot killed the last hider or target.
    void Shot(std::function<void()> onComplete, bool& isLastShot);

protected:
    void Awake() override;

private:
    engine::Camera* MainCamera();

    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace game
