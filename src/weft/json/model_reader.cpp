#include <cstring>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/files.h"
#include "weft/json/json_helpers.h"

namespace Weft::SDK::Utils::Json::JsonHelpers {
namespace {

using Core::TypeKind;

std::string MisfitText(const Core::TypeInfo& type, const Core::Value& value) {
  return Core::Format("Cannot read this {0} value as {1}.", Core::KindName(value.GetKind()), type.name);
}

void RequireFit(bool fits, const Core::TypeInfo& type, const Core::Value& value) {
  if (!fits) throw Core::ConversionError(MisfitText(type, value));
}

template <class T>
bool StoreAt(void* target, T value) {
  *static_cast<T*>(target) = std::move(value);
  return true;
}

void ResetToDefault(const Core::TypeInfo& type, void* target) {
  if (type.clear != nullptr) {
    type.clear(target);
  } else if (type.copy != nullptr) {
    type.copy(target, type.makeValue().get());
  }
}

// Names joined with commas combine as flags.
std::int32_t EnumNumberOfText(const Core::TypeInfo& type, const Core::Value& text) {
  std::int32_t combined = 0;
  for (const std::string& name : Core::Split(text.Text(), ',')) {
    auto number = Core::TryParseInt32(name);
    if (!number) number = type.FindEnumerator(Core::Trim(name), true);
    RequireFit(number.has_value(), type, text);
    combined |= number.value_or(0);
  }
  return combined;
}

bool ReadEnumeration(const Core::TypeInfo& type, void* target, const Core::Value& value) {
  if (!value.IsText() && !value.IsInteger()) return false;
  const std::int32_t number = value.IsText() ? EnumNumberOfText(type, value) : value.ToInt32();
  std::memcpy(target, &number, sizeof(number));
  return true;
}

// Where a value stands decides some of the rules for it.
enum class ValuePlace { Property, Item, Converted };

// Converts plain values to the types of a model's properties.
class ModelReader {
 public:
  explicit ModelReader(JsonRules rules) : rules(rules) {}

  void ReadModel(const Core::TypeInfo& type, void* model, const Core::Value& values) const {
    RequireFit(values.IsMap(), type, values);
    for (const Core::FieldInfo& property : type.fields) {
      if (property.attributes.Find<JsonIgnoreAttribute>() == nullptr) ReadProperty(property, model, values);
    }
  }

  void ReadList(const Core::TypeInfo& type, void* list, const Core::Value& items) const {
    RequireFit(items.IsArray(), type, items);
    type.clear(list);
    for (const Core::Value& item : items.Items()) {
      RequireFit(Insert(type, list, nullptr, item, ValuePlace::Item), type.element(), item);
    }
  }

  // A property's map of anything but plain values takes only the entries that are objects.
  void ReadMap(const Core::TypeInfo& type, void* map, const Core::Value& entries, ValuePlace place) const {
    RequireFit(entries.IsMap(), type, entries);
    type.clear(map);
    const bool objectsOnly = place == ValuePlace::Property && type.element().kind != TypeKind::Value;
    for (const auto& [name, entry] : entries.Members()) {
      if (objectsOnly && !entry.IsMap()) continue;
      const std::shared_ptr<void> key = type.key().makeValue();
      Convert(type.key(), key.get(), name, ValuePlace::Item);
      RequireFit(Insert(type, map, key.get(), entry, ValuePlace::Item), type.element(), entry);
    }
  }

  // False, with the target untouched, for a value that no rule converts and the type cannot hold.
  bool Convert(const Core::TypeInfo& type, void* target, const Core::Value& value, ValuePlace place) const {
    if (!value.HasValue() && type.kind != TypeKind::Value) {
      ResetToDefault(type, target);
      return true;
    }
    switch (type.kind) {
      case TypeKind::Bool:
        return StoreAt(target, value.ToBool());
      case TypeKind::Int32:
        return StoreAt(target, value.ToInt32());
      case TypeKind::Int64:
        return StoreAt(target, value.ToInt64());
      case TypeKind::Float:
        return StoreAt(target, value.ToFloat());
      case TypeKind::Double:
        return StoreAt(target, value.ToDouble());
      case TypeKind::Decimal:
        return StoreAt(target, value.ToDecimal());
      case TypeKind::Text:
        return StoreAt(target, Core::FormatValue(value));
      case TypeKind::DateTime:
        return StoreAt(target, ReadDate(value, place));
      case TypeKind::TimeSpan:
        RequireFit(value.IsInteger(), type, value);
        return StoreAt(target, Core::TimeSpan::FromTicks(value.ToInt64()));
      case TypeKind::Version:
        return StoreAt(target, Core::Version::Parse(value.ToText()));
      case TypeKind::Enum:
        return ReadEnumeration(type, target, value);
      case TypeKind::Value:
        return StoreAt(target, value);
      case TypeKind::Optional:
      case TypeKind::Shared:
        return Insert(type, target, nullptr, value, place);
      case TypeKind::List:
        ReadList(type, target, value);
        return true;
      case TypeKind::Map:
        ReadMap(type, target, value, place);
        return true;
      case TypeKind::Owned:
        return ReadOwned(type, target, value, place);
      case TypeKind::Record:
        return ReadNestedModel(type, target, value, place);
      case TypeKind::Reference:
        break;
    }
    return false;
  }

