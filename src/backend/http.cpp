/*
 * Builds JSON replies and reads the members of a request's JSON. The readers return a value only
 * if it has the right kind; otherwise they throw a Refusal with status 400, so an operation can
 * use the result without further checks.
 */
#include "backend/http.h"

#include <fmt/core.h>

#include <cmath>

#include "core/json.h"

namespace Backend {
namespace {

Refusal MalformedMember(std::string_view key, std::string_view expected) {
  return {400, fmt::format("'{}' must be {}.", key, expected)};
}

std::string EntryOrEmpty(const std::map<std::string, std::string>& entries, const std::string& name) {
  const auto found = entries.find(name);
  return found != entries.end() ? found->second : "";
}

}  // namespace

std::string Request::Header(const std::string& name) const {
  return EntryOrEmpty(headers, name);
}

std::string Request::Query(const std::string& name) const {
  return EntryOrEmpty(query, name);
}

Reply Reply::Json(const Core::Value& body, int status) {
  return {.status = status, .body = Core::ToJson(body)};
}

// Without a code of its own, an error repeats its status: `Error(404, ...)` sends the code 404 in
// the body as well.
Reply Reply::Error(int status, std::string_view message, std::optional<std::int32_t> code) {
  return Json(Core::Value::Map({{"code", code.value_or(status)}, {"message", message}}), status);
}

// The reference leads into `object`, which must outlive it.
const std::string& RequireText(const Core::Value& object, std::string_view key) {
  const Core::Value& member = object[key];
  if (!member.IsText() || member.Text().empty()) throw MalformedMember(key, "a text that is not empty");
  return member.Text();
}

std::int64_t RequireInteger(const Core::Value& object, std::string_view key) {
  const Core::Value& member = object[key];
  if (!member.IsNumber()) throw MalformedMember(key, "a number");
  const double number = member.ToDouble();
  // The range is checked before the cast, which is undefined for a double that does not fit. 5.0
  // passes and 5.5 does not; 2^53 itself is already refused. NaN fails the first comparison
  // because it never equals itself.
  if (number != std::trunc(number) || std::abs(number) >= static_cast<double>(kLargestAmount)) {
    throw MalformedMember(key, "a whole number within range");
  }
  return static_cast<std::int64_t>(number);
}

const Core::Value& RequireMap(const Core::Value& object, std::string_view key) {
  if (!object[key].IsMap()) throw MalformedMember(key, "an object");
  return object[key];
}

const Core::Value& RequireArray(const Core::Value& object, std::string_view key) {
  if (!object[key].IsArray()) throw MalformedMember(key, "an array");
  return object[key];
}

// Only a missing value becomes empty text; a number or an object is still refused.
std::string OptionalText(const Core::Value& object, std::string_view key) {
  if (!object[key].HasValue()) return "";
  if (!object[key].IsText()) throw MalformedMember(key, "a text");
  return object[key].Text();
}

}  // namespace Backend
