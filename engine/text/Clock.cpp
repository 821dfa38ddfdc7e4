/*
 * Turns UTC into local time and back by shifting the ticks with the offset that the derived clock
 * reports in seconds. A time already of the wanted kind returns early, so converting twice shifts
 * once.
 */
#include "engine/text/Clock.h"

#include <algorithm>

#include "engine/text/SystemClock.h"

namespace engine {
namespace {

// Needed because the DateTime constructor throws outside the range; tick 0 shifted by a negative
// offset stays 0.
std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

}  // namespace

DateTime Clock::ToLocalTime(DateTime time) const {
    if (time.kind() == DateTimeKind::Local) return time;
    const std::int64_t offset = UtcOffsetSecondsAtUtc(time.WithKind(DateTimeKind::Utc)) * DateTime::kTicksPerSecond;
    return DateTime(ClampTicks(time.ticks() + offset), DateTimeKind::Local);
}

DateTime Clock::ToUniversalTime(DateTime time) const {
    if (time.kind() == DateTimeKind::Utc) return time;
    const std::int64_t offset = UtcOffsetSecondsAtLocal(time.WithKind(DateTimeKind::Local)) * DateTime::kTicksPerSecond;
    return DateTime(ClampTicks(time.ticks() - offset), DateTimeKind::Utc);
}

const Clock& Clock::System() {
    static const SystemClock clock;  // stateless
    return clock;
}

}  // namespace engine
