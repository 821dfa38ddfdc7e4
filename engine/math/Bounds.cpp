/*
 * Tests an axis-aligned box against points, other boxes and rays. The queries derive the two
 * extreme corners from centre and extents, then work axis by axis, with faces counted as inside.
 * The extents must not be negative, or the lower corner would exceed the upper one.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        if (p[i] < lo[i] || p[i] > hi[i]) return false;
    }
    return true;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    for (int i = 0; i < 3; ++i) {
        // A gap on a single axis is enough to separate the boxes.
        if (lo[i] > ohi[i] || hi[i] < olo[i]) return false;
    }
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray) const {
    float ignored = 0.0f;
    return IntersectRay(ray, ignored);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: clip the ray's parameter range against each pair of faces.
    const Vector3 lo = min(), hi = max();
    const Vector3& o = ray.origin();
    const Vector3& d = ray.direction();
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-6f) {
            // Parallel to this slab: a miss unless the origin lies between its faces.
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        // A negative direction component meets the upper face first, so the two are put in order.
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    // The box lies wholly behind the origin.
    if (tFar < 0.0f) return false;
    // Measured in multiples of the direction vector. For a box of size 2 centred on the origin, a
    // ray from (-5, 0, 0) along (1, 0, 0) gets 4; from the centre it gets -1.
    distance = tNear;
    return true;
}

}  // namespace engine
