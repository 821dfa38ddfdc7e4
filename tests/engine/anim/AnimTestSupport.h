#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/support/LogCapture.h"

namespace animtest {

// Records the animation events it receives, in order.
class EventRecorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void Listen(const std::string& name, std::function<void()> then = {}) {
        DefineMethod(name, [this, name, then] {
            calls.push_back(name);
            if (then) then();
        });
    }
};

// The shared log capture.
using test_support::LogCapture;

inline engine::Transform& Bone(engine::Engine& e, engine::Transform& parent, const std::string& name,
                               const engine::Vector3& localPosition = {}) {
    auto& t = e.CreateGameObject(name, &parent).transform();
    t.set_localPosition(localPosition);
    return t;
}

// Degrees between two rotations, precise near 0 (unlike Quaternion::Angle, which rounds small angles to 0).
inline double Degrees(const engine::Quaternion& a, const engine::Quaternion& b) {
    const double dot = std::fabs(static_cast<double>(engine::Quaternion::Dot(a.normalized(), b.normalized())));
    return 2.0 * std::acos(dot > 1.0 ? 1.0 : dot) * 180.0 / 3.14159265358979323846;
}

// Degrees between two directions, in double and with atan2 so that small angles stay exact.
inline double DegreesBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    return std::atan2(cross, ax * bx + ay * by + az * bz) * 180.0 / 3.14159265358979323846;
}

inline void ExpectVec(const engine::Vector3& actual, const engine::Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace animtest
