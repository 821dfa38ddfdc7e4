/*
 * Keeps only a UTC instant and an offset: a local time of 12:00 at 32400 s is stored as 03:00.
 */
#include "engine/text/FixedClock.h"

namespace engine {

FixedClock FixedClock::AtLocal(DateTime localNow, std::int64_t utcOffsetSeconds) {
    FixedClock clock(DateTime(), utcOffsetSeconds);
    clock.SetLocalNow(localNow);
    return clock;
}

void FixedClock::SetLocalNow(DateTime localNow) {
    utcNow_ = localNow.AddTicks(-offset_ * DateTime::kTicksPerSecond).WithKind(DateTimeKind::Utc);
}

}  // namespace engine
