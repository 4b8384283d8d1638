#pragma once

#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "engine/scene/context.h"
#include "plinth/logger/qor_log.h"
#include "plinth/logger/task_timing_monitor.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/orchestration/task_sequence.h"

namespace Qor::Common::Orchestration {

namespace OrchestrationCrashAnalyticsFlow {
inline constexpr Plinth::QorLog::Flow Bootstrap{"BOOTSTRAP"};
inline constexpr Plinth::QorLog::Flow LoadingDashboard{"LOADING_DASHBOARD"};
inline constexpr Plinth::QorLog::Flow LoadingDashboardInternal{"LOADING_DASHBOARD_INTERNAL"};
inline constexpr Plinth::QorLog::Flow Dashboard{"DASHBOARD"};
inline constexpr Plinth::QorLog::Flow LoadingGildedEngine{"LOADING_GILDED_ENGINE"};
inline constexpr Plinth::QorLog::Flow GildedEngine{"GILDED_ENGINE"};
inline constexpr Plinth::QorLog::Flow Logout{"LOGOUT"};
inline constexpr Plinth::QorLog::Flow Reload{"RELOAD"};
inline constexpr Plinth::QorLog::Flow LoadGame{"LOAD_GAME"};
inline constexpr Plinth::QorLog::Flow GameSession{"GAME_SESSION"};
inline constexpr Plinth::QorLog::Flow GameDispose{"GAME_DISPOSE"};
inline constexpr Plinth::QorLog::Flow LoadSublobby{"LOAD_SUBLOBBY"};
inline constexpr Plinth::QorLog::Flow SublobbySession{"SUBLOBBY_SESSION"};
inline constexpr Plinth::QorLog::Flow SublobbyDispose{"SUBLOBBY_DISPOSE"};
}  // namespace OrchestrationCrashAnalyticsFlow

// The spine of the app: it gives the state machine its states and their sequences, and starts it. Each
// sequence is built once and runs on every entry.
class OrchestrationInitializer final : public Core::Object, public Core::IInitializable {
 public:
  OrchestrationInitializer(Plinth::Orchestration::AppOrchestrator& orchestrator, Core::Container& container,
                           Core::SignalBus& bus)
      : orchestrator(orchestrator), container(container), bus(bus) {}

  void Initialize() override;

 private:
  using ITask = Plinth::Orchestration::ITask;
  using Task = Core::Own<ITask>;
  using Sequence = Core::Own<Plinth::Orchestration::ConditionalTaskSequence>;
  using Condition = Core::Own<Plinth::Orchestration::ICondition>;
  using Machine = Plinth::Orchestration::AppOrchestrator;
  using Transition = Machine::Transition;

  // A task, and the conditions that must all hold for it to run.
  struct Step {
    template <class T, class... Conditions>
    Step(Core::Own<T> task, const Conditions&... conditions)
        : task(std::move(task)), conditions{conditions...} {}

    Task task;
    Plinth::Orchestration::ConditionList conditions;
  };

  // What the player sees around the retry of a failed task.
  enum class Retry { Plain, WithSpinner, BehindIris };

  void MapSignals();
  void OnTransition(const Transition& transition);

  // start_states.cpp
  void ConfigureBootstrapState();
  void ConfigureLogoutState();
  void ConfigureReloadAppState();
  Task PrepareStartupBundles(Task before);
  Sequence CreateStartupBundleSequence();
  // dashboard_states.cpp
  void ConfigureLoadingDashboardState();
  void ConfigureLoadingDashboardInternalState();
  void ConfigureDashboardState();
  Sequence CreateLobbyFetchSequence(const Sequence& loading);
  Sequence CreateLegalSequence();
  Sequence CreatePopupChain();
  Task CreateInAppTrigger(const std::string& event, bool skipsFirst = false);
  Condition IsFTUECompleted(const std::string& key, bool expectedValue = true);
  Step MarkSecondLobbyLoad();
  // room_states.cpp
  void ConfigureLoadingSublobbyState();
  void ConfigureSublobbyState();
  void ConfigureLoadingGameState();
  void ConfigureGameState();
  void ConfigureLoadingGildedEngineState();
  void ConfigureGildedEngineState();
  Sequence CreateGameLoadFallback();

  // One dialog collects all failures, and closing it runs the failed tasks again.
  void OnInitializationTaskFail(ITask& task, Retry retry);
  void RetryFailedTasks(Retry retry);
  void OnPrebootstrapFailed(std::int32_t errorCode, const std::string& errorMessage);

  template <class T, class... Extras>
  Core::Own<T> CreateNamedTask(const std::string& name, Extras&&... extras) {
    Core::Own<T> task = container.Create<T>(std::forward<Extras>(extras)...);
    task->Name = name;
    monitor.RegisterTask(name, *task);
    return task;
  }
  template <class T, class... Extras>
  Core::Own<T> CreateTask(Extras&&... extras) {
    return CreateNamedTask<T>(Core::ShortName(typeid(T)), std::forward<Extras>(extras)...);
  }
  template <class T>
  Core::Own<T> Retried(Core::Own<T> task, Retry retry = Retry::Plain) {
    RetryOnFail(task->OnTaskFail, retry);
    return task;
  }
  // Out of line, so that each kind of task retried does not compile a handler of its own.
  void RetryOnFail(Core::Event<ITask&>& taskFailed, Retry retry);
  // One with a name is timed.
  Sequence CreateSequence(const std::string& name = {});
  Task SetProgress(float fraction);
  Task FireTrigger(const std::string& name, const char* trigger);
  Task StopEffects();

  // Adds the steps one after another, or side by side, starting after `first` or with the sequence. Chain
  // returns the last of them.
  static Task Chain(const Sequence& sequence, const Task& first, std::initializer_list<Step> steps);
  static void Fork(const Sequence& sequence, const Task& first, std::initializer_list<Step> steps);

  // Wraps the state in its user flow for the crash reporter. The crash log is told who configures it.
  Machine::Configuration ConfigureState(const char* state, Plinth::QorLog::Flow flow,
                                        const char* screenName = nullptr,
                                        std::source_location caller = std::source_location::current());
  Machine::TransitionAction Run(const Sequence& sequence);
  // For the exit of a loading state: unless the load has succeeded, what is left of it must not go on.
  Machine::TransitionAction StopUnless(const Sequence& sequence, const char* destination);
  static void SetScreenName(const std::string& name);
  static void LogTree(const Sequence& sequence);

  Machine& orchestrator;
  Core::Container& container;
  Core::SignalBus& bus;
  Plinth::Logger::TaskTimmingMonitor monitor;
  bool initialBoot = true;
  Core::OrderedMap<std::string, Core::Ref<ITask>> failedTasks;
  bool errorPopupShown = false;
  std::string lobbyType;
  // The game's load is being given up, or its state is being left already.
  bool isGameLoadEnding = false;
  bool isLeavingGameLoad = false;
};

class BootstrapMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Common::Orchestration
