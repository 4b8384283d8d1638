/*
 * Fills an object described by a TypeInfo from a JSON value, under looser rules than ReadValue has
 * alone. MapJson gives ReadValue a TolerantReader, which handles maps for records and scalars that
 * convert, and returns false for the rest. Each record member goes through ReadField with the same
 * reader.
 */
#include "core/json_mapping.h"

#include <algorithm>

#include "core/text.h"
#include "core/value_mapping.h"

namespace Core {
namespace {

// An exact match wins; failing that, the first field in order that differs only in case.
const FieldInfo* FindFieldIgnoringCase(const TypeInfo& type, std::string_view name) {
  if (const FieldInfo* exact = type.FindField(name)) return exact;
  const auto found = std::ranges::find_if(
      type.fields, [&](const FieldInfo& field) { return EqualsIgnoreCase(field.name, name); });
  return found == type.fields.end() ? nullptr : &*found;
}

template <class T>
Value ConvertedOrAbsent(const std::optional<T>& converted) {
  return converted ? Value(*converted) : Value();
}

// The scalar in the form that the strict rules take; absent when there is nothing to convert.
Value StrictScalar(const TypeInfo& type, const Value& value) {
  switch (type.kind) {
    case TypeKind::Bool:
      return ConvertedOrAbsent(value.TryBool());
    case TypeKind::Int32:
    case TypeKind::Int64:
      return ConvertedOrAbsent(value.TryInt64());
    case TypeKind::Float:
    case TypeKind::Double:
      return ConvertedOrAbsent(value.TryDouble());
    case TypeKind::Text:
      return value.IsNull() ? Value("") : ConvertedOrAbsent(value.TryText());
    case TypeKind::Enum: {
      // Text is tried as an enumerator name first; text that names none, and any other kind of
      // value, goes to TryInt32.
      const auto named = value.IsText() ? type.FindEnumerator(value.Text(), true) : std::nullopt;
      return ConvertedOrAbsent(named ? named : value.TryInt32());
    }
    default:
      return {};
  }
}

// Relaxes the strict rules for records and scalars, and leaves containers to them.
class TolerantReader final : public IValueReader {
 public:
  explicit TolerantReader(JsonNulls nulls) : nulls(nulls) {}

  bool Read(const TypeInfo& type, void* target, const Value& value) override {
    if (type.kind == TypeKind::Record && value.IsMap()) {
      for (const auto& [name, member] : value.Members()) ReadMember(type, target, name, member);
      return true;
    }
    const Value scalar = StrictScalar(type, value);
    if (scalar.IsAbsent()) return false;
    // No reader is passed, so the converted scalar is read by the strict rules and does not come
    // back here.
    ReadValue(type, target, scalar);
    return true;
  }

 private:
  void ReadMember(const TypeInfo& type, void* record, const std::string& name, const Value& member) {
    const FieldInfo* field = FindFieldIgnoringCase(type, name);
    // Unknown names are skipped without an error, and an ignored null leaves the field as it was.
    if (field == nullptr || (member.IsNull() && nulls == JsonNulls::Ignore)) return;
    try {
      ReadField(*field, record, member, this);
    } catch (MappingError& error) {
      // Each enclosing record adds its member's name as the error passes outwards, innermost
      // first.
      error.Within(name);
      throw;
    }
  }

  JsonNulls nulls;
};

}  // namespace

void MapJson(const TypeInfo& type, void* target, const Value& json, JsonNulls nulls) {
  TolerantReader reader(nulls);
  ReadValue(type, target, json, &reader);
}

}  // namespace Core
