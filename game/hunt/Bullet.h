#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// The bullet of a finishing shot: the camera rides it to the victim while the
// rest of the scene is frozen.
class Bullet : public QoBehaviour {
public:
    // Blend from the view to the bullet's camera.
    static constexpr float kCameraBlend = 1.0f;
    // Local Euler angles (degrees) the camera mount swings to during the flight.
    static constexpr engine::Vector3 kFollowSwing{15.0f, 35.0f, 0.0f};
    // After the flight the bullet's camera stays on the victim while it falls,
    // then the view blends back to the hunter's: the result screens that follow
    // show the map behind them, not a close-up of whatever the bullet reached.
    static constexpr float kReturnHold = 0.75f;
    static constexpr float kReturnBlend = 1.0f;
    // How long the trail takes to fade once the bullet nears the camera's stop.
    static constexpr float kTrailFade = 0.15f;

    // The visible bullet, hidden on arrival.
    engine::Ref<engine::GameObject> model;
    // The bullet's camera hangs on it; turning it swings the camera around.
    engine::Ref<engine::Transform> vCamFollow;
    engine::Ref<engine::VirtualCamera> vCam;
    // How far short of the destination the camera stops, and how much further
    // back the trail stops.
    float cameraStopShort = 0.0f;
    float trailCutoff = 0.0f;

    // Freezes the scene (OnLastShotStart), cuts to the bullet's camera and flies
    // to `destination` in `time` seconds. On arrival: model hidden,
    // OnLastShotEnd, then `onComplete`; kReturnHold later, ReturnView. The
    // bullet stays in the scene.
    void Move(engine::Vector3 destination, float time, std::function<void()> onComplete);
    // Hands the view back to the player's hunter (its unscoped camera), or
    // without one (the bot's shot at a hider) to the camera live before the
    // flight, and stops the speed lines. Nothing when another camera has taken
    // over since the flight, or when there is no view to go back to.
    void ReturnView();

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::VirtualCamera> _viewBefore;
    bool _flying = false;
    float _trailFade = 0.0f;  // 0: as made, 1: gone
    float _cameraStop = 0.0f;
    engine::Vector3 _destination{};
    engine::Vector3 _direction{};
};

}  // namespace game
