/*
 * Stores global values in a separate map for each kind and lets a scene component write them. The
 * getters share one lookup, which warns about a missing id, and then add their own default.
 */
#include "slots/global_values/global_values.h"

#include "core/format.h"
#include "core/runtime.h"

namespace Qor::Slots::GlobalValues {
namespace {

// Returns an optional so that the caller picks the fallback.
template <class T>
std::optional<T> FindGlobal(const std::map<std::string, T>& values, const std::string& valueID,
                            std::string_view kind) {
  if (const auto found = values.find(valueID); found != values.end()) return found->second;
  // The placeholders are out of order: id "bet" and kind "int" give "Global int value 'bet' is not
  // set".
  Core::LogWarning(Core::Format("Global {1} value '{0}' is not set", valueID, kind));
  return std::nullopt;
}

}  // namespace

bool GlobalValuesController::GetBool(const std::string& valueID) const {
  return FindGlobal(boolValues, valueID, "bool").value_or(false);
}

int GlobalValuesController::GetInt(const std::string& valueID) const {
  return FindGlobal(intValues, valueID, "int").value_or(0);
}

float GlobalValuesController::GetFloat(const std::string& valueID) const {
  return FindGlobal(floatValues, valueID, "float").value_or(0);
}

std::optional<std::string> GlobalValuesController::GetString(const std::string& valueID) const {
  // Passes the absence on, so a caller can tell text that was never set from empty text.
  return FindGlobal(stringValues, valueID, "string");
}

void GlobalValueSetter::Describe(Core::TypeTable<GlobalValueSetter>& type) {
  type.Base<Component>()
      .Inject(&GlobalValueSetter::InitDependencies)
      .Field("valueType", &GlobalValueSetter::valueType)
      .Field("valueID", &GlobalValueSetter::valueID)
      .Field("boolValue", &GlobalValueSetter::boolValue)
      .Field("intValue", &GlobalValueSetter::intValue)
      .Field("floatValue", &GlobalValueSetter::floatValue)
      .Field("stringValue", &GlobalValueSetter::stringValue)
      .Method("Execute", &GlobalValueSetter::Execute);
}

void GlobalValueSetter::Execute() {
  // Stops before the write, so that no value is stored under an empty id.
  if (valueID.empty()) {
    Core::LogError(Core::Format("Invalid value ID of type '{0}'", Core::EnumName(valueType)));
    return;
  }
  // Writes just the field that matches valueType. Each case returns, so the error below is reached
  // only by a number outside the enum.
  switch (valueType) {
    case GlobalValueType::Bool:
      return writer->SetBool(valueID, boolValue);
    case GlobalValueType::Int:
      return writer->SetInt(valueID, intValue);
    case GlobalValueType::Float:
      return writer->SetFloat(valueID, floatValue);
    case GlobalValueType::String:
      return writer->SetString(valueID, stringValue);
  }
  Core::LogError(Core::Format("Unknown type '{1}' of value '{0}'", valueID, Core::EnumName(valueType)));
}

}  // namespace Qor::Slots::GlobalValues
