#pragma once

#include <string>

namespace engine {

// Number texts as the game shows and stores them (English number format).
class NumberFormat {
public:
    // "{0:n0}": digits grouped by "," in threes, no decimals, ASCII minus in front.
    // Fractional values round halves away from zero (2.5 -> "3", -2.5 -> "-3"), and a
    // result of zero is "0", never "-0". NaN and the infinities print "NaN",
    // "Infinity" and "-Infinity".
    static std::string N0(int value) { return N0(static_cast<long long>(value)); }
    static std::string N0(long value) { return N0(static_cast<long long>(value)); }
    static std::string N0(long long value);
    static std::string N0(double value);

    // "{0:Dn}": at least `minDigits` digits, padded with zeros after the sign:
    // D(5, 2) = "05", D(-5, 2) = "-05", D(123, 2) = "123". minDigits below 1 acts as 1.
    static std::string D(long long value, int minDigits);

    // "x{0:n0}", the quantity label: Quantity(3) = "x3".
    static std::string Quantity(int value) { return Quantity(static_cast<long long>(value)); }
    static std::string Quantity(long value) { return Quantity(static_cast<long long>(value)); }
    static std::string Quantity(long long value);
    static std::string Quantity(double value);

    // The shortest text that reads back as the same value (the "R" format): digits
    // as few as round-trip needs, plain notation unless the decimal exponent is below
    // -4 or at least max(digit count, 17) for double / max(digit count, 9) for float;
    // then "d.dddE+XX" with an upper-case E, a sign and at least two exponent digits.
    // 1 -> "1", 0.1 -> "0.1", 1e-5 -> "1E-05", 1e16 -> "10000000000000000",
    // 1e17 -> "1E+17", 1e8f -> "100000000", 1e9f -> "1E+09". Negative zero is "-0";
    // NaN and the infinities are "NaN", "Infinity", "-Infinity".
    static std::string RoundTrip(double value);
    static std::string RoundTrip(float value);
};

}  // namespace engine
