#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/type_table.h"
#include "core/value.h"

namespace Plinth::FeatureConfig {

// A named configuration entry, from which modules derive their own.
struct FeatureConfig {
  std::string Name;
};

class ConfigKeyNotFoundException : public std::out_of_range {
 public:
  explicit ConfigKeyNotFoundException(std::string key)
      : out_of_range("ConfigKeyNotFoundException"), Key(std::move(key)) {}

  std::string Key;
};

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

// Holds what the fetches have brought. A key, once there, never disappears.
class FeatureConfigModel final : public Core::Object, public IFeatureConfigModel {
 public:
  // The key of the content network's base address.
  static constexpr char S3BucketUrl[] = "s3BucketUrl";

  // Adopts the first map that it is given, and merges later ones into that.
  void Update(const Core::Value& updatedConfig);

  Core::Value GetConfigValue(std::string_view configKey) const override;
  std::string GetConfigValueString(std::string_view configKey) const override;
  bool TryGetConfigValue(std::string_view configKey, Core::Value& value) const override;
  bool TryGetConfigValueAsString(std::string_view configKey, std::string& value) const override;
  bool TryGetConfigValueAsBool(std::string_view configKey, bool& value) const override;
  bool TryGetConfigValueAsInt(std::string_view configKey, std::int32_t& value) const override;
  bool TryGetConfigValueAsLong(std::string_view configKey, std::int64_t& value) const override;
  bool HasValues() const override { return currentFeatureConfigSet.IsMap(); }

 private:
  bool TryMapConfigValue(std::string_view configKey, const Core::TypeInfo& type, void* target) const override;

  Core::Value currentFeatureConfigSet;
};

}  // namespace Plinth::FeatureConfig
