#pragma once

#include <cstdint>

#include "engine/text/DateTime.h"

namespace engine {

// Where "now" and the local time zone come from. The game reads the time through
// a Clock so tests can fix it (FixedClock); Clock::System() is the real one.
class Clock {
public:
    virtual ~Clock() = default;

    // Now as a UTC time (kind Utc).
    virtual DateTime UtcNow() const = 0;
    // Local time minus UTC, in seconds, at a UTC instant / at a local wall-clock time.
    virtual std::int64_t UtcOffsetSecondsAtUtc(DateTime utc) const = 0;
    virtual std::int64_t UtcOffsetSecondsAtLocal(DateTime local) const = 0;

    // Now as local time (kind Local).
    DateTime Now() const { return ToLocalTime(UtcNow()); }
    // Local times are returned as they are; UTC and unknown-kind times are taken as
    // UTC. The result is clamped to the date range.
    DateTime ToLocalTime(DateTime time) const;
    // UTC times are returned as they are; local and unknown-kind times are taken as
    // local. The result is clamped to the date range.
    DateTime ToUniversalTime(DateTime time) const;

    // The system clock and the system's time zone (TZ, /etc/localtime).
    static const Clock& System();
};

}  // namespace engine
