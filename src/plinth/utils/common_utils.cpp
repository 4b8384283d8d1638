/*
 * Small helpers for time conversion, text, typed dictionary entries and web requests. The second
 * and millisecond functions build on TicksToMs, so they share its truncation. The TryGetValue
 * overloads share one template that checks an entry's kind before converting it.
 */
#include "plinth/utils/common_utils.h"

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/web_request.h"

namespace Plinth::Utils::CommonUtils {
namespace {

using EntryKind = Core::Value::Kind;

// Overwrites value even on a mismatch, with T{}, so a default the caller put there beforehand is
// lost.
template <class T>
bool TakeEntryOfKind(const Core::Value& entry, EntryKind kind, T (Core::Value::*convert)() const, T& value) {
  const bool fits = entry.GetKind() == kind;
  value = fits ? (entry.*convert)() : T{};
  return fits;
}

}  // namespace

// Integer division cuts toward zero: 1,999 ms give 1, and 1,999 ms before 1970 give -1.
std::int64_t TotalSeconds(Core::DateTime dateTime) {
  return TotalMilliSeconds(dateTime) / 1000;
}

std::int64_t TotalMilliSeconds(Core::DateTime dateTime) {
  return TicksToMs(dateTime - Core::DateTime::UnixEpoch());
}

// Rounds where TotalSeconds truncates: 1.7 seconds give 2.
std::int64_t TotalSecondsFromSpan(Core::TimeSpan time) {
  return Core::RoundToInt64(time.TotalSeconds());
}

std::int64_t TicksToMs(Core::TimeSpan timeSpan) {
  return timeSpan.Ticks() / Core::kTicksPerMillisecond;
}

std::int64_t TicksToMs(Core::DateTime dateTime) {
  return dateTime.Ticks() / Core::kTicksPerMillisecond;
}

// A result of 0 may stand for the text "0" or for one that failed to parse.
std::int64_t LongFromString(std::string_view valueAsString) {
  return Core::TryParseInt64(valueAsString).value_or(0);
}

std::string ToCommaSeparateList(const std::vector<std::string>& list) {
  return Core::Join(list, ",");
}

// The text is passed on unchanged.
std::string AbsoluteUrlOrEmptyString(const std::optional<std::string>& uri) {
  return uri.value_or("");
}

// The part after the semicolon formats negative amounts: -1234.5 gives "($1,234.50)".
std::string GetPriceForProduct(double price) {
  return Core::FormatNumber(price, "$#,0.00;($#,0.00)");
}

bool TryGetValue(const Core::Value& dictionary, std::string_view key, bool& value) {
  return TakeEntryOfKind(dictionary[key], EntryKind::Bool, &Core::Value::ToBool, value);
}

bool TryGetValue(const Core::Value& dictionary, std::string_view key, std::int32_t& value) {
  return TakeEntryOfKind(dictionary[key], EntryKind::Int32, &Core::Value::ToInt32, value);
}

bool TryGetValue(const Core::Value& dictionary, std::string_view key, std::int64_t& value) {
  return TakeEntryOfKind(dictionary[key], EntryKind::Int64, &Core::Value::ToInt64, value);
}

bool TryGetValue(const Core::Value& dictionary, std::string_view key, double& value) {
  return TakeEntryOfKind(dictionary[key], EntryKind::Double, &Core::Value::ToDouble, value);
}

bool TryGetValue(const Core::Value& dictionary, std::string_view key, std::string& value) {
  return TakeEntryOfKind(dictionary[key], EntryKind::Text, &Core::Value::ToText, value);
}

void LogMissingValue(std::string_view key) {
  Core::LogError(Core::Format("Did not find expected value '{0}' in dictionary", key));
}

// Entries of dest whose keys are not in source stay as they are.
void AddAllKVPFrom(Core::Value& dest, const Core::Value& source) {
  for (const auto& [key, value] : source.Members()) dest.Set(key, value);
}

// The url is taken by value because a routine can outlive the caller's string. The request lives
// in the routine's own frame, so onResponse must not keep the reference after it returns.
Core::Routine SendWebRequest(std::string url, Core::Action<Engine::WebRequest&> onResponse) {
  Engine::WebRequest request("GET", std::move(url));
  request.Send();
  co_await Core::Finished(request);
  onResponse(request);
}

}  // namespace Plinth::Utils::CommonUtils
