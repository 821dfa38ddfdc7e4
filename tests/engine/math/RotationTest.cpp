/*
 * Checks quaternion rotations mainly by what they do to vectors, since q and -q hold different
 * numbers but turn everything alike. The helpers compare vectors by component and rotations by
 * where they send the basis vectors. The Euler tests build a rotation from degrees, read the
 * angles back and rebuild it; the later ones cover look, axis-angle, composition and
 * interpolation. Angles are compared on the circle, so 359.999 counts as close to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// The stream prints six significant digits by default, so two vectors that differ by less can look
// alike in a failure message.
std::string Str(const Vector3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

// Each component is checked on its own, but a failure prints both whole vectors, so the message
// shows the direction that went wrong and not just one number.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tol = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tol) << Str(expected) << " vs " << Str(actual);
    EXPECT_NEAR(expected.y, actual.y, tol) << Str(expected) << " vs " << Str(actual);
    EXPECT_NEAR(expected.z, actual.z, tol) << Str(expected) << " vs " << Str(actual);
}

// Two quaternions are the same rotation when they move the basis vectors alike. Finer than
// Quaternion::Angle, whose dot-product cut-off hides differences below ~0.16 degrees.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual, float tol = 1e-4f) {
    // A rotation is linear, so agreement on the three basis vectors means agreement on every
    // vector.
    for (const Vector3& v : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        SCOPED_TRACE("basis " + Str(v));
        ExpectNear(expected * v, actual * v, tol);
    }
}

// Difference of two angles on the circle, in degrees.
float AngleGap(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

TEST(MathRotation, EulerTurnsVectorsAsDocumented) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Positive 90 degree turns: y takes forward to +x, x takes forward to -y and z takes +x to +y.
    // In the last row the pitch takes up to forward, and the yaw then takes forward to +x.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},
        {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},
        // z turns first (up -> left), then y (left -> forward).
        {{0, 90, 90}, Vector3::up(), {0, 0, 1}},
        {{0, 90, 90}, Vector3::right(), {0, 1, 0}},
        {{0, 0, 90}, Vector3::right(), {0, 1, 0}},
        {{0, -90, 0}, Vector3::forward(), {-1, 0, 0}},
        {{0, 180, 0}, Vector3::forward(), {0, 0, -1}},
        {{-90, 0, 0}, Vector3::forward(), {0, 1, 0}},
        // x before y: pitch down, then yaw right.
        {{90, 90, 0}, Vector3::up(), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + Str(c.euler) + " * " + Str(c.input));
        ExpectNear(c.expected, Quaternion::Euler(c.euler) * c.input);
    }
}

TEST(MathRotation, EulerComponentsAndOrder) {
    const Quaternion q = Quaternion::Euler(30, 45, 0);
    // Half angles are 15 and 22.5 degrees: x = sin 15 * cos 22.5 = 0.239118 and z = -sin 15 * sin
    // 22.5 = -0.099046. Comparing raw components also fixes the overall sign, which the vector
    // checks cannot see.
    EXPECT_NEAR(q.x, 0.239118f, 1e-6f);
    EXPECT_NEAR(q.y, 0.369644f, 1e-6f);
    EXPECT_NEAR(q.z, -0.099046f, 1e-6f);
    EXPECT_NEAR(q.w, 0.892399f, 1e-6f);

    // The composite equals the three single turns applied y * x * z.
    const Vector3 e{25, -70, 130};
    // In a product the rightmost factor acts first, so this turns about z, then x, then y. Another
    // order gives another rotation for these angles.
    const Quaternion composed =
        Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
    ExpectSameRotation(composed, Quaternion::Euler(e), 1e-5f);
    // The dot product of a quaternion with itself is its squared length, so this checks that Euler
    // returns a unit quaternion.
    EXPECT_NEAR(1.0f, Quaternion::Dot(Quaternion::Euler(e), Quaternion::Euler(e)), 1e-6f);
}

TEST(MathRotation, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 set, read;
    };
    // Several triples describe one rotation, so the reading follows a convention. A pitch of 100
    // reads as 180 - 100 = 80 with y and z turned by 180. At the poles y and z turn about the same
    // line, so only a combination survives: 30 - 20 = 10 at pitch 90, and 30 + 20 = 50 at pitch
    // -90.
    const Case cases[] = {
        {{-90, 0, 0}, {270, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{0, -720.5f, 0}, {0, 359.5f, 0}},
        {{45, 190, 200}, {45, 190, 200}},
        // Beyond the pole the same turn reads with a pitch in range and y, z flipped.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // At the poles the whole turn is read into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + Str(c.set));
        const Vector3 r = Quaternion::Euler(c.set).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(r[i], 0.0f) << Str(r);
            EXPECT_LT(r[i], 360.0f) << Str(r);
            // Measured on the circle because a reading a hair below 360 is as good as 0; the two
            // checks above hold the range itself.
            EXPECT_LT(AngleGap(c.read[i], r[i]), 2e-3f) << "axis " << i << ": " << Str(r);
        }
    }
}

TEST(MathRotation, EulerRoundTripOverGrid) {
    // Includes the gimbal-lock pitches and angles just off them, where reading is hardest.
    const float pitches[] = {-180, -135, -90, -89.99f, -89.9f, -45, -1e-4f, 0, 30, 89.9f, 89.99f, 90, 90.01f, 135, 270};
    const float yaws[] = {-180, -90, -33, 0, 0.001f, 45, 179.99f, 180, 300};
    const float rolls[] = {-150, -90, 0, 15, 90, 180, 359.9f};
    // 15 pitches, 9 yaws and 7 rolls make 945 triples. The ASSERTs in the loop end the test at the
    // first reading out of range, while the EXPECTs let it go on.
    for (float x : pitches) {
        for (float y : yaws) {
            for (float z : rolls) {
                const Vector3 set{x, y, z};
                SCOPED_TRACE("set " + Str(set));
                const Quaternion q = Quaternion::Euler(set);
                const Vector3 read = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(read[i], 0.0f);
                    ASSERT_LT(read[i], 360.0f);
                }
                // Compares rotations, not angles, because a pitch of 135 correctly reads back as
                // 45 with y and z flipped.
                ExpectSameRotation(q, Quaternion::Euler(read));
                // Away from the poles the reading is the triple that was set.
                if (std::fabs(x) < 89.0f) {
                    // The gap on the circle lets a set pitch of -45 match its reading of 315.
                    for (int i = 0; i < 3; ++i) EXPECT_LT(AngleGap(set[i], read[i]), 1e-3f) << "axis " << i;
                }
            }
        }
    }
}

TEST(MathRotation, EulerReadBackOfArbitraryQuaternions) {
    // Products of turns about skewed axes, not built from Euler angles at all.
    const Quaternion a = Quaternion::AngleAxis(73, {1, 2, 3});
    const Quaternion b = Quaternion::AngleAxis(-151, {-0.3f, 1, 0.2f});
    Quaternion q = Quaternion::identity();
    for (int i = 0; i < 40; ++i) {
        // Steps whose index is a multiple of 3 apply a, the others b. Multiplying on the left adds
        // each turn after those already gathered, and the loop does not renormalise, so rounding
        // builds up in q as it would in use.
        q = (i % 3 == 0 ? a : b) * q;
        SCOPED_TRACE(i);
        ExpectSameRotation(q, Quaternion::Euler(q.eulerAngles()));
    }
    // Not normalised: reads the rotation it stands for.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    // Tripling the components multiplies every product of two of them by 9, so the angles match
    // only if the reading divides the length out.
    const Vector3 e = q.eulerAngles(), es = scaled.eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_LT(AngleGap(e[i], es[i]), 1e-3f) << "axis " << i;
}

TEST(MathRotation, LookRotation) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -5}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},  {{-2, 0.5f, 3}, {0, 1, 0}},
        {{0, 1, 0}, {0, 1, 0}}, {{0, -1, 0}, {0, 1, 0}}, {{3, -4, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + Str(c.forward) + " up " + Str(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Forward is matched exactly, whatever its length; up only gets what freedom is left.
        ExpectNear(c.forward.normalized(), q * Vector3::forward());
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(0.0f, Vector3::Dot(up, c.forward.normalized()), 1e-5f);
        // The rotated up leans toward the requested up unless that is impossible.
        const Vector3 wanted = Vector3::ProjectOnPlane(c.up, c.forward);
        // When forward is parallel to up, the projection is zero and has no direction to compare,
        // so the two vertical rows stop at the perpendicular check. For forward (1, 1, 1) it is
        // (-1/3, 2/3, -1/3), which is long enough to test.
        if (wanted.sqrMagnitude() > 1e-6f) ExpectNear(wanted.normalized(), up);
    }
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation({1, 0, 0}));
    ExpectSameRotation(Quaternion::Euler(0, 0, -90), Quaternion::LookRotation({0, 0, 1}, {1, 0, 0}));
    ExpectSameRotation(Quaternion::Euler(-45, 0, 0), Quaternion::LookRotation({0, 1, 1}));
    // A zero forward gives no direction to look in; the result is the identity.
    ExpectSameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero()));
}

TEST(MathRotation, AngleAxisAndBack) {
    struct Case {
        float degrees;
        Vector3 axis;
        float readDegrees;
        Vector3 readAxis;
    };
    // Readings come back with a non-negative angle and a unit axis, so -60 about +x reads as 60
    // about -x. With no turn at all the axis is arbitrary and reads as +x; a zero axis gives that
    // same empty turn.
    const Case cases[] = {
        {90, {0, 1, 0}, 90, {0, 1, 0}},   {30, {0, 0, 2}, 30, {0, 0, 1}}, {-60, {1, 0, 0}, 60, {-1, 0, 0}},
        {270, {0, 1, 0}, 270, {0, 1, 0}}, {0, {0, 1, 0}, 0, {1, 0, 0}},   {45, {0, 0, 0}, 0, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " about " + Str(c.axis));
        // No row expects -1, so an output that was left unwritten fails the check.
        float deg = -1;
        Vector3 axis;
        Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(deg, axis);
        EXPECT_NEAR(c.readDegrees, deg, 2e-3f);
        ExpectNear(c.readAxis, axis);
    }
    ExpectNear({1, 0, 0}, Quaternion::AngleAxis(90, {0, 1, 0}) * Vector3::forward());
}

TEST(MathRotation, ComposeInvertAndCompare) {
    const Quaternion q = Quaternion::Euler(20, -75, 140);
    ExpectSameRotation(Quaternion::identity(), q * Quaternion::Inverse(q));
    ExpectSameRotation(Quaternion::identity(), Quaternion::Inverse(q) * q);
    const Vector3 v{0.3f, -2, 5};
    ExpectNear(v, Quaternion::Inverse(q) * (q * v), 1e-4f);

    Quaternion acc = Quaternion::identity();
    // The in-place product appends on the right, so the pitch added second acts first. That is the
    // y * x order of Euler(90, 90, 0); appending on the left would give a different rotation.
    acc *= Quaternion::Euler(0, 90, 0);
    acc *= Quaternion::Euler(90, 0, 0);
    ExpectSameRotation(Quaternion::Euler(90, 90, 0), acc);

    EXPECT_TRUE(q == q);
    // Negating all four components leaves the rotation unchanged, and equality has to see that.
    EXPECT_TRUE(q == (Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_FALSE(q == Quaternion::Euler(20, -74, 140));
    // Yaw is the outermost turn, so one degree more of it is exactly one degree between the two
    // rotations.
    EXPECT_NEAR(1.0f, Quaternion::Angle(q, Quaternion::Euler(20, -74, 140)), 1e-2f);
    // Must be exactly 0: a dot product rounded to just 6e-8 below 1 would otherwise come out of
    // the arc cosine as about 0.04 degrees.
    EXPECT_EQ(0.0f, Quaternion::Angle(q, q));
}

TEST(MathRotation, FromToSlerpRotateTowards) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-3, 0.5f, 1}}, {{0, 2, 0}, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
        // Opposite vectors have no single shortest axis, so only the landing place is checked, not
        // the quaternion. Lengths do not matter either: (0, 2, 0) to (0, 1, 0) is no turn.
        ExpectNear(c.to.normalized(), Quaternion::FromToRotation(c.from, c.to) * c.from.normalized());
    }

    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, b, 0.5f));
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 7.0f));
    // One and a half times the 90 degree turn is 135; the clamped call above stops at b.
    ExpectSameRotation(Quaternion::Euler(0, 135, 0), Quaternion::SlerpUnclamped(a, b, 1.5f));
    // The short way round, even when b is given as -b.
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, Quaternion{-b.x, -b.y, -b.z, -b.w}, 0.5f));
    // Halfway, a normalised straight blend meets the arc by symmetry, so Lerp and Slerp agree
    // here; at other fractions they can differ.
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(a, b, 0.5f));

    ExpectSameRotation(Quaternion::Euler(0, 30, 0), Quaternion::RotateTowards(a, b, 30));
    // The step limit of 500 degrees exceeds the 90 that remain, so the result stops at b.
    ExpectSameRotation(b, Quaternion::RotateTowards(a, b, 500));
}

TEST(MathRotation, LocalPointToWorld) {
    // Scale, then rotation, then position.
    const Vector3 position{1, 0, 0};
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    const Vector3 scale{2, 2, 2};
    // (0, 0, 1) scales to (0, 0, 2), the yaw takes it to (2, 0, 0), and the position makes it (3,
    // 0, 0). Adding the position before the turn would end at (2, 0, -1).
    ExpectNear({3, 0, 0}, position + rotation * Vector3::Scale(scale, {0, 0, 1}));
}

}  // namespace
}  // namespace engine
