#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Inserts "," between groups of three digits of a plain digit string.
std::string Grouped(std::string_view digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += '-';
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string UnsignedDigits(std::uint64_t magnitude) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    (void)ec;
    return std::string(buf, end);
}

std::uint64_t Magnitude(long long value) {
    // Negating in unsigned arithmetic keeps the most negative value representable.
    return value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Digit layout of the "R" format once the shortest digits are known.
// `roundTripDigits` is the most digits any value of the type can need (17 / 9):
// values that fit in that many places stay in plain notation.
template <class F>
std::string ShortestText(F value, int roundTripDigits) {
    if (!std::isfinite(value)) return NonFiniteText(static_cast<double>(value));
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Scientific form of the shortest round-trip digits, e.g. "-1.2345e+17".
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));

    bool negative = false;
    if (sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

    const int digitCount = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // value = 0.DIGITS x 10^scale
    const int maxDigits = std::max(digitCount, roundTripDigits);

    std::string out;
    if (negative) out += '-';
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digitCount > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int absExp = exponent < 0 ? -exponent : exponent;
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (scale >= digitCount) {
        out += digits;
        out.append(static_cast<std::size_t>(scale - digitCount), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale), std::string::npos);
    }
    return out;
}

}  // namespace

std::string NumberFormat::N0(long long value) { return Grouped(UnsignedDigits(Magnitude(value)), value < 0); }

std::string NumberFormat::N0(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const double rounded = std::round(value);  // halves away from zero
    if (rounded == 0) return "0";
    // "%.0f" of a whole number prints its exact digits, however large.
    char buf[400];
    const int n = std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
    return Grouped(std::string_view(buf, static_cast<std::size_t>(n)), rounded < 0);
}

std::string NumberFormat::D(long long value, int minDigits) {
    std::string digits = UnsignedDigits(Magnitude(value));
    std::string out;
    if (value < 0) out += '-';
    if (minDigits > static_cast<int>(digits.size()))
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
    return out;
}

std::string NumberFormat::Quantity(long long value) { return "x" + N0(value); }
std::string NumberFormat::Quantity(double value) { return "x" + N0(value); }

std::string NumberFormat::RoundTrip(double value) { return ShortestText(value, 17); }
std::string NumberFormat::RoundTrip(float value) { return ShortestText(value, 9); }

}  // namespace engine
