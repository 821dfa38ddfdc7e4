/*
 * Writes date-times as ISO 8601 text and reads them back. RoundTrip appends fixed-width fields,
 * then a suffix chosen by the kind. Parse walks a Scanner once from left to right, collecting the
 * date, the optional time and the optional zone, and only builds a DateTime when the whole text
 * has been consumed. The clock is consulted only for local times on writing and for numeric
 * offsets on reading.
 */
#include "engine/text/DateTimeFormat.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/text/Clock.h"

namespace engine {
namespace {

// Pads but never cuts a longer value. A minus sign would count towards the width, so callers pass
// magnitudes.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// A cursor over the text with fixed-width digit reads.
struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Peek(char c) const { return pos < text.size() && text[pos] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos;
        return true;
    }
    bool PeekDigit() const { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; }
    // Needs exactly `count` digits. On failure the digits already read stay consumed, so the
    // caller has to give up rather than try another form.
    bool Digits(int count, int& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (!PeekDigit()) return false;
            out = out * 10 + (text[pos++] - '0');
        }
        return true;
    }
};

}  // namespace

std::string DateTimeFormat::RoundTrip(DateTime time, const Clock& clock) {
    std::string out;
    // The longest result: 19 characters of date and time, 8 of fraction and 6 of offset.
    out.reserve(33);
    AppendPadded(out, time.year(), 4);
    out += '-';
    AppendPadded(out, time.month(), 2);
    out += '-';
    AppendPadded(out, time.day(), 2);
    out += 'T';
    AppendPadded(out, time.hour(), 2);
    out += ':';
    AppendPadded(out, time.minute(), 2);
    out += ':';
    AppendPadded(out, time.second(), 2);

    std::int64_t fraction = time.ticks() % DateTime::kTicksPerSecond;
    if (fraction != 0) {
        // The fraction is a count out of seven decimal places, so each zero stripped also narrows
        // the width. 5 ms is 50000 ticks: four zeros go, leaving 5 at width 3, written "005".
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out += '.';
        AppendPadded(out, fraction, digits);
    }

    if (time.kind() == DateTimeKind::Utc) {
        out += 'Z';
    } else if (time.kind() == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = clock.UtcOffsetSecondsAtLocal(time) / 60;
        out += offsetMinutes >= 0 ? '+' : '-';
        // The sign is written once and the magnitude split, because dividing -210 directly would
        // give -3 and -30 instead of "-03:30".
        const std::int64_t absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        AppendPadded(out, absMinutes / 60, 2);
        out += ':';
        AppendPadded(out, absMinutes % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTimeFormat::Parse(std::string_view text, const Clock& clock) {
    Scanner s{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!s.Digits(4, year) || !s.Take('-') || !s.Digits(2, month) || !s.Take('-') || !s.Digits(2, day))
        return std::nullopt;
    std::int64_t fractionTicks = 0;
    if (s.Take('T')) {
        if (!s.Digits(2, hour) || !s.Take(':') || !s.Digits(2, minute)) return std::nullopt;
        if (s.Take(':')) {
            if (!s.Digits(2, second)) return std::nullopt;
            if (s.Take('.')) {
                if (!s.PeekDigit()) return std::nullopt;
                // Each digit is worth a tenth of the one before, starting at 1000000 ticks. After
                // seven digits the scale is 1, and further digits are consumed without adding
                // anything, so the fraction cannot carry into the next second.
                std::int64_t scale = DateTime::kTicksPerSecond;
                while (s.PeekDigit()) {
                    const int digit = s.text[s.pos++] - '0';
                    if (scale > 1) {
                        scale /= 10;
                        fractionTicks += digit * scale;
                    }
                }
            }
        }
    }

    enum class Zone { None, Utc, Offset } zone = Zone::None;
    std::int64_t offsetMinutes = 0;
    if (s.Take('Z')) {
        zone = Zone::Utc;
    } else if (s.Peek('+') || s.Peek('-')) {
        const bool west = s.Peek('-');
        ++s.pos;
        int oh = 0, om = 0;
        if (!s.Digits(2, oh)) return std::nullopt;
        if (s.Take(':')) {
            if (!s.Digits(2, om)) return std::nullopt;
        } else if (s.PeekDigit()) {
            if (!s.Digits(2, om)) return std::nullopt;
        }
        if (oh > 23 || om > 59) return std::nullopt;
        // The sign covers hours and minutes together: "-03:30" is -210.
        offsetMinutes = (west ? -1 : 1) * (oh * 60 + om);
        zone = Zone::Offset;
    }
    if (!s.AtEnd()) return std::nullopt;

    DateTime wall;
    // The constructor does the checking of month lengths and time ranges; its exception becomes an
    // empty result here.
    try {
        wall = DateTime(year, month, day, hour, minute, second, 0).AddTicks(fractionTicks);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    switch (zone) {
        case Zone::None:
            return wall;
        case Zone::Utc:
            return wall.WithKind(DateTimeKind::Utc);
        case Zone::Offset: {
            // UTC is wall time minus offset: 12:00 at +09:00 is 03:00. Near either end of the
            // calendar this can leave the range, and the DateTime constructor would then throw
            // outside the try block, hence the clamp.
            const std::int64_t utc = std::clamp<std::int64_t>(wall.ticks() - offsetMinutes * DateTime::kTicksPerMinute,
                                                              0, DateTime::kMaxTicks);
            return clock.ToLocalTime(DateTime(utc, DateTimeKind::Utc));
        }
    }
    return std::nullopt;
}

}  // namespace engine
