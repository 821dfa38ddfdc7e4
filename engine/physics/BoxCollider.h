#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` centred on `center`, both in local space.
class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    const Vector3& size() const { return size_; }
    // Negative sizes count as their magnitude.
    void set_size(const Vector3& s);

    ColliderShape shape() const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
