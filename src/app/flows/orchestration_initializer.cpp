/*
 * Sets up the app's state machine and holds the helpers its states are built from. Initialize
 * registers the transition listener, has each Configure method attach permitted triggers and task
 * sequences to its state, and only then fires the first trigger. Those methods build sequences
 * with CreateSequence, Chain and Fork, and turn them into entry and exit actions with Run and
 * StopUnless. Tasks wrapped for retry report failures into failedTasks, which one dialog, guarded
 * by errorPopupShown, drains when it closes. Leaving a loading state early empties that same map.
 */
#include "app/flows/orchestration_initializer.h"

#include "app/analytics/location_util.h"
#include "app/flows/states.h"
#include "app/fx/installer.h"
#include "app/support/player_support.h"
#include "plinth/analytics/signals.h"
#include "plinth/authentication/signals.h"
#include "plinth/logs/logs_installer.h"
#include "plinth/orchestration/basic_tasks.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/screens/screen_tasks.h"
#include "plinth/ui/iris_service.h"
#include "plinth/ui/user_data_ready.h"

namespace Qor::Common::Orchestration {

void OrchestrationInitializer::Initialize() {
  using namespace Brightwell;
  bus.Fire<Plinth::Analytics::AppStartedSignal>();
  // Registered before the first trigger, so that the move from INIT to BOOTSTRAP is recorded as
  // well.
  orchestrator.OnTransition({this, &OrchestrationInitializer::OnTransition});
  orchestrator.Configure(BrightwellState::INIT)
      .Permit(BrightwellTrigger::START_BOOTSTRAP, BrightwellState::BOOTSTRAP);
  MapSignals();

  ConfigureBootstrapState();
  ConfigureLoadingDashboardState();
  ConfigureLoadingDashboardInternalState();
  ConfigureDashboardState();
  ConfigureLogoutState();
  ConfigureLoadingSublobbyState();
  ConfigureSublobbyState();
  ConfigureLoadingGameState();
  ConfigureGameState();
  ConfigureReloadAppState();
  ConfigureLoadingGildedEngineState();
  ConfigureGildedEngineState();
  // Must stay last: the trigger leaves INIT at once for a state whose entry actions and onward
  // triggers have to be in place by then.
  orchestrator.Fire(BrightwellTrigger::START_BOOTSTRAP, "Initialization");
}

void OrchestrationInitializer::MapSignals() {
  bus.Subscribe<Plinth::Authentication::UserLogOutSignal>(
      this, [this] { orchestrator.Fire(Brightwell::BrightwellTrigger::LOGOUT); });
}

// Keeps the crash log's picture of the machine current: a report carries the state, the one before
// it and the trigger that joined them.
void OrchestrationInitializer::OnTransition(const Transition& transition) {
  using Plinth::QorLog;
  using Plinth::Logger::LogVariableKey;
  QorLog::LogDebug("App FSM transition {0} > {1}", transition.Source, transition.Destination);
  QorLog::SetVariableKeyValue(LogVariableKey::AppCurrentState, transition.Destination);
  QorLog::SetVariableKeyValue(LogVariableKey::AppLastState, transition.Source);
  QorLog::SetVariableKeyValue(LogVariableKey::AppLastTrigger, transition.Trigger);
}

void OrchestrationInitializer::RetryOnFail(Core::Event<ITask&>& taskFailed, Retry retry) {
  taskFailed.Add(this, [this, retry](ITask& failed) { OnInitializationTaskFail(failed, retry); });
}

// Records every failure but shows one dialog for all of them. With BehindIris the iris is opened
// first, as a closed one would hide the dialog; RetryFailedTasks closes it again.
void OrchestrationInitializer::OnInitializationTaskFail(ITask& task, Retry retry) {
  if (retry == Retry::BehindIris) container.Resolve<Modules::UI::Iris::IUIIrisService>().Open();
  failedTasks.emplace(Core::ShortName(typeid(task)), &task);
  // exchange returns the old flag: the first failure reads false and shows the dialog, a second
  // one reads true and stops here, already in the map for the same retry.
  if (std::exchange(errorPopupShown, true)) return;
  container.Resolve<Plinth::ScreenManagement::IPopupService>().ShowMessageDialog(
      "Oops", "We couldn't connect to our servers, please try again.",
      {.onClose = {this, [this, retry] { RetryFailedTasks(retry); }}});
}

// A task leaves the list as it is run again, so that one which has succeeded is never run twice.
void OrchestrationInitializer::RetryFailedTasks(Retry retry) {
  // Cleared before any task runs, so that a new failure can show a dialog again and end the loop
  // below.
  errorPopupShown = false;
  // The map can be empty here, because StopUnless clears it when the state is left while the
  // dialog is still open.
  if (failedTasks.empty() || Core::Runtime::Current().IsShuttingDown()) return;
  if (retry == Retry::WithSpinner) {
    container.Resolve<Plinth::ScreenManagement::IScreenManager>().ShowSpinner("DOWNLOADING ASSETS");
  }
  if (retry == Retry::BehindIris) container.Resolve<Modules::UI::Iris::IUIIrisService>().Close();
  // With A and B in the map, if A fails again inside Execute, it is put back and errorPopupShown
  // turns true. The loop then ends with B untouched, and closing the new dialog runs both.
  while (!failedTasks.empty() && !errorPopupShown) {
    // Taken before the erase, which destroys the map's own reference and would leave nothing to
    // execute.
    const Core::Ref<ITask> task = failedTasks.begin()->second;
    failedTasks.erase(failedTasks.begin());
    task->Execute();
  }
}

// The help button leaves the dialog open, so the player can't get past it into an app without
// account data. The message is copied into the handler, since the parameter is gone by the time of
// a click; the service is held by reference and must outlive the dialog.
void OrchestrationInitializer::OnPrebootstrapFailed(std::int32_t, const std::string& errorMessage) {
  auto& support = container.Resolve<Modules::PlayerSupport::IPlayerSupportService>();
  container.Resolve<Plinth::ScreenManagement::IPopupService>().ShowMessageDialog(
      "Initialization failed", "We couldn't initialize your account data. Please, fill the help form.",
      {.buttonText = "Help",
       .showSpinner = false,
       .onClick = {this, [&support, errorMessage] { support.OpenBootstrapHelpUrl(false, errorMessage); }},
       .closeOnClick = false});
}

OrchestrationInitializer::Sequence OrchestrationInitializer::CreateSequence(const std::string& name) {
  Sequence sequence = Core::Make<Plinth::Orchestration::ConditionalTaskSequence>();
  sequence->Id = name;
  if (!name.empty()) monitor.RegisterTask(name, *sequence);
  container.Keep(sequence);
  return sequence;
}

OrchestrationInitializer::Task OrchestrationInitializer::SetProgress(float fraction) {
  return CreateTask<Modules::LoadingScreen::SetLoadingScreenProgressTask>(fraction);
}

// The name only labels the task, as in "FireTriggerTask-ShowGame"; the machine acts on the
// trigger, and not before the task runs.
OrchestrationInitializer::Task OrchestrationInitializer::FireTrigger(const std::string& name,
                                                                     const char* trigger) {
  return CreateNamedTask<Plinth::Orchestration::FireTriggerTask>("FireTriggerTask-" + name, trigger);
}

OrchestrationInitializer::Task OrchestrationInitializer::StopEffects() {
  return CreateNamedTask<Modules::FX::StopAllVFXTask>("Stop all VFX");
}

// Forks one step at a time off the previous one. For steps A and B, A waits for `first`, B waits
// for A, and B is returned. An empty list returns `first` unchanged.
OrchestrationInitializer::Task OrchestrationInitializer::Chain(const Sequence& sequence, const Task& first,
                                                               std::initializer_list<Step> steps) {
  Task last = first;
  for (const Step& step : steps) {
    Fork(sequence, last, {step});
    last = step.task;
  }
  return last;
}

// All steps get the same predecessor, so none may rely on another in the list. A null `first`
// means no predecessor at all.
void OrchestrationInitializer::Fork(const Sequence& sequence, const Task& first,
                                    std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    first ? sequence->AddTask(step.task, first, step.conditions)
          : sequence->AddTask(step.task, step.conditions);
  }
}

