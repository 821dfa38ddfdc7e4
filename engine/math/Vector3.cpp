/*
 * Provides the 3D angle, projection, stepping and length-capping helpers, plus a damped spring
 * that eases a position toward a target. The spring keeps no state of its own: the caller must
 * hand the same velocity variable back on each call.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

namespace engine {

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can carry the ratio slightly beyond 1, and acos would then give NaN.
    const float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // A zero cross product counts as positive, as the phone engine's Sign does.
    return Dot(axis, Cross(from, to)) >= 0.0f ? Angle(from, to) : -Angle(from, to);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) on (2, 0,
    // 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) {
    const float sqr = n.sqrMagnitude();
    // A near-zero normal defines no plane, so nothing is removed from v.
    if (sqr < 1e-15f) return v;
    return v - n * (Dot(v, n) / sqr);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), good for the small steps of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5, a target 20 away is
    // chased as if it were 5 away.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    // Must follow temp, which needs the velocity from before this step.
    velocity = (velocity - temp * omega) * decay;
    Vector3 out = clampedTarget + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(target - current, out - target) > 0.0f) {
        // A positive dot product means out lies beyond target; clearing velocity stops the next
        // call from carrying on past it.
        out = target;
        velocity = zero();
    }
    return out;
}

}  // namespace engine
