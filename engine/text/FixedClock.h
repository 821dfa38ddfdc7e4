#pragma once

#include <cstdint>

#include "engine/text/Clock.h"

namespace engine {

// A clock that stands still until told otherwise, in a zone with one fixed offset.
// For tests and replays.
class FixedClock final : public Clock {
public:
    // Starts at `utcNow` (its kind is ignored; the ticks are taken as UTC).
    explicit FixedClock(DateTime utcNow = DateTime(), std::int64_t utcOffsetSeconds = 0)
        : utcNow_(utcNow.WithKind(DateTimeKind::Utc)), offset_(utcOffsetSeconds) {}

    // A clock whose local time now is `localNow`.
    static FixedClock AtLocal(DateTime localNow, std::int64_t utcOffsetSeconds);

    DateTime UtcNow() const override { return utcNow_; }
    std::int64_t UtcOffsetSecondsAtUtc(DateTime) const override { return offset_; }
    std::int64_t UtcOffsetSecondsAtLocal(DateTime) const override { return offset_; }

    void SetUtcNow(DateTime utcNow) { utcNow_ = utcNow.WithKind(DateTimeKind::Utc); }
    void SetLocalNow(DateTime localNow);
    void SetUtcOffsetSeconds(std::int64_t seconds) { offset_ = seconds; }
    void Advance(double seconds) { utcNow_ = utcNow_.AddSeconds(seconds); }

private:
    DateTime utcNow_;
    std::int64_t offset_;
};

}  // namespace engine
