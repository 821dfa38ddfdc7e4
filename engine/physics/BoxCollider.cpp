/*
 * Stores the box's parameters, reports each change through ShapeChanged, and packs them into a
 * ColliderShape when shape() is called.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::set_size(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace engine
