#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback.h"
#include "core/date_time.h"
#include "core/routine.h"
#include "core/value.h"

namespace Engine {
class WebRequest;
}

namespace Plinth::Utils::CommonUtils {

// Since 1970, truncated, whatever the kind of the date.
std::int64_t TotalSeconds(Core::DateTime dateTime);
std::int64_t TotalMilliSeconds(Core::DateTime dateTime);
// Halves round to even.
std::int64_t TotalSecondsFromSpan(Core::TimeSpan time);
std::int64_t TicksToMs(Core::TimeSpan timeSpan);
std::int64_t TicksToMs(Core::DateTime dateTime);

// 0 for a text that is not a whole number.
std::int64_t LongFromString(std::string_view valueAsString);
std::string ToCommaSeparateList(const std::vector<std::string>& list);
std::string AbsoluteUrlOrEmptyString(const std::optional<std::string>& uri);
// "$1,234.50", and a negative amount in parentheses.
std::string GetPriceForProduct(double price);

// The entry must be of exactly that type: a 32-bit integer is not a 64-bit one.
bool TryGetValue(const Core::Value& dictionary, std::string_view key, bool& value);
bool TryGetValue(const Core::Value& dictionary, std::string_view key, std::int32_t& value);
bool TryGetValue(const Core::Value& dictionary, std::string_view key, std::int64_t& value);
bool TryGetValue(const Core::Value& dictionary, std::string_view key, double& value);
bool TryGetValue(const Core::Value& dictionary, std::string_view key, std::string& value);

void LogMissingValue(std::string_view key);

template <class T>
T GetValueOrDefault(const Core::Value& dictionary, std::string_view key, bool logWarning = false) {
  T value{};
  if (!TryGetValue(dictionary, key, value) && logWarning) LogMissingValue(key);
  return value;
}

// Overwrites entries of the same key.
void AddAllKVPFrom(Core::Value& dest, const Core::Value& source);

// A GET request; `onResponse` gets it when it has finished, in whatever way.
Core::Routine SendWebRequest(std::string url, Core::Action<Engine::WebRequest&> onResponse = {});

}  // namespace Plinth::Utils::CommonUtils

namespace Plinth::Utils::DelegateUtils {

// The same callback under another delegate type of the same signature.
template <class Delegate, class Signature>
  requires std::derived_from<Delegate, Core::Callback<Signature>>
Delegate Cast(const Core::Callback<Signature>& source) {
  Delegate cast;
  static_cast<Core::Callback<Signature>&>(cast) = source;
  return cast;
}

}  // namespace Plinth::Utils::DelegateUtils
