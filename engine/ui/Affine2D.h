#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

class Transform;

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). The UI uses it for
// an element's local-to-screen map (rotation, scale and position folded in),
// read once per element instead of walking the transform chain per vertex.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // The x/y plane of a transform's local space as seen in world space (z dropped).
    static Affine2D FromTransform(const Transform& transform);
    // The transform's own scale, rotation and position (relative to its parent),
    // x/y only: exact for rotations about z, the ones flat UI uses.
    static Affine2D FromLocal(const Transform& transform);
    // `outer` applied after `inner`.
    static Affine2D Compose(const Affine2D& outer, const Affine2D& inner) {
        Affine2D m;
        m.a = outer.a * inner.a + outer.c * inner.b;
        m.b = outer.b * inner.a + outer.d * inner.b;
        m.c = outer.a * inner.c + outer.c * inner.d;
        m.d = outer.b * inner.c + outer.d * inner.d;
        m.tx = outer.a * inner.tx + outer.c * inner.ty + outer.tx;
        m.ty = outer.b * inner.tx + outer.d * inner.ty + outer.ty;
        return m;
    }

    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // Identity-like maps keep rectangles axis-aligned.
    bool axisAligned() const { return std::abs(b) < 1e-5f && std::abs(c) < 1e-5f; }
    // Length of the mapped x axis: screen pixels per local unit.
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
    // False when the map squashes the plane to a line (zero scale).
    bool Invert(Affine2D& out) const;
};

}  // namespace engine
