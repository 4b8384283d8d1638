#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/conversion_error.h"

namespace Core {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// A signed length of time in ticks of 100 ns.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

  static constexpr TimeSpan FromTicks(std::int64_t ticks) {
    TimeSpan span;
    span.ticks = ticks;
    return span;
  }
  // These round to the nearest tick and saturate.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  // "[-][d.]hh:mm[:ss[.fffffff]]", or a whole number of days.
  static TimeSpan Parse(std::string_view text);
  static std::optional<TimeSpan> TryParse(std::string_view text);

  constexpr std::int64_t Ticks() const { return ticks; }

  // The components; all are negative for a negative span.
  int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

  double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

  // "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;
  // Runs of d, h, m, s and f are the unsigned components; a backslash or quotes mark literal text.
  std::string ToString(std::string_view format) const;

  constexpr TimeSpan operator-() const { return FromTicks(-ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return FromTicks(ticks + other.ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return FromTicks(ticks - other.ticks); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks = 0;
};

// Which clock a DateTime was read from.
enum class DateTimeKind { Unspecified, Utc, Local };

// A date and time of the years 1 to 9999, in ticks of 100 ns from 0001-01-01. Comparison and subtraction
// look at the ticks alone, whatever the kinds. Leaving the range throws ConversionError.
class DateTime {
 public:
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  static DateTime UnixEpoch();
  static DateTime Min() { return {}; }
  static DateTime Max();

  // ISO 8601, "M/d/yyyy H:mm:ss" or the form of an HTTP date; the time and the zone are optional.
  // A text with "Z" or an offset gives the instant in UTC; one without is of unspecified kind.
  static DateTime Parse(std::string_view text);
  static std::optional<DateTime> TryParse(std::string_view text);

  constexpr std::int64_t Ticks() const { return ticks; }
  constexpr DateTimeKind Kind() const { return kind; }
  // The same ticks under another kind.
  DateTime WithKind(DateTimeKind newKind) const { return FromTicks(ticks, newKind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  // 0 is Sunday.
  int DayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % kTicksPerDay); }

  DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
  DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
  DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
  DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
  DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
  // The day is cut to the length of the month reached.
  DateTime AddMonths(int count) const;
  DateTime AddYears(int count) const { return AddMonths(count * 12); }

  // An unspecified time is taken to be in the other zone. Both stop at the ends of the range.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  // An unspecified time is taken as UTC.
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;

  // "yyyy-MM-ddTHH:mm:ss", the fraction if there is one, then "Z" or the local offset as the kind says.
  std::string ToIso8601() const;
  // "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // One of "o", "s", "u", "r", "d", "D", "t", "T", "g", "G", or a pattern of y, M, d, H, h, m, s, f, F,
  // t, z and K, in which a backslash or quotes mark literal text. Names are English.
  std::string ToString(std::string_view format) const;

  DateTime operator+(TimeSpan span) const { return FromTicks(ticks + span.Ticks(), kind); }
  DateTime operator-(TimeSpan span) const { return FromTicks(ticks - span.Ticks(), kind); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
  constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

 private:
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
};

// How far the machine's zone is ahead of UTC at that instant.
TimeSpan LocalUtcOffset(DateTime utc);

}  // namespace Core
