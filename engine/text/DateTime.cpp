/*
 * Turns calendar parts into a single tick count and back, and does the range-checked arithmetic on
 * it. Year, month and day are not stored but worked out from the ticks through std::chrono on
 * every call. The fractional adds become whole milliseconds in AddScaled and then pass through
 * AddTicks, which returns a new value of the same kind. The current time is taken from a Clock,
 * either the caller's or the system's.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/text/Clock.h"

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01, where std::chrono's calendar counts from.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

// Ticks are never negative, so the division rounds down to the whole day; tick 0 gives day -719162
// from the Unix epoch, which is 0001-01-01.
std::chrono::year_month_day CivilDate(std::int64_t ticks) {
    const auto days = std::chrono::days(ticks / DateTime::kTicksPerDay - kDaysToUnixEpoch);
    return std::chrono::year_month_day(std::chrono::sys_days(days));
}

void RequireInRange(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks)
        throw std::out_of_range("date-time outside 0001-01-01 .. 9999-12-31 (ticks " + std::to_string(ticks) + ")");
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { RequireInRange(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    // ok() catches days the month lacks, such as 29 February 2023; the year needs its own test
    // because chrono also accepts year 0 and years past 9999.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !ymd.ok())
        throw std::out_of_range("no such date: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("no such time of day: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second) + "." + std::to_string(millisecond));
    const std::int64_t days = sys_days(ymd).time_since_epoch().count() + kDaysToUnixEpoch;
    // The tick constants are 64-bit, so each product is computed in 64 bits before it is added.
    ticks_ = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
             millisecond * kTicksPerMillisecond;
}

DateTime DateTime::Now(const Clock& clock) { return clock.Now(); }
DateTime DateTime::Now() { return Clock::System().Now(); }
DateTime DateTime::UtcNow(const Clock& clock) { return clock.UtcNow(); }
DateTime DateTime::UtcNow() { return Clock::System().UtcNow(); }

int DateTime::year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }

int DateTime::dayOfYear() const {
    using namespace std::chrono;
    const year_month_day ymd = CivilDate(ticks_);
    const sys_days firstOfYear{ymd.year() / January / 1};
    return static_cast<int>((sys_days(ymd) - firstOfYear).count()) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both sums stay in range: ticks_ lies in [0, kMaxTicks].
    if ((ticks > 0 && ticks_ > kMaxTicks - ticks) || (ticks < 0 && ticks_ + ticks < 0))
        throw std::out_of_range("date-time arithmetic leaves 0001-01-01 .. 9999-12-31");
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddScaled(milliseconds, 1); }

DateTime DateTime::AddScaled(double value, double millisecondsPerUnit) const {
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Anything beyond the whole range is refused before the cast can overflow.
    constexpr double kMaxMillis = static_cast<double>(kMaxTicks / kTicksPerMillisecond + 1);
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
    if (!(std::fabs(millis) < kMaxMillis))
        throw std::out_of_range("date-time arithmetic leaves 0001-01-01 .. 9999-12-31");
    return AddTicks(static_cast<std::int64_t>(millis) * kTicksPerMillisecond);
}

}  // namespace engine
