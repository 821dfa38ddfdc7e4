/*
 * Builds 2D affine maps from a transform, either in world space or relative to its parent, and
 * inverts them.
 */
#include "engine/ui/Affine2D.h"

#include "engine/core/Transform.h"

namespace engine {

Affine2D Affine2D::FromTransform(const Transform& transform) {
    const Vector3 o = transform.TransformPoint(Vector3(0, 0, 0));
    const Vector3 ex = transform.TransformPoint(Vector3(1, 0, 0));
    const Vector3 ey = transform.TransformPoint(Vector3(0, 1, 0));
    Affine2D m;
    // Subtracting the mapped origin removes the translation, leaving where each unit axis goes.
    m.a = ex.x - o.x;
    m.b = ex.y - o.y;
    m.c = ey.x - o.x;
    m.d = ey.y - o.y;
    m.tx = o.x;
    m.ty = o.y;
    return m;
}

Affine2D Affine2D::FromLocal(const Transform& transform) {
    const Quaternion& q = transform.localRotation();
    const Vector3& s = transform.localScale();
    const Vector3& p = transform.localPosition();
    Affine2D m;
    // Upper-left 2 x 2 of the rotation matrix, columns scaled.
    m.a = (1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * s.x;
    m.b = (2.0f * (q.x * q.y + q.w * q.z)) * s.x;
    m.c = (2.0f * (q.x * q.y - q.w * q.z)) * s.y;
    m.d = (1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * s.y;
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

bool Affine2D::Invert(Affine2D& out) const {
    const float det = determinant();
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    // `out` must not be this same map, because a to d are still read after out's fields are
    // written.
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverted axes just stored: scale 2 with tx 10 inverts to scale 0.5 with tx -5.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

}  // namespace engine
