#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

struct EasePoint {
    Ease ease;
    float t;
    float expected;
    float overshoot = engine::kDefaultOvershoot;
    float period = 0.0f;
};

TEST(TweenEase, ValuesAtListedPoints) {
    const std::vector<EasePoint> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.087698f},
        {Ease::OutBack, 0.5f, 1.087698f},
        {Ease::InOutBack, 0.25f, -0.099682f},
        {Ease::InOutBack, 0.75f, 1.099682f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
        // Unset is the tween default.
        {Ease::Unset, 0.5f, 0.75f},
        // Without a curve, Custom is a straight line.
        {Ease::Custom, 0.4f, 0.4f},
        // Back with a chosen overshoot; 0 makes InBack a cubic.
        {Ease::InBack, 0.5f, 0.125f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5f);
    }
}

TEST(TweenEase, ElasticAmplitudeAndPeriod) {
    const std::vector<EasePoint> cases = {
        // Amplitude 1, period 0.3: the first crest is at 0.15, 2^-1.5 above 1.
        {Ease::OutElastic, 0.15f, 1.353553f, 1.0f, 0.0f},
        {Ease::OutElastic, 0.15f, 1.353553f, 1.0f, 0.3f},
        // An amplitude below 1 is raised to 1.
        {Ease::OutElastic, 0.15f, 1.353553f, 0.5f, 0.0f},
        // A longer period moves the crest: period 0.6 peaks at 0.3.
        {Ease::OutElastic, 0.3f, 1.125f, 1.0f, 0.6f},
        {Ease::InElastic, 0.85f, -0.353553f, 1.0f, 0.0f},
        // In-out: period 0.45 when 0; passes 0.5 in the middle whatever the amplitude.
        {Ease::InOutElastic, 0.6f, 1.117462f, 1.0f, 0.0f},
        {Ease::InOutElastic, 0.6f, 1.117462f, 1.0f, 0.45f},
        {Ease::InOutElastic, 0.5f, 0.5f, engine::kDefaultOvershoot, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t) + " amplitude " +
                     std::to_string(c.overshoot) + " period " + std::to_string(c.period));
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5f);
    }
    // The default amplitude swings further than 1 does.
    float peakDefault = 0.0f, peakOne = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        peakDefault = std::max(peakDefault, EaseValue(Ease::OutElastic, t));
        peakOne = std::max(peakOne, EaseValue(Ease::OutElastic, t, 1.0f, 0.0f));
    }
    EXPECT_GT(peakDefault, peakOne + 0.1f);
}

TEST(TweenEase, OutBackPeaksAboutOneTenthOverNear058) {
    float peak = 0.0f, at = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        const float v = EaseValue(Ease::OutBack, t);
        if (v > peak) {
            peak = v;
            at = t;
        }
    }
    EXPECT_NEAR(peak, 1.100f, 5e-4f);
    EXPECT_NEAR(at, 0.58f, 0.01f);
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Custom); ++e) {
        SCOPED_TRACE("ease " + std::to_string(e));
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
    // Time outside [0, 1] is held at the ends.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InBack, -0.5f), 0.0f);
}

TEST(TweenEase, FlashSlices) {
    struct Plain {
        Ease flash, plain;
    };
    // One flash (the default overshoot cuts to 1) is the plain ease.
    for (const Plain p : {Plain{Ease::Flash, Ease::Linear}, Plain{Ease::InFlash, Ease::InQuad},
                          Plain{Ease::OutFlash, Ease::OutQuad}, Plain{Ease::InOutFlash, Ease::InOutQuad}}) {
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            SCOPED_TRACE("flash ease " + std::to_string(static_cast<int>(p.flash)) + " at " + std::to_string(t));
            EXPECT_NEAR(EaseValue(p.flash, t), EaseValue(p.plain, t), 1e-6f);
        }
    }
    const std::vector<EasePoint> cases = {
        // Two flashes: up in the first half, down in the second, ending at 0.
        {Ease::Flash, 0.25f, 0.5f, 2.0f},
        {Ease::Flash, 0.5f, 1.0f, 2.0f},
        {Ease::Flash, 0.75f, 0.5f, 2.0f},
        {Ease::Flash, 1.0f, 0.0f, 2.0f},
        // The count is cut to a whole number: 2.99 flashes are 2.
        {Ease::Flash, 0.75f, 0.5f, 2.99f},
        // Three: the middle slice falls, the last rises again to 1.
        {Ease::Flash, 0.5f, 0.5f, 3.9f},
        {Ease::Flash, 5.0f / 6.0f, 0.5f, 3.0f},
        {Ease::Flash, 1.0f, 1.0f, 3.0f},
        // Shaped slices; a falling slice is a rising one played backwards.
        {Ease::InFlash, 0.25f, 0.25f, 2.0f},
        {Ease::InFlash, 0.75f, 0.25f, 2.0f},
        {Ease::OutFlash, 0.25f, 0.75f, 2.0f},
        {Ease::OutFlash, 0.625f, 0.9375f, 2.0f},
        {Ease::InOutFlash, 0.125f, 0.125f, 2.0f},
        {Ease::InOutFlash, 0.875f, 0.125f, 2.0f},
        // Fewer than one flash counts as one.
        {Ease::Flash, 0.4f, 0.4f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t) + " flashes " +
                     std::to_string(c.overshoot));
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5f);
    }
}

TEST(TweenEase, MembersKeepTheAuthoredValues) {
    // Stored settings convert by value, so these numbers are fixed.
    EXPECT_EQ(static_cast<int>(Ease::Unset), 0);
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::InOutExpo), 19);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::OutBack), 27);
    EXPECT_EQ(static_cast<int>(Ease::OutBounce), 30);
    EXPECT_EQ(static_cast<int>(Ease::Flash), 32);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    EXPECT_EQ(static_cast<int>(Ease::Custom), 36);
}

}  // namespace
