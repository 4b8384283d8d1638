// Marks that steer JsonHelpers. They go into a model's type table:
//
//   type.Attribute(JsonSerializationAttribute())
//       .Field("EventGroup", &Event::EventGroup)  // under the key "eventGroup"
//       .Field("Sent", &Event::Sent, JsonPropertyAttribute{"@at"}, JsonIsoDateTimeConverterAttribute());
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/type_info.h"
#include "core/value.h"

namespace Weft::SDK::Utils::Json {

// On a class: it is a mapped model. A derived class needs a mark of its own.
struct JsonSerializationAttribute {};

// The property is neither written nor read.
struct JsonIgnoreAttribute {};

// The key, in place of the property's name with its first letter in lower case.
struct JsonPropertyAttribute {
  std::string Key;
};

// The value is written as its text form.
struct JsonEncodeAsStringAttribute {};

// An empty text, list or map stands for "none", and so is left out.
struct OmitWhenEmpty {};

// What is read when the key is absent.
struct JsonDefaultValueAttribute {
  Core::Value DefaultValue;

  // A copy, so that no two models share a map.
  Core::Value GetDefaultValue() const { return DefaultValue.Clone(); }
};

JsonDefaultValueAttribute JsonDictionaryDefaultValueAttribute();

// On an interface, or on a property that holds it through Core::Own: the class to create, as
// `{&Core::TypeOf<Concrete>}`.
struct JsonDeserializeAsTypeAttribute {
  Core::TypeFunction DeserializeAsType = nullptr;
};

// Changes a property's value on its way in and out. Neither function sees a null, and one that is not set
// leaves the value to the ordinary rules.
struct JsonConverterAttribute {
  // Gives the value in a form that the property's type takes.
  std::function<Core::Value(const Core::Value& json)> FromJson;
  // `value` points at an object of `type`, which for an optional property is the type that it holds.
  std::function<Core::Value(const Core::TypeInfo& type, const void* value)> ToJson;
};

inline constexpr std::string_view kDefaultDateFormat = "o";

// A date as text in UTC. A text without a zone is local time; one that is no date reads as the lowest date.
JsonConverterAttribute JsonIsoDateTimeConverterAttribute(std::string_view dateFormat = kDefaultDateFormat);
JsonConverterAttribute JsonDateTimeTicksConverterAttribute();
JsonConverterAttribute JsonTimeSpanTicksConverterAttribute();
// An object whose values are each turned into a bool or a text. Whether the keys are case-sensitive is
// decided by the property's type: Core::OrderedMap or CaseInsensitiveMap.
JsonConverterAttribute JsonDictionaryStrBoolConverterAttribute();
JsonConverterAttribute JsonDictionaryStrStrConverterAttribute();

struct KeyOrderIgnoringCase {
  bool operator()(const std::string& left, const std::string& right) const;
};

template <class T>
using CaseInsensitiveMap = std::map<std::string, T, KeyOrderIgnoringCase>;

// The ISO date conversion by itself, for values that come from or go to core/json.h.
namespace JsonNetIsodateTimerConverter {

Core::DateTime ReadJson(const Core::Value& json);
Core::Value WriteJson(Core::DateTime date, std::string_view dateFormat = kDefaultDateFormat);

}  // namespace JsonNetIsodateTimerConverter

}  // namespace Weft::SDK::Utils::Json
