#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line. The direction is always kept normalized, so GetPoint(d) lies d units out.
class Ray {
public:
    // From the origin along +Z.
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void set_origin(const Vector3& o) { origin_ = o; }
    // A zero direction stays zero.
    void set_direction(const Vector3& d) { direction_ = d.normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_ = Vector3::zero();
    Vector3 direction_ = Vector3::forward();
};

}  // namespace engine
