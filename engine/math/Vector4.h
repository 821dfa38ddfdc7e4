/*
 * The four-component counterpart of Vector3, with w treated like the other components in
 * arithmetic, length, dot product and equality. Conversions to and from the smaller vectors pad
 * with 0 or drop components, without dividing by w. Compound operators are built from the plain
 * ones, and equality, distance and normalisation all go through sqrMagnitude.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector: shader parameters, packed colours, homogeneous points.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0, so a homogeneous point that needs w = 1 must use the four-argument
    // constructor.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // The missing components are 0.
    static constexpr Vector4 FromVector3(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
    static constexpr Vector4 FromVector2(const Vector2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
    // Drop the extra components.
    static constexpr Vector3 ToVector3(const Vector4& v) { return {v.x, v.y, v.z}; }
    static constexpr Vector2 ToVector2(const Vector4& v) { return {v.x, v.y}; }

    // Indexes 0, 1 and 2 give x, y and z; every other value, negative ones included, gives w
    // without an error.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

    // Approximate equality (squared distance < 1e-10), like Vector3.
    constexpr bool operator==(const Vector4& o) const { return SqrMagnitude(*this - o) < 1e-10f; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // The length counts w too: (0, 3, 0, 4) is divided by 5 and gives (0, 0.6, 0, 0.8). At a
    // length of 1e-5 or less the result is zero, which avoids magnifying rounding noise.
    Vector4 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    // t = -0.5 is raised to 0 and returns a. A NaN t fails both comparisons and carries through to
    // the result.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    // When a comparison involves NaN it fails, so the component of b is taken; Max behaves the
    // same way.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    // Does not overshoot when maxDelta is zero or more; a negative maxDelta moves away from
    // target.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDelta);
};

}  // namespace engine
