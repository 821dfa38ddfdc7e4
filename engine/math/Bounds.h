#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box, kept as centre and half-size (extents). Boundaries count as inside.
class Bounds {
public:
    constexpr Bounds() = default;
    // `size` is the full size; extents are half of it.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center_(center), extents_(size * 0.5f) {}

    constexpr const Vector3& center() const { return center_; }
    constexpr void set_center(const Vector3& c) { center_ = c; }
    constexpr const Vector3& extents() const { return extents_; }
    constexpr void set_extents(const Vector3& e) { extents_ = e; }
    constexpr Vector3 size() const { return extents_ * 2.0f; }
    constexpr void set_size(const Vector3& s) { extents_ = s * 0.5f; }
    constexpr Vector3 min() const { return center_ - extents_; }
    constexpr Vector3 max() const { return center_ + extents_; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents_ = (max - min) * 0.5f;
        center_ = min + extents_;
    }

    // Grows the box just enough to hold the point / the other box.
    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.center_ - other.extents_);
        Encapsulate(other.center_ + other.extents_);
    }
    // Grows the size (not the extents) by `amount` on every axis.
    constexpr void Expand(float amount) { extents_ += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents_ += amount * 0.5f; }

    bool Contains(const Vector3& point) const;
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from the point to the box, 0 inside.
    float SqrDistance(const Vector3& point) const;
    bool IntersectRay(const Ray& ray) const;
    // `distance` is where the ray enters the box; negative when the ray starts inside.
    // Left untouched on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // Approximate, as Vector3's ==.
    bool operator==(const Bounds& o) const { return center_ == o.center_ && extents_ == o.extents_; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }

private:
    Vector3 center_;
    Vector3 extents_;
};

}  // namespace engine
