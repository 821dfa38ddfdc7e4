#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (local space) along a local axis. `height` is the length end to
// end, caps included; a height below twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    // Negative values are kept at 0.
    void set_radius(float r);
    float height() const { return height_; }
    void set_height(float h);
    // 0 = X, 1 = Y (the default), 2 = Z; other values are refused with an error in the log.
    int direction() const { return direction_; }
    void set_direction(int axis);

    ColliderShape shape() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
