/*
 * Registers a camera with the controller, if there is one, taking the camera from its own object
 * when none was assigned.
 */
#include "game/services/GadsmeCamera.h"

#include "engine/core/GameObject.h"
#include "game/services/GadsmeController.h"

namespace game {

void GadsmeCamera::Reset() { cam = GetComponent<engine::Camera>(); }

void GadsmeCamera::Start() {
    if (!cam) Reset();
    if (GadsmeController* controller = GadsmeController::Instance()) controller->SetCamera(cam);
}

}  // namespace game
