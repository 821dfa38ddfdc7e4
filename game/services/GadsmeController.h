#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/Singleton.h"

namespace game {

// Starts the in-game ad surface SDK and tells it which camera renders the scene.
class GadsmeController : public Singleton<GadsmeController> {
public:
    engine::Ref<engine::Camera> mainCam;

    void SetCamera(engine::Ref<engine::Camera> cam);

protected:
    void Start() override;
};

}  // namespace game
