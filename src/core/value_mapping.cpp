#include "core/value_mapping.h"

#include <cstring>

namespace Core {
namespace {

[[noreturn]] void ThrowWrongKind(std::string_view expected, const Value& value) {
  const std::string found =
      value.IsText() ? '"' + value.Text() + '"' : std::string(KindName(value.GetKind()));
  throw MappingError("expected " + std::string(expected) + ", found " + found);
}

template <class Function>
void ReadWithin(const std::string& step, Function read) {
  try {
    read();
  } catch (MappingError& error) {
    error.Within(step);
    throw;
  }
}

template <class T>
void StoreScalar(void* target, bool fits, std::optional<T> converted, std::string_view expected,
                 const Value& value) {
  if (!fits || !converted) ThrowWrongKind(expected, value);
  *static_cast<T*>(target) = std::move(*converted);
}

template <class T>
void StoreParsed(void* target, std::string_view expected, const Value& value) {
  StoreScalar(target, true, T::TryParse(value.TryText().value_or("")), expected, value);
}

std::shared_ptr<void> MakeMappedValue(const TypeInfo& type) {
  if (type.makeValue == nullptr) throw MappingError(type.name + " has no default value");
  return type.makeValue();
}

void ReadEnumValue(const TypeInfo& type, void* target, const Value& value) {
  const std::optional<std::int32_t> number = value.IsText()
                                                 ? type.FindEnumerator(value.Text())
                                                 : (value.IsInteger() ? value.TryInt32() : std::nullopt);
  if (!number) {
    std::string names;
    for (const Enumerator& enumerator : type.enumerators)
      names += (names.empty() ? "" : ", ") + enumerator.name;
    ThrowWrongKind(names.empty() ? "a number" : "one of " + names, value);
  }
  std::memcpy(target, &*number, sizeof(*number));
}

void ReadElementInto(const TypeInfo& container, void* target, void* key, const Value& value,
                     IValueReader* reader) {
  const std::shared_ptr<void> element = MakeMappedValue(container.element());
  ReadValue(container.element(), element.get(), value, reader);
  container.insert(target, key, element.get());
}

void ReadListValue(const TypeInfo& type, void* target, const Value& value, IValueReader* reader) {
  if (value.HasValue() && !value.IsArray()) ThrowWrongKind("a list", value);
  type.clear(target);
  for (std::size_t i = 0; i < value.Size(); ++i) {
    ReadWithin(std::to_string(i), [&] { ReadElementInto(type, target, nullptr, value[i], reader); });
  }
}

void ReadMapEntry(const TypeInfo& type, void* target, const std::string& name, const Value& member,
                  IValueReader* reader) {
  const std::shared_ptr<void> key = MakeMappedValue(type.key());
  const std::optional<std::int64_t> number =
      type.key().kind != TypeKind::Text ? Value(name).TryInt64() : std::nullopt;
  ReadValue(type.key(), key.get(), number ? Value(*number) : Value(name));
  ReadElementInto(type, target, key.get(), member, reader);
}

void ReadMapValue(const TypeInfo& type, void* target, const Value& value, IValueReader* reader) {
  if (value.HasValue() && !value.IsMap()) ThrowWrongKind("a map", value);
  type.clear(target);
  for (const auto& [name, member] : value.Members()) {
    ReadWithin(name, [&] { ReadMapEntry(type, target, name, member, reader); });
  }
}

void ReadRecordValue(const TypeInfo& type, void* target, const Value& value, IValueReader* reader) {
  if (!value.HasValue() || (type.readShortForm && type.readShortForm(target, value))) return;
  if (!value.IsMap()) ThrowWrongKind(type.name, value);
  for (const auto& [name, member] : value.Members()) {
    ReadWithin(name, [&] {
      const FieldInfo* field = type.FindField(name);
      if (field == nullptr) throw MappingError(type.name + " has no field \"" + name + '"');
      ReadField(*field, target, member, reader);
    });
  }
}

Value WriteEnumValue(const TypeInfo& type, const void* source) {
  std::int32_t number = 0;
  std::memcpy(&number, source, sizeof(number));
  const std::string name = type.EnumeratorName(number);
  return type.FindEnumerator(name) ? Value(name) : Value(number);
}

Value WriteElements(const TypeInfo& type, const void* source) {
  Value result = type.kind == TypeKind::List  ? Value::Array()
                 : type.kind == TypeKind::Map ? Value::Map()
                                              : Value::Null();
  type.forEach(source, [&](const void* key, const void* element) {
    Value written = WriteValue(type.element(), element);
    if (type.kind == TypeKind::List) {
      result.Add(std::move(written));
    } else if (type.kind == TypeKind::Map) {
      result.Set(WriteValue(type.key(), key).ToText(), std::move(written));
    } else {
      result = std::move(written);
    }
  });
  return result;
}

Value WriteRecordValue(const TypeInfo& type, const void* source) {
  Value map = Value::Map();
  for (const FieldInfo& field : type.fields) {
    if (Value member = WriteField(field, source); member.HasValue()) map.Set(field.name, std::move(member));
  }
  return map;
}

}  // namespace

void MappingError::Within(const std::string& step) {
  message = step + (path.empty() ? ": " : ".") + message;
  path.insert(path.begin(), step);
}

void ReadValue(const TypeInfo& type, void* target, const Value& value, IValueReader* reader) {
  if (reader != nullptr && reader->Read(type, target, value)) return;
  switch (type.kind) {
    case TypeKind::Bool:
      return StoreScalar(target, value.IsBool(), value.TryBool(), "true or false", value);
    case TypeKind::Int32:
      return StoreScalar(target, value.IsInteger(), value.TryInt32(), "a 32-bit whole number", value);
    case TypeKind::Int64:
      return StoreScalar(target, value.IsInteger(), value.TryInt64(), "a whole number", value);
    case TypeKind::Float:
      return StoreScalar(target, value.IsNumber(), value.TryFloat(), "a number", value);
    case TypeKind::Double:
      return StoreScalar(target, value.IsNumber(), value.TryDouble(), "a number", value);
    case TypeKind::Decimal:
      return StoreScalar(target, !value.IsBool(), value.TryDecimal(), "a number", value);
    case TypeKind::Text:
      return StoreScalar(target, !value.IsBool(), value.TryText(), "text", value);
    case TypeKind::DateTime:
      return StoreParsed<DateTime>(target, "a date", value);
    case TypeKind::TimeSpan:
      return StoreParsed<TimeSpan>(target, "a time span", value);
    case TypeKind::Version:
      return StoreParsed<Version>(target, "a version", value);
    case TypeKind::Enum:
      return ReadEnumValue(type, target, value);
    case TypeKind::Value:
      *static_cast<Value*>(target) = value.Clone();
      return;
    case TypeKind::Optional:
    case TypeKind::Shared:
      return value.HasValue() ? ReadElementInto(type, target, nullptr, value, reader) : type.clear(target);
    case TypeKind::List:
      return ReadListValue(type, target, value, reader);
    case TypeKind::Map:
      return ReadMapValue(type, target, value, reader);
    case TypeKind::Reference:
    case TypeKind::Owned:
      if (value.HasValue())
        throw MappingError("a reference to " + type.element().name + " cannot be read here");
      return type.clear(target);
    case TypeKind::Record:
      return ReadRecordValue(type, target, value, reader);
  }
}

void ReadField(const FieldInfo& field, void* instance, const Value& value, IValueReader* reader) {
  if (void* address = field.Address(instance)) return ReadValue(field.type(), address, value, reader);
  const std::shared_ptr<void> current = MakeMappedValue(field.type());
  field.Get(instance, current.get());
  ReadValue(field.type(), current.get(), value, reader);
  field.Set(instance, current.get());
}

Value WriteValue(const TypeInfo& type, const void* source) {
  switch (type.kind) {
    case TypeKind::Bool:
      return *static_cast<const bool*>(source);
    case TypeKind::Int32:
      return *static_cast<const std::int32_t*>(source);
    case TypeKind::Int64:
      return *static_cast<const std::int64_t*>(source);
    case TypeKind::Float:
      return *static_cast<const float*>(source);
    case TypeKind::Double:
      return *static_cast<const double*>(source);
    case TypeKind::Decimal:
      return *static_cast<const Decimal*>(source);
    case TypeKind::Text:
      return *static_cast<const std::string*>(source);
    case TypeKind::DateTime:
      return static_cast<const DateTime*>(source)->ToIso8601();
    case TypeKind::TimeSpan:
      return static_cast<const TimeSpan*>(source)->ToString();
    case TypeKind::Version:
      return static_cast<const Version*>(source)->ToString();
    case TypeKind::Enum:
      return WriteEnumValue(type, source);
    case TypeKind::Value:
      return *static_cast<const Value*>(source);
    case TypeKind::Optional:
    case TypeKind::Shared:
    case TypeKind::List:
    case TypeKind::Map:
      return WriteElements(type, source);
    case TypeKind::Record:
      return WriteRecordValue(type, source);
    case TypeKind::Reference:
    case TypeKind::Owned:
      break;
  }
  return Value::Null();
}

Value WriteField(const FieldInfo& field, const void* instance) {
  if (const void* address = field.Address(instance)) return WriteValue(field.type(), address);
  const std::shared_ptr<void> current = MakeMappedValue(field.type());
  field.Get(instance, current.get());
  return WriteValue(field.type(), current.get());
}

void CallMethod(const MethodInfo& method, void* instance, const Value& argument, IValueReader* reader) {
  if (method.parameters.empty()) return method.Invoke(instance);
  const TypeInfo& type = method.parameters.front()();
  const std::shared_ptr<void> parameter = MakeMappedValue(type);
  if (argument.HasValue()) ReadValue(type, parameter.get(), argument, reader);
  method.Invoke(instance, std::array{parameter.get()});
}

}  // namespace Core
