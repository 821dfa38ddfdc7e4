/*
 * Pins the calendar and tick arithmetic of `DateTime`: components to ticks and back, day
 * numbering, rounding of fractional adds, range checks and the kind label. Ticks count from
 * 0001-01-01, and subtracting two values gives seconds as a double. Equality ignores the kind, so
 * tests that care about the label compare `kind()` separately. Most tests walk a table of cases,
 * and out-of-range input is expected to throw `std::out_of_range`.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

TEST(TextDateTime, ComponentsComeBackFromTheTicks) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},       {1970, 1, 1, 0, 0, 0, 0}, {2024, 2, 29, 23, 59, 59, 999},
        {2025, 6, 1, 12, 0, 0, 123}, {1900, 3, 1, 6, 7, 8, 9}, {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const auto& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.millisecond(), c.ms);
        EXPECT_EQ(DateTime(t.ticks()).year(), c.y);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
    // A millisecond holds 10,000 ticks, so 9,999 more ticks after 23:59:59.999 reach the very last
    // tick of year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).ticks(), DateTime::kMaxTicks);
}

TEST(TextDateTime, DefaultIsTheMinimumDateOfUnknownKind) {
    const DateTime t;
    EXPECT_EQ(t.ticks(), 0);
    EXPECT_EQ(t.kind(), DateTimeKind::Unknown);
    EXPECT_EQ(t, DateTime::MinValue());
    EXPECT_EQ(t.year(), 1);
    EXPECT_EQ(t.dayOfWeek(), 1);  // 0001-01-01 was a Monday
}

TEST(TextDateTime, SecondsSinceTheMinimumDateExceedThe32BitRange) {
    // The gap is 739,402 days of 86,400 seconds, about thirty times what a 32-bit int can hold, so
    // code that stores such a difference must not narrow it to an int.
    const double seconds = DateTime(2025, 6, 1) - DateTime::MinValue();
    EXPECT_GT(seconds, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(seconds, 63884332800.0);
}

TEST(TextDateTime, ImpossibleDatesAndTimesAreRefused) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // A single integer argument is a tick count, not a year. The valid range is 0 to `kMaxTicks`,
    // both ends included.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(TextDateTime, DayOfYearRunsFromOneTo366) {
    struct Case {
        int y, mo, d, dayOfYear;
    };
    // Leap years shift the days after February: 1 March is 31 + 28 + 1 = 60 in 2023 but 61 in
    // 2024. 1900 has 365 days because a century is a leap year only when divisible by 400, as 2000
    // is.
    const Case cases[] = {
        {2023, 1, 1, 1},  {2023, 12, 31, 365}, {2024, 12, 31, 366}, {2023, 3, 1, 60},
        {2024, 3, 1, 61}, {1900, 12, 31, 365}, {2000, 12, 31, 366}, {1, 1, 1, 1},
    };
    // The 13:00 time of day checks that hours do not leak into the day number.
    for (const auto& c : cases) EXPECT_EQ(DateTime(c.y, c.mo, c.d, 13, 0, 0).dayOfYear(), c.dayOfYear) << c.y;
}

TEST(TextDateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DateTime(2025, 6, 1).dayOfWeek(), 0);  // Sunday
    EXPECT_EQ(DateTime(2025, 6, 7).dayOfWeek(), 6);  // Saturday
    EXPECT_EQ(DateTime(1970, 1, 1).dayOfWeek(), 4);  // Thursday
}

TEST(TextDateTime, TimeUntilTomorrowsMidnightLiesInZeroTo24Hours) {
    struct Case {
        int h, mi, s, ms;
        double seconds;
    };
    // From 22:30:15.250 there are 1 h 29 min 44.75 s left, which is 3600 + 1740 + 44.75 = 5384.75
    // seconds. At exactly midnight the answer is a full day, not 0, because the target is the
    // start of the following date.
    const Case cases[] = {
        {22, 30, 15, 250, 5384.75},
        {0, 0, 0, 0, 86400.0},
        {12, 0, 0, 0, 43200.0},
        {23, 59, 59, 999, 0.001},
    };
    for (const auto& c : cases) {
        const FixedClock clock = FixedClock::AtLocal(DateTime(2025, 12, 31, c.h, c.mi, c.s, c.ms), 9 * 3600);
        const DateTime now = clock.Now();
        const DateTime midnight = now.date().AddDays(1);
        // The kind must survive both `date()` and `AddDays`; the equality check below would pass
        // with any kind.
        EXPECT_EQ(midnight.kind(), DateTimeKind::Local);
        EXPECT_EQ(midnight, DateTime(2026, 1, 1));
        const double left = midnight - now;
        EXPECT_DOUBLE_EQ(left, c.seconds);
        EXPECT_GT(left, 0.0);
        EXPECT_LE(left, 86400.0);
    }
    // One tick before midnight.
    const DateTime last(DateTime(2025, 1, 2).ticks() - 1, DateTimeKind::Local);
    // A tick is 100 nanoseconds, so the smallest possible gap is 1e-7 seconds.
    EXPECT_DOUBLE_EQ(last.date().AddDays(1) - last, 1e-7);
}

TEST(TextDateTime, DateKeepsKindAndDropsTheTimeOfDay) {
    const DateTime t(2025, 6, 1, 17, 45, 12, 500, DateTimeKind::Local);
    EXPECT_EQ(t.date(), DateTime(2025, 6, 1));
    EXPECT_EQ(t.date().kind(), DateTimeKind::Local);
    EXPECT_EQ(t.timeOfDayTicks(),
              (17 * 3600 + 45 * 60 + 12) * DateTime::kTicksPerSecond + 500 * DateTime::kTicksPerMillisecond);
}

TEST(TextDateTime, FractionalAddsRoundToTheNearestMillisecond) {
    const DateTime t(2025, 6, 1);
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    // Amounts are rounded to whole milliseconds before they become ticks, with halves going away
    // from zero. So 1.23456 s is 1234.56 ms, rounds to 1235 ms and adds 12,350,000 ticks, while
    // 0.0004 s adds nothing.
    const Case cases[] = {
        {0.0004, 0},           {0.0005, 10'000},         {-0.0005, -10'000},
        {1.23456, 12'350'000}, {86400, 864'000'000'000}, {-0.5, -5'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(t.AddSeconds(c.seconds).ticks() - t.ticks(), c.ticks) << c.seconds;
    EXPECT_EQ(t.AddDays(1.5), DateTime(2025, 6, 2, 12, 0, 0));
    // January to May 2025 have 31 + 28 + 31 + 30 + 31 = 151 days.
    EXPECT_EQ(t.AddDays(-151), DateTime(2025, 1, 1));
    EXPECT_EQ(t.AddHours(-12), DateTime(2025, 5, 31, 12, 0, 0));
    EXPECT_EQ(t.AddMinutes(90), DateTime(2025, 6, 1, 1, 30, 0));
    EXPECT_EQ(t.AddMilliseconds(1.5).ticks() - t.ticks(), 20'000);
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 0, 0).AddHours(1), DateTime(2025, 1, 1));
}

TEST(TextDateTime, ArithmeticOutsideTheRangeThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    // 1e300 seconds does not fit in a 64-bit tick count, so the range has to be checked before
    // converting the double; converting first would be undefined behaviour.
    EXPECT_THROW(DateTime(2025, 1, 1).AddSeconds(1e300), std::out_of_range);
    // NaN compares false with every bound, so a check written only as "too small or too large"
    // would let it through.
    EXPECT_THROW(DateTime(2025, 1, 1).AddDays(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
    // Three million days is over 8,200 years, which from 2025 runs past year 9999.
    EXPECT_THROW(DateTime(2025, 1, 1).AddDays(3'000'000), std::out_of_range);
    EXPECT_NO_THROW(DateTime::MinValue().AddTicks(DateTime::kMaxTicks));
}

TEST(TextDateTime, ComparisonAndSubtractionIgnoreTheKind) {
    const DateTime local(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Local);
    // `WithKind` changes only the label and leaves the ticks alone, so no time zone offset shows
    // up in the difference.
    const DateTime utc = local.WithKind(DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_LT(local, local.AddTicks(1));
    EXPECT_GT(local, DateTime::MinValue());
    EXPECT_EQ(local - utc, 0.0);
    EXPECT_DOUBLE_EQ(local.AddSeconds(90) - local, 90.0);
    EXPECT_DOUBLE_EQ(local - local.AddSeconds(90), -90.0);
}

}  // namespace
}  // namespace engine
