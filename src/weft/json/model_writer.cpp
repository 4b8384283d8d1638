#include <cstring>

#include "core/format.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/device/files.h"
#include "weft/json/json_helpers.h"

namespace Weft::SDK::Utils::Json::JsonHelpers {
namespace {

using Core::TypeKind;

// An object of a type that is known only at run time; none when `address` is null.
struct TypedSource {
  const Core::TypeInfo* type;
  const void* address;
};

// Looks through optionals and pointers.
TypedSource HeldValue(TypedSource source, const JsonDeserializeAsTypeAttribute* as) {
  const Core::TypeInfo& type = *source.type;
  if (type.kind == TypeKind::Optional || type.kind == TypeKind::Shared) {
    TypedSource held{&type.element(), nullptr};
    type.forEach(source.address, [&](const void*, const void* element) { held.address = element; });
    return held.address != nullptr ? HeldValue(held, as) : held;
  }
  if (type.kind == TypeKind::Owned || type.kind == TypeKind::Reference) {
    if (as == nullptr) as = type.element().attributes.Find<JsonDeserializeAsTypeAttribute>();
    const Core::TypeInfo& concrete = as != nullptr ? as->DeserializeAsType() : type.element();
    return {&concrete, concrete.fromObject(type.getObject(source.address))};
  }
  return source;
}

Core::Value PlainModel(const Core::TypeInfo& type, const void* model) {
  if (IsJsonSerializable(type)) {
    try {
      return SerializeProperties(type, model);
    } catch (const Core::ConversionError& error) {
      Core::LogError(error.what());
    }
  }
  return type.name;
}

Core::Value PlainValue(TypedSource source, const JsonDeserializeAsTypeAttribute* as) {
  const auto [type, address] = HeldValue(source, as);
  if (address == nullptr) return Core::Value::Null();
  if (type->kind == TypeKind::Record) return PlainModel(*type, address);
  if (type->kind == TypeKind::DateTime) return static_cast<const Core::DateTime*>(address)->ToString();
  if (type->kind != TypeKind::List && type->kind != TypeKind::Map) return Core::WriteValue(*type, address);

  Core::Value container = type->kind == TypeKind::List ? Core::Value::Array() : Core::Value::Map();
  type->forEach(address, [&](const void* key, const void* element) {
    Core::Value plain = PlainValue({&type->element(), element}, as);
    if (key == nullptr) {
      container.Add(std::move(plain));
    } else {
      container.Set(Core::FormatValue(JsonPreSerialize(type->key(), key)), std::move(plain));
    }
  });
  return container;
}

// Null when the property is to be left out.
Core::Value PlainProperty(const Core::FieldInfo& property, const void* value) {
  const auto* as = property.attributes.Find<JsonDeserializeAsTypeAttribute>();
  const TypedSource held = HeldValue({&property.type(), value}, as);
  if (held.address == nullptr) return Core::Value::Null();

  const auto* converter = property.attributes.Find<JsonConverterAttribute>();
  if (converter != nullptr && converter->ToJson) return converter->ToJson(*held.type, held.address);
  if (converter == nullptr && property.attributes.Find<JsonEncodeAsStringAttribute>() != nullptr) {
    const Core::Value plain = PlainValue(held, as);
    return plain.HasValue() ? Core::Value(Core::FormatValue(plain)) : plain;
  }
  if (held.type->kind == TypeKind::DateTime) return static_cast<const Core::DateTime*>(held.address)->Ticks();
  if (held.type->kind == TypeKind::TimeSpan) return static_cast<const Core::TimeSpan*>(held.address)->Ticks();
  if (held.type->kind != TypeKind::Enum) return PlainValue(held, as);
  std::int32_t number = 0;
  std::memcpy(&number, held.address, sizeof(number));
  return number;
}

Core::Value PlainPropertyOf(const void* model, const Core::FieldInfo& property) {
  if (const void* address = property.Address(model)) return PlainProperty(property, address);
  const std::shared_ptr<void> value = property.type().makeValue();
  property.Get(model, value.get());
  return PlainProperty(property, value.get());
}

bool IsEmptyValue(const Core::Value& value) {
  return value.IsText() ? value.Text().empty() : (value.IsArray() || value.IsMap()) && value.Size() == 0;
}

}  // namespace

bool IsJsonSerializable(const Core::TypeInfo& type) {
  return type.attributes.Find<JsonSerializationAttribute>() != nullptr;
}

std::string GetKeyName(const Core::FieldInfo& property) {
  if (const auto* named = property.attributes.Find<JsonPropertyAttribute>()) return named->Key;
  return Core::ToLower(property.name.substr(0, 1)) + property.name.substr(1);
}

Core::Value JsonPreSerialize(const Core::TypeInfo& type, const void* source) {
  return PlainValue({&type, source}, nullptr);
}

Core::Value SerializeProperties(const Core::TypeInfo& type, const void* model) {
  Core::Value map = Core::Value::Map();
  for (const Core::FieldInfo& property : type.fields) {
    if (property.attributes.Find<JsonIgnoreAttribute>() != nullptr) continue;
    Core::Value value = PlainPropertyOf(model, property);
    if (!value.HasValue()) continue;
    if (property.attributes.Find<OmitWhenEmpty>() != nullptr && IsEmptyValue(value)) continue;
    const std::string key = GetKeyName(property);
    if (map.Contains(key)) {
      throw Core::ConversionError(
          Core::Format("Two properties of {0} have the key \"{1}\".", type.name, key));
    }
    map.Set(key, std::move(value));
  }
  return map;
}

void SerializeToFile(const Core::Value& toBeSerialized, const std::filesystem::path& filePath) {
  Engine::WriteFileAtomically(filePath, JsonParser::Serialize(toBeSerialized));
}

}  // namespace Weft::SDK::Utils::Json::JsonHelpers
