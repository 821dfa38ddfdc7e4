/*
 * Turns registered defaults into text and turns stored text back into a boolean, integer or double
 * on request. Conversions ignore surrounding blanks and do not fail: text that does not fit gives
 * false or 0.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/Ascii.h"

namespace sdk {
namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be a finite number: "12px", "inf" and "nan" are refused. The leading plus is
// stripped because from_chars does not accept one.
bool ParseDouble(std::string_view s, double& out) {
    s = Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string ConfigValue::TextOf(const RemoteDefault& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const long long* i = std::get_if<long long>(&value)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value)) {
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return ec == std::errc() ? std::string(buf, end) : std::string("0");
    }
    return std::get<std::string>(value);
}

bool ConfigValue::BooleanValue() const {
    const std::string_view t = Trimmed(text_);
    for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (engine::AsciiEqualsIgnoreCase(t, yes)) return true;
    return false;
}

long long ConfigValue::LongValue() const {
    // Integers are tried first because a double cannot hold every 64-bit value: 9007199254740993
    // would lose its last digit. Text such as "1e3" stops at the "e" and goes through the double
    // path, giving 1000.
    std::string_view s = Trimmed(text_);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long whole = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return whole;
    double d = 0.0;
    if (!ParseDouble(text_, d)) return 0;
    d = std::trunc(d);
    // Casting a double outside the range of long long is undefined, so it is clamped first.
    // "9223372036854775808" overflows the integer parse, arrives here as 2^63 and gives the
    // maximum.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

double ConfigValue::DoubleValue() const {
    double d = 0.0;
    return ParseDouble(text_, d) ? d : 0.0;
}

}  // namespace sdk
