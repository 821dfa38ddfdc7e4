/*
 * Finds record members by name and converts JSON values leniently: numbers may come as text, and
 * fractions are rounded for whole-number members. Each conversion returns an empty string on
 * success or the problem as text, and reports nothing itself; Report passes a path and problem to
 * the issue callback. Text goes through Trimmed before it is parsed as a number or boolean.
 */
#include "engine/assets/JsonRecordReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/text/Ascii.h"
#include "engine/text/DateTimeFormat.h"

namespace engine {
namespace {

// Strips ASCII whitespace at both ends without copying, so the result is valid only as long as the
// text passed in.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// max is unsigned so that the full 64-bit upper limit can be shown.
std::string RangeProblem(std::int64_t min, std::uint64_t max, const JsonValue& value) {
    return "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
           value.Summary();
}

// A decimal number written in a string, for number members given as text.
bool ParseDoubleText(std::string_view text, double& out) {
    text = Trimmed(text);
    // The special values must be spelled exactly like this; other spellings such as "inf" are
    // turned down by the finite check at the end.
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        out = text.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // from_chars does not accept a leading plus, so one is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    // The end check refuses trailing characters such as "1.5x". from_chars itself understands
    // "inf" and "nan", which isfinite then rejects.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The number a JSON value stands for, as a double, for whole-number members given
// as a fraction. Nothing for text or non-numbers.
bool RoundedHalfEven(const JsonValue& value, double& out) {
    // NaN and infinities have no whole number to round to, so they fall through to the caller's
    // "expected an integer" message.
    if (!value.isDouble() || !std::isfinite(value.AsDouble())) return false;
    out = std::nearbyint(value.AsDouble());  // the default rounding mode: halves to even
    return true;
}

}  // namespace

const JsonValue* JsonRecordReader::FindMember(std::string_view name) const {
    if (members_ == nullptr) return nullptr;
    // The exact pass runs over all members first: with "Speed" before "speed" in the object,
    // asking for "speed" finds the second one. The looser pass runs only if that fails.
    for (const auto& [key, value] : *members_)
        if (key == name) return &value;
    for (const auto& [key, value] : *members_)
        if (AsciiEqualsIgnoreCase(key, name)) return &value;
    return nullptr;
}

// Joins with a dot and never quotes the name; at the root the path is the name alone.
std::string JsonRecordReader::MemberPath(std::string_view name) const {
    if (path_.empty()) return std::string(name);
    std::string path = path_;
    path += '.';
    path += name;
    return path;
}

void JsonRecordReader::Report(const std::string& path, std::string problem) const {
    // Without a callback the issue is dropped.
    if (onIssue_) onIssue_(JsonReadIssue{path, std::move(problem)});
}

// Takes whole decimal numbers only: " +12 " gives 12, while "12.0" and "1e3" fail because
// characters are left over.
bool JsonRecordReader::NumberText(std::string_view text, std::int64_t& out) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, "+-5" would lose its plus and then parse as -5.
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string JsonRecordReader::ToBool(const JsonValue& value, bool& out) {
    if (value.isBool()) {
        out = value.AsBool();
        return {};
    }
    if (value.isNumber()) {
        // Any number other than zero counts as true, 0.5 included.
        out = value.AsDouble() != 0;
        return {};
    }
    if (value.isString()) {
        // " TRUE " is accepted, but "1" as text is not, although the number 1 is.
        const std::string_view text = Trimmed(value.AsString());
        if (AsciiEqualsIgnoreCase(text, "true") || AsciiEqualsIgnoreCase(text, "false")) {
            out = AsciiEqualsIgnoreCase(text, "true");
            return {};
        }
    }
    return "expected a boolean, got " + value.Summary();
}

// Works on a local number and writes the output only once the range check has passed, so a failure
// leaves the caller's value alone.
std::string JsonRecordReader::ToSigned(const JsonValue& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t number = 0;
    double rounded = 0;
    if (value.kind() == JsonValue::Kind::Integer) {
        number = value.AsInt64();
    } else if (value.kind() == JsonValue::Kind::Unsigned) {
        // An Unsigned value is out of range here whatever the limits are.
        return RangeProblem(min, static_cast<std::uint64_t>(max), value);
    } else if (RoundedHalfEven(value, rounded)) {
        // 2^63 is the first double past the range.
        if (!(rounded >= static_cast<double>(min) && rounded < 9223372036854775808.0))
            return RangeProblem(min, static_cast<std::uint64_t>(max), value);
        // The test above keeps this cast defined; the real upper limit is checked below. With a
        // max of 127, 126.5 rounds to 126 and passes, while 127.5 rounds to 128 and is refused.
        number = static_cast<std::int64_t>(rounded);
    } else if (!(value.isString() && NumberText(value.AsString(), number))) {
        return "expected an integer, got " + value.Summary();
    }
    // Checks every source alike: integers, rounded fractions and text.
    if (number < min || number > max) return RangeProblem(min, static_cast<std::uint64_t>(max), value);
    out = number;
    return {};
}

std::string JsonRecordReader::ToUnsigned(const JsonValue& value, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t number = 0;
    double rounded = 0;
    std::int64_t signedNumber = 0;
    if (value.kind() == JsonValue::Kind::Unsigned) {
        number = value.AsUInt64();
    } else if (value.kind() == JsonValue::Kind::Integer) {
        // Must come before the cast, which would wrap a negative number to a large one.
        if (value.AsInt64() < 0) return RangeProblem(0, max, value);
        number = static_cast<std::uint64_t>(value.AsInt64());
    } else if (RoundedHalfEven(value, rounded)) {
        // 2^64 is the first double past the range.
        if (!(rounded >= 0 && rounded < 18446744073709551616.0)) return RangeProblem(0, max, value);
        // -0.4 rounds to negative zero, which passes the >= 0 test and becomes 0.
        number = static_cast<std::uint64_t>(rounded);
    } else if (value.isString()) {
        std::string_view text = Trimmed(value.AsString());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        // For an unsigned target from_chars refuses a minus sign, so "-5" comes back as
        // invalid_argument.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size()) {
            // Parses again as signed only to choose the message: "-5" is a number out of range,
            // "abc" is no integer.
            if (NumberText(text, signedNumber) && signedNumber < 0) return RangeProblem(0, max, value);
            return "expected an integer, got " + value.Summary();
        }
        // On overflow from_chars still moves past all the digits, so "99999999999999999999" gets
        // by the test above and is reported as out of range here.
        if (ec == std::errc::result_out_of_range) return RangeProblem(0, max, value);
    } else {
        return "expected an integer, got " + value.Summary();
    }
    // Applies the limit of narrower targets, such as 255.
    if (number > max) return RangeProblem(0, max, value);
    out = number;
    return {};
}

std::string JsonRecordReader::ToDouble(const JsonValue& value, double& out) {
    if (value.isNumber()) {
        out = value.AsDouble();
        return {};
    }
    // Text that does not parse gets the same message as a value of the wrong type.
    if (value.isString() && ParseDoubleText(value.AsString(), out)) return {};
    return "expected a number, got " + value.Summary();
}

std::string JsonRecordReader::ToFloat(const JsonValue& value, float& out) {
    double wide = 0;
    std::string problem = ToDouble(value, wide);
    if (!problem.empty()) return problem;
    // Past the largest float plus half a step the nearest float is infinity; the
    // cast itself would be undefined there.
    constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    // Copies what rounding to the nearest float would give: 1e39 becomes infinity, and
    // 3.4028235e38, just above the largest float, becomes that float. NaN and infinities skip both
    // tests and are cast as they are.
    if (std::isfinite(wide) && std::fabs(wide) >= kOverflow)
        out = std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(wide > 0 ? 1 : -1));
    else if (std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max())
        out = std::copysign(std::numeric_limits<float>::max(), static_cast<float>(wide > 0 ? 1 : -1));
    else
        out = static_cast<float>(wide);
    return {};
}

// Only strings are tried; a number or a text the parser cannot read ends in the same message, and
// the output is set only on success.
std::string JsonRecordReader::ToDateTime(const JsonValue& value, DateTime& out) const {
    if (value.isString())
        if (const auto parsed = DateTimeFormat::Parse(value.AsString(), clock_)) {
            out = *parsed;
            return {};
        }
    return "expected a date-time text, got " + value.Summary();
}

}  // namespace engine
