/*
 * Checks how clocks turn UTC into local time and back, first with an offset the test picks and
 * then with the zone rules of the TZ variable. The expected values carry no kind, yet they equal
 * results that are Local or Utc, so equality of DateTime looks at the time alone and the kind
 * needs a check of its own. The zone tests hold a TzGuard in a scope, one zone at a time.
 */
#include <gtest/gtest.h>

#include "engine/text/FixedClock.h"
#include "engine/text/SystemClock.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using text_test::TzGuard;

constexpr std::int64_t kHour = 3600;

TEST(TextClock, FixedClockGivesLocalNowFromUtcAndOffset) {
    // The given time is the local one: 22:30:15.250 at UTC+9 is 13:30:15.250 in UTC.
    FixedClock clock = FixedClock::AtLocal(DateTime(2025, 6, 1, 22, 30, 15, 250), 9 * kHour);
    EXPECT_EQ(clock.Now(), DateTime(2025, 6, 1, 22, 30, 15, 250));
    EXPECT_EQ(clock.Now().kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.UtcNow(), DateTime(2025, 6, 1, 13, 30, 15, 250));
    EXPECT_EQ(clock.UtcNow().kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(clock), clock.Now());
    EXPECT_EQ(DateTime::UtcNow(clock), clock.UtcNow());

    clock.Advance(1.5);
    EXPECT_EQ(clock.Now(), DateTime(2025, 6, 1, 22, 30, 16, 750));
    // A new offset leaves the UTC moment alone and only moves the local view: 13:30:16.750 UTC
    // less five hours is 08:30:16.750.
    clock.SetUtcOffsetSeconds(-5 * kHour);
    EXPECT_EQ(clock.Now(), DateTime(2025, 6, 1, 8, 30, 16, 750));
}

TEST(TextClock, ConversionsFollowTheKind) {
    const FixedClock clock(DateTime(), 9 * kHour);
    const DateTime wall(2025, 6, 1, 12, 0, 0);
    // Unknown kind counts as UTC going to local, and as local going to UTC.
    EXPECT_EQ(clock.ToLocalTime(wall), DateTime(2025, 6, 1, 21, 0, 0));
    // Noon taken as local time at UTC+9 is 03:00 UTC, while the line above took it as UTC and got
    // 21:00.
    EXPECT_EQ(clock.ToUniversalTime(wall), DateTime(2025, 6, 1, 3, 0, 0));
    EXPECT_EQ(clock.ToLocalTime(wall).kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.ToUniversalTime(wall).kind(), DateTimeKind::Utc);
    // Already of the wanted kind: unchanged.
    EXPECT_EQ(clock.ToLocalTime(wall.WithKind(DateTimeKind::Local)), wall);
    EXPECT_EQ(clock.ToUniversalTime(wall.WithKind(DateTimeKind::Utc)), wall);
    // Clamped at the ends of the range.
    EXPECT_EQ(clock.ToUniversalTime(DateTime::MinValue().WithKind(DateTimeKind::Local)), DateTime::MinValue());
    // Nine more hours would run past the last moment of the year 9999, so the result stays there.
    EXPECT_EQ(clock.ToLocalTime(DateTime::MaxValue().WithKind(DateTimeKind::Utc)), DateTime::MaxValue());
}

TEST(TextClock, SystemClockUsesTheZoneRulesOfTz) {
    const SystemClock clock;
    {
        // POSIX zone strings count hours west of Greenwich, so "-9" means nine hours ahead of UTC.
        TzGuard tz("JST-9");
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(DateTime(2025, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 9 * kHour);
        EXPECT_EQ(clock.UtcOffsetSecondsAtLocal(DateTime(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Local)), 9 * kHour);
        // Before 1970 the seconds are negative; the offset still holds.
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(DateTime(1960, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 9 * kHour);
    }
    {
        // Five hours behind UTC, with summer time from the second Sunday in March to the first
        // Sunday in November.
        TzGuard tz("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(DateTime(2025, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc)), -4 * kHour);
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(DateTime(2025, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc)), -5 * kHour);
        EXPECT_EQ(clock.UtcOffsetSecondsAtLocal(DateTime(2025, 7, 1, 12, 0, 0, 0, DateTimeKind::Local)), -4 * kHour);
        EXPECT_EQ(clock.UtcOffsetSecondsAtLocal(DateTime(2025, 1, 15, 12, 0, 0, 0, DateTimeKind::Local)), -5 * kHour);
        // The switch to summer time happens at 07:00 UTC on 2025-03-09.
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(DateTime(2025, 3, 9, 6, 59, 59, 0, DateTimeKind::Utc)), -5 * kHour);
        // 2025-03-09 is that second Sunday, and 02:00 at UTC-5 is 07:00 UTC. One second earlier,
        // the winter offset still holds.
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(DateTime(2025, 3, 9, 7, 0, 0, 0, DateTimeKind::Utc)), -4 * kHour);
        const DateTime utc(2025, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
        EXPECT_EQ(clock.ToLocalTime(utc), DateTime(2025, 7, 1, 8, 0, 0));
        EXPECT_EQ(clock.ToUniversalTime(clock.ToLocalTime(utc)), utc);
    }
}

TEST(TextClock, SystemNowIsLocalAndUtcNowIsUtc) {
    // Fixes the zone so that the zero offset expected below doesn't depend on the machine running
    // the test.
    TzGuard tz("UTC0");
    const DateTime utc = Clock::System().UtcNow();
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_GE(utc.year(), 2024);
    EXPECT_EQ(DateTime::Now().kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::System().UtcOffsetSecondsAtUtc(utc), 0);
}

}  // namespace
}  // namespace engine
