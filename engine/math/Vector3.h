/*
 * Supplies the three-component arithmetic that the rotations, rays and collider shapes build on.
 * Normalization turns very short vectors into exact zero, a result that several quaternion
 * factories test for and that Ray stores as it is. Equality is tolerant rather than bitwise, and
 * this carries over into the defaulted comparison of ColliderShape. Static forms such as Normalize
 * and SqrMagnitude forward to the members, so changing a member changes both.
 */
#pragma once

#include <cmath>

namespace engine {

// Left-handed, Y-up: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Any index other than 0 or 1 selects z; there is no range check.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

    // Approximate equality, like the engine the game was written for (squared distance < 1e-10).
    bool operator==(const Vector3& o) const { return SqrMagnitude(*this - o) < 1e-10f; }
    // The tolerance makes equality non-transitive: x values 0, 0.000009 and 0.000018 match their
    // neighbours, but the first and last differ. Do not rely on it for hashing or for exact change
    // detection.
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root, so a limit compared with it must be squared too: a length below 0.5
    // means sqrMagnitude() < 0.25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Quaternion::AngleAxis and LookRotation check the result for sqrMagnitude() == 0.0f, so short
    // input must give exact zero here; a tiny leftover would slip past them and be used as a
    // direction.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping a and b flips the sign. Cross(right, up) is forward and Cross(up, forward) is
    // right, the order LookRotation uses for its basis. Parallel or zero inputs give a zero
    // vector, which has no direction to normalize.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // operator* takes a scalar here, so this is the component-wise product: (1, 2, 3) and (2, 1,
    // 0) give (2, 2, 0).
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    // t outside 0..1 extrapolates: from (0, 0, 0) to (10, 0, 0), t = 1.5 gives (15, 0, 0). At t =
    // 1 rounding in b - a can leave the result slightly off b.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& from, const Vector3& to);
    // Unsigned angle, negative when Cross(from, to) points away from `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // The normal's length enters twice, so it must be 1: direction (1, -1, 0) gives (1, 1, 0) with
    // normal (0, 1, 0), but (1, 7, 0) with (0, 2, 0).
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return normal * (-2.0f * Dot(normal, direction)) + direction;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Critically damped spring toward `target`; the length of the step is limited as a whole
    // vector by maxSpeed. `velocity` carries state between calls.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

}  // namespace engine
