/*
 * Does two-component float arithmetic by value: the operators return new vectors, while the
 * compound assignments and the writable index change one in place. Lengths, distances, equality
 * and normalization rest on the sum of the squared components, and the interpolation and
 * reflection helpers are built from the operators. Zero divisors and non-unit normals are not
 * checked here, so callers must rule them out where they matter.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// A 2D vector: screen and UI positions, sizes, touch deltas.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    // Drops z.
    static constexpr Vector2 FromVector3(const Vector3& v) { return {v.x, v.y}; }
    // z = 0.
    static constexpr Vector3 ToVector3(const Vector2& v) { return {v.x, v.y, 0.0f}; }

    // Index 0 is x and every other value is y, so an out-of-range index reads y instead of
    // failing.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    // Component-wise, as the phone engine's 2D vectors allow.
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    // A zero component in o gives infinity, or NaN for 0 / 0, in that component alone.
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // s is a copy, so v *= v.x scales both components by the old x even though x is written first.
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

    // Approximate equality (squared distance < 1e-10), like Vector3.
    constexpr bool operator==(const Vector2& o) const { return SqrMagnitude(*this - o) < 1e-10f; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less, and those holding NaN, fail the comparison and come back as
    // exact zero, which also avoids dividing by zero. (3, 4) has length 5 and gives (0.6, 0.8).
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    // From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5), while t = 3 is cut to 1 and gives (10,
    // 20).
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    // Components are chosen separately, so the result may equal neither input: (1, 5) and (3, 2)
    // give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Expects a unit normal; which of its two sides it points to makes no difference. For
    // direction (1, -1) and normal (0, 1) the dot product is -1, so (0, 2) is added and the result
    // is (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return normal * (-2.0f * Dot(normal, direction)) + direction;
    }
    // Unsigned angle in degrees.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when the turn from -> to is counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
};

}  // namespace engine
