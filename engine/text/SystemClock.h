#pragma once

#include "engine/text/Clock.h"

namespace engine {

// The real clock: std::chrono::system_clock, and the C library's idea of the local
// time zone (localtime_r / mktime), so TZ and /etc/localtime are honoured.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    std::int64_t UtcOffsetSecondsAtUtc(DateTime utc) const override;
    // A wall time that the zone skips or repeats (daylight-saving changes) gets the
    // offset the C library picks for it.
    std::int64_t UtcOffsetSecondsAtLocal(DateTime local) const override;
};

}  // namespace engine
