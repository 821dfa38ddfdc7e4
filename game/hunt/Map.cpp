/*
 * Applies a map's day or night look to the renderer's shared settings and draws random aim angles
 * for the hunter's view. Night values replace day values where the map has them, so one map object
 * serves both kinds of level. The map's fields, nightMap included, must be filled in before the
 * environment is set up, and the lighting and speed-line controllers are skipped when absent.
 */
#include "game/hunt/Map.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/NightMap.h"
#include "game/hunt/SpeedLineController.h"

namespace game {

namespace {

bool IsBlack(const engine::Color& c) { return c.r <= 0.0f && c.g <= 0.0f && c.b <= 0.0f; }

}  // namespace

void Map::SetupEnvironment(bool isNight) {
    engine::RenderSettings& settings = engine().Subsystem<engine::RenderSystem>().settings();
    const std::shared_ptr<engine::Material>& sky = isNight && nightSkyboxMat ? nightSkyboxMat : skyboxMat;
    if (sky) {
        const engine::Color& top = sky->color;
        // Black emission counts as no horizon colour: a top of (0.4, 0.6, 1) with emission (0, 0,
        // 0) gives a sky of that one blue.
        const engine::Color& low = IsBlack(sky->emission) ? top : sky->emission;
        settings.skybox = engine::Skybox::Gradient(top, low, low);
    }
    settings.fog = enableFog;
    if (enableFog) {
        settings.fogColor = isNight && nightFogColor ? *nightFogColor : fogColor;
        settings.fogStartDistance = fogStart;
        settings.fogEndDistance = fogEnd;
    }
    // A day level switches NightMap off and leaves its light as built. At night the light starts
    // at the unscoped intensity, which NightMap::OnScoped later swaps with the scoped one.
    if (NightMap* night = nightMap.get()) {
        night->gameObject().SetActive(isNight);
        if (engine::Light* light = night->mapLight.get(); light && isNight) {
            light->set_intensity(night->lightIntensity);
            if (nightLightColor) light->set_color(*nightLightColor);
        }
    }
    if (EnvironmentLightingController* lighting = EnvironmentLightingController::Instance())
        lighting->SetNightEnvironment(isNight);
    if (SpeedLineController* speedLines = SpeedLineController::Instance()) {
        engine::Camera* cam = engine::Camera::main(engine());
        speedLines->SetCamera(cam ? &cam->transform() : nullptr);
        speedLines->SetSpeedLineVisible(false);
    }
}

engine::Quaternion Map::RandomAimRotation() const {
    engine::Random& random = engine().random();
    // X is drawn before Y; swapping the draws would change the angles a given random sequence
    // produces.
    const float x = random.Range(minRandomXRot, maxRandomXRot);
    const float y = random.Range(minRandomYRot, maxRandomYRot);
    return engine::Quaternion::Euler(x, y, 0.0f);
}

}  // namespace game
