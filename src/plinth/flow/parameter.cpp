/*
 * Converts one argument of a task or condition between its forms: stored text, run-time value,
 * authored or displayed spelling, and typed constructor argument. Scalars share one parser,
 * ParseParameterText, while all other types are stored as JSON. IsScalar chooses between the two
 * paths, and Encode and Decode have to choose alike for a value to survive storage.
 */
#include "plinth/flow/parameter.h"

#include "core/json.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/animation/curve.h"

namespace Plinth::Flow {
namespace {

using Core::TypeKind;

// A curve is stored inside a record of its own, under this one field.
constexpr std::string_view kCurveField = "AnimationCurve";

bool IsCurve(const Core::TypeInfo& type) {
  return &type == &Core::TypeOf<Engine::Curve>();
}

template <class T>
std::optional<Core::Value> AsParameterValue(const std::optional<T>& parsed) {
  return parsed ? std::optional<Core::Value>(*parsed) : std::nullopt;
}

// An enumeration is read here by its number alone; ReadScalar deals with names. Types that are not
// scalars give nothing.
std::optional<Core::Value> ParseParameterText(TypeKind kind, const std::string& text) {
  switch (kind) {
    case TypeKind::Bool:
      return AsParameterValue(Core::TryParseBool(text));
    case TypeKind::Int32:
    case TypeKind::Enum:
      return AsParameterValue(Core::TryParseInt32(text));
    case TypeKind::Int64:
      return AsParameterValue(Core::TryParseInt64(text));
    case TypeKind::Float:
      return AsParameterValue(Core::TryParseFloat(text));
    case TypeKind::Double:
      return AsParameterValue(Core::TryParseDouble(text));
    case TypeKind::Text:
      return text;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool Parameter::IsScalar() const {
  // "0" parses as a number, an enumeration and a text, but not as a record. Bool is named apart,
  // so the result does not depend on "0" being a spelling of a bool.
  return ParseParameterText(Type->kind, "0") || Type->kind == TypeKind::Bool;
}

// Int32 and enumerations need exactly an Int32 value, while Int64 takes any integer and the
// floating types any number. For a record it is enough that there is a value; its fields are not
// looked at.
bool Parameter::Accepts(const Core::Value& value) const {
  switch (Type->kind) {
    case TypeKind::Bool:
      return value.IsBool();
    case TypeKind::Int32:
    case TypeKind::Enum:
      return value.GetKind() == Core::Value::Kind::Int32;
    case TypeKind::Int64:
      return value.IsInteger();
    case TypeKind::Float:
    case TypeKind::Double:
      return value.IsNumber();
    case TypeKind::Text:
      return value.IsText();
    default:
      return value.HasValue();
  }
}

Core::Value Parameter::Default() const {
  if (Type->kind == TypeKind::Bool) return false;
  // Without this line a text would default to "0". A record has no parsed zero and defaults to
  // null.
  if (Type->kind == TypeKind::Text) return "";
  return ParseParameterText(Type->kind, "0").value_or(Core::Value::Null());
}

std::string Parameter::Encode(const Core::Value& value) const {
  if (IsScalar()) return value.ToText();
  return Core::ToJson(IsCurve(*Type) ? Core::Value::Map({{std::string(kCurveField), value}}) : value);
}

Core::Value Parameter::Decode(const std::string& text) const {
  if (IsScalar()) return ParseParameterText(Type->kind, text).value_or(Default());
  std::optional<Core::Value> parsed = Core::TryParseJson(text);
  if (!parsed) return Default();
  Core::Value stored = std::move(*parsed);
  if (!IsCurve(*Type)) return stored;
  // Undoes the wrapping done by Encode. A curve whose record lacks the field becomes null.
  return stored.IsMap() && stored.Contains(kCurveField) ? stored[kCurveField].Clone() : Core::Value::Null();
}

std::optional<Core::Value> Parameter::ReadScalar(const Core::Value& authored) const {
  const std::optional<std::string> text = authored.TryText();
  if (!text) return std::nullopt;
  if (Type->kind == TypeKind::Enum && !Type->enumerators.empty()) {
    // A number is first turned into its name, so both spellings go through the same lookup. An
    // enumeration without listed names takes any whole number, through the parser below.
    const std::optional<std::int32_t> number = Core::TryParseInt32(*text);
    return AsParameterValue(Type->FindEnumerator(number ? Type->EnumeratorName(*number) : *text));
  }
  return ParseParameterText(Type->kind, *text);
}

std::string Parameter::Display(const Core::Value& value) const {
  const bool isEnumerator = Type->kind == TypeKind::Enum && Accepts(value);
  // An enumeration holding a value of another kind is shown as that plain value. A record shows
  // only its type's name, and a missing value is formatted as such.
  if (isEnumerator) return Type->EnumeratorName(value.ToInt32());
  return IsScalar() || !value.HasValue() ? Core::FormatValue(value) : Type->name;
}

std::string Parameter::Expectation() const {
  if (Type->kind == TypeKind::Bool) return "true or false";
  if (Type->kind == TypeKind::Text) return "a text";
  if (Type->kind == TypeKind::Float || Type->kind == TypeKind::Double) return "a number";
  std::vector<std::string> names;
  for (const Core::Enumerator& enumerator : Type->enumerators) names.push_back(enumerator.name);
  return names.empty() ? "a whole number" : "one of " + Core::Join(names, ", ");
}

Core::Argument Parameter::ToArgument(const Core::Value& value) const {
  // The new object already holds the type's default, which stays when the value is not accepted.
  // The type's id travels with the untyped pointer to say what it points at.
  std::shared_ptr<void> argument = Type->makeValue();
  if (Accepts(value)) Core::ReadValue(*Type, argument.get(), value);
  return {*Type->id, std::move(argument)};
}

}  // namespace Plinth::Flow
