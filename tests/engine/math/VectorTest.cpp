/*
 * Checks the two-, three- and four-component vectors side by side with small hand-worked values,
 * so that the same rule holds in each size. The first test matters to the others: EXPECT_EQ on
 * vectors goes through their approximate ==, so such a check accepts a difference below 1e-5 and
 * is not a bitwise one. The rest covers normalising, conversions, arithmetic, angles, projections
 * and stepwise motion toward a target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(MathVector, EqualityIsApproximate) {
    // Equal when the squared distance is below 1e-10, i.e. closer than 1e-5.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
    // A gap of 0.00002 squares to 4e-10, above the limit, while 0.000009 squares to 8.1e-11 and
    // passes.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000009f, 2));
    EXPECT_FALSE(Vector2(1, 2) != Vector2(1.000009f, 2));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1.00002f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000009f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.00002f));
}

TEST(MathVector, NormalizeTinyGivesZero) {
    // Dividing by the length would give a full unit vector here. Below the cut-off, which these
    // rows place between 9e-6 and 2e-5, the direction is taken as noise and the result is zero.
    EXPECT_EQ(Vector3::zero(), Vector3(1e-6f, 0, 0).normalized());
    EXPECT_EQ(Vector3(1, 0, 0), Vector3(2e-5f, 0, 0).normalized());
    EXPECT_EQ(Vector2::zero(), Vector2(0, 9e-6f).normalized());
    EXPECT_EQ(Vector2(0.6f, 0.8f), Vector2(3, 4).normalized());
    EXPECT_EQ(Vector4::zero(), Vector4(0, 0, 0, 9e-6f).normalized());
    EXPECT_EQ(Vector4(0.5f, 0.5f, 0.5f, 0.5f), Vector4(2, 2, 2, 2).normalized());
    EXPECT_FLOAT_EQ(5.0f, Vector2(3, 4).magnitude());
    EXPECT_FLOAT_EQ(2.0f, Vector4(1, 1, 1, 1).magnitude());
}

TEST(MathVector, Conversions) {
    EXPECT_EQ(Vector2(1, 2), Vector2::FromVector3({1, 2, 3}));
    EXPECT_EQ(Vector3(1, 2, 0), Vector2::ToVector3({1, 2}));
    // Components missing in the smaller type are filled with 0, w included.
    EXPECT_EQ(Vector4(1, 2, 3, 0), Vector4::FromVector3({1, 2, 3}));
    EXPECT_EQ(Vector4(1, 2, 0, 0), Vector4::FromVector2({1, 2}));
    // w is simply dropped. A perspective divide would have given (0.25, 0.5, 0.75).
    EXPECT_EQ(Vector3(1, 2, 3), Vector4::ToVector3({1, 2, 3, 4}));
    EXPECT_EQ(Vector2(1, 2), Vector4::ToVector2({1, 2, 3, 4}));
}

TEST(MathVector, ArithmeticAndIndexing) {
    EXPECT_EQ(Vector2(3, 8), Vector2(1, 2) * Vector2(3, 4));
    EXPECT_EQ(Vector2(2, 0.5f), Vector2(4, 2) / Vector2(2, 4));
    EXPECT_EQ(Vector2(-2, -4), -2.0f * Vector2(1, 2));
    Vector4 v{1, 2, 3, 4};
    // The index returns a reference to the named component, so a write through v[3] shows up in w.
    v[3] = 9;
    EXPECT_EQ(9.0f, v.w);
    EXPECT_EQ(3.0f, v[2]);
    v += {1, 1, 1, 1};
    v *= 2;
    // From (1, 2, 3, 9): adding one gives (2, 3, 4, 10), and doubling gives (4, 6, 8, 20).
    EXPECT_EQ(Vector4(4, 6, 8, 20), v);
    EXPECT_FLOAT_EQ(30.0f, Vector4::Dot({1, 2, 3, 4}, {1, 2, 3, 4}));
    EXPECT_EQ(Vector4(1, 0, 3, 0), Vector4::Min({1, 5, 3, 0}, {2, 0, 4, 1}));
    EXPECT_EQ(Vector4(2, 5, 4, 1), Vector4::Max({1, 5, 3, 0}, {2, 0, 4, 1}));
    // A quarter turn counter-clockwise, (x, y) to (-y, x).
    EXPECT_EQ(Vector2(-2, 1), Vector2::Perpendicular({1, 2}));
}

TEST(MathVector, AnglesSignedAndUnsigned) {
    struct Case2 {
        Vector2 from, to;
        float signedAngle;
    };
    // Counter-clockwise is positive, and opposite vectors read +180. Lengths do not matter, as the
    // 45 degree row shows, and a zero vector gives 0.
    const Case2 cases2[] = {
        {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, -90}, {{1, 0}, {-1, 0}, 180}, {{2, 2}, {0, 3}, 45}, {{1, 0}, {0, 0}, 0},
    };
    for (const Case2& c : cases2) {
        SCOPED_TRACE(c.signedAngle);
        EXPECT_NEAR(c.signedAngle, Vector2::SignedAngle(c.from, c.to), 1e-3f);
        EXPECT_NEAR(std::fabs(c.signedAngle), Vector2::Angle(c.from, c.to), 1e-3f);
    }
    // Seen from above (axis up), turning forward -> right is positive in a left-handed world.
    EXPECT_NEAR(90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 1e-3f);
    EXPECT_NEAR(-90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), 1e-3f);
    // The axis decides the sign: the same turn seen from below is negative.
    EXPECT_NEAR(-90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), 1e-3f);
    EXPECT_NEAR(180.0f, Vector3::Angle({1, 0, 0}, {-3, 0, 0}), 1e-3f);
    EXPECT_EQ(0.0f, Vector3::Angle(Vector3::zero(), Vector3::up()));
}

TEST(MathVector, ProjectReflectClamp) {
    // The target need not be a unit vector: 15 / 25 * 5 = 3. ProjectOnPlane keeps what this
    // removes, (2, 0, 4).
    EXPECT_EQ(Vector3(0, 3, 0), Vector3::Project({2, 3, 4}, {0, 5, 0}));
    // Projecting onto a zero vector would divide by zero, and gives zero instead.
    EXPECT_EQ(Vector3::zero(), Vector3::Project({2, 3, 4}, Vector3::zero()));
    EXPECT_EQ(Vector3(2, 0, 4), Vector3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}));
    EXPECT_EQ(Vector3(1, 1, 0), Vector3::Reflect({1, -1, 0}, Vector3::up()));
    EXPECT_EQ(Vector2(-1, -1), Vector2::Reflect({1, -1}, Vector2::left()));
    EXPECT_EQ(Vector3(0, 0, 2), Vector3::ClampMagnitude({0, 0, 10}, 2));
    EXPECT_EQ(Vector3(0, 0, 1), Vector3::ClampMagnitude({0, 0, 1}, 2));
    // The length is 5, so both components shrink by 2 / 5 and the direction is kept.
    EXPECT_EQ(Vector2(1.2f, 1.6f), Vector2::ClampMagnitude({3, 4}, 2));
}

TEST(MathVector, MoveTowards) {
    EXPECT_EQ(Vector3(0, 0, 2), Vector3::MoveTowards(Vector3::zero(), {0, 0, 10}, 2));
    EXPECT_EQ(Vector3(0, 0, 10), Vector3::MoveTowards({0, 0, 9}, {0, 0, 10}, 2));
    // The step equals the distance exactly, which must land on the target.
    EXPECT_EQ(Vector2(3, 4), Vector2::MoveTowards({0, 0}, {3, 4}, 5));
    EXPECT_EQ(Vector2(0.6f, 0.8f), Vector2::MoveTowards({0, 0}, {3, 4}, 1));
    EXPECT_EQ(Vector4(0, 0, 0, 1), Vector4::MoveTowards(Vector4::zero(), {0, 0, 0, 4}, 1));
}

TEST(MathVector, SmoothDampSettlesOnTarget) {
    const Vector3 target{4, -2, 8};
    Vector3 velocity;
    Vector3 p;
    float lastDistance = Vector3::Distance(p, target);
    for (int frame = 0; frame < 600; ++frame) {
        p = Vector3::SmoothDamp(p, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        const float d = Vector3::Distance(p, target);
        // The distance may not grow from frame to frame. The small allowance covers float noise
        // once p has practically arrived.
        ASSERT_LE(d, lastDistance + 1e-6f);
        lastDistance = d;
    }
    EXPECT_LT(lastDistance, 1e-3f);

    // The speed limit caps the whole vector, not each axis.
    velocity = Vector3::zero();
    const Vector3 next = Vector3::SmoothDamp(Vector3::zero(), {1000, 1000, 0}, velocity, 0.1f, 3.0f, 0.1f);
    // The bound is 0.3 for the whole step; limiting each axis to 0.3 would allow a length of about
    // 0.42.
    EXPECT_LE(next.magnitude(), 3.0f * 0.1f + 1e-4f);
    // Equal pulls on x and y must stay equal, so the limit shortens the step without bending it.
    EXPECT_NEAR(next.x, next.y, 1e-5f);
}

}  // namespace
}  // namespace engine
