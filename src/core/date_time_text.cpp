#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "core/date_time.h"
#include "core/numbers.h"
#include "core/pattern.h"
#include "core/text.h"

namespace Core {
namespace {

constexpr int kTickDigits = 7;

constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

constexpr std::pair<std::string_view, std::string_view> kNamedDateFormats[] = {
    {"o", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {"O", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {"s", "yyyy-MM-ddTHH:mm:ss"},
    {"u", "yyyy-MM-dd HH:mm:ssZ"},
    {"r", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
    {"R", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
    {"d", "MM/dd/yyyy"},
    {"D", "dddd, dd MMMM yyyy"},
    {"t", "HH:mm"},
    {"T", "HH:mm:ss"},
    {"g", "MM/dd/yyyy HH:mm"},
    {"G", "MM/dd/yyyy HH:mm:ss"},
    {"", "MM/dd/yyyy HH:mm:ss"},
};

// Copies literal text and calls `append(text, letter, count)` for each run of any other character.
template <class Append>
std::string ExpandTimeFormat(std::string_view format, Append append) {
  std::string text;
  while (!format.empty()) {
    const char c = format.front();
    std::size_t used = 1;
    if (c == '\\') {
      text += format.substr(1, 1);
      used = 2;
    } else if (c == '\'' || c == '"') {
      const std::string_view literal = format.substr(1, format.find(c, 1) - 1);
      text += literal;
      used = literal.size() + 2;
    } else if (c != '%') {
      used = std::min(format.find_first_not_of(c), format.size());
      append(text, c, static_cast<int>(used));
    }
    format.remove_prefix(std::min(used, format.size()));
  }
  return text;
}

std::string TimeDigits(int value, int count) {
  return fmt::format("{:0{}}", std::abs(value), count);
}

std::string SecondFraction(std::int64_t ticks, int count) {
  return FirstCharacters(TimeDigits(static_cast<int>(ticks % kTicksPerSecond), kTickDigits), count);
}

// A fraction without trailing zeros takes its point with it when nothing is left.
void AppendTrimmedFraction(std::string& text, std::int64_t ticks, int count) {
  const std::string fraction = TrimEnd(SecondFraction(ticks, count), "0");
  if (fraction.empty() && text.ends_with('.')) text.pop_back();
  text += fraction;
}

std::string ZoneOffsetText(DateTime time, int count) {
  const TimeSpan offset =
      time.Kind() == DateTimeKind::Utc ? TimeSpan() : LocalUtcOffset(time.ToUniversalTime());
  const std::string hours =
      (offset < TimeSpan() ? "-" : "+") + TimeDigits(offset.Hours(), std::min(count, 2));
  return count < 3 ? hours : hours + ":" + TimeDigits(offset.Minutes(), 2);
}

std::string NumberOrName(int number, std::string_view name, int count) {
  if (count <= 2) return TimeDigits(number, count);
  return std::string(count == 3 ? name.substr(0, 3) : name);
}

std::string DateField(DateTime time, char letter, int count) {
  switch (letter) {
    case 'y':
      return TimeDigits(count <= 2 ? time.Year() % 100 : time.Year(), count);
    case 'M':
      return NumberOrName(time.Month(), At(kMonthNames, time.Month() - 1), count);
    case 'd':
      return NumberOrName(time.Day(), At(kDayNames, time.DayOfWeek()), count);
    case 'H':
      return TimeDigits(time.Hour(), count);
    case 'h':
      return TimeDigits((time.Hour() + 11) % 12 + 1, count);
    case 'm':
      return TimeDigits(time.Minute(), count);
    case 's':
      return TimeDigits(time.Second(), count);
    case 'f':
      return SecondFraction(time.Ticks(), count);
    case 't':
      return FirstCharacters(time.Hour() < 12 ? "AM" : "PM", count);
    case 'z':
      return ZoneOffsetText(time, count);
    case 'K':
      if (time.Kind() == DateTimeKind::Local) return ZoneOffsetText(time, 3);
      return time.Kind() == DateTimeKind::Utc ? "Z" : "";
    default:
      return std::string(static_cast<std::size_t>(count), letter);
  }
}

std::string SpanField(TimeSpan span, char letter, int count) {
  switch (letter) {
    case 'd':
      return TimeDigits(span.Days(), count);
    case 'h':
      return TimeDigits(span.Hours(), count);
    case 'm':
      return TimeDigits(span.Minutes(), count);
    case 's':
      return TimeDigits(span.Seconds(), count);
    case 'f':
      return SecondFraction(span.Ticks(), count);
    default:
      return std::string(static_cast<std::size_t>(count), letter);
  }
}

int NumberOrZero(std::string_view digits) {
  return TryParseInt32(digits).value_or(0);
}

TimeSpan FractionOfSecond(std::string_view digits) {
  return TimeSpan::FromTicks(NumberOrZero(PadRight(digits.substr(0, kTickDigits), kTickDigits, '0')));
}

// Reads what follows the date in a date-time text.
std::optional<DateTime> WithTimeOfDay(int year, int month, int day, std::string_view text) {
  static const Pattern kTime(
      R"((?ix) ^ (?: [T\s] (\d\d?) : (\d\d) (?: : (\d\d) (?: [.,] (\d+) )? )? \s? ([AP]M)? )?)"
      R"( \s? ( Z | GMT | ([+-]) (0\d|1[0-4]) (?: :? ([0-5]\d) )? )? $)");
  enum Group { kHour = 1, kMinute, kSecond, kFraction, kHalfOfDay, kZone, kSign, kZoneHours, kZoneMinutes };
  const auto match = kTime.Find(text);
  if (!match) return std::nullopt;
  const auto& groups = match->Groups;

  int hour = NumberOrZero(groups[kHour]);
  if (!groups[kHalfOfDay].empty() && hour <= 12) {
    hour = hour % 12 + (EqualsIgnoreCase(groups[kHalfOfDay], "PM") ? 12 : 0);
  }
  const TimeSpan offset(NumberOrZero(groups[kZoneHours]), NumberOrZero(groups[kZoneMinutes]), 0);
  try {
    const DateTime time(year, month, day, hour, NumberOrZero(groups[kMinute]), NumberOrZero(groups[kSecond]),
                        groups[kZone].empty() ? DateTimeKind::Unspecified : DateTimeKind::Utc);
    return time + FractionOfSecond(groups[kFraction]) + (groups[kSign] == "-" ? offset : -offset);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

// "yyyy-MM-ddTHH:mm:ss[.f…]Z", as replies and stored records write it, read as the patterns would read it but
// without them; nothing for text of any other shape.
std::optional<std::optional<DateTime>> TryParseUtcIso8601(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() < kShape.size() + 1 || text.back() != 'Z') return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool fits = kShape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == kShape[i];
    if (!fits) return std::nullopt;
  }
  std::string_view fraction = text.substr(kShape.size(), text.size() - kShape.size() - 1);
  if (!fraction.empty()) {
    if (fraction.size() < 2 || fraction.front() != '.') return std::nullopt;
    fraction.remove_prefix(1);
    if (!std::ranges::all_of(fraction, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    return NumberOrZero(text.substr(at, digits));
  };
  try {
    const DateTime time(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2),
                        DateTimeKind::Utc);
    return std::optional<DateTime>(time + FractionOfSecond(fraction));
  } catch (const ConversionError&) {
    return std::optional<DateTime>();
  }
}

int MonthOfAbbreviation(std::string_view abbreviation) {
  for (int i = 0; i < Count(kMonthNames); ++i) {
    if (StartsWithIgnoreCase(kMonthNames[i], abbreviation)) return i + 1;
  }
  return 0;
}

}  // namespace

TimeSpan TimeSpan::Parse(std::string_view text) {
  if (const auto parsed = TryParse(text)) return *parsed;
  throw ConversionError(fmt::format("'{}' is not a time span.", text));
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  static const Pattern kSpan(
      R"((?x) ^ (-)? (?: (\d{1,7}) (?: \.(?=\d) | $ ) )?)"
      R"( (?: ([01]?\d|2[0-3]) : ([0-5]?\d) (?: : ([0-5]?\d) (?: \. (\d+) )? )? )? $)");
  enum Group { kSign = 1, kDays, kHours, kMinutes, kSeconds, kFraction };
  const auto match = kSpan.Find(Trim(text));
  if (!match || (match->Groups[kDays].empty() && match->Groups[kHours].empty())) return std::nullopt;
  const auto& groups = match->Groups;
  const TimeSpan span =
      FromTicks(NumberOrZero(groups[kDays]) * kTicksPerDay) + FractionOfSecond(groups[kFraction]) +
      TimeSpan(NumberOrZero(groups[kHours]), NumberOrZero(groups[kMinutes]), NumberOrZero(groups[kSeconds]));
  return groups[kSign].empty() ? span : -span;
}

std::string TimeSpan::ToString() const {
  std::string text = ticks < 0 ? "-" : "";
  text += ToString(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss");
  if (ticks % kTicksPerSecond != 0) text += ToString(".fffffff");
  return text;
}

std::string TimeSpan::ToString(std::string_view format) const {
  if (format.empty() || format == "c") return ToString();
  return ExpandTimeFormat(
      format, [this](std::string& text, char letter, int count) { text += SpanField(*this, letter, count); });
}

DateTime DateTime::Parse(std::string_view text) {
  if (const auto parsed = TryParse(text)) return *parsed;
  throw ConversionError(fmt::format("'{}' is not a date and time.", text));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  static const Pattern kYearFirst(R"(^(\d{4})[-/](\d\d?)[-/](\d\d?)(.*)$)");
  static const Pattern kMonthFirst(R"(^(\d\d?)/(\d\d?)/(\d{4})(.*)$)");
  static const Pattern kMonthNamed(R"(^(?:\w{3}, )?(\d\d?) (\w{3}) (\d{4})(.*)$)");
  if (const auto quick = TryParseUtcIso8601(text)) return *quick;
  const std::string trimmed = Trim(text);
  if (const auto match = kYearFirst.Find(trimmed)) {
    const auto& groups = match->Groups;
    return WithTimeOfDay(ParseInt32(groups[1]), ParseInt32(groups[2]), ParseInt32(groups[3]), groups[4]);
  }
  if (const auto match = kMonthFirst.Find(trimmed)) {
    const auto& groups = match->Groups;
    return WithTimeOfDay(ParseInt32(groups[3]), ParseInt32(groups[1]), ParseInt32(groups[2]), groups[4]);
  }
  if (const auto match = kMonthNamed.Find(trimmed)) {
    const auto& groups = match->Groups;
    return WithTimeOfDay(ParseInt32(groups[3]), MonthOfAbbreviation(groups[2]), ParseInt32(groups[1]),
                         groups[4]);
  }
  return std::nullopt;
}

std::string DateTime::ToIso8601() const {
  return ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK");
}

std::string DateTime::ToString() const {
  return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
  for (const auto& [name, meaning] : kNamedDateFormats) {
    if (format == name) return ToString(meaning);
  }
  return ExpandTimeFormat(format, [this](std::string& text, char letter, int count) {
    if (letter == 'F') {
      AppendTrimmedFraction(text, ticks, count);
    } else {
      text += DateField(*this, letter, count);
    }
  });
}

}  // namespace Core
