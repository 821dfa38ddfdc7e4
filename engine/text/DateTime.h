#pragma once

#include <compare>
#include <cstdint>

namespace engine {

class Clock;

// Whether a date-time is a local wall-clock time, a UTC time, or of unknown kind.
enum class DateTimeKind { Unknown = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00,
// the range 0001-01-01 to 9999-12-31 23:59:59.9999999, plus a kind. The default
// value is the minimum date, of unknown kind (the game's "never").
//
// Comparison and subtraction look at the ticks only, not at the kind. Operations
// that would leave the range throw std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // Ticks at 1970-01-01 00:00:00, where system clocks count from.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unknown);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unknown);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    // Local time now, from the given clock (the system's by default).
    static DateTime Now(const Clock& clock);
    static DateTime Now();
    static DateTime UtcNow(const Clock& clock);
    static DateTime UtcNow();

    std::int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    // 1 to 366.
    int dayOfYear() const;
    // 0 = Sunday ... 6 = Saturday.
    int dayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }
    // Midnight of the same day, same kind.
    DateTime date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
    // Ticks since midnight.
    std::int64_t timeOfDayTicks() const { return ticks_ % kTicksPerDay; }

    DateTime AddTicks(std::int64_t ticks) const;
    // The fractional adds round to the nearest millisecond (halves away from zero),
    // as the game's runtime does: AddSeconds(0.0004) adds nothing.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const { return AddScaled(seconds, 1000); }
    DateTime AddMinutes(double minutes) const { return AddScaled(minutes, 60'000); }
    DateTime AddHours(double hours) const { return AddScaled(hours, 3'600'000); }
    DateTime AddDays(double days) const { return AddScaled(days, 86'400'000); }

    // The same ticks with another kind; nothing is converted.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Seconds from b to a.
    friend double operator-(DateTime a, DateTime b) {
        return static_cast<double>(a.ticks_ - b.ticks_) / static_cast<double>(kTicksPerSecond);
    }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    DateTime AddScaled(double value, double millisecondsPerUnit) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unknown;
};

}  // namespace engine
