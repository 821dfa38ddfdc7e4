/*
 * Pins the two duration texts that `TimeFormat` makes from whole seconds, around the minute, hour
 * and day boundaries.
 */
#include <gtest/gtest.h>

#include "engine/text/TimeFormat.h"

namespace engine {
namespace {

struct Case {
    long long seconds;
    const char* text;
};

TEST(TextTimeFormat, WithUnitsPicksSecondsMinutesOrHoursOfTheDay) {
    // Once hours appear the seconds are dropped without rounding, so 3660 and 3661 read the same.
    const Case cases[] = {
        {-1, ""},
        {0, ""},
        {1, "1s"},
        {59, "59s"},
        {60, "01m 00s"},
        {61, "01m 01s"},
        {3599, "59m 59s"},
        {3600, "1h 00m"},
        {3660, "1h 01m"},
        {3661, "1h 01m"},
        {86399, "23h 59m"},
        // Whole days drop out of the hours, as the game has always shown it.
        {86400, "0h 00m"},
        {90000, "1h 00m"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeFormat::WithUnits(c.seconds), c.text) << c.seconds;
}

TEST(TextTimeFormat, CompactShowsMinutesSecondsOrTotalHours) {
    // Zero is shown here, and only negative input gives empty text. Hours are not wrapped at a
    // day: 90061 is 25 * 3600 + 61, hence 25:01:01.
    const Case cases[] = {
        {-1, ""},          {0, "00:00"},        {59, "00:59"},       {60, "01:00"},         {3599, "59:59"},
        {3600, "1:00:00"}, {90000, "25:00:00"}, {90061, "25:01:01"}, {360000, "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeFormat::Compact(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace engine
