/*
 * Measures a time span against the real-time clock and turns bonus intervals into time spans. A
 * span given in seconds or milliseconds goes through FromTicks, which checks its range.
 */
#include "app/utility/life_span.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/conversion_error.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/value.h"

namespace Qor::Modules::Utils {

void LifeSpan::Describe(Core::TypeTable<LifeSpan>& type) {
  type.ShortForm([](LifeSpan& target, const Core::Value& value) {
    // Anything but an integer ends in a ConversionError, while an integer too large for a time
    // span throws overflow_error from FromTicks instead.
    if (!value.IsInteger()) {
      throw Core::ConversionError(Core::Format("Failed to convert {0} from {1} to {2}", value,
                                               Core::KindName(value.GetKind()), "LifeSpan"));
    }
    target = FromMilliseconds(static_cast<double>(value.ToInt64()));
    return true;
  });
}

LifeSpan LifeSpan::FromTicks(double ticks) {
  if (std::abs(ticks) > 0x1p63) throw std::overflow_error("Timespan too long");
  return LifeSpan(Core::TimeSpan::FromTicks(Core::Saturate<std::int64_t>(ticks)));
}

Core::TimeSpan LifeSpan::TimeLeft() const {
  // Elapsed time is capped at Value, so an overdue span stays at zero: 5 seconds asked after 8
  // gives 5 - 5 = 0.
  return Value - std::min(Value, Core::TimeSpan::FromSeconds(Core::RealTime() - createdAt));
}

std::string LifeSpan::ToString() const {
  return Core::Format("{{ TimeSpan: {0}, TimeLeft: {1} }}", Value, TimeLeft());
}

}  // namespace Qor::Modules::Utils

namespace Weft::SDK::bonus::Model {

Core::TimeSpan BonusModelExtensions::GetTimeSpan(const BonusV1BonusConfigIntervalModel& interval) {
  // Units must match exactly, so "days" gives zero.
  if (interval.type == "DAYS") return Core::TimeSpan::FromDays(interval.value);
  if (interval.type == "HOURS") return Core::TimeSpan::FromHours(interval.value);
  if (interval.type == "MINUTES") return Core::TimeSpan::FromMinutes(interval.value);
  return {};
}

}  // namespace Weft::SDK::bonus::Model
