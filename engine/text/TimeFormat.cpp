/*
 * Splits a second count by division and remainder, testing the small ranges first so that each
 * later branch can rely on the earlier limits.
 */
#include "engine/text/TimeFormat.h"

#include "engine/text/NumberFormat.h"

namespace engine {

std::string TimeFormat::WithUnits(long long seconds) {
    if (seconds < 1) return "";
    if (seconds < 60) return NumberFormat::D(seconds, 1) + "s";
    if (seconds < 3600) return NumberFormat::D(seconds / 60, 2) + "m " + NumberFormat::D(seconds % 60, 2) + "s";
    return NumberFormat::D(seconds / 3600 % 24, 1) + "h " + NumberFormat::D(seconds / 60 % 60, 2) + "m";
}

std::string TimeFormat::Compact(long long seconds) {
    if (seconds < 0) return "";
    if (seconds < 3600) return NumberFormat::D(seconds / 60, 2) + ":" + NumberFormat::D(seconds % 60, 2);
    // Hours are not wrapped here: 90061 s splits into 25, 1 and 1, "25:01:01".
    return NumberFormat::D(seconds / 3600, 1) + ":" + NumberFormat::D(seconds / 60 % 60, 2) + ":" +
           NumberFormat::D(seconds % 60, 2);
}

}  // namespace engine
