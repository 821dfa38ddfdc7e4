/*
 * Pins the exact text `NumberFormat` produces for grouped whole numbers, zero-padded integers,
 * quantities and round-trip floating-point values. Each test compares a table of values with
 * literal strings, concentrating on signs, rounding halves, type limits and the points where plain
 * notation gives way to an exponent. The last test closes the loop by parsing round-trip text back
 * and demanding the identical value.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

struct IntCase {
    long long value;
    const char* text;
};

TEST(TextNumberFormat, N0GroupsWholeNumbersInThrees) {
    // The minimum `long long` has no positive counterpart, so a formatter that simply negates the
    // value before taking its digits would overflow.
    const IntCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {9876543210, "9,876,543,210"},
        {std::numeric_limits<long long>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    // The int and long overloads reach the same text.
    EXPECT_EQ(NumberFormat::N0(1234567), "1,234,567");
    EXPECT_EQ(NumberFormat::N0(-1234567L), "-1,234,567");
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(TextNumberFormat, N0RoundsFractionsHalfAwayFromZeroAndNeverPrintsMinusZero) {
    // 2.5 tells the rounding rules apart: half away from zero gives 3, half to even would give 2.
    // -0.4 rounds to zero and must lose its sign. 1e23 has no exact double, so the digits shown
    // are those of the nearest one.
    const DoubleCase cases[] = {
        {1234.5, "1,235"},
        {2.5, "3"},
        {-2.5, "-3"},
        {0.5, "1"},
        {-0.5, "-1"},
        {1.5, "2"},
        {1234567.4, "1,234,567"},
        {-0.4, "0"},
        {-0.0, "0"},
        {0.0, "0"},
        // The largest double below one half: adding 0.5 and flooring would give 1.
        {0.49999999999999994, "0"},
        {1234567.0, "1,234,567"},
        // Whole doubles print their exact digits.
        {1e20, "100,000,000,000,000,000,000"},
        {1e23, "99,999,999,999,999,991,611,392"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
}

TEST(TextNumberFormat, DPadsToAtLeastTheGivenDigitsAfterTheSign) {
    struct Case {
        long long value;
        int digits;
        const char* text;
    };
    // The width counts digits only, not the sign: -5 with width 2 becomes "-05", three characters.
    // Longer numbers are never cut, and a width of 0 or below adds no padding.
    const Case cases[] = {
        {5, 2, "05"}, {-5, 2, "-05"},   {123, 2, "123"},
        {0, 2, "00"}, {7, 1, "7"},      {5, 0, "5"},
        {5, -3, "5"}, {42, 5, "00042"}, {std::numeric_limits<long long>::min(), 2, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::D(c.value, c.digits), c.text) << c.value << " D" << c.digits;
}

TEST(TextNumberFormat, QuantityPutsAnXBeforeTheGroupedNumber) {
    EXPECT_EQ(NumberFormat::Quantity(3), "x3");
    EXPECT_EQ(NumberFormat::Quantity(1234), "x1,234");
    // Fractions follow the same rounding as `N0`, so 2.5 becomes 3. A negative amount keeps its
    // sign after the x.
    EXPECT_EQ(NumberFormat::Quantity(2.5), "x3");
    EXPECT_EQ(NumberFormat::Quantity(-1500L), "x-1,500");
}

TEST(TextNumberFormat, RoundTripDoubleUsesShortestDigitsAndSwitchesToExponentAtPinnedPoints) {
    // Shortest digits means the fewest that still identify the double: 0.1 + 0.2 needs seventeen
    // because it is not the double nearest 0.3. 1e16 takes 17 places and stays plain, while 1e17
    // would take 18 and switches. Exponents carry a sign and at least two digits. Unlike `N0`,
    // negative zero keeps its sign here.
    const DoubleCase cases[] = {
        {1, "1"},
        {0.1, "0.1"},
        {100, "100"},
        {-60, "-60"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        // Small: plain down to 1e-4, exponent from 1e-5 on.
        {1e-4, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-05"},
        {1.2345e-5, "1.2345E-05"},
        {5e-324, "5E-324"},
        // Large: plain while the number fits in 17 places (or its own digit count).
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {12345678901234568.0, "12345678901234568"},
        {1e17, "1E+17"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1e100, "1E+100"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {-DBL_MAX, "-1.7976931348623157E+308"},
        {-0.0, "-0"},
        {0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::RoundTrip(c.value), c.text) << c.text;
}

TEST(TextNumberFormat, RoundTripFloatUsesTheFloatsOwnShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Floats must not be widened to double first, or 0.1f would print as 0.10000000149011612. The
    // switch to an exponent also comes earlier than for doubles: 1e8f stays plain at nine places,
    // 1e9f does not.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f, "1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e8f, "100000000"},
        {1e9f, "1E+09"},
        {1e-5f, "1E-05"},
        {1e-4f, "0.0001"},
        {FLT_MAX, "3.4028235E+38"},
        {FLT_MIN, "1.1754944E-38"},
        {-2.5f, "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::RoundTrip(c.value), c.text) << c.text;
}

// Parses directly as `F`, so a float is not rounded twice by way of double. `from_chars` ignores
// the locale and may stop early, hence the check that it consumed the whole text. A parse failure
// is reported but does not end the test.
template <class F>
F ReadBack(const std::string& text) {
    F value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

TEST(TextNumberFormat, RoundTripTextReadsBackAsTheSameValue) {
    // Values spread over the whole range, including awkward digit strings.
    const double doubles[] = {0.1,
                              2.0 / 3.0,
                              1e-300,
                              4.9406564584124654e-324,
                              123456.789e200,
                              9007199254740993.0,
                              0.7999999999999999,
                              1.7976931348623157e308};
    // The comparison is exact, with no tolerance, since one lost digit could select a neighbouring
    // value. 9007199254740993 is 2^53 + 1, which no double holds, so the literal has already
    // become 9007199254740992 before formatting.
    for (double d : doubles) EXPECT_EQ(ReadBack<double>(NumberFormat::RoundTrip(d)), d) << NumberFormat::RoundTrip(d);
    // The float list covers the same edges: 1.4e-45f is the smallest positive float, and 16777217
    // is 2^24 + 1, which is stored as 16777216.
    const float floats[] = {0.1f, 2.0f / 3.0f, 1e-38f, 1.4e-45f, 3.0e38f, 16777217.0f, 0.7f};
    for (float f : floats) EXPECT_EQ(ReadBack<float>(NumberFormat::RoundTrip(f)), f) << NumberFormat::RoundTrip(f);
}

}  // namespace
}  // namespace engine
