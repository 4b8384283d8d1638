#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/type_table.h"
#include "core/value.h"

namespace Plinth::FeatureConfig {

// The backend's switches and settings, by key. Every read of a missing key logs an error; the Get forms
// then throw, and the Try forms return false with `value` at its default.
class IFeatureConfigModel {
 public:
  virtual ~IFeatureConfigModel() = default;

  virtual Core::Value GetConfigValue(std::string_view configKey) const = 0;
  virtual std::string GetConfigValueString(std::string_view configKey) const = 0;
  virtual bool TryGetConfigValue(std::string_view configKey, Core::Value& value) const = 0;
  virtual bool TryGetConfigValueAsString(std::string_view configKey, std::string& value) const = 0;
  virtual bool TryGetConfigValueAsBool(std::string_view configKey, bool& value) const = 0;
  virtual bool TryGetConfigValueAsInt(std::string_view configKey, std::int32_t& value) const = 0;
  virtual bool TryGetConfigValueAsLong(std::string_view configKey, std::int64_t& value) const = 0;
  // False before the first fetch.
  virtual bool HasValues() const = 0;

  // Maps a value that holds JSON text onto a described type.
  template <class T>
  bool TryGetConfigValueAsType(std::string_view configKey, T& value) const {
    value = T{};
    if (TryMapConfigValue(configKey, Core::TypeOf<T>(), &value)) return true;
    value = T{};
    return false;
  }

 protected:
  virtual bool TryMapConfigValue(std::string_view configKey, const Core::TypeInfo& type,
                                 void* target) const = 0;
};

}  // namespace Plinth::FeatureConfig
