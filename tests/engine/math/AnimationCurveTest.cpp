/*
 * Checks curve evaluation and key editing against values worked out by hand. Most tests build a
 * curve, then compare it at a list of times, including times before the first and after the last
 * key, where the end values hold. The editing tests depend on the order of their calls, since each
 * index refers to the sorted keys left by the previous edit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float t, value;
};

// Puts the time into the failure message, because a loop over samples would otherwise not tell
// which one failed.
void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples, float tol = 1e-5f) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(s.value, curve.Evaluate(s.t), tol) << "at t = " << s.t;
    }
}

TEST(MathCurve, LinearCurveIsAStraightLineAndHoldsItsEnds) {
    ExpectSamples(AnimationCurve::Linear(0, 2, 1, 3),
                  {{0.7f, 2.7f}, {-1, 2}, {2, 3}, {0, 2}, {1, 3}, {0.25f, 2.25f}, {0.5f, 2.5f}});
    // Any span, falling or reversed in the call.
    ExpectSamples(AnimationCurve::Linear(2, 10, 6, 0), {{3, 7.5f}, {5, 2.5f}, {7, 0}});
    // The same line as above with its ends swapped: it falls 2.5 per unit, so t = 3 gives 10 - 2.5
    // = 7.5 either way.
    ExpectSamples(AnimationCurve::Linear(6, 0, 2, 10), {{3, 7.5f}, {5, 2.5f}, {1, 10}});
    // Equal start and end times leave no span to divide by; a single key with the first value, 4,
    // is the result.
    EXPECT_EQ(1, AnimationCurve::Linear(1, 4, 1, 9).length());
    EXPECT_EQ(4.0f, AnimationCurve::Linear(1, 4, 1, 9).Evaluate(3));
}

TEST(MathCurve, EaseInOutIsFlatAtBothEnds) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat ends the curve is u * u * (3 - 2u): at 0.25 that is 0.0625 * 2.5 = 0.15625. The
    // stretched version gives 10 + 20 * 0.15625 = 13.125 at t = 3.
    ExpectSamples(ease, {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {-3, 0}, {4, 1}});
    // Same shape stretched over time and value.
    ExpectSamples(AnimationCurve::EaseInOut(2, 10, 6, 30), {{3, 13.125f}, {4, 20}, {5, 26.875f}});
    for (const Keyframe& k : ease.keys()) {
        EXPECT_EQ(0.0f, k.inTangent);
        EXPECT_EQ(0.0f, k.outTangent);
    }
    ExpectSamples(AnimationCurve::Constant(0, 5, 7), {{-1, 7}, {2.5f, 7}, {9, 7}});
}

// The first key has value 0, so the h00 term drops out of both sums below.
TEST(MathCurve, HermiteWithGivenTangents) {
    // One segment of length 2: m0 = out0 * dt, m1 = in1 * dt.
    const AnimationCurve curve{Keyframe(1, 0, 0, 1), Keyframe(3, 1, -2, 0)};
    // u = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125 -> 0.125*2 + 0.5 + -0.125*(-4) = 1.25.
    ExpectSamples(curve, {{2, 1.25f}, {1, 0}, {3, 1}});
    // u = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875 -> 0.28125 + 0.15625 + 0.1875.
    ExpectSamples(curve, {{1.5f, 0.625f}});
}

// An infinite tangent on either side of a segment, of either sign, holds the left key's value
// until the right key's time is reached.
TEST(MathCurve, InfiniteTangentSteps) {
    struct Case {
        const char* what;
        AnimationCurve curve;
    };
    const Case cases[] = {
        {"out of the first key", AnimationCurve{Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)}},
        {"into the second key", AnimationCurve{Keyframe(0, 1, 0, 0), Keyframe(1, 5, kInf, 0)}},
        {"negative infinity", AnimationCurve{Keyframe(0, 1, 0, -kInf), Keyframe(1, 5, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSamples(c.curve, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {2, 5}});
    }
    // A step in the middle of a longer curve only affects its own segment.
    const AnimationCurve mixed{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, kInf), Keyframe(2, 3, 0, 0)};
    // The first segment has slope 1 at both ends and stays a straight line. The second holds 1
    // until t = 2, where it jumps to 3.
    ExpectSamples(mixed, {{0.5f, 0.5f}, {1, 1}, {1.5f, 1}, {2, 3}});
}

TEST(MathCurve, EmptyAndSingleKey) {
    const AnimationCurve empty;
    EXPECT_EQ(0.0f, empty.Evaluate(-5));
    EXPECT_EQ(0.0f, empty.Evaluate(3));
    const AnimationCurve one{Keyframe(2, 7, 5, 5)};
    ExpectSamples(one, {{-10, 7}, {2, 7}, {10, 7}});
    // NaN fails every ordered comparison, so this value cannot depend on the time being found
    // before or after the key.
    EXPECT_EQ(7.0f, one.Evaluate(std::numeric_limits<float>::quiet_NaN()));
}

TEST(MathCurve, AddKeyKeepsOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    // The result is the index where the key lands after sorting: time 0, added second, takes index
    // 0 and pushes time 1 to index 1.
    EXPECT_EQ(0, curve.AddKey(1, 10));
    EXPECT_EQ(0, curve.AddKey(0, 0));
    EXPECT_EQ(2, curve.AddKey(3, 30));
    EXPECT_EQ(2, curve.AddKey(Keyframe(2, 20, 1, 1)));
    // Time 2 is taken, so -1 comes back and the existing key keeps its value of 20, as checked
    // below.
    EXPECT_EQ(-1, curve.AddKey(2, 99));
    ASSERT_EQ(4, curve.length());
    std::vector<float> times;
    for (const Keyframe& k : curve.keys()) times.push_back(k.time);
    EXPECT_EQ((std::vector<float>{0, 1, 2, 3}), times);
    EXPECT_EQ(20.0f, curve[2].value);
    EXPECT_EQ(0.0f, curve[1].inTangent);  // added without tangents: flat

    // Moving a key re-sorts it; moving onto another key's time is refused.
    EXPECT_EQ(3, curve.MoveKey(0, Keyframe(5, 50)));
    EXPECT_EQ(10.0f, curve[0].value);
    // The times are now 1, 2, 3 and 5, and time 2 belongs to the key at index 1.
    EXPECT_EQ(-1, curve.MoveKey(0, Keyframe(2, 0)));
    EXPECT_EQ(0, curve.MoveKey(0, Keyframe(1, 11)));  // its own time is fine
    EXPECT_EQ(11.0f, curve[0].value);
    curve.RemoveKey(0);
    EXPECT_EQ(3, curve.length());
    EXPECT_EQ(2.0f, curve[0].time);
    // Three keys remain, so index 3 is one past the end.
    EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);

    // Keys given out of order are sorted.
    const AnimationCurve unordered{Keyframe(1, 3, 1, 1), Keyframe(0, 2, 1, 1)};
    EXPECT_EQ(0.0f, unordered[0].time);
    EXPECT_NEAR(2.7f, unordered.Evaluate(0.7f), 1e-5f);
}

TEST(MathCurve, SetLinearMakesEverySegmentStraight) {
    AnimationCurve curve{Keyframe(0, 0, 9, 9), Keyframe(1, 2, 9, 9), Keyframe(3, 1, 9, 9), Keyframe(4, 1, 9, 9)};
    curve.SetLinear();
    // Inner tangents are the segment slopes: (2 - 0) / 1 = 2, (1 - 2) / 2 = -0.5, then 0. The
    // outer side of the first and last key has no segment and becomes 0, replacing the 9.
    const float in[] = {0, 2, -0.5f, 0};
    const float out[] = {2, -0.5f, 0, 0};
    for (int i = 0; i < curve.length(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        EXPECT_FLOAT_EQ(in[i], curve[i].inTangent);
        EXPECT_FLOAT_EQ(out[i], curve[i].outTangent);
    }
    ExpectSamples(curve, {{0.5f, 1}, {1, 2}, {2, 1.5f}, {2.5f, 1.25f}, {3.5f, 1}, {-1, 0}, {9, 1}});

    // Two keys by hand give the same curve as Linear.
    AnimationCurve twoKeys{Keyframe(0, 2), Keyframe(1, 3)};
    twoKeys.SetLinear();
    ExpectSamples(twoKeys, {{0.7f, 2.7f}, {-1, 2}, {2, 3}});
    // Compares the keys themselves, not just sampled values.
    EXPECT_EQ(AnimationCurve::Linear(0, 2, 1, 3).keys(), twoKeys.keys());
}

}  // namespace
}  // namespace engine
