#pragma once

#include <string>

namespace engine {

// Countdown and duration texts from a whole number of seconds.
class TimeFormat {
public:
    // Below 1: "" (negatives too); below 60: "59s"; below an hour: "01m 00s";
    // otherwise hours and minutes, "1h 00m", where the hours are those of the day
    // part only (0-23): 90000 s (25 h) reads "1h 00m", as the game has always shown it.
    static std::string WithUnits(long long seconds);

    // Negative: ""; below an hour: "00:00" (minutes:seconds); otherwise
    // "25:00:00" with the total hours.
    static std::string Compact(long long seconds);
};

}  // namespace engine
