#include "engine/device/crash_reporter.h"

#include <string>

#include "core/json.h"
#include "core/runtime.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

constexpr std::size_t kEntriesPerCrashReport = 64;
// Each report rewrites the file, so a full file is set aside as ".old" early enough to keep that cheap.
constexpr std::uintmax_t kMaxCrashFileBytes = 1024 * 1024;

// The reports up to the last whole one: a report that an older writer's kill or a full disk cut short
// would otherwise stay an unreadable line.
std::string WholeReports(const std::filesystem::path& file) {
  std::string reports = ReadFile(file).value_or("");
  reports.resize(reports.rfind('\n') + 1);
  return reports;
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
    // A kill in the middle of an append can cut a single write of a report at any page, so the file is
    // written anew and put in place whole: a reader finds every report or none of the last.
    WriteFileAtomically(file, WholeReports(file) + Core::ToJson(report) + "\n");
  } catch (const std::filesystem::filesystem_error& failure) {
    // Only a warning: an error would come back here as another report.
    Core::LogWarning(std::string("A crash report was lost. ") + failure.what());
  }
}

}  // namespace Engine
