#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/Singleton.h"

namespace game {

// Starts the in-game ad surface SDK and tells it which camera renders the scene.
// On a first run it starts only once the consent popup has been answered.
class GadsmeController : public Singleton<GadsmeController> {
public:
    engine::Ref<engine::Camera> mainCam;

    void SetCamera(engine::Ref<engine::Camera> cam);
    // Hands the SDK its camera and starts it; once is enough.
    void StartSurfaces();

protected:
    void Start() override;

private:
    bool _started = false;
};

}  // namespace game
