#include "engine/text/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Floor division, so instants before 1970 land on the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime SystemClock::UtcNow() const {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

std::int64_t SystemClock::UtcOffsetSecondsAtUtc(DateTime utc) const {
    const std::time_t t =
        static_cast<std::time_t>(FloorDiv(utc.ticks() - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond));
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

std::int64_t SystemClock::UtcOffsetSecondsAtLocal(DateTime local) const {
    std::tm tm{};
    tm.tm_year = local.year() - 1900;
    tm.tm_mon = local.month() - 1;
    tm.tm_mday = local.day();
    tm.tm_hour = local.hour();
    tm.tm_min = local.minute();
    tm.tm_sec = local.second();
    tm.tm_isdst = -1;  // let the zone rules decide
    // On failure mktime leaves tm_gmtoff at the 0 it started with.
    std::mktime(&tm);
    return tm.tm_gmtoff;
}

}  // namespace engine
