#pragma once

#include "engine/math/Color.h"
#include "game/core/Singleton.h"

namespace game {

// Day and night ambient light of the gameplay scenes.
class EnvironmentLightingController : public Singleton<EnvironmentLightingController> {
public:
    // The three-colour day ambient light.
    engine::Color skyColor{0.62f, 0.70f, 0.80f};
    engine::Color equatorColor{0.50f, 0.52f, 0.50f};
    engine::Color groundColor{0.30f, 0.28f, 0.25f};
    // The flat night ambient light.
    engine::Color nightColor{0.06f, 0.07f, 0.12f};

    // Night: flat nightColor; day: sky / equator / ground.
    void SetNightEnvironment(bool isNight);
};

}  // namespace game
