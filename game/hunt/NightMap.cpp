#include "game/hunt/NightMap.h"

#include "engine/render/Light.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/HubGuard.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/Character.h"
#include "game/hunt/EnvironmentLightingController.h"

namespace game {

void NightMap::Awake() {
    if (EventGlobalManager* evm = Evm()) _subscribed = evm->OnScoped.AddListener(this, &NightMap::OnScoped);
}

void NightMap::OnDestroy() {
    if (!_subscribed) return;
    // While the application quits the hub may be gone already.
    if (EventGlobalManager* hub = HubGuard::Existing(engine())) hub->OnScoped.RemoveListener(this, &NightMap::OnScoped);
    _subscribed = false;
}

void NightMap::OnScoped(bool isScoped) {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetNightVision(isScoped);
    // The scope sees the map in day light; the bare view is dark.
    if (EnvironmentLightingController* lighting = EnvironmentLightingController::Instance())
        lighting->SetNightEnvironment(!isScoped);
    if (mapLight) mapLight->set_intensity(isScoped ? scopedLightIntensity : lightIntensity);
    // Through night vision the living stand out by their warmth.
    for (Character* character : engine().FindObjectsOfType<Character>()) character->SetNightGlow(isScoped);
}

}  // namespace game
