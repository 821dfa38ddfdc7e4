#include "game/services/GadsmeCamera.h"

#include "engine/core/GameObject.h"
#include "game/services/GadsmeController.h"

namespace game {

void GadsmeCamera::Reset() { cam = GetComponent<engine::Camera>(); }

void GadsmeCamera::Start() {
    if (!cam) Reset();
    // Only a controller the Splash scene made: one made here would start the SDK without this camera.
    if (GadsmeController* controller = GadsmeController::Existing()) controller->SetCamera(cam);
}

}  // namespace game
