#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

// glm::rotation lives in an extension that newer glm releases only expose on request.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad2DegD = 180.0 / kPi;

float Wrap360(double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0.0) r += 360.0;
    // A tiny negative angle can round up to exactly 360 as a float.
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& d) {
    const glm::quat qx = glm::angleAxis(d.x * kDeg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDeg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDeg2Rad, glm::vec3(0, 0, 1));
    return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    return FromGlm(glm::angleAxis(degrees * kDeg2Rad, ToGlm(n)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
    }
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns are the rotated basis: right, up, forward.
    glm::mat3 m(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
    return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    return FromGlm(glm::rotation(ToGlm(a), ToGlm(b)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) { return FromGlm(glm::inverse(ToGlm(q))); }

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                       a.w + (b.w * sign - a.w) * t};
    return Normalize(r);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of q = qY * qX * qZ, m[row][col], in double so that the read-back
    // stays stable near the poles. Its column 2 is (sy cx, -sx, cy cx).
    const Quaternion n = Normalize(*this);
    const double x = n.x, y = n.y, z = n.z, w = n.w;
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m21 = 2.0 * (y * z + w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double sx = std::clamp(-m12, -1.0, 1.0);
    const double cx = std::hypot(m02, m22);
    double ex, ey, ez;
    // Well above the noise of a float quaternion; the error of calling it locked is below it.
    if (cx > 1e-5) {
        ex = std::atan2(sx, cx);
        ey = std::atan2(m02, m22);
        // z from the first row of Ry^-1 * m = Rx * Rz = (cz, -sz, 0): exact for whatever
        // y was read, so noise in y near the poles is taken up by z.
        const double cy = std::cos(ey), sy = std::sin(ey);
        ez = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
    } else {
        ex = sx > 0.0 ? kPi / 2.0 : -kPi / 2.0;
        // With z = 0, column 0 is (cy, 0, -sy).
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {Wrap360(ex * kRad2DegD), Wrap360(ey * kRad2DegD), Wrap360(ez * kRad2DegD)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion n = Normalize(*this);
    const float sqrLen = n.x * n.x + n.y * n.y + n.z * n.z;
    if (sqrLen > 1e-8f) {
        degrees = 2.0f * std::acos(std::clamp(n.w, -1.0f, 1.0f)) * kRad2Deg;
        const float inv = 1.0f / std::sqrt(sqrLen);
        axis = {n.x * inv, n.y * inv, n.z * inv};
    } else {
        degrees = 0.0f;
        axis = Vector3::right();
    }
}

Quaternion Quaternion::operator*(const Quaternion& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Quaternion::operator*(const Vector3& v) const {
    const glm::vec3 r = ToGlm(*this) * ToGlm(v);
    return {r.x, r.y, r.z};
}

}  // namespace engine
