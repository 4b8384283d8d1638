#pragma once

#include "core/container.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::Logs {

class ILogsCloudWatchService;

// Binds the session log, which is built at once so that it collects from the very start.
class LogsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

// Starts or switches off the session log once the feature configuration is there. It never fails.
class LogsCloudWatchFetchConfigsTask final : public Plinth::Orchestration::TimedAbstractTask,
                                             public Plinth::Orchestration::IAbortable {
 public:
  explicit LogsCloudWatchFetchConfigsTask(ILogsCloudWatchService& logs) : logs(logs) {}

  void Execute() override;
  void Abort() override { Complete(); }

 private:
  ILogsCloudWatchService& logs;
};

}  // namespace Qor::Modules::Logs
