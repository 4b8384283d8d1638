/*
 * Gathers lines from the framework's logger and the runtime console into a memory buffer, one JSON
 * record per line. Before Init they are buffered unfiltered; afterwards level and channel decide,
 * and a timer appends the buffer to the current session file. FetchDataModel has to run before
 * Init, which shuts the collecting down when it finds no enabled configuration. Uploads work
 * through a list of files, each accepted reply starting the next, and a file is deleted only after
 * the server has accepted it.
 */
#include "plinth/logs/logs_service.h"

#include <array>

#include "core/crypto.h"
#include "core/guid.h"
#include "core/json.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "plinth/logger/qor_log.h"
#include "weft/utils.h"
#include "weft/weft_service.h"

namespace Qor::Modules::Logs {
namespace {

using Plinth::QorLog;
using Plinth::Logger::LogMessage;
using Plinth::Logger::LogType;

constexpr const char* kLogsServiceName = "LogsCloudWatchService";
constexpr const char* kConfigDataModelFeatureKey = "logs.CloudWatch";
constexpr const char* kLogsFolderName = "Logs";
constexpr const char* kAnalyticsPostPath = "analytics/v1/event/postEvent";
constexpr double kFlushDeltaTime = 5;
constexpr double kSendByTheSameExceptionsDelayTimeInSec = 5;

// The console name goes out as "logType" and keeps the five types apart; the collector name goes
// out as "level", where Error, Assert and Exception all become ERROR.
struct LogTypeNames {
  const char* console;
  const char* collector;
};

// In the order of LogType.
constexpr std::array<LogTypeNames, 5> kLogTypeNames{
    {{"Error", "ERROR"}, {"Assert", "ERROR"}, {"Warning", "WARN"}, {"Log", "DEBUG"}, {"Exception", "ERROR"}}};

LogType LogTypeOf(Core::LogLevel level) {
  switch (level) {
    case Core::LogLevel::Debug:
      return LogType::Log;
    case Core::LogLevel::Warning:
      return LogType::Warning;
    case Core::LogLevel::Error:
      return LogType::Error;
    case Core::LogLevel::Exception:
      return LogType::Exception;
  }
}

// The logger repeats each of its lines on the console, except the one that reports a user flow's value.
bool HasConsoleEcho(const LogMessage& line) {
  return !line.message.starts_with("USER FLOW VALUE [");
}

std::string JoinPaths(const LogFileList& files, std::string_view separator) {
  return Core::Join(std::vector<std::string>(files.begin(), files.end()), separator);
}

}  // namespace

// Members are initialised in the order of their declaration, where sessionId comes before folder,
// so the folder receives a finished id.
LogsCloudWatchService::LogsCloudWatchService(Plinth::Authentication::IUserModel& userModel,
                                             Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel,
                                             const Weft::SDK::WeftEnvironment& environment)
    : userModel(userModel),
      featureConfigModel(featureConfigModel),
      stage(environment.stage),
      loggingClient(Weft::SDK::WeftService(environment).GetWeftLoggingClient()),
      sessionId(Core::Guid::New().ToString()),
      deviceId(Weft::SDK::WeftUtil::GetDeviceId()),
      folder(Engine::Device::Current().DataFolder() / kLogsFolderName, sessionId) {
  QorLog::LogDebug("sessionId = {0} | deviceId = {1}", sessionId, deviceId);
  QorLog::Logger().LogMessageReceived.Add(
      &listening, [this](const LogMessage& line) { QorLogOnLogMessageReceived(line); });
  Core::Runtime::Current().Logged.Add(&listening, [this](Core::LogLevel level, std::string_view text) {
    ApplicationOnLogMessageReceived(level, text);
  });
}

void LogsCloudWatchService::FetchDataModel() {
  QorLog::LogDebug({kLogsServiceName, "FetchDataModel", ">"});
  // Dropped first, so that a failed lookup or a throwing Parse leaves no configuration behind and
  // the following Init sees Enabled() as false.
  config.reset();
  std::string json;
  if (!featureConfigModel.TryGetConfigValueAsString(kConfigDataModelFeatureKey, json)) {
    QorLog::LogError({kLogsServiceName, "FetchDataModel",
                      "Could not marshal ConfigDataModelFeatureKey = logs.CloudWatch data as string", 119});
    return;
  }
  QorLog::LogDebug({kLogsServiceName, "FetchDataModel", "> Config json is: {0}"}, json);
  config = LogsCloudWatchConfigModel::Parse(json);
  QorLog::LogDebug({kLogsServiceName, "FetchDataModel", "> Enabled is {0}"}, config->Enabled);
}

void LogsCloudWatchService::Init() {
  QorLog::LogDebug({kLogsServiceName, "Init", ">"});
  if (!Enabled()) {
    // Only the constructor attaches the handlers, so cutting them here is final for this object.
    // The lines gathered so far go too, as no file will take them.
    listening.Clear();
    logsBuffer = std::string();
    QorLog::LogDebug({kLogsServiceName, "Init", "Enabled = false"});
    return;
  }

  // Pruning comes before the upload, so expired sessions are not sent. The buffer can be flushed
  // only once currentFile is set.
  RemoveOldLogFiles();
  if (config->SendOnLogin) SendOldLogsToServer();
  currentFile = folder.CreateNewLogFile();
  SaveLogsFromBufferToFile();
  // A repeated Init starts a new file but keeps the timer that is already running.
  if (!flushTimer.IsActive()) {
    flushTimer = Core::Every(kFlushDeltaTime, {this, &LogsCloudWatchService::SaveLogsFromBufferToFile});
  }
  // Until this is set, SaveLog goes on buffering without a filter, and Dispose does not flush.
  isInitialized = true;
  QorLog::LogDebug({kLogsServiceName, "Init", "Initialized"});
}

void LogsCloudWatchService::Dispose() {
  listening.Clear();
  // A service that never started has no file to flush into, and a second call ends here. The
  // handlers are cut before this, so nothing is collected behind the final flush.
  if (!std::exchange(isInitialized, false)) return;
  flushTimer.Cancel();
  SaveLogsFromBufferToFile();
}

void LogsCloudWatchService::RemoveOldLogFiles() {
  if (config)
    folder.RemoveOldLogFiles(config->MaxLogSessionFilesLifetimeInDays, config->MaxLogSessionFilesCount);
}

void LogsCloudWatchService::QorLogOnLogMessageReceived(const LogMessage& line) {
  SaveLog(line);
  // Set last, because saving may log lines of its own.
  needRuntimeLogSkip = HasConsoleEcho(line);
}

void LogsCloudWatchService::ApplicationOnLogMessageReceived(Core::LogLevel level, std::string_view text) {
  // Reads and resets the flag in one step: the echo of a line that was just saved is skipped, and
  // the console line after it is collected again.
  if (std::exchange(needRuntimeLogSkip, false)) return;
  const bool isAnalyticsPost = level == Core::LogLevel::Debug && Core::Contains(text, kAnalyticsPostPath);
  if (isAnalyticsPost && isInitialized && config && !config->SaveAnalyticRequests) return;
  SaveLog(
      {.channel = Plinth::QorLogChannel::Runtime(), .message = std::string(text), .type = LogTypeOf(level)});
}

void LogsCloudWatchService::SaveLog(const LogMessage& line) {
  // Without a running service or a configuration there is nothing to filter by, so the line is
  // kept whatever its level. Clearing className makes RecordOf write an empty category.
  if (!isInitialized || !config) {
    LogMessage anonymous = line;
    anonymous.className.clear();
    logsBuffer += RecordOf(anonymous);
    return;
  }
  if (!config->KeepsLevelOf(line.type) || !config->IsChannelAvailable(line.channel.Name)) return;
  logsBuffer += RecordOf(line);
  if (line.type != LogType::Exception) return;
  // An exception does not wait for the timer. It must also be in the file before the upload below,
  // which reads files and not the buffer.
  SaveLogsFromBufferToFile();
  if (config->SendOnException) TrySendLogsToServer(line);
}

std::string LogsCloudWatchService::RecordOf(const LogMessage& line) const {
  // A new LogType needs its own row in the table, as at() throws for an index beyond it.
  const LogTypeNames& names = kLogTypeNames.at(static_cast<std::size_t>(line.type));
  // Looked up for each record, so lines carry the device id for as long as the user has no id.
  const std::string userId = userModel.User().Id();
  Core::Value exception = Core::Value::Array();
  if (line.type == LogType::Exception) exception.Add(line.stackTrace);

  const Core::Value record = Core::Value::Map({
      {"awsRequestId", sessionId},
      {"category", line.className.empty() ? "" : line.className + "::" + line.methodName},
      {"data", Core::Value::Map()},
      {"exception", exception},
      {"level", names.collector},
      {"message", line.message},
      {"requestPath", ""},
      {"service", line.channel.Name},
      {"stage", stage},
      {"timestamp", Core::UtcNow().ToUnixMilliseconds()},
      {"type", "MESSAGE"},
      {"userId", userId.empty() ? deviceId : userId},
      {"deviceId", deviceId},
      {"logType", names.console},
  });
  // SendNextFile splits the file at this newline, so a record must stay on a single line.
  return Core::ToJson(record) + "\n";
}

void LogsCloudWatchService::SaveLogsFromBufferToFile() {
  if (logsBuffer.empty()) return;
  try {
    Engine::AppendToFile(currentFile, logsBuffer);
  } catch (const std::filesystem::filesystem_error& failure) {
    QorLog::LogError(
        {kLogsServiceName, "SaveLogsFromBufferToFile", "Save logs from buffer to file failed. {0}", 200},
        failure.what());
  }
  // Emptied after a failed write as well, so the buffer cannot grow without end while the disk is
  // full.
  logsBuffer.clear();
}

void LogsCloudWatchService::TrySendLogsToServer(const LogMessage& exception) {
  const double now = Core::RealTime();
  // Repeats do not renew the stored time. The same exception at 10, 14 and 15.5 seconds asks for
  // an upload at 10, is held back at 14, and asks again at 15.5, when the first entry is 5.5
  // seconds old.
  std::erase_if(recentExceptionTimes, [now](const auto& entry) {
    return now - entry.second > kSendByTheSameExceptionsDelayTimeInSec;
  });
  const std::string digest = Core::Digest(Core::HashAlgorithm::Md5, exception.message + exception.stackTrace);
  if (recentExceptionTimes.emplace(digest, now).second) SendCurrentSessionLogsToServer();
}

void LogsCloudWatchService::SendCurrentSessionLogsToServer() {
  // A list with files in it marks a running upload, and a request made meanwhile is dropped.
  if (!currentLogs.files.empty() || currentFile.empty()) return;
  QorLog::LogDebug({kLogsServiceName, "SendCurrentSessionLogsToServer", ">"});
  try {
    // Listed before the new file is created, so the upload holds only files that get no more
    // lines; what is still buffered goes to the new one. The list is stored last, so a failure
    // here leaves the upload idle.
    LogFileList files = folder.CurrentSessionFiles();
    if (files.empty()) return;
    QorLog::LogDebug("File patch = {0}", currentFile.string());
    currentFile = folder.CreateNewLogFile();
    currentLogs.files = std::move(files);
  } catch (const std::filesystem::filesystem_error& failure) {
    // This may run inside a call of the logger, which must not fail because the disk is full.
    QorLog::LogError(currentLogs.failureText, failure.path1().string());
    return;
  }
  QorLog::LogDebug("Files = {0}", JoinPaths(currentLogs.files, ","));
  SendNextFile(currentLogs);
}

void LogsCloudWatchService::SendOldLogsToServer() {
  if (!oldLogs.files.empty()) return;
  oldLogs.files = folder.EarlierSessionFiles();
  if (oldLogs.files.empty()) return;
  QorLog::LogDebug("Files: = {0}", JoinPaths(folder.AllFiles(), ", "));
  SendNextFile(oldLogs);
}

void LogsCloudWatchService::SendNextFile(Upload& upload) {
  if (upload.files.empty()) return;
  QorLog::LogDebug("Sending. File path = {0}", upload.files.front().string());
  const std::optional<std::string> text = Engine::ReadFile(upload.files.front());
  // An unreadable file is treated like a refused one and ends this upload.
  if (!text) return OnFileSent(upload, false);

  // The reference outlives the request's call because both uploads are members of the service.
  const auto onReply = [this, &upload](const Weft::SDK::WeftBaseResult& result) {
    OnFileSent(upload, result.ResponseStatusCode() == 200 || result.ResponseStatusCode() == 204);
  };
  // Dropping empty parts removes the piece behind the last newline: "a\nb\n" gives two records,
  // not three.
  loggingClient->postArrayAppMessageLogs(Core::Split(*text, '\n', Core::EmptyParts::Drop), {this, onReply});
}

void LogsCloudWatchService::OnFileSent(Upload& upload, bool accepted) {
  // Copied, because both branches below remove the entry it comes from.
  const std::string path = upload.files.front();
  if (!accepted) {
    // Ends the whole upload, but the files stay on disk, where a later listing can find them
    // again.
    upload.files.clear();
    QorLog::LogError({kLogsServiceName, upload.methodName, upload.failureText, upload.line}, path);
    return;
  }
  QorLog::LogDebug("Logs were sent. File path = {0}", path);
  // With an error code, remove does not throw, so a file that cannot be deleted does not stop the
  // rest.
  std::error_code failure;
  if (std::filesystem::remove(path, failure)) QorLog::LogDebug("File was removed. File path = {0}", path);
  upload.files.erase(upload.files.begin());
  SendNextFile(upload);
}

}  // namespace Qor::Modules::Logs
