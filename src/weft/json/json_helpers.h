#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/type_table.h"
#include "weft/json/json_attributes.h"
#include "weft/json/json_parser.h"

// Maps models onto JSON and back through their type tables. A reading that fails throws
// Core::ConversionError.
namespace Weft::SDK::Utils::Json::JsonHelpers {

bool IsJsonSerializable(const Core::TypeInfo& type);
std::string GetKeyName(const Core::FieldInfo& property);

// The plain value that the writer prints. A mapped model becomes a map without its empty optional
// properties; as properties, dates and time spans become ticks and enumerations numbers.
Core::Value JsonPreSerialize(const Core::TypeInfo& type, const void* source);
// Throws when two properties have one key.
Core::Value SerializeProperties(const Core::TypeInfo& type, const void* model);

// Fills a model, a list, a map or a Core::Value from a parsed value. In a model, unknown keys are ignored
// and an absent key resets its property.
void AutoDeserialize(const Core::TypeInfo& type, void* target, const Core::Value& values,
                     JsonRules rules = {});
void AutoDeserializeList(const Core::TypeInfo& type, void* list, const Core::Value& items,
                         JsonRules rules = {});

void AutoDeserializeText(const Core::TypeInfo& type, void* target, std::string_view json,
                         JsonRules rules = {});

// While one is alive, the lines that a reading on its thread would log are kept in it instead, so that a
// reading on another thread can have them logged on the main thread.
class KeptLogLines {
 public:
  KeptLogLines();
  KeptLogLines(const KeptLogLines&) = delete;
  KeptLogLines& operator=(const KeptLogLines&) = delete;
  ~KeptLogLines();

  std::vector<std::string> errors;

 private:
  KeptLogLines* outer;
};

// The map that the text holds; null for any other value.
Core::Value Deserialize(std::string_view jsonString, JsonRules rules = {});

// The map in a file; null when the file is empty.
Core::Value ParseFile(const std::filesystem::path& filePath, JsonRules rules = {});
void SerializeToFile(const Core::Value& toBeSerialized, const std::filesystem::path& filePath);

template <class T>
Core::Value JsonPreSerialize(const T& toBeSerialized) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string_view(toBeSerialized);
  } else {
    return JsonPreSerialize(Core::TypeOf<T>(), &toBeSerialized);
  }
}

template <class T>
std::string Serialize(const T& toBeSerialized) {
  return JsonParser::Serialize(JsonPreSerialize(toBeSerialized));
}

template <class T>
void SerializeToFile(const T& toBeSerialized, const std::filesystem::path& filePath) {
  SerializeToFile(JsonPreSerialize(toBeSerialized), filePath);
}

// From JSON text, or from a map or list that has been parsed already.
template <class T, class Source>
T AutoDeserialize(const Source& source, JsonRules rules = {}) {
  T result{};
  const Core::TypeInfo& type = Core::TypeOf<T>();
  if constexpr (!std::is_same_v<Source, Core::Value>) {
    AutoDeserializeText(type, &result, source, rules);
  } else {
    AutoDeserialize(type, &result, source, rules);
  }
  return result;
}

}  // namespace Weft::SDK::Utils::Json::JsonHelpers
