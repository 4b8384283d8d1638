#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/files.h"
#include "weft/json/json_helpers.h"

namespace Weft::SDK::Utils::Json::JsonHelpers {
namespace {

using Core::TypeKind;

thread_local KeptLogLines* keptLogLines = nullptr;

void LogError(std::string line) {
  if (keptLogLines != nullptr) {
    keptLogLines->errors.push_back(std::move(line));
  } else {
    Core::LogError(line);
  }
}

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

// Values of the element types that one reading converts into before they are moved into their containers,
// made once per type rather than once per element, and a default of each to start them from.
class ElementPool {
 public:
  struct Lease {
    const Core::TypeInfo* type;
    std::shared_ptr<void> value;
  };

  // A value of the type as it is by default, that nothing else uses until it is given back.
  Lease Take(const Core::TypeInfo& type) {
    const auto spare = std::ranges::find(spares, &type, &Lease::type);
    if (spare == spares.end() || type.copy == nullptr) return {&type, type.makeValue()};
    Lease taken = std::move(*spare);
    *spare = std::move(spares.back());
    spares.pop_back();
    type.copy(taken.value.get(), DefaultOf(type));
    return taken;
  }
  void GiveBack(Lease lease) {
    if (lease.type->copy != nullptr) spares.push_back(std::move(lease));
  }

  const void* DefaultOf(const Core::TypeInfo& type) {
    const auto found = std::ranges::find(defaults, &type, &Lease::type);
    if (found != defaults.end()) return found->value.get();
    return defaults.push_back({&type, type.makeValue()}), defaults.back().value.get();
  }

 private:
  std::vector<Lease> spares;
  std::vector<Lease> defaults;
};

void ResetToDefault(const Core::TypeInfo& type, void* target, ElementPool& pool) {
  if (type.clear != nullptr) {
    type.clear(target);
  } else if (type.copy != nullptr) {
    type.copy(target, pool.DefaultOf(type));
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

// The property's member, found without building its key where the key is the property's own name.
const Core::Value& MemberOf(const Core::FieldInfo& property, const Core::Value& values) {
  if (const auto* named = property.attributes.Find<JsonPropertyAttribute>()) return values[named->Key];
  const std::string& name = property.name;
  if (name.empty() || name.front() < 'A' || name.front() > 'Z') return values[name];
  return values[GetKeyName(property)];
}

// Where a value stands decides some of the rules for it.
enum class ValuePlace { Property, Item, Converted };

// Converts plain values to the types of a model's properties.
class ModelReader {
 public:
  ModelReader(JsonRules rules, ElementPool& pool) : rules(rules), pool(pool) {}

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
      ElementPool::Lease key = pool.Take(type.key());
      Convert(type.key(), key.value.get(), name, ValuePlace::Item);
      RequireFit(Insert(type, map, key.value.get(), entry, ValuePlace::Item), type.element(), entry);
      pool.GiveBack(std::move(key));
    }
  }

  // False, with the target untouched, for a value that no rule converts and the type cannot hold.
  bool Convert(const Core::TypeInfo& type, void* target, const Core::Value& value, ValuePlace place) const {
    if (!value.HasValue() && type.kind != TypeKind::Value) {
      ResetToDefault(type, target, pool);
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
    // Read in place unless a default or a converter replaces it.
    const Core::Value* read = &MemberOf(property, values);
    Core::Value replaced;
    const auto* fallback = property.attributes.Find<JsonDefaultValueAttribute>();
    if (read->IsAbsent() && fallback != nullptr) read = &(replaced = fallback->GetDefaultValue());

    const auto* converter = property.attributes.Find<JsonConverterAttribute>();
    const bool converted = read->HasValue() && converter != nullptr && converter->FromJson;
    if (converted) read = &(replaced = converter->FromJson(*read));
    const Core::Value& value = *read;

    ModelReader reader(rules, pool);
    reader.as = property.attributes.Find<JsonDeserializeAsTypeAttribute>();
    if (reader.Assign(property, model, value, converted ? ValuePlace::Converted : ValuePlace::Property))
      return;
    RequireFit(!rules.MisfitFails, property.type(), value);
    LogError(property.name + ": " + MisfitText(property.type(), value));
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
    ElementPool::Lease element = pool.Take(type.element());
    const bool converted = Convert(type.element(), element.value.get(), value, place);
    if (converted) type.insert(container, key, element.value.get());
    pool.GiveBack(std::move(element));
    return converted;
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
    if (value.IsInteger()) return Core::DateTime::FromTicks(value.ToInt64());
    return value.IsText() ? Core::DateTime::Parse(value.Text()) : Core::DateTime::Parse(value.ToText());
  }

  JsonRules rules;
  ElementPool& pool;
  // The mark of the property that is being read, if it has one.
  const JsonDeserializeAsTypeAttribute* as = nullptr;
};

}  // namespace

void AutoDeserialize(const Core::TypeInfo& type, void* target, const Core::Value& values, JsonRules rules) {
  // A bare number or text is no model, even where it would convert.
  RequireFit(values.IsMap() || values.IsArray(), type, values);
  ElementPool pool;
  RequireFit(ModelReader(rules, pool).Convert(type, target, values, ValuePlace::Item), type, values);
}

void AutoDeserializeList(const Core::TypeInfo& type, void* list, const Core::Value& items, JsonRules rules) {
  RequireFit(type.kind == TypeKind::List, type, items);
  ElementPool pool;
  ModelReader(rules, pool).ReadList(type, list, items);
}

KeptLogLines::KeptLogLines() : outer(std::exchange(keptLogLines, this)) {}

KeptLogLines::~KeptLogLines() {
  keptLogLines = outer;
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
