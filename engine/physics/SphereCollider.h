#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space). Under a non-uniform scale the largest axis wins.
class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    // Negative radii are kept at 0.
    void set_radius(float r);

    ColliderShape shape() const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
