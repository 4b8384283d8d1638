/*
 * Builds datapoint dictionaries in which a repeated key is an error, and turns clock readings into
 * whole milliseconds for them.
 */
#include "app/analytics/data_utils.h"

#include <cmath>
#include <limits>

#include "core/runtime.h"

namespace Qor::Modules::Analytics {
namespace {

// As a saturating conversion would, except that infinity gives the smallest number, as the reports always
// had.
std::int32_t ToReportedInt(double value) {
  // The range is tested first because casting a double that does not fit is undefined. NaN and
  // values too large or too small all give -2147483648; 1234.9 gives 1234.
  if (std::isnan(value) || value >= 2147483648.0 || value < -2147483648.0)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

void Add(DataPoints& data, const std::string& key, Core::Value value) {
  // try_emplace leaves the first value in place, so data is unchanged when this throws.
  if (!data.try_emplace(key, std::move(value)).second) throw RepeatedKeyError(key);
}

DataPoints AnalyticDataUtils::ConcatData(std::initializer_list<const DataPoints*> blocks) {
  DataPoints result;
  for (const DataPoints* block : blocks) {
    for (const auto& [key, value] : *block) Add(result, key, value);
  }
  return result;
}

std::string UtcRoundTrip(const Core::DateTime& local) {
  return local.WithKind(Core::DateTimeKind::Local).ToUniversalTime().ToString("yyyy-MM-ddTHH:mm:ss.fffffffZ");
}

float RealSeconds() {
  return static_cast<float>(Core::RealTime());
}

std::int32_t MillisecondsSince(float mark, float now) {
  // A mark of 10.0 and a now of 12.5 give 2500.
  return ToReportedInt(std::floor(static_cast<double>((now - mark) * 1000.0f)));
}

std::int32_t RunningMilliseconds() {
  return ToReportedInt(std::nearbyint(static_cast<double>(RealSeconds() * 1000.0f)));
}

}  // namespace Qor::Modules::Analytics
