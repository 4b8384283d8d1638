#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/object.h"
#include "core/value.h"

namespace Engine {

// Writes a report for each handled exception to a file of JSON lines, with the user, the custom keys and
// the log entries that led up to it. Nothing leaves the device.
class CrashReporter final : public Core::Object {
 public:
  explicit CrashReporter(std::filesystem::path file);

  void Log(std::string_view entry);
  void RecordException(std::string_view message, std::string_view stackTrace = "");
  void SetUserId(std::string_view id) { userId = id; }
  void SetCustomKey(std::string_view key, std::string_view value) { customKeys.Set(key, value); }

  const std::filesystem::path& File() const { return file; }

  // False simulates a device on which the service cannot start.
  bool available = true;

 private:
  std::filesystem::path file;
  std::string userId;
  Core::Value customKeys = Core::Value::Map();
  std::deque<std::string> recentEntries;
};

}  // namespace Engine
