#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A collider's primitive in the local space of its transform, before the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end including the caps
    int direction = 1;      // capsule axis: 0 = X, 1 = Y, 2 = Z

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
