#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/object.h"
#include "core/value.h"

namespace Engine {

// Small values by key, kept in one file. A key that is missing or holds another type reads as the fallback.
// Changes are stored by Save, and at the latest when the app pauses or ends.
class Preferences final : public Core::Object {
 public:
  // A damaged file is reported and counts as empty.
  explicit Preferences(std::filesystem::path file);
  ~Preferences() override;

  bool HasKey(std::string_view key) const { return values.Contains(key); }
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  void SetBool(std::string_view key, bool value) { Set(key, value); }
  void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, value); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // A failure is logged, and the changes wait for the next call.
  void Save();

 private:
  void Set(std::string_view key, Core::Value value);

  std::filesystem::path file;
  Core::Value values = Core::Value::Map();
  bool changed = false;
};

}  // namespace Engine
