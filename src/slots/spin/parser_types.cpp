/*
 * Checks the kind of a parsed value before handing it on, and throws a Core::ConversionError that
 * names the member and the kind found when it does not fit. The results are references into the
 * data passed in, so they must not outlive it.
 */
#include "slots/spin/parser_types.h"

#include "core/text.h"

namespace Qor::Slots::Services::Parsers::ParserTypes {
namespace {

[[noreturn]] void ThrowWrongKind(std::string_view what, std::string_view expected, const Core::Value& found) {
  throw Core::ConversionError(Core::Format("Expected {0} in \"{1}\", but found {2}", expected, what,
                                           Core::KindName(found.GetKind())));
}

}  // namespace

const Core::Value& AsMap(const Core::Value& value, std::string_view what) {
  if (!value.IsMap()) ThrowWrongKind(what, "an object", value);
  return value;
}

const Core::Value::ItemList& AsList(const Core::Value& value, std::string_view what) {
  if (!value.IsArray()) ThrowWrongKind(what, "a list", value);
  return value.Items();
}

const Core::Value& Required(const Core::Value& data, std::string_view id) {
  if (!data[id].HasValue()) ThrowWrongKind(id, "a value", data[id]);
  return data[id];
}

const Core::Value& RequiredMap(const Core::Value& data, std::string_view id) {
  // A missing or null member is not a map, so AsMap rejects it without a separate check.
  return AsMap(data[id], id);
}

const Core::Value::ItemList& RequiredList(const Core::Value& data, std::string_view id) {
  return AsList(data[id], id);
}

std::int32_t ParseEnumerator(const Core::TypeInfo& type, const Core::Value& value) {
  // Names come first; "2", when no enumerator has that name, is read as the number 2.
  const std::optional<std::int32_t> named = type.FindEnumerator(value.Text(), false);
  return named ? *named : Core::ParseInt32(value.Text());
}

}  // namespace Qor::Slots::Services::Parsers::ParserTypes
