#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Qor::Modules::Logs {

using LogFileList = std::vector<std::filesystem::path>;

// The log files of this session and of earlier ones. Lists run from the oldest file to the newest.
class SessionLogFolder {
 public:
  SessionLogFolder(std::filesystem::path folder, std::string sessionId);

  // Starts another, empty file of this session.
  std::filesystem::path CreateNewLogFile() const;

  LogFileList AllFiles() const;
  LogFileList CurrentSessionFiles() const;
  LogFileList EarlierSessionFiles() const;

  // Deletes earlier sessions by age and then by number.
  void RemoveOldLogFiles(std::int32_t maxLifetimeInDays, std::int32_t maxSessionCount) const;

 private:
  // Empty when the name is too short to hold one.
  std::string SessionIdOf(const std::filesystem::path& file) const;
  std::vector<LogFileList> EarlierSessions() const;
  void RemoveSession(const LogFileList& files) const;

  std::filesystem::path folder;
  std::string sessionId;
};

}  // namespace Qor::Modules::Logs
