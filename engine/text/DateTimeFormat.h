#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

namespace engine {

class Clock;

// The round-trip ISO 8601 text of a date-time, as the save record stores it.
class DateTimeFormat {
public:
    // "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits without trailing
    // zeros (nothing when the fraction is zero), then by kind: local "+hh:mm"/"-hh:mm"
    // (the clock's offset at that wall time, "+00:00" for UTC itself), UTC "Z",
    // unknown kind nothing. Local 12:00:00.123 at UTC+9 -> "2025-06-01T12:00:00.123+09:00".
    static std::string RoundTrip(DateTime time, const Clock& clock);

    // Reads "yyyy-MM-dd" optionally followed by "THH:mm", ":ss", "." and 1-7 fraction
    // digits (further digits are dropped), then optionally "Z", "+hh:mm", "+hhmm" or
    // "+hh" (or with "-"). "Z" gives a UTC time; an offset gives the same instant as
    // local time of `clock`; no suffix gives a time of unknown kind. Anything else,
    // including impossible dates, gives nothing.
    static std::optional<DateTime> Parse(std::string_view text, const Clock& clock);
};

}  // namespace engine
