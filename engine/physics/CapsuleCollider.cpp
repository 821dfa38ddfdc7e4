/*
 * Keeps the capsule's parameters, announces each accepted change through ShapeChanged and hands
 * them out as a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float r) {
    // A NaN radius also becomes 0, because std::max returns its first argument unless that one
    // compares less.
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
    height_ = std::max(0.0f, h);
    ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("capsule direction " + std::to_string(axis) + " on '" + gameObject().name() + "' is not 0, 1 or 2");
        // Leaves before ShapeChanged, so a refused axis keeps the old direction and the world is
        // not told.
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
