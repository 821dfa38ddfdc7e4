/*
 * Defines an RGBA value type whose arithmetic treats all four channels alike, alpha included. The
 * compound assignments are built on the binary operators, and equality goes through the Vector4
 * conversion, which maps r, g, b, a to x, y, z, w. The weight of Lerp is the one thing that gets
 * clamped.
 */
#pragma once

#include "engine/math/Vector4.h"

namespace engine {

// Linear RGBA in four floats, nominally 0..1 but never clamped: values above 1 (bright
// emission) and below 0 pass through every operation untouched.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha starts at 0, so a default colour equals clear(), not black().
    float a = 0.0f;

    constexpr Color() = default;
    // Opaque.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    // Not pure yellow: the phone engine's is (1, 235/255, 4/255).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }

    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Vector4 ToVector4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

    // Any index other than 0, 1 or 2 reads alpha; there is no range check.
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too: white() - red() is (0, 1, 1, 0).
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise tint.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Dimming by a scalar also scales alpha: white() * 0.5f has alpha 0.5.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // The right side is computed in full before the assignment, so c += c works.
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }

    // Approximate, as for Vector4 (squared distance < 1e-10).
    constexpr bool operator==(const Color& o) const { return ToVector4(*this) == ToVector4(o); }
    // Follows the tolerance of ==, so channels that differ very slightly do not make two colours
    // unequal.
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, and a channel above 1 comes back as it is.
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

    // A t outside [0, 1] extrapolates: a channel going from 0 to 1 becomes 1.5 at t = 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // t clamped to [0, 1]; the colours themselves are not.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // A NaN t fails both comparisons and passes through to the result.
        return LerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
};

}  // namespace engine
