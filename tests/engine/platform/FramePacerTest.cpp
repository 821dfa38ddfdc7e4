/*
 * Checks how FramePacer spreads frames over time. The tests pass in made-up clock values in
 * seconds and never sleep, so the results depend only on arithmetic. In each simulated frame
 * BeginFrame takes the start time and returns the frame's length, and WaitTime then tells how long
 * to wait until the next frame is due.
 */
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace {

using engine::FramePacer;

TEST(PlatformFramePacer, TargetRateIsHeldToSaneValues) {
    struct Case {
        int asked, got;
    };
    // Zero and negative rates fall back to 60, while 5000 is capped at 1000; the constructor and
    // the setter must agree on this.
    const Case cases[] = {{60, 60}, {30, 30}, {0, 60}, {-1, 60}, {1, 1}, {5000, 1000}};
    for (const Case& c : cases) {
        FramePacer p(c.asked);
        EXPECT_EQ(p.targetFrameRate(), c.got) << c.asked;
        p.set_targetFrameRate(c.asked);
        EXPECT_EQ(p.targetFrameRate(), c.got) << c.asked;
    }
}

TEST(PlatformFramePacer, WaitsOutTheRestOfEachFrameAndReportsRealFrameTimes) {
    for (int fps : {60, 30}) {
        FramePacer p(fps);
        const double interval = 1.0 / fps;
        double now = 100.0;
        EXPECT_FLOAT_EQ(p.BeginFrame(now), static_cast<float>(interval)) << "first frame counts one interval";
        for (int i = 0; i < 5; ++i) {
            const double work = 0.004;
            const double wait = p.WaitTime(now + work);
            // At 60 fps, 4 ms of work leaves about 12.67 ms of the 16.67 ms interval.
            EXPECT_NEAR(wait, interval - work, 1e-9) << fps;
            now += work + wait;
            EXPECT_NEAR(p.BeginFrame(now), interval, 1e-6) << fps;
        }
    }
}

TEST(PlatformFramePacer, OversleepingKeepsTheAverageRate) {
    FramePacer p(60);
    const double interval = 1.0 / 60.0;
    double now = 0.0;
    p.BeginFrame(now);
    // The sleep ran 2 ms long: the next frame waits 2 ms less, keeping to the schedule.
    now = interval + 0.002;
    p.BeginFrame(now);
    EXPECT_NEAR(p.WaitTime(now), interval - 0.002, 1e-9);
}

TEST(PlatformFramePacer, ALongFrameMovesTheScheduleInsteadOfBurstingToCatchUp) {
    FramePacer p(60);
    const double interval = 1.0 / 60.0;
    double now = 0.0;
    p.BeginFrame(now);
    now = 0.25;  // a hitch
    EXPECT_NEAR(p.BeginFrame(now), 0.25, 1e-6);
    // A whole frame to the next one, not zero waits until the lost frames are made up.
    EXPECT_NEAR(p.WaitTime(now), interval, 1e-9);
}

TEST(PlatformFramePacer, ResetForgetsThePause) {
    FramePacer p(30);
    p.BeginFrame(1.0);
    p.Reset();
    // With no frame begun since Reset there is no schedule to wait for, and the 49 seconds that
    // passed must not show up in the next frame's length.
    EXPECT_DOUBLE_EQ(p.WaitTime(50.0), 0.0);
    EXPECT_FLOAT_EQ(p.BeginFrame(50.0), static_cast<float>(1.0 / 30.0));
}

TEST(PlatformFramePacer, ClockGoingBackwardsGivesNoNegativeFrame) {
    FramePacer p(60);
    p.BeginFrame(10.0);
    EXPECT_GE(p.BeginFrame(9.0), 0.0f);
}

}  // namespace
