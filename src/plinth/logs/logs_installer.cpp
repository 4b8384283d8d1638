#include "plinth/logs/logs_installer.h"

#include "plinth/logger/qor_log.h"
#include "plinth/logs/logs_service.h"

namespace Qor::Modules::Logs {

void LogsInstaller::InstallBindings(Core::Container& container) {
  container.Bind<LogsCloudWatchService>().As<ILogsCloudWatchService>().Eager();
}

void LogsCloudWatchFetchConfigsTask::Execute() {
  TimedAbstractTask::Execute();
  Plinth::QorLog::LogDebug({"LogsCloudWatchFetchConfigsTask", "Execute", "FetchDataModel & Init"});
  // Init runs after an unreadable configuration too: it is what switches the collecting off.
  for (const auto step : {&ILogsCloudWatchService::FetchDataModel, &ILogsCloudWatchService::Init}) {
    try {
      (logs.*step)();
    } catch (const std::exception& failure) {
      Plinth::QorLog::LogHandledException(failure);
    }
  }
  Complete();
}

}  // namespace Qor::Modules::Logs
