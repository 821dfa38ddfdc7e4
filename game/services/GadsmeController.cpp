/*
 * Gives the ad surface SDK its camera before initialising it, and forwards later camera changes
 * straight to it; without the SDK both methods do nothing.
 */
#include "game/services/GadsmeController.h"

#include <utility>

#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/adsurfaces/AdSurfaces.h"

namespace game {

void GadsmeController::Start() {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;
    services->adSurfaces().SetCamera(mainCam);
    services->adSurfaces().Init();
}

void GadsmeController::SetCamera(engine::Ref<engine::Camera> cam) {
    if (sdk::Sdk* services = ServiceSdk::Of(engine())) services->adSurfaces().SetCamera(std::move(cam));
}

}  // namespace game
