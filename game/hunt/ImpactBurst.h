#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/core/Prefab.h"

namespace game {

// A one-shot spray of particles where a shot lands, pooled and despawned by
// itself; the effect looks along its object's forward axis.
class ImpactBurst {
public:
    ImpactBurst() = delete;

    struct Look {
        int count = 16;
        float size = 0.06f;
        float speed = 2.0f;
        float lifetime = 0.45f;
        float gravity = 0.6f;
        // Each particle is born with a colour picked between these two.
        engine::Color colourA{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color colourB{1.0f, 1.0f, 1.0f, 1.0f};
        // The spray's cone and the size it shrinks to.
        float coneAngle = 40.0f;
        float coneRadius = 0.02f;
        float endSize = 0.3f;
    };

    static Prefab Make(const std::string& name, const Look& look);
};

}  // namespace game
