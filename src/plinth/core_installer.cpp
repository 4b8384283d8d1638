#include "plinth/core_installer.h"

#include "plinth/analytics/signals.h"
#include "plinth/logger/crash_sink.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/utils/coroutine_proxy.h"
#include "plinth/utils/runtime_handlers.h"
#include "plinth/utils/ticker.h"

namespace Plinth {

void PlinthCoreMonoInstaller::Describe(Core::TypeTable<PlinthCoreMonoInstaller>& type) {
  type.Base<Component>().Field("AppInitialState", &PlinthCoreMonoInstaller::AppInitialState);
}

void PlinthCoreMonoInstaller::InstallBindings(Core::Container& container) {
  Logger::Firebase::FirebaseCrashalyticsLogger::Instance().Connect(
      container.Resolve<Engine::CrashReporter>());
  container.DeclareSignal<Analytics::TaskStartedSignal, Analytics::TaskCompletedSignal>();
  container.BindInstance(GetNode().Add<Utils::RuntimeHandlersProxy>(container))
      .As<Utils::IAppPausedProxy, Utils::IBackButtonProxy>();
  container.Bind<Orchestration::AppOrchestrator>().As<Orchestration::IOrchestrator>().With(AppInitialState);
  container.Bind<Utils::CoroutineProxy>().With(this);
  container.Bind<Utils::Ticker>().As<Utils::ITicker>();
  container.Bind<Utils::ExecuteOnAppAwakeUtil>();
}

void Orchestration::OrchestratorInstaller::InstallBindings(Core::Container& container) {
  container.Bind<AppOrchestrator>().As<IOrchestrator>();
}

}  // namespace Plinth
