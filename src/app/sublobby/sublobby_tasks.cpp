/*
 * Carries the app into and out of a hall, one task per step, and holds the authored trigger that
 * asks for a hall in the first place. The tasks write through the activation service and read or
 * watch the activation model, and InstallBindings puts a single class behind both interfaces. A
 * task calls the base Execute first and ends in Complete, some at once and others after an event
 * or a delay.
 */
#include "app/sublobby/sublobby_tasks.h"

#include <stdexcept>

#include "app/flows/states.h"
#include "app/sublobby/activation_service.h"
#include "app/sublobby/hall_presenter.h"
#include "core/timer.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Sublobby {
namespace {

struct WaitForSublobbyStateTaskException : std::runtime_error {
  WaitForSublobbyStateTaskException() : runtime_error("The wait for the hall's state was aborted") {}
};

}  // namespace

using Plinth::QorLog;

void ChangeSublobbyActivationStateTask::Execute() {
  TimedAbstractTask::Execute();
  // The trail gets the state's name before the change, so a failure inside the update can be
  // traced to it.
  QorLog::LeaveBreadcrumbTrail(Core::EnumName(newActivationState));
  activationService.UpdateSublobbyActivateState(newActivationState);
  Complete();
}

// For the hall "slots" this gives "slots" followed by the suffix constant, which has to match the
// name of the bundled template.
std::string InstantiateSublobbyTask::TemplateId() const {
  return model.SublobbyId() + SublobbyBundleFileSuffix::SUBLOBBY;
}

void InstantiateSublobbyTask::Register(Engine::Node& room) {
  service.RegisterSublobbyInstance(room);
}

void DisposeSublobbyInstanceTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  service.DisposeSublobbyInstance();
  Complete();
}

void WaitForSublobbyStateTask::Execute() {
  TimedAbstractTask::Execute();
  // Subscribe first, then pass the current state through the same handler. A state reached earlier
  // may raise no further event, and the task would wait for good. The handle must be set by then
  // because the handler cancels it.
  waiting = model.StateChanged.Add(this, &WaitForSublobbyStateTask::OnStateChanged);
  OnStateChanged(model.State());
}

void WaitForSublobbyStateTask::OnStateChanged(SublobbyActivationState reached) {
  // Only an exact match counts, not a later state: a wait for Loading goes on if the model is
  // already at Instantiated.
  if (reached != state) return;
  // Cancelled before completing, so that a second arrival at the same state cannot complete the
  // task twice.
  waiting.Cancel();
  Complete();
}

// The exception is logged and not thrown, and the task still completes, so a sequence that waits
// for it can go on.
void WaitForSublobbyStateTask::Abort() {
  QorLog::LogHandledException(WaitForSublobbyStateTaskException());
  waiting.Cancel();
  Complete();
}

void ShowNativeRatePopupTask::Execute() {
  constexpr float kDelaySeconds = 3;
  TimedAbstractTask::Execute();
  const std::string hall = model.SublobbyId();
  const bool isAllowedHall = hall == "bingo" || hall == "cards" || hall == "slots";
  // With nothing to ask, the task completes at once and costs the sequence no delay.
  if (!user.RatingPending() || !isAllowedHall) return Complete();
  QorLog::LogDebug("Inside Native PopUp Coroutine");
  Core::After(kDelaySeconds, {this, &ShowNativeRatePopupTask::Prompt});
}

void ShowNativeRatePopupTask::Prompt() {
  QorLog::LogDebug("NativePopUp delay in State  {0}", Orchestrator().State());
  // The player may have left during the three seconds. The pending flag then stays set, and a
  // later visit can ask again.
  if (Orchestrator().State() == Brightwell::BrightwellState::SUBLOBBY) {
    user.SetRatingPending(false);
    rateUsService.OpenNativeRateUsPopup();
  }
  Complete();
}

void TriggerSublobbyProxy::Describe(Core::TypeTable<TriggerSublobbyProxy>& type) {
  using Self = TriggerSublobbyProxy;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("location", &Self::location)
      .Field("loadDelay", &Self::loadDelay)
      .Field("onLoading", &Self::onLoading)
      .Method("LoadSublobby", &Self::LoadSublobby);
}

void TriggerSublobbyProxy::Init(ISublobbyActivationService& activationService,
                                Analytics::LocationUtil& locationUtil) {
  this->activationService = activationService;
  this->locationUtil = locationUtil;
}

// A press while the app cannot go to a hall, such as while the lobby reloads, does nothing; nor does the end
// of the delay once the app has moved on.
void TriggerSublobbyProxy::LoadSublobby(const std::string& sublobbyId) {
  if (loading.IsActive() || !activationService->CanLoadSublobby()) return;
  loading =
      StartRoutine(LoadAfterDelay(sublobbyId, location.empty() ? locationUtil->CurrentLocation() : location));
  onLoading.Raise();
}

// Both strings are taken by value because the routine outlives the call that started it. The
// location is therefore the one at the press, not at the end of the delay.
Core::Routine TriggerSublobbyProxy::LoadAfterDelay(std::string sublobbyId, std::string from) {
  co_await Core::Seconds(loadDelay);
  if (activationService->CanLoadSublobby()) activationService->LoadSublobby(sublobbyId, from);
}

void SublobbyModuleMonoInstaller::Describe(Core::TypeTable<SublobbyModuleMonoInstaller>& type) {
  type.Base<InstallerComponent>()
      .Field("LoadSublobbyTrigger", &SublobbyModuleMonoInstaller::LoadSublobbyTrigger)
      .Field("MachinesProgressionMap", &SublobbyModuleMonoInstaller::MachinesProgressionMap);
}

void SublobbyModuleMonoInstaller::InstallBindings(Core::Container& container) {
  container.Bind<SublobbyActivationService>().As<ISublobbyActivationService, ISublobbyActivationModel>().With(
      LoadSublobbyTrigger, MachinesProgressionMap);
  container.Bind<SublobbyAnalyticsService>().As<ISublobbyAnalyticsService>();
  UI::BindViewToPresenter<SublobbyView, SublobbyPresenter>(container);
  container.DeclareSignal<ChooseSublobbySlotMachineSignal, SubLobbyOpenedSignal>();
}

}  // namespace Qor::Modules::Sublobby
