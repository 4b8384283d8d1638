#include "core/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/numbers.h"

namespace Core {
namespace {

constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t kUnixEpochTicks = kDaysBeforeUnixEpoch * kTicksPerDay;
constexpr std::int64_t kMaxDateTicks = 3'652'059 * kTicksPerDay - 1;

TimeSpan SpanOfUnits(double count, std::int64_t ticksPerUnit) {
  return TimeSpan::FromTicks(RoundToInt64(count * static_cast<double>(ticksPerUnit)));
}

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
  return std::chrono::sys_days(std::chrono::days(ticks / kTicksPerDay - kDaysBeforeUnixEpoch));
}

std::chrono::year_month CalendarMonth(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw ConversionError("The date is out of range.");
  return std::chrono::year(year) / month;
}

int LengthOfMonth(int year, int month) {
  return static_cast<int>(static_cast<unsigned>((CalendarMonth(year, month) / std::chrono::last).day()));
}

DateTime ShiftedWithinRange(DateTime time, TimeSpan shift, DateTimeKind kind) {
  return DateTime::FromTicks(std::clamp<std::int64_t>(time.Ticks() + shift.Ticks(), 0, kMaxDateTicks), kind);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return SpanOfUnits(milliseconds, kTicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return SpanOfUnits(seconds, kTicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
  return SpanOfUnits(minutes, kTicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours) {
  return SpanOfUnits(hours, kTicksPerHour);
}

TimeSpan TimeSpan::FromDays(double days) {
  return SpanOfUnits(days, kTicksPerDay);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind(kind) {
  const bool validTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
  if (day < 1 || day > LengthOfMonth(year, month) || !validTime) {
    throw ConversionError("There is no such date and time.");
  }
  const std::chrono::sys_days date = CalendarMonth(year, month) / day;
  ticks = kUnixEpochTicks + date.time_since_epoch().count() * kTicksPerDay +
          TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxDateTicks) throw ConversionError("The date is out of range.");
  DateTime time;
  time.ticks = ticks;
  time.kind = kind;
  return time;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  return FromUnixMilliseconds(SaturatingMultiply(seconds, 1000));
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  return FromTicks(SaturatingAdd(kUnixEpochTicks, SaturatingMultiply(milliseconds, kTicksPerMillisecond)),
                   DateTimeKind::Utc);
}

DateTime DateTime::UnixEpoch() {
  return FromUnixSeconds(0);
}

DateTime DateTime::Max() {
  return FromTicks(kMaxDateTicks);
}

int DateTime::Year() const {
  return static_cast<int>(CalendarDate(ticks).year());
}

int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).month()));
}

int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).day()));
}

DateTime DateTime::AddMonths(int count) const {
  const int months = Saturate<int>(std::int64_t{count} + Year() * 12 + Month() - 1);
  const int year = months / 12;
  const int month = months % 12 + 1;
  return DateTime(year, month, std::min(Day(), LengthOfMonth(year, month)), 0, 0, 0, kind) + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  return ShiftedWithinRange(*this, LocalUtcOffset(WithKind(DateTimeKind::Utc)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // The offset depends on the instant being sought, so a first guess is refined once.
  const TimeSpan rough = LocalUtcOffset(WithKind(DateTimeKind::Utc));
  const DateTime guess = ShiftedWithinRange(*this, -rough, DateTimeKind::Utc);
  return ShiftedWithinRange(*this, -LocalUtcOffset(guess), DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
  const DateTime utc = kind == DateTimeKind::Local ? ToUniversalTime() : *this;
  return utc.ticks / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  return ToUnixSeconds() * 1000 + Millisecond();
}

TimeSpan LocalUtcOffset(DateTime utc) {
  const std::time_t instant = utc.ToUnixSeconds();
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return {};
  // Whole minutes, as ISO 8601 writes them; only the mean times of past centuries have seconds.
  return TimeSpan::FromTicks(local.tm_gmtoff / 60 * kTicksPerMinute);
}

}  // namespace Core
