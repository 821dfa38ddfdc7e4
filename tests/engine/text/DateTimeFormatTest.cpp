/*
 * Checks the text form of DateTime in both directions, RoundTrip for writing and Parse for
 * reading. The ending of the text carries the kind: "Z" for Utc, an offset for Local and nothing
 * for Unknown. The clock passed in supplies the local offset, which is written after Local times
 * and into which Parse converts a text that has an offset. Tables cover the accepted and refused
 * forms, and the last test feeds written text back to Parse.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/text/DateTimeFormat.h"
#include "engine/text/FixedClock.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

constexpr std::int64_t kHour = 3600;

// Takes the fraction in ticks, ten million to the second, so 1'230'000 is .123 and a single tick
// is .0000001.
DateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t fractionTicks, DateTimeKind kind) {
    return DateTime(y, mo, d, h, mi, s).AddTicks(fractionTicks).WithKind(kind);
}

TEST(TextDateTimeFormat, RoundTripTextByKindAndFraction) {
    struct Case {
        DateTime time;
        std::int64_t offsetSeconds;
        const char* text;
    };
    // Trailing zeros of the fraction are dropped, and with them the dot if nothing is left. A
    // Local time at offset zero ends in "+00:00", not "Z", so that it doesn't read back as Utc. An
    // offset of -(5 * 3600 + 1800) = -19800 seconds is written as "-05:30". MinValue has no kind,
    // so the nine hours of its clock leave no trace.
    const Case cases[] = {
        {DateTime::MinValue(), 9 * kHour, "0001-01-01T00:00:00"},
        {At(2025, 6, 1, 12, 0, 0, 1'230'000, DateTimeKind::Local), 9 * kHour, "2025-06-01T12:00:00.123+09:00"},
        {At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Local), 9 * kHour, "2025-06-01T12:00:00+09:00"},
        {At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Local), -(5 * kHour + 1800), "2025-06-01T12:00:00-05:30"},
        {At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Local), 0, "2025-06-01T12:00:00+00:00"},
        {At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Local), 5 * kHour + 45 * 60, "2025-06-01T12:00:00+05:45"},
        {At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc), 9 * kHour, "2025-06-01T12:00:00Z"},
        {At(2025, 6, 1, 12, 0, 0, 1'234'567, DateTimeKind::Unknown), 9 * kHour, "2025-06-01T12:00:00.1234567"},
        {At(2025, 6, 1, 12, 0, 0, 1'200'000, DateTimeKind::Unknown), 0, "2025-06-01T12:00:00.12"},
        {At(2025, 6, 1, 12, 0, 0, 1, DateTimeKind::Unknown), 0, "2025-06-01T12:00:00.0000001"},
        {At(987, 1, 2, 3, 4, 5, 5'000'000, DateTimeKind::Utc), 0, "0987-01-02T03:04:05.5Z"},
        {DateTime::MaxValue(), 0, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        // Only the offset of the clock matters here; its own time is left at the default.
        const FixedClock clock(DateTime(), c.offsetSeconds);
        EXPECT_EQ(DateTimeFormat::RoundTrip(c.time, clock), c.text);
    }
}

TEST(TextDateTimeFormat, ParseReadsOffsetsAsLocalTimeOfTheClock) {
    struct Case {
        const char* text;
        std::int64_t clockOffset;
        DateTime expected;
    };
    // The offset in the text is taken off to reach UTC, then the offset of the clock is added:
    // 12:00+09:00 is 03:00 UTC, which a clock at UTC+2 shows as 05:00. Texts ending in "Z" or
    // without an offset keep their digits whatever the clock says. The offset may be written
    // without its colon or its minutes, and the seconds or the whole time may be missing.
    const Case cases[] = {
        {"2025-06-01T12:00:00.123+09:00", 9 * kHour, At(2025, 6, 1, 12, 0, 0, 1'230'000, DateTimeKind::Local)},
        // The same instant seen from a clock at UTC+2.
        {"2025-06-01T12:00:00.123+09:00", 2 * kHour, At(2025, 6, 1, 5, 0, 0, 1'230'000, DateTimeKind::Local)},
        {"2025-06-01T12:00:00-05:30", 0, At(2025, 6, 1, 17, 30, 0, 0, DateTimeKind::Local)},
        {"2025-06-01T12:00:00+0530", 0, At(2025, 6, 1, 6, 30, 0, 0, DateTimeKind::Local)},
        {"2025-06-01T12:00:00+05", 0, At(2025, 6, 1, 7, 0, 0, 0, DateTimeKind::Local)},
        {"2025-06-01T12:00:00Z", 9 * kHour, At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc)},
        {"2025-06-01T12:00:00", 9 * kHour, At(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Unknown)},
        {"0001-01-01T00:00:00", 9 * kHour, DateTime::MinValue()},
        {"2025-06-01T12:00:00.1234567", 0, At(2025, 6, 1, 12, 0, 0, 1'234'567, DateTimeKind::Unknown)},
        // Digits past the seventh are dropped.
        {"2025-06-01T12:00:00.123456789", 0, At(2025, 6, 1, 12, 0, 0, 1'234'567, DateTimeKind::Unknown)},
        {"2025-06-01T12:30", 0, At(2025, 6, 1, 12, 30, 0, 0, DateTimeKind::Unknown)},
        {"2025-06-01", 0, At(2025, 6, 1, 0, 0, 0, 0, DateTimeKind::Unknown)},
        {"9999-12-31T23:59:59.9999999", 0, DateTime::MaxValue()},
        // An offset that would leave the range is held at its end.
        {"0001-01-01T00:00:00+09:00", 0, DateTime::MinValue().WithKind(DateTimeKind::Local)},
    };
    for (const auto& c : cases) {
        const FixedClock clock(DateTime(), c.clockOffset);
        const std::optional<DateTime> parsed = DateTimeFormat::Parse(c.text, clock);
        // Has to stop the test on failure, because the optional is dereferenced right after.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ticks(), c.expected.ticks()) << c.text;
        // Compared apart from the ticks, so the right time with the wrong kind fails too.
        EXPECT_EQ(parsed->kind(), c.expected.kind()) << c.text;
    }
}

TEST(TextDateTimeFormat, ParseRefusesWhatIsNotADate) {
    const FixedClock clock;
    // Mostly near misses: fields without padding, days that the month or year doesn't have, and
    // values one past their limit, such as hour 24 or second 60. A part that is begun must be
    // finished, so a bare "T", "." or ":" at the end is refused although "2025-06-01" alone is
    // accepted. Nothing may follow the date, not even a space.
    const char* bad[] = {
        "",
        "abc",
        "2025-6-1",
        "2025-06-01T",
        "2025-06-01 12:00:00",
        "2025-02-29T00:00:00",
        "2025-06-31T00:00:00",
        "2025-06-01T24:00:00",
        "2025-06-01T12:60:00",
        "2025-06-01T12:00:60",
        "2025-06-01T12:00:00.",
        "2025-06-01T12:00:00+24:00",
        "2025-06-01T12:00:00+09:",
        "2025-06-01T12:00:00Zx",
        "2025-06-01T12:00:00 ",
        "0000-01-01T00:00:00",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTimeFormat::Parse(text, clock).has_value()) << text;
}

TEST(TextDateTimeFormat, WrittenTextReadsBackToTheSameTimeAndKind) {
    // A negative offset with a half hour exercises both the sign and the minutes. The same clock
    // must write and read: 12:00 is written with "-03:30", read as 15:30 UTC and turned back into
    // 12:00, whereas a clock with another offset would give other ticks.
    const FixedClock clock(DateTime(), -(3 * kHour + 1800));
    // Includes a leap day, a fraction that needs the full seven digits, and 42 ticks, which only
    // survive if the leading zeros of .0000042 are written.
    const DateTime times[] = {
        DateTime::MinValue(),
        At(2025, 6, 1, 12, 0, 0, 1'230'000, DateTimeKind::Local),
        At(2024, 2, 29, 23, 59, 59, 9'999'999, DateTimeKind::Utc),
        At(1999, 12, 31, 0, 0, 1, 42, DateTimeKind::Unknown),
    };
    for (const DateTime& t : times) {
        const std::optional<DateTime> back = DateTimeFormat::Parse(DateTimeFormat::RoundTrip(t, clock), clock);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks(), t.ticks());
        EXPECT_EQ(back->kind(), t.kind());
    }
}

}  // namespace
}  // namespace engine
