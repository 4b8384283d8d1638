#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/container.h"
#include "core/runtime.h"
#include "plinth/authentication/user.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/logs/logs_config.h"
#include "plinth/logs/session_log_folder.h"
#include "weft/environment.h"
#include "weft/families/logging.h"

namespace Qor::Modules::Logs {

class ILogsCloudWatchService : public Core::IDisposable {
 public:
  // Reads the configuration. Throws when it is unreadable.
  virtual void FetchDataModel() = 0;
  // Starts the session files, or switches the service off for good, as the configuration says.
  virtual void Init() = 0;
  virtual void SendCurrentSessionLogsToServer() = 0;
  virtual bool Enabled() const = 0;
};

// Keeps a log of each session as files of JSON lines, and uploads them to the backend's collector. It
// collects from the moment it is built; filtering and writing begin with Init.
class LogsCloudWatchService final : public Core::Object, public ILogsCloudWatchService {
 public:
  LogsCloudWatchService(Plinth::Authentication::IUserModel& userModel,
                        Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel,
                        const Weft::SDK::WeftEnvironment& environment);

  void FetchDataModel() override;
  void Init() override;
  void SendCurrentSessionLogsToServer() override;
  bool Enabled() const override { return config && config->Enabled; }
  void Dispose() override;

  void SendOldLogsToServer();
  void RemoveOldLogFiles();

  // Lets the debug tools offer the uploads and the pruning.
  bool EnabledDebug = false;

 private:
  // Files that go to the server one by one, oldest first. It is running while any are left.
  struct Upload {
    const char* failureText;
    const char* methodName;
    int line;
    LogFileList files;
  };

  void QorLogOnLogMessageReceived(const Plinth::Logger::LogMessage& line);
  void ApplicationOnLogMessageReceived(Core::LogLevel level, std::string_view text);
  void SaveLog(const Plinth::Logger::LogMessage& line);
  std::string RecordOf(const Plinth::Logger::LogMessage& line) const;
  void SaveLogsFromBufferToFile();
  void TrySendLogsToServer(const Plinth::Logger::LogMessage& exception);
  void SendNextFile(Upload& upload);
  void OnFileSent(Upload& upload, bool accepted);

  Plinth::Authentication::IUserModel& userModel;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel;
  std::string stage;
  Core::Own<Weft::SDK::logging::WeftLogging> loggingClient;
  std::string sessionId;
  std::string deviceId;
  SessionLogFolder folder;

  std::optional<LogsCloudWatchConfigModel> config;
  Core::Scope listening{this};
  Core::Handle flushTimer;
  bool isInitialized = false;
  bool needRuntimeLogSkip = false;
  std::string logsBuffer;
  // Empty until the service has started.
  std::filesystem::path currentFile;
  std::map<std::string, double> recentExceptionTimes;
  Upload currentLogs{"Send current session logs to server failed. File path = {0}", "SendLogsToServer", 511};
  Upload oldLogs{"Send old logs to server failed. File path = {0}", "SendOldLogToServer", 442};
};

}  // namespace Qor::Modules::Logs
