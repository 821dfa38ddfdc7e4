/*
 * Measures angles between 2D vectors in degrees, steps a point toward a target and caps a vector's
 * length, handling zero lengths before dividing.
 */
#include "engine/math/Vector2.h"

#include <algorithm>

namespace engine {

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // A zero cross product counts as positive, as the phone engine's Sign does.
    return from.x * to.y - from.y * to.x >= 0.0f ? Angle(from, to) : -Angle(from, to);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    const Vector2 d = target - current;
    const float dist = d.magnitude();
    // The zero test matters for a negative maxDelta, where equal points would otherwise divide 0
    // by 0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

}  // namespace engine
