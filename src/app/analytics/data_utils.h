// The datapoint dictionaries that the aggregators build their analytics events from.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "plinth/analytics/analytic_signal.h"

namespace Qor::Modules::Analytics {

using Plinth::Analytics::DataPoints;

// Two blocks of one event name the same key: the event is not sent.
class RepeatedKeyError : public std::runtime_error {
 public:
  explicit RepeatedKeyError(const std::string& key)
      : std::runtime_error("The datapoint \"" + key + "\" is there already"), key(key) {}

  std::string key;
};

// Adds a key that must be new. Use `data[key] = value` to set one that may exist.
void Add(DataPoints& data, const std::string& key, Core::Value value);

namespace AnalyticDataUtils {

// A new dictionary with every entry of every block, in order. A key in two blocks throws RepeatedKeyError.
DataPoints ConcatData(std::initializer_list<const DataPoints*> blocks);

template <class... Blocks>
DataPoints ConcatData(const Blocks&... blocks) {
  return ConcatData({&blocks...});
}

}  // namespace AnalyticDataUtils

// A bool as a datapoint.
inline std::int32_t AsFlag(bool value) {
  return value ? 1 : 0;
}

// A bool as a subcode.
inline std::string AsSubcode(bool value) {
  return value ? "True" : "False";
}

// A date-time of the device in UTC, as "yyyy-MM-ddTHH:mm:ss.fffffffZ".
std::string UtcRoundTrip(const Core::DateTime& local);

// Seconds since the app started, on the clock that runs on while the game is paused.
float RealSeconds();

// Milliseconds since a mark: floor((now - mark) * 1000) in single precision.
std::int32_t MillisecondsSince(float mark, float now);

// Milliseconds since the app started, rounded half to even.
std::int32_t RunningMilliseconds();

}  // namespace Qor::Modules::Analytics
