/*
 * Names, lists and prunes the session log files of one folder. The session id follows a fixed
 * prefix in the file name and is the only link between a file and its session, so the listings
 * start from all files and filter by it. Order comes from the creation time in the file system,
 * not from the date in the name. Pruning removes whole sessions and leaves the running one alone.
 */
#include "plinth/logs/session_log_folder.h"

#include <algorithm>

#include "core/ordered_map.h"
#include "core/runtime.h"
#include "engine/device/files.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Logs {
namespace {

constexpr std::string_view kLogFilePrefix = "QOR_BW_Logs_";
constexpr std::string_view kLogFileExtension = ".log";
// The day comes before the month.
constexpr std::string_view kFileNameDatePattern = "yyyy.dd.MM_HH.mm.ss";

}  // namespace

SessionLogFolder::SessionLogFolder(std::filesystem::path folder, std::string sessionId)
    : folder(std::move(folder)), sessionId(std::move(sessionId)) {}

std::filesystem::path SessionLogFolder::CreateNewLogFile() const {
  // A file of the same second may be on its way to the server, and is deleted when it has arrived.
  for (Core::DateTime time = Core::UtcNow();; time = time.AddSeconds(1)) {
    const std::filesystem::path file =
        folder / Core::Format("{0}{1}_{2}{3}", kLogFilePrefix, sessionId, time.ToString(kFileNameDatePattern),
                              kLogFileExtension);
    // With the name for 12.00.05 taken, the file is stamped 12.00.06.
    if (std::filesystem::exists(file)) continue;
    Engine::AppendToFile(file, "");
    Plinth::QorLog::LogDebug("Created. File path = {0}", file.string());
    return file;
  }
}

LogFileList SessionLogFolder::AllFiles() const {
  if (!std::filesystem::is_directory(folder)) return {};
  std::vector<std::pair<Core::DateTime, std::filesystem::path>> dated;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    // SessionIdOf depends on the prefix check: it cuts the prefix off by length, and substr throws
    // for a shorter name.
    if (entry.is_regular_file() && name.starts_with(kLogFilePrefix) && name.ends_with(kLogFileExtension)) {
      dated.emplace_back(Engine::FileCreationTime(entry.path()), entry.path());
    }
  }
  std::ranges::sort(dated);

  LogFileList files;
  for (auto& [time, file] : dated) files.push_back(std::move(file));
  return files;
}

LogFileList SessionLogFolder::CurrentSessionFiles() const {
  LogFileList files = AllFiles();
  std::erase_if(files, [this](const auto& file) { return SessionIdOf(file) != sessionId; });
  return files;
}

LogFileList SessionLogFolder::EarlierSessionFiles() const {
  LogFileList files = AllFiles();
  std::erase_if(files, [this](const auto& file) {
    const std::string id = SessionIdOf(file);
    // Files without a readable id are therefore neither sent as old logs nor pruned.
    return id.empty() || id == sessionId;
  });
  return files;
}

void SessionLogFolder::RemoveOldLogFiles(std::int32_t maxLifetimeInDays, std::int32_t maxSessionCount) const {
  if (!std::filesystem::is_directory(folder)) return;
  Plinth::QorLog::LogDebug(">");

  const std::vector<LogFileList> sessions = EarlierSessions();
  const auto hasExpired = [maxLifetimeInDays](const LogFileList& files) {
    return (Core::UtcNow() - Engine::FileCreationTime(files.front())).TotalDays() > maxLifetimeInDays;
  };
  // Sessions run from oldest to newest, so the expired ones lead the list, and this counts the
  // rest. A session's age is that of its oldest file.
  const std::int64_t left = sessions.end() - std::ranges::find_if_not(sessions, hasExpired);
  // Once the limit is passed, room is made for the current session as well.
  const std::int64_t kept = left > maxSessionCount ? std::max<std::int64_t>(maxSessionCount, 1) - 1 : left;
  // Takes the expired and the surplus sessions together. With 7 sessions, 2 of them expired, and a
  // limit of 3, left is 5 and kept is 2, so the first 5 go; had left been 3, all three would stay.
  // A limit of 0 keeps none.
  for (std::int64_t i = 0; i < std::ssize(sessions) - kept; ++i) RemoveSession(sessions[i]);
}

std::string SessionLogFolder::SessionIdOf(const std::filesystem::path& file) const {
  const std::string rest = file.stem().string().substr(kLogFilePrefix.size());
  // The id is cut by the length of the current one, which requires all sessions to use ids of
  // equal length.
  return rest.size() < sessionId.size() ? "" : rest.substr(0, sessionId.size());
}

std::vector<LogFileList> SessionLogFolder::EarlierSessions() const {
  Core::OrderedMap<std::string, LogFileList> filesById;
  for (const std::filesystem::path& file : EarlierSessionFiles())
    filesById[SessionIdOf(file)].push_back(file);

  std::vector<LogFileList> sessions;
  for (auto& [id, files] : filesById) sessions.push_back(std::move(files));
  return sessions;
}

void SessionLogFolder::RemoveSession(const LogFileList& files) const {
  for (const std::filesystem::path& file : files) {
    std::filesystem::remove(file);
    Plinth::QorLog::LogDebug("File was removed. Session Id = {0} | File path = {1}", SessionIdOf(file),
                             file.string());
  }
}

}  // namespace Qor::Modules::Logs