// The default for `caller` is evaluated where the call is written, so the breadcrumb names the
// calling method. The entry action keeps screenName as a bare pointer, so pass a literal or other
// text that lives as long as the machine.
OrchestrationInitializer::Machine::Configuration OrchestrationInitializer::ConfigureState(
    const char* state, Plinth::QorLog::Flow flow, const char* screenName, std::source_location caller) {
  Plinth::QorLog::LeaveBreadcrumbTrail(Plinth::Logger::LogText(caller, state));
  const auto begin = [flow, screenName] {
    Plinth::QorLog::BeginUserFlow(flow);
    if (screenName != nullptr) SetScreenName(screenName);
  };
  return orchestrator.Configure(state).OnEntry({this, begin}).OnExit({this, [flow] {
                                                                        Plinth::QorLog::EndUserFlow(flow);
                                                                      }});
}

// Call it once the sequence is filled: the tree is logged right here, while the tasks run later,
// on entry or exit.
OrchestrationInitializer::Machine::TransitionAction OrchestrationInitializer::Run(const Sequence& sequence) {
  LogTree(sequence);
  return {this, [sequence = Core::Ref(sequence)] { sequence->Execute(); }};
}

// Clearing failedTasks matters as much as the stop: otherwise closing a dialog left over from this
// load would run its tasks again in another state.
OrchestrationInitializer::Machine::TransitionAction OrchestrationInitializer::StopUnless(
    const Sequence& sequence, const char* destination) {
  return {this, [this, sequence = Core::Ref(sequence), destination](const Transition& transition) {
            if (transition.Destination == destination) return;
            sequence->Stop();
            failedTasks.clear();
          }};
}

void OrchestrationInitializer::SetScreenName(const std::string& name) {
  Plinth::QorLog::SetVariableKeyValue(Plinth::Logger::LogVariableKey::ScreenName, name);
}

void OrchestrationInitializer::LogTree(const Sequence& sequence) {
  Plinth::QorLog::LogDebug(sequence->GetSequenceTree());
}

void BootstrapMonoInstaller::InstallBindings(Core::Container& container) {
  container.Install<Modules::Logs::LogsInstaller>();
  container.DeclareSignal<Modules::UI::UserDataReadySignal>();
  container.Bind<Modules::Analytics::LocationUtil>();
  container.Bind<OrchestrationInitializer>();
}

}  // namespace Qor::Common::Orchestration
