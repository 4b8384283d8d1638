#include "engine/device/crash_reporter.h"

#include <fstream>

#include "core/json.h"
#include "core/runtime.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

constexpr std::size_t kEntriesPerCrashReport = 64;
constexpr std::uintmax_t kMaxCrashFileBytes = 4 * 1024 * 1024;

// A report that a kill or a full disk cut short would otherwise swallow the next one.
bool EndsMidLine(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  if (!stream || stream.tellg() <= 0) return false;
  stream.seekg(-1, std::ios::end);
  return stream.get() != '\n';
}

}  // namespace

CrashReporter::CrashReporter(std::filesystem::path file) : file(std::move(file)) {}

void CrashReporter::Log(std::string_view entry) {
  if (recentEntries.size() == kEntriesPerCrashReport) recentEntries.pop_front();
  recentEntries.emplace_back(entry);
}

void CrashReporter::RecordException(std::string_view message, std::string_view stackTrace) {
  const Core::Value report = Core::Value::Map({
      {"time", Core::UtcNow().ToIso8601()},
      {"message", message},
      {"stackTrace", stackTrace},
      {"userId", userId},
      {"keys", customKeys},
      {"log", Core::Value::Array(Core::Value::ItemList(recentEntries.begin(), recentEntries.end()))},
  });
  try {
    if (std::filesystem::exists(file) && std::filesystem::file_size(file) > kMaxCrashFileBytes) {
      std::filesystem::rename(file, file.string() + ".old");
    }
    AppendToFile(file, (EndsMidLine(file) ? "\n" : "") + Core::ToJson(report) + "\n");
  } catch (const std::filesystem::filesystem_error& failure) {
    // Only a warning: an error would come back here as another report.
    Core::LogWarning(std::string("A crash report was lost. ") + failure.what());
  }
}

}  // namespace Engine
