/*
 * Keeps the HUD's visibility and its current and previous screen, and turns calls into events for
 * the views. Calls arrive through the controller interface, from tasks and from scene components
 * with an injected reference. The controller changes its own state before it raises an event, so a
 * listener that reads the model sees the new state. The components do nothing without a
 * controller, and Init has to supply the bus before anyone asks to go back.
 */
#include "app/hud/hud.h"

#include "app/host_service/host_service.h"
#include "core/text.h"
#include "core/timer.h"
#include "host/play_signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Hud {

using Plinth::QorLog;

void HudController::Init(Plinth::Authentication::IUserService& userService, Core::SignalBus& signalBus) {
  bus = signalBus;
  userService.LoginCancelled.Add(this, [this] { LoginCanceledRequested.Raise(); });
}

// A game that is being left hears of it first, and wagers nothing more on its way out.
void HudController::GoBackToLobby() {
  bus->TryFire<Games::LeavingGameSignal>();
  BackToLobbyRequested.Raise();
}

void HudController::GoBackToDashboard() {
  bus->TryFire<Games::LeavingGameSignal>();
  BackToDashboardRequested.Raise();
}

void HudController::Show() {
  visible = true;
  ShowRequested.Raise();
}

// The visible flag drops at once, while onComplete comes 1.5 seconds later, so IsVisible is
// already false during the wait. The delay is fixed and not tied to the views: a longer hide
// animation would still be running at the callback. An empty onComplete starts no timer.
void HudController::Hide(Core::Action<> onComplete) {
  constexpr float kHideTime = 1.5f;
  visible = false;
  HideRequested.Raise();
  if (onComplete) Core::After(kHideTime, {this, [onComplete] { onComplete(); }});
}

void HudController::SetScreen(const std::string& screenID, const std::string& lobbyButtonText) {
  ChangeTo({screenID, lobbyButtonText});
}

// Does nothing until a second screen has been set, because the first SetScreen moves the empty
// starting value into previous.
void HudController::SetPreviousScreen() {
  if (!Core::IsBlank(previous.id)) ChangeTo(previous);
}

// Takes the screen by value because SetPreviousScreen passes previous itself, which the exchange
// overwrites before the event is raised. With current "lobby" and previous "games", going back
// leaves current "games" and previous "lobby", so a second call returns to the lobby.
void HudController::ChangeTo(Screen screen) {
  previous = std::exchange(current, screen);
  ScreenChanged.Raise(screen.id, screen.lobbyButtonText);
}

void InstantiateHudTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  if (elementsInstantiated != 0) return Complete();
  assetsService.InstantiatePrefab("Canvas_UI_TopBar", Plinth::AssetLoading::InstanceCallback(),
                                  {this, &InstantiateHudTask::OnTopBarInstantiated});
  prizeSprintService.CreateNewWidget({this, &InstantiateHudTask::CountElement});
}

void InstantiateHudTask::OnTopBarInstantiated(Engine::Node* topBar) {
  // A null top bar gets no camera but still counts, or the task would go on waiting for it.
  if (topBar != nullptr) screenManager.AssignWorldCamera(*topBar);
  CountElement();
}

void InstantiateHudTask::CountElement() {
  if (++elementsInstantiated == NumElements) Complete();
}

void HandleHudTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  try {
    // The controller's callback completes the task in this case, so the return must skip the
    // Complete below.
    if (!show) return hud.Hide({this, &HandleHudTask::Complete});
    hud.Show();
  } catch (const std::exception& error) {
    QorLog::LogHandledException(error);
  }
  Complete();
}

void HudProxy::Describe(Core::TypeTable<HudProxy>& type) {
  type.Base<Component>()
      .Inject(&HudProxy::Init)
      .Field("OnBackToDashboard", &HudProxy::OnBackToDashboard)
      .Field("OnBackToLobby", &HudProxy::OnBackToLobby)
      .Field("OnLoginCanceled", &HudProxy::OnLoginCanceled)
      .Method("Show", &HudProxy::Show)
      .Method("Hide", &HudProxy::Hide)
      .Method("Minimize", &HudProxy::Minimize)
      .Method("SetScreen", &HudProxy::SetScreen);
}

void HudProxy::OnStart() {
  if (!hudController) return;
  hudController->BackToDashboardRequested.Add(this, [this] { OnBackToDashboard.Raise(); });
  hudController->BackToLobbyRequested.Add(this, [this] { OnBackToLobby.Raise(); });
  hudController->LoginCanceledRequested.Add(this, [this] { OnLoginCanceled.Raise(); });
}

void HudProxy::Show() {
  if (hudController) hudController->Show();
}

void HudProxy::Hide() {
  if (hudController) hudController->Hide();
}

void HudProxy::Minimize() {
  if (hudController) hudController->Minimize();
}

// Passes no button text, so the views receive the default empty one.
void HudProxy::SetScreen(const std::string& screenID) {
  if (hudController) hudController->SetScreen(screenID);
}

void SetHudScreenOnStart::Describe(Core::TypeTable<SetHudScreenOnStart>& type) {
  type.Base<Component>()
      .Inject(&SetHudScreenOnStart::Init)
      .Field("screen", &SetHudScreenOnStart::screen)
      .Field("lobbyButtonText", &SetHudScreenOnStart::lobbyButtonText);
}

void SetHudScreenOnStart::OnStart() {
  if (hudController) hudController->SetScreen(screen, lobbyButtonText);
}

void HudInstaller::InstallBindings(Core::Container& container) {
  container.Bind<HudController>().As<IHudController, IHudModel, IHudBalancePanelController>();
  container.DeclareSignal<HostService::ChampagneSignal>();
}

}  // namespace Qor::Modules::Hud
