#include "game/services/GadsmeController.h"

#include <utility>

#include "game/core/GameManager.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/adsurfaces/AdSurfaces.h"

namespace game {

void GadsmeController::Start() {
    // Unanswered consent: the game starts the surfaces once the player has answered.
    if (const GameManager* gm = GameManager::Existing(); gm && gm->ConsentPending()) return;
    StartSurfaces();
}

void GadsmeController::StartSurfaces() {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;
    _started = true;
    services->adSurfaces().SetCamera(mainCam);
    services->adSurfaces().Init();
}

void GadsmeController::SetCamera(engine::Ref<engine::Camera> cam) {
    mainCam = cam;
    // Before the start the SDK hears nothing; it gets the latest camera when it starts.
    if (!_started) return;
    if (sdk::Sdk* services = ServiceSdk::Of(engine())) services->adSurfaces().SetCamera(std::move(cam));
}

}  // namespace game
