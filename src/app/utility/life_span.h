#pragma once

#include <compare>
#include <string>

#include "core/date_time.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "weft/families/bonus_models.h"

namespace Qor::Modules::Utils {

// A countdown in real time, which starts when it is made. Comparisons look at what is left.
class LifeSpan {
 public:
  // In JSON it is a whole number of milliseconds.
  static void Describe(Core::TypeTable<LifeSpan>& type);
  static LifeSpan Zero() { return {}; }
  // These two throw std::overflow_error beyond the range of a time span.
  static LifeSpan FromSeconds(double seconds) { return FromTicks(seconds * Core::kTicksPerSecond); }
  static LifeSpan FromMilliseconds(double milliseconds) {
    return FromTicks(milliseconds * Core::kTicksPerMillisecond);
  }

  LifeSpan() = default;
  explicit LifeSpan(Core::TimeSpan value) : Value(value), createdAt(Core::RealTime()) {}

  Core::TimeSpan TimeLeft() const;
  bool Expired() const { return TimeLeft().Ticks() <= 0; }
  std::string ToString() const;
  bool operator==(const LifeSpan& other) const { return TimeLeft() == other.TimeLeft(); }
  auto operator<=>(const LifeSpan& other) const { return TimeLeft() <=> other.TimeLeft(); }

  Core::TimeSpan Value;

 private:
  static LifeSpan FromTicks(double ticks);

  double createdAt = 0;
};

}  // namespace Qor::Modules::Utils

namespace Weft::SDK::bonus::Model::BonusModelExtensions {

// Zero for an unknown unit.
Core::TimeSpan GetTimeSpan(const BonusV1BonusConfigIntervalModel& interval);

}  // namespace Weft::SDK::bonus::Model::BonusModelExtensions
