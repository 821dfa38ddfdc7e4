/*
 * Builds the wording for numbers and bounds in content error messages. The two describing methods
 * first settle which ends to show, then choose a phrase by which ends are open. Their numbers pass
 * through ContentNumberText into NumberText, so a bound looks the same in each message.
 */
#include "engine/assets/ContentBounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Whole numbers are written out: a designer reads 1000000 more easily than 1e+06.
template <class T>
std::string NumberText(T value) {
    // 64 characters are ample: the fixed form is limited to values below 1e15, and the shortest
    // form is shorter still. Infinity and NaN fail the isfinite test and take the shortest form.
    char text[64];
    const bool whole = std::isfinite(value) && std::fabs(value) < static_cast<T>(1e15) && value == std::trunc(value);
    const auto result = whole ? std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed)
                              : std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

// Narrowing first lets to_chars find the shortest text for the float, not for its widened double.
std::string End(double v, bool asFloat) {
    return asFloat ? ContentNumberText(static_cast<float>(v)) : ContentNumberText(v);
}

std::string Whole(double v) { return ContentNumberText(v); }

}  // namespace

std::string ContentNumberText(float value) { return NumberText(value); }

std::string ContentNumberText(double value) { return NumberText(value); }

std::string ContentBounds::DescribeNumber(bool whole, bool asFloat) const {
    if (whole) {
        // Whole numbers have no open ends: "above 0" is "at least 1".
        const double lo = minExcluded ? std::floor(min) + 1 : std::ceil(min);
        // An excluded end moves inward to the next whole number: "below 5" and "below 4.5" both
        // give 4. Infinite ends stay infinite, which the tests below rely on.
        const double hi = maxExcluded ? std::ceil(max) - 1 : std::floor(max);
        if (lo == -kNone) return "a whole number of at most " + Whole(hi);
        if (hi == kNone) return "a whole number of at least " + Whole(lo);
        return "a whole number from " + Whole(lo) + " to " + Whole(hi);
    }
    if (minExcluded && maxExcluded) return "a number above " + End(min, asFloat) + " and below " + End(max, asFloat);
    if (min == -kNone) return "a number of at most " + End(max, asFloat);
    if (minExcluded)
        return "a number above " + End(min, asFloat) + (max == kNone ? "" : " and at most " + End(max, asFloat));
    if (max == kNone) return "a number of at least " + End(min, asFloat);
    return "a number from " + End(min, asFloat) + " to " + End(max, asFloat);
}

std::string ContentBounds::DescribeCount() const {
    // A count cannot be negative, so an open lower end shows as 0. Between(1, 5) becomes 2 and 4,
    // hence "2 to 4 entries".
    const double lo = minExcluded ? std::floor(min) + 1 : std::max(0.0, std::ceil(min));
    const double hi = maxExcluded ? std::ceil(max) - 1 : std::floor(max);
    const std::string what = std::string(" ") + noun;
    if (lo == hi) return Whole(lo) + what;
    if (hi == kNone) return "at least " + Whole(lo) + what;
    if (lo == 0) return "at most " + Whole(hi) + what;
    return Whole(lo) + " to " + Whole(hi) + what;
}

}  // namespace engine
