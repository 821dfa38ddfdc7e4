#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Light;

// The sky behind everything: a vertical gradient from top through the horizon to the bottom.
struct Skybox {
    Color top{0.45f, 0.65f, 0.9f};
    Color horizon{0.8f, 0.88f, 0.95f};
    Color bottom{0.6f, 0.6f, 0.6f};

    static Skybox Flat(const Color& c) { return {c, c, c}; }
    static Skybox Gradient(const Color& top, const Color& horizon, const Color& bottom) {
        return {top, horizon, bottom};
    }
};

enum class AmbientMode { Flat, Trilight };

// Scene-wide look: sky, fog, ambient light, the sun and colour grading. Read by the render
// system every frame, so changes show on the next frame.
struct RenderSettings {
    Skybox skybox;

    bool fog = false;
    // Linear fog: none at fogStartDistance from the camera, full fogColor at fogEndDistance.
    Color fogColor{0.5f, 0.5f, 0.5f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // Flat: ambientSkyColor alone (the "ambient light"). Trilight: sky from above, equator
    // from the side, ground from below.
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientSkyColor{0.4f, 0.4f, 0.4f};
    Color ambientEquatorColor{0.3f, 0.3f, 0.3f};
    Color ambientGroundColor{0.2f, 0.2f, 0.2f};

    // The directional light that lights the scene; when absent (or off), the brightest
    // enabled directional light is used.
    Ref<Light> sun;

    // Full-screen tint multiplied over the frame (the scope's night vision).
    bool colorGrading = false;
    Color colorGradingTint{0.55f, 1.0f, 0.55f};
};

}  // namespace engine