 private:
  void ReadProperty(const Core::FieldInfo& property, void* model, const Core::Value& values) const {
    Core::Value value = values[GetKeyName(property)];
    const auto* fallback = property.attributes.Find<JsonDefaultValueAttribute>();
    if (value.IsAbsent() && fallback != nullptr) value = fallback->GetDefaultValue();

    const auto* converter = property.attributes.Find<JsonConverterAttribute>();
    const bool converted = value.HasValue() && converter != nullptr && converter->FromJson;
    if (converted) value = converter->FromJson(value);

    ModelReader reader(rules);
    reader.as = property.attributes.Find<JsonDeserializeAsTypeAttribute>();
    if (reader.Assign(property, model, value, converted ? ValuePlace::Converted : ValuePlace::Property))
      return;
    RequireFit(!rules.MisfitFails, property.type(), value);
    Core::LogError(property.name + ": " + MisfitText(property.type(), value));
  }

  bool Assign(const Core::FieldInfo& property, void* model, const Core::Value& value,
              ValuePlace place) const {
    if (void* address = property.Address(model)) return Convert(property.type(), address, value, place);
    const std::shared_ptr<void> converted = property.type().makeValue();
    if (!Convert(property.type(), converted.get(), value, place)) return false;
    property.Set(model, converted.get());
    return true;
  }

  bool Insert(const Core::TypeInfo& type, void* container, void* key, const Core::Value& value,
              ValuePlace place) const {
    const std::shared_ptr<void> element = type.element().makeValue();
    if (!Convert(type.element(), element.get(), value, place)) return false;
    type.insert(container, key, element.get());
    return true;
  }

  // Only a property's class has to be marked as a model.
  bool ReadNestedModel(const Core::TypeInfo& type, void* model, const Core::Value& value,
                       ValuePlace place) const {
    RequireFit(!value.IsArray(), type, value);
    if (!value.IsMap() || (place == ValuePlace::Property && !IsJsonSerializable(type))) return false;
    ReadModel(type, model, value);
    return true;
  }

  bool ReadOwned(const Core::TypeInfo& type, void* target, const Core::Value& value, ValuePlace place) const {
    const auto* chosen =
        as != nullptr ? as : type.element().attributes.Find<JsonDeserializeAsTypeAttribute>();
    const Core::TypeInfo& concrete = chosen != nullptr ? chosen->DeserializeAsType() : type.element();
    if (concrete.makeObject == nullptr) return false;
    const Core::Own<Core::Object> object = concrete.makeObject();
    return ReadNestedModel(concrete, concrete.fromObject(object.Get()), value, place) &&
           type.setObject(target, object.Get());
  }

  static Core::DateTime ReadDate(const Core::Value& value, ValuePlace place) {
    if (place == ValuePlace::Item) return JsonNetIsodateTimerConverter::ReadJson(value);
    return value.IsInteger() ? Core::DateTime::FromTicks(value.ToInt64())
                             : Core::DateTime::Parse(value.ToText());
  }

  JsonRules rules;
  // The mark of the property that is being read, if it has one.
  const JsonDeserializeAsTypeAttribute* as = nullptr;
};

}  // namespace

void AutoDeserialize(const Core::TypeInfo& type, void* target, const Core::Value& values, JsonRules rules) {
  // A bare number or text is no model, even where it would convert.
  RequireFit(values.IsMap() || values.IsArray(), type, values);
  RequireFit(ModelReader(rules).Convert(type, target, values, ValuePlace::Item), type, values);
}

void AutoDeserializeList(const Core::TypeInfo& type, void* list, const Core::Value& items, JsonRules rules) {
  RequireFit(type.kind == TypeKind::List, type, items);
  ModelReader(rules).ReadList(type, list, items);
}

void AutoDeserializeText(const Core::TypeInfo& type, void* target, std::string_view json, JsonRules rules) {
  AutoDeserialize(type, target, JsonParser::Deserialize(json, rules), rules);
}

Core::Value Deserialize(std::string_view jsonString, JsonRules rules) {
  const Core::Value value = JsonParser::Deserialize(jsonString, rules);
  return value.IsMap() ? value : Core::Value::Null();
}

Core::Value ParseFile(const std::filesystem::path& filePath, JsonRules rules) {
  const std::optional<std::string> text = Engine::ReadFile(filePath);
  if (!text) {
    throw std::filesystem::filesystem_error("Cannot read", filePath,
                                            std::make_error_code(std::errc::io_error));
  }
  const Core::Value value = text->empty() ? Core::Value::Null() : JsonParser::Deserialize(*text, rules);
  if (value.HasValue() && !value.IsMap())
    throw Core::ConversionError("The file does not hold a JSON object.");
  return value;
}

}  // namespace Weft::SDK::Utils::Json::JsonHelpers
