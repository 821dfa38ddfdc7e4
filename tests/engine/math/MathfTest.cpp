/*
 * Pins down the scalar maths helpers at the inputs where implementations tend to differ: halves,
 * signed zeros, NaN, infinities, the ends of the int range, reversed bounds and angles that cross
 * 0 or 180. Most tests walk a table of inputs with expected results and use SCOPED_TRACE to name
 * the failing row. SmoothDamp is the exception, because it carries a velocity from call to call
 * and so has to be run over many frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// NaN compares unequal even to itself, so it cannot stand as an expected value in a table; its
// results are checked with std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathRounding, RoundSendsHalvesToEven) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-2.5f, -2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {0.49999997f, 0},
        {2.5000002f, 3},
        {1.4f, 1},
        {1.6f, 2},
        {-1.6f, -2},
        {7, 7},
        // Past 2^23 every float is whole; odd ones must not be nudged.
        {8388609.0f, 8388609.0f},
        {1e20f, 1e20f},
        {-1e20f, -1e20f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in));
        // Equality treats 0 and -0 as the same, so the -0.5 row passes with either sign; the
        // signbit check after the loop covers the sign.
        EXPECT_EQ(c.out, Mathf::Round(c.in));
        // Casting a float outside the int range is undefined behaviour in C++, so the 1e20 rows
        // skip the int comparison. The row at 8388609 still takes part.
        if (std::fabs(c.out) < 2e9f) {
            EXPECT_EQ(static_cast<int>(c.out), Mathf::RoundToInt(c.in));
        }
    }
    // The sign survives, like C#'s rounding: -0.4 gives -0.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.4f)));
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    EXPECT_EQ(Mathf::Infinity, Mathf::Round(Mathf::Infinity));
}

// Negative inputs tell the three apart: -1.7 gives -1 for ceil, -2 for floor and -1 for
// truncation, which drops the fraction toward zero.
TEST(MathRounding, CeilFloorAndTruncation) {
    struct Case {
        float in;
        int ceil, floor, trunc;
    };
    const Case cases[] = {
        {-0.5f, 0, -1, 0}, {0.5f, 1, 0, 0},     {2.99f, 3, 2, 2}, {-1.7f, -1, -2, -1},
        {2.0f, 2, 2, 2},   {-2.0f, -2, -2, -2}, {1e-7f, 1, 0, 0}, {-0.999f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in));
        EXPECT_EQ(c.ceil, Mathf::CeilToInt(c.in));
        EXPECT_EQ(c.floor, Mathf::FloorToInt(c.in));
        EXPECT_EQ(c.trunc, Mathf::TruncToInt(c.in));
        EXPECT_EQ(static_cast<float>(c.ceil), Mathf::Ceil(c.in));
        EXPECT_EQ(static_cast<float>(c.floor), Mathf::Floor(c.in));
    }
}

TEST(MathRounding, TruncationAtTheEndsOfTheIntRange) {
    struct Case {
        // Double, because a float cannot hold these inputs: 2147483647.9f would round to
        // 2147483648 and the row just inside the range would be lost.
        double in;
        int out;
    };
    const Case cases[] = {
        {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},
        {3e9, INT_MAX},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, INT_MIN},
        {-3e9, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::nan(""), 0},
        {-2147483647.5, -2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in));
        // Inputs beyond the range saturate at the nearest int and NaN becomes 0. -2147483648.9 is
        // still inside, since dropping its fraction leaves exactly INT_MIN.
        EXPECT_EQ(c.out, Mathf::TruncToInt(c.in));
    }
    // The other int conversions keep the same rules for floats: saturate at both ends, and 0 for
    // NaN.
    EXPECT_EQ(INT_MAX, Mathf::RoundToInt(1e10f));
    EXPECT_EQ(INT_MIN, Mathf::FloorToInt(-1e10f));
    EXPECT_EQ(0, Mathf::CeilToInt(kNaN));
}

TEST(MathRounding, RoundHalfEvenToDecimals) {
    struct Case {
        double in;
        int digits;
        double out;
    };
    const Case cases[] = {
        {1.0, 2, 1.0},
        {1.001, 2, 1.0},
        {0.999, 2, 1.0},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        // The half is judged on the scaled double: 1.005 * 100 = 100.4999..., 2.675 * 100 = 267.5.
        {1.005, 2, 1.0},
        {2.675, 2, 2.68},
        {1.235, 2, 1.24},
        {-0.125, 2, -0.12},
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {-2.5, 0, -2.0},
        {0.35, 1, 0.4},
        {123.456789, 4, 123.4568},
        {0.1234567890123456, 15, 0.123456789012346},
        {1e16, 2, 1e16},
        {-3e17, 0, -3e17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + " to " + std::to_string(c.digits));
        // Scaling by a power of ten and dividing back can disturb the last bits, so the match
        // allows a few units in the last place.
        EXPECT_DOUBLE_EQ(c.out, Mathf::RoundHalfEven(c.in, c.digits));
    }
    // Durations read as floats land on the same cache key as their tidy neighbour.
    EXPECT_EQ(Mathf::RoundHalfEven(1.0f, 2), Mathf::RoundHalfEven(1.001f, 2));
    // 0.2549 scales to 25.49 and rounds to 25, giving 0.25 again, while 0.26 scales to 26 and
    // keeps a key of its own.
    EXPECT_EQ(Mathf::RoundHalfEven(0.25f, 2), Mathf::RoundHalfEven(0.2549f, 2));
    EXPECT_NE(Mathf::RoundHalfEven(0.25f, 2), Mathf::RoundHalfEven(0.26f, 2));
    EXPECT_TRUE(std::isnan(Mathf::RoundHalfEven(std::nan(""), 2)));
    // Digit counts from 0 to 15 are accepted; these are the first values outside on each side.
    EXPECT_THROW(Mathf::RoundHalfEven(1.0, -1), std::out_of_range);
    EXPECT_THROW(Mathf::RoundHalfEven(1.0, 16), std::out_of_range);
}

TEST(MathScalar, SignClampAndLerp) {
    // Zero of either sign counts as positive, so the result is 1 or -1 here and not 0.
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(1.0f, Mathf::Sign(-0.0f));
    EXPECT_EQ(1.0f, Mathf::Sign(3.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-1e-30f));
    EXPECT_EQ(0.0f, Mathf::Abs(-0.0f));
    // The equality above cannot tell 0 from -0, hence the separate look at the sign bit.
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    EXPECT_EQ(5, Mathf::Abs(-5));

    EXPECT_EQ(2.0f, Mathf::Clamp(5.0f, 0.0f, 2.0f));
    EXPECT_EQ(-1, Mathf::Clamp(-4, -1, 3));
    // Reversed bounds: min wins.
    EXPECT_EQ(3.0f, Mathf::Clamp(0.0f, 3.0f, 1.0f));
    EXPECT_EQ(1.0f, Mathf::Clamp01(1.5f));
    EXPECT_EQ(0.0f, Mathf::Clamp01(-0.5f));

    EXPECT_FLOAT_EQ(12.5f, Mathf::Lerp(10, 20, 0.25f));
    EXPECT_FLOAT_EQ(20.0f, Mathf::Lerp(10, 20, 3));
    EXPECT_FLOAT_EQ(40.0f, Mathf::LerpUnclamped(10, 20, 3));
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(10, 20, 12.5f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::InverseLerp(10, 20, 99));
    // Reversed ends work as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(0.75f, Mathf::InverseLerp(20, 10, 12.5f));
    // Equal ends would divide 0 by 0; the expected answer is 0, not NaN.
    EXPECT_EQ(0.0f, Mathf::InverseLerp(5, 5, 5));

    EXPECT_FLOAT_EQ(7.0f, Mathf::MoveTowards(5, 10, 2));
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowards(9, 10, 2));
    EXPECT_FLOAT_EQ(3.0f, Mathf::MoveTowards(5, -10, 2));
    // A negative step moves away from the target: 5 + (-1) = 4.
    EXPECT_FLOAT_EQ(4.0f, Mathf::MoveTowards(5, 10, -1));

    EXPECT_FLOAT_EQ(0.5f, Mathf::SmoothStep(0, 1, 0.5f));
    // With t = 0.25, t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(0.15625f, Mathf::SmoothStep(0, 1, 0.25f));
    EXPECT_FLOAT_EQ(10.0f, Mathf::SmoothStep(10, 20, -1));

    EXPECT_FLOAT_EQ(57.2957795f, Mathf::Rad2Deg);
    EXPECT_FLOAT_EQ(Mathf::PI / 180.0f, Mathf::Deg2Rad);
}

// The tolerance grows with the operands: a gap of 0.5 is accepted at a million, while 0.00001 is
// too much at 1. Near zero it shrinks to almost nothing, so 1e-30 already differs from 0 and only
// something as tiny as Epsilon passes.
TEST(MathScalar, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, -0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

TEST(MathAngles, WrapAndDelta) {
    struct Case {
        const char* what;
        float got, want;
    };
    // PingPong folds a repeat of twice the length: -1 with length 2 wraps to 3 in 0 to 4, then
    // folds to 4 - 3 = 1. DeltaAngle takes the short way and gives +180 for a half turn in either
    // direction. The angle helpers do not wrap their result, so 350 moved by 15 reads 365, but on
    // arrival the target itself comes back: 5, not 365.
    const Case cases[] = {
        {"Repeat 7.5 by 3", Mathf::Repeat(7.5f, 3), 1.5f},
        {"Repeat -1 by 3", Mathf::Repeat(-1, 3), 2.0f},
        {"Repeat 6 by 3", Mathf::Repeat(6, 3), 0.0f},
        {"Repeat -720.5 by 360", Mathf::Repeat(-720.5f, 360), 359.5f},
        {"PingPong 0.5", Mathf::PingPong(0.5f, 2), 0.5f},
        {"PingPong 3", Mathf::PingPong(3, 2), 1.0f},
        {"PingPong 4", Mathf::PingPong(4, 2), 0.0f},
        {"PingPong -1", Mathf::PingPong(-1, 2), 1.0f},
        {"DeltaAngle 10 -> 350", Mathf::DeltaAngle(10, 350), -20.0f},
        {"DeltaAngle 350 -> 10", Mathf::DeltaAngle(350, 10), 20.0f},
        {"DeltaAngle 0 -> 180", Mathf::DeltaAngle(0, 180), 180.0f},
        {"DeltaAngle 0 -> -180", Mathf::DeltaAngle(0, -180), 180.0f},
        {"DeltaAngle 1080 -> 90", Mathf::DeltaAngle(1080, 90), 90.0f},
        {"LerpAngle 350 -> 10 half", Mathf::LerpAngle(350, 10, 0.5f), 360.0f},
        {"LerpAngle 10 -> 350 half", Mathf::LerpAngle(10, 350, 0.5f), 0.0f},
        {"LerpAngle clamped", Mathf::LerpAngle(0, 90, 2), 90.0f},
        {"MoveTowardsAngle across 0", Mathf::MoveTowardsAngle(350, 20, 15), 365.0f},
        {"MoveTowardsAngle arrives", Mathf::MoveTowardsAngle(350, 5, 30), 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.want, c.got, 1e-4f);
    }
}

TEST(MathScalar, SmoothDampSettlesWithoutOvershoot) {
    // SmoothDamp reads and updates this through a reference, so the same variable has to be handed
    // to every step of one motion.
    float velocity = 0;
    float x = 0;
    float previous = x;
    for (int frame = 0; frame < 600; ++frame) {
        x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(10.0f, x, 1e-3f);

    // A speed limit bounds each step.
    velocity = 0;
    x = 0;
    // 30 steps of at most 0.5 cover no more than 15 units, so the target at 1000 stays far off and
    // the speed limit governs the whole loop.
    for (int frame = 0; frame < 30; ++frame) {
        const float next = Mathf::SmoothDamp(x, 1000, velocity, 0.1f, 5.0f, 0.1f);
        ASSERT_LE(next - x, 5.0f * 0.1f + 1e-4f);
        x = next;
    }

    // Rushing in fast would overshoot: it stops on the target and rests there, also through
    // a zero-length step.
    velocity = 100;
    EXPECT_EQ(1.0f, Mathf::SmoothDamp(0, 1, velocity, 0.3f, Mathf::Infinity, 0.1f));
    EXPECT_EQ(0.0f, velocity);
    // Reuses the velocity left at 0 by the call above. With a zero time step, a speed worked out
    // as distance over time would be 0 / 0 and leave NaN behind.
    EXPECT_EQ(1.0f, Mathf::SmoothDamp(1, 1, velocity, 0.3f, Mathf::Infinity, 0));
    EXPECT_EQ(0.0f, velocity);
}

}  // namespace
}  // namespace engine
