/*
 * Points the render system's ambient light at one flat night colour or at the three day colours.
 * The colour fields are read at each call, so a later edit to them needs another call.
 */
#include "game/hunt/EnvironmentLightingController.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace game {

void EnvironmentLightingController::SetNightEnvironment(bool isNight) {
    engine::RenderSettings& settings = engine().Subsystem<engine::RenderSystem>().settings();
    if (isNight) {
        settings.ambientMode = engine::AmbientMode::Flat;
        // Flat mode's single colour goes in through the sky field.
        settings.ambientSkyColor = nightColor;
        return;
    }
    settings.ambientMode = engine::AmbientMode::Trilight;
    settings.ambientSkyColor = skyColor;
    settings.ambientEquatorColor = equatorColor;
    settings.ambientGroundColor = groundColor;
}

}  // namespace game
