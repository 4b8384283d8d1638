// The timed bonuses as content/backend describes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ordered_map.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct BonusInterval {
  static void Describe(Core::TypeTable<BonusInterval>& type);

  // As the bonus configuration sends it.
  Core::Value ToWire() const;
  Core::TimeSpan Span() const;

  // "DAYS", "HOURS", "MINUTES" or "SECONDS".
  std::string type = "HOURS";
  double value = 1;
};

// What one day or gift box pays.
struct BonusPrize {
  static void Describe(Core::TypeTable<BonusPrize>& type);

  // As a list of prize objects, each amount multiplied by `times`.
  Core::Value ToWire(std::int64_t times = 1) const;

  std::int64_t token = 0;
  std::int64_t medallion = 0;
};

// A bonus that is claimed once an interval has passed since the last claim, such as the hourly bonus. A
// claim that comes within one more interval keeps the streak, which picks the multiplier.
struct SimpleBonus {
  static void Describe(Core::TypeTable<SimpleBonus>& type);

  bool enabled = true;
  BonusInterval interval;
  // The base amounts, of which a claim draws one: one for a fixed bonus, the wheel's slots for another.
  std::vector<std::int64_t> amounts;
  // By streak day, from the first; the last stands for every later day unless `streakCyclic`.
  std::vector<double> streakMultipliers;
  bool streakCyclic = false;
};

// A reward a day for consecutive days, in rounds of `days.size()` days, with gift boxes at given streaks.
struct CalendarBonus {
  static void Describe(Core::TypeTable<CalendarBonus>& type);

  bool enabled = true;
  // From a claim until the next day can be claimed.
  BonusInterval interval{.type = "DAYS", .value = 1};
  // From then until the streak is broken.
  BonusInterval window{.type = "DAYS", .value = 1};
  std::int32_t lastStep = 112;
  // The sku of the product whose order restores a broken streak.
  std::string resumptionProduct;
  std::vector<BonusPrize> days;
  // By the streak that reaches them. A box pays its prize times the round.
  Core::OrderedMap<std::string, BonusPrize> giftBoxes;
};

struct Bonuses {
  static void Describe(Core::TypeTable<Bonuses>& type);

  // By bonus key.
  Core::OrderedMap<std::string, SimpleBonus> simple;
  Core::OrderedMap<std::string, CalendarBonus> calendars;
};

}  // namespace Backend
