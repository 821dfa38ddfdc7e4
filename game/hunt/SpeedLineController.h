#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// Holds the speed-lines effect (streaks around the camera during a finishing
// shot). The controller's object follows the camera it was given; the effect
// sits below it, so it moves with the view.
class SpeedLineController : public Singleton<SpeedLineController> {
public:
    engine::Ref<engine::ParticleSystem> speedLine;

    // The transform followed (position and rotation, every frame); none: stays put.
    void SetCamera(engine::Transform* cam);
    void SetSpeedLineVisible(bool visible);
    bool SpeedLineVisible() const;

    // A controller on a new object with a speed-lines effect below it (hidden):
    // streaks that come from ahead and rush past the camera.
    static SpeedLineController& Create(engine::Engine& engine);

protected:
    void LateUpdate() override;

private:
    void Follow();

    engine::Ref<engine::Transform> _camera;
};

}  // namespace game
