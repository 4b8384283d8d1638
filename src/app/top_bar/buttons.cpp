/*
 * Carries the player out of a game or into the Gilded Engine when a top bar button or the back key
 * is pressed. The lobby button first closes an overlay or asks for confirmation, then tells the
 * HUD to go back, waits, and loads a hall or the dashboard. The medallion button picks an offer by
 * what the player has, and on a yes closes the iris, waits, loads a bundle and fires a trigger.
 * Both check the orchestrator after their waits, because its state can change meanwhile.
 */
#include "app/top_bar/buttons.h"

#include <algorithm>

#include "app/analytics/lobby_signals.h"
#include "app/flows/states.h"
#include "core/text.h"
#include "core/timer.h"
#include "host/play_signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::TopBar {

using Plinth::QorLog;

void TopBarLobbyButton::Describe(Core::TypeTable<TopBarLobbyButton>& type) {
  using Self = TopBarLobbyButton;
  // The strings tie saved component data and event handlers to these members, so a renamed member
  // must keep its string here.
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("leaveGameConfirmationTitle", &Self::leaveGameConfirmationTitle)
      .Field("leaveGameConfirmationText", &Self::leaveGameConfirmationText)
      .Field("backToDashboardTime", &Self::backToDashboardTime)
      .Field("backToLobbyTime", &Self::backToLobbyTime)
      .Field("text", &Self::text)
      .Field("backButtonProxyStatesAllowed", &Self::backButtonProxyStatesAllowed)
      .Method("OnBackButtonPressed", &Self::OnBackButtonPressed);
}

// Stands in for a constructor with arguments and has to run before OnStart, which already uses the
// HUD controller and the signal bus. The parameters hide the members of the same name, hence each
// "this->".
void TopBarLobbyButton::Init(Plinth::Utils::IBackButtonProxy& backButtonProxy,
                             Plinth::Orchestration::IOrchestrator& orchestrator,
                             Plinth::ScreenManagement::IPopupService& popupService,
                             Sublobby::ISublobbyActivationService& sublobbyLoader,
                             Games::IGameActivationModel& gameModel, Analytics::LocationUtil& locationUtil,
                             Hud::IHudController& hudController, Core::SignalBus& signalBus,
                             Games::GameConfigurationHelper& gameConfigHelper,
                             BrightwellUsers::IBrightwellUser& user, Games::IInGameMessage& inGameMessage) {
  this->backButtonProxy = backButtonProxy;
  this->orchestrator = orchestrator;
  this->popupService = popupService;
  this->sublobbyLoader = sublobbyLoader;
  this->gameModel = gameModel;
  this->locationUtil = locationUtil;
  this->hudController = hudController;
  this->signalBus = signalBus;
  this->gameConfigHelper = gameConfigHelper;
  this->user = user;
  this->inGameMessage = inGameMessage;
}

void TopBarLobbyButton::OnStart() {
  ListenToBackKey();
  hudController->ScreenChanged.Add(this, &TopBarLobbyButton::UpdateButtonText);
  // With its pay table open the game keeps the back key away from this button. Cancelling also
  // makes backKey inactive, which is what lets ListenToBackKey register again later.
  signalBus->Subscribe<Games::PaytableOpenedSignal>(this, [this] { backKey.Cancel(); });
  signalBus->Subscribe<Games::PaytableClosedSignal>(this, &TopBarLobbyButton::ListenToBackKey);
  // Only the way to close the overlay is kept. It is dropped when the overlay or the game closes,
  // so that a later back press does not call into a screen that is gone.
  signalBus->Subscribe<Games::GameOverlayOpenedSignal>(
      this, [this](const Games::GameOverlayOpenedSignal& overlay) { closeOverlay = overlay.Close; });
  signalBus->Subscribe<Games::GameOverlayClosedSignal>(this, [this] { closeOverlay = {}; });
  signalBus->Subscribe<Games::GameClosedSignal>(this, [this] { closeOverlay = {}; });
  // A game that is left with its pay table open never reports the closing.
  hudController->BackToLobbyRequested.Add(this, &TopBarLobbyButton::ListenToBackKey);
  hudController->BackToDashboardRequested.Add(this, &TopBarLobbyButton::ListenToBackKey);
}

void TopBarLobbyButton::ListenToBackKey() {
  // Several events lead here, and some can follow one another, such as the pay table closing and
  // then a return to the lobby. Without this test the handler would be registered twice and one
  // press would run it twice.
  if (backKey.IsActive()) return;
  backKey = backButtonProxy->BackButtonPressedWithoutOpenedPopups.Add(
      this, &TopBarLobbyButton::OnBackButtonPressed);
}

void TopBarLobbyButton::UpdateButtonText(const std::string&, const std::string& lobbyButtonText) {
  // A screen that names no text leaves the label as the previous screen set it.
  if (!Core::IsBlank(lobbyButtonText)) text->text = lobbyButtonText;
}

void TopBarLobbyButton::OnBackButtonPressed() {
  QorLog::LeaveBreadcrumbTrail();
  // A departure is already waiting for its timer. With a wait of 1 second, a second press after
  // 0.4 seconds is ignored and does not start another departure.
  if (leaving.IsActive()) return;
  // An overlay takes the press for itself, so leaving the game needs a further press once the
  // overlay has reported its closing.
  if (closeOverlay && gameModel->IsInGame()) return closeOverlay();
  if (gameModel->IsInGame()) {
    // A game in the middle of a round says what leaving costs. Staying gets the prominent button.
    const std::string message =
        inGameMessage->HasCustomExitMessage() ? inGameMessage->GetExitMessage() : leaveGameConfirmationText;
    // The labels are swapped on purpose: the yes button reads "NO" and keeps the player in the
    // game, while the no button reads "YES". That is why LeaveGame hangs on noCallback; moving it
    // to yesCallback would make "NO" leave the game.
    popupService->ShowYesNoDialog(leaveGameConfirmationTitle, message, "NO", "YES",
                                  {.noCallback = {this, &TopBarLobbyButton::LeaveGame}});
  } else if (std::ranges::count(backButtonProxyStatesAllowed, orchestrator->State()) > 0) {
    BackToDashboard();
  }
}

void TopBarLobbyButton::LeaveGame() {
  // Until the player has completed this tutorial step, leaving a game leads to the dashboard and
  // not to the hall.
  if (user->IsFTUEComplete("dashboardSecond")) return BackToLobby();
  BackToDashboard();
}

void TopBarLobbyButton::BackToDashboard() {
  QorLog::LeaveBreadcrumbTrail();
  hudController->GoBackToDashboard();
  AfterLeaving(backToDashboardTime, {this, &TopBarLobbyButton::LoadDashboard});
}

void TopBarLobbyButton::BackToLobby() {
  QorLog::LeaveBreadcrumbTrail();
  hudController->GoBackToLobby();
  // The machine is asked for only once the wait is over and the state has been found unchanged, so
  // an abandoned departure makes no request.
  AfterLeaving(
      backToLobbyTime,
      {this, [this] { gameConfigHelper->GetCurrentMachineConfig({this, &TopBarLobbyButton::OpenHallOf}); }});
}

// A logout or a restart during the wait has taken the player elsewhere already.
void TopBarLobbyButton::AfterLeaving(float seconds, Core::Action<> arrive) {
  // The state is copied now and compared when the timer ends. If it was A here and is B by then,
  // arrive is dropped. The handle is kept in leaving so that OnBackButtonPressed can tell a
  // departure is under way.
  leaving = Core::After(seconds, {this, [this, arrive, state = orchestrator->State()] {
                                    if (orchestrator->State() == state) arrive();
                                  }});
}

void TopBarLobbyButton::OpenHallOf(const Rewards::MachinePtr& machine) {
  // The dashboard is the fallback for a machine that is not known or belongs to no hall.
  if (!machine || machine->Sublobby().empty()) return LoadDashboard();
  sublobbyLoader->LoadSublobby(machine->Sublobby(), locationUtil->CurrentLocation());
}

void TopBarLobbyButton::LoadDashboard() {
  // The trigger may not be permitted in the present state, for instance when another transition
  // got there first; the request is then dropped.
  if (!orchestrator->CanFire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL)) return;
  orchestrator->Fire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
}

void TopBarMedallionItem::Describe(Core::TypeTable<TopBarMedallionItem>& type) {
  using Self = TopBarMedallionItem;
  // Naming TopBarItem as the base brings in its own injection as well, which sets the
  // topBarController that OpenMachine and OnLoadFailed use.
  type.Base<TopBarItem>()
      .Inject(&Self::Init)
      .Field("closeIrisTimeOnClick", &Self::closeIrisTimeOnClick)
      .Field("GldnBundleName", &Self::GldnBundleName)
      .Field("OpenMachineOrchestrationTrigger", &Self::OpenMachineOrchestrationTrigger)
      .Method("OpenGldnOnClick", &Self::OpenGldnOnClick)
      .Method("TriggerAdsTutorial", &Self::TriggerAdsTutorial);
}

void TopBarMedallionItem::Init(GildedEngine::IGildedEngineService& gldnService,
                               BrightwellUsers::IBrightwellUser& user, Core::SignalBus& signalBus,
                               UI::Iris::IUIIrisService& iris,
                               Plinth::ScreenManagement::IPopupService& popupService,
                               Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                               Plinth::Orchestration::IOrchestrator& orchestrator,
                               Analytics::LocationUtil& locationUtil,
                               FreeMedallions::IFreeMedallionsService& freeMedallionsService,
                               AdsMedallions::IAdsMedallionsService& adsMedallionsService,
                               HostNotifications::IHostNotificationsService& notificationService) {
  this->gldnService = gldnService;
  this->user = user;
  this->signalBus = signalBus;
  this->iris = iris;
  this->popupService = popupService;
  this->assetLoadingService = assetLoadingService;
  this->orchestrator = orchestrator;
  this->locationUtil = locationUtil;
  this->freeMedallionsService = freeMedallionsService;
  this->adsMedallionsService = adsMedallionsService;
  this->notificationService = notificationService;
}

void TopBarMedallionItem::OnCreate() {
  // A machine that is already unlocked has nothing to wait for, so no listener is added.
  if (gldnService->MachineIsUnlocked()) return;
  user->MachineUnlockedEvent.Add(this, &TopBarMedallionItem::OnMachineUnlocked);
}

void TopBarMedallionItem::OnMachineUnlocked(const std::string& machineSku) {
  // The event reports other machines too. Only the unlocking of this one ends the listening and
  // shows the item.
  if (machineSku != gldnService->MachineSku()) return;
  user->MachineUnlockedEvent.Remove(this, &TopBarMedallionItem::OnMachineUnlocked);
  Show();
}

bool TopBarMedallionItem::IsAllowed() const {
  // One of the three is enough: the tutorial step, an unlocked machine, or a medallion that can be
  // dropped. The answer is worked out at each call, so it can change while the item exists.
  return user->IsFTUEComplete("dailyBonusCalendarSublobby") || gldnService->MachineIsUnlocked() ||
         gldnService->UserCanDrop();
}

void TopBarMedallionItem::Show() {
  // The guard is repeated in Hide and SetActive, so whichever way the bar changes, a player
  // without access does not see the item slide.
  if (IsAllowed()) TopBarItem::Show();
}

void TopBarMedallionItem::Hide() {
  if (IsAllowed()) TopBarItem::Hide();
}

void TopBarMedallionItem::OpenGldnOnClick() {
  // The machine must be both unlocked and in the inventory; otherwise a click has no effect.
  if (!gldnService->MachineIsUnlocked() || !gldnService->MachineIsInInventory()) return;
  if (orchestrator->State() == Brightwell::BrightwellState::GILDED_ENGINE) return;

  std::string location;
  // The order sets the priority: medallions in hand come first, then free ones, then those earned
  // by ads, and buying comes last. A player with both a droppable and a free medallion is
  // therefore sent to the machine.
  if (gldnService->UserCanDrop()) {
    OfferMachine("You can head to the Gilded Engine to drop Medallions!");
  } else if (freeMedallionsService->AnyFreeMedallionAvailable(location)) {
    // The location comes from the AnyFreeMedallionAvailable call in the condition, so that call
    // has to come before this one.
    freeMedallionsService->ShowNotification(false, location);
  } else if (adsMedallionsService->HasAvailableMedallion()) {
    TriggerAdsTutorial();
  } else {
    OfferMachine("You can head to the Gilded Engine and purchase more Medallions to drop!");
  }
}

void TopBarMedallionItem::OfferMachine(const std::string& message) {
  popupService->ShowYesNoDialog("Gilded Engine", message, "YES", "NO",
                                {.yesCallback = {this, &TopBarMedallionItem::OpenMachine}});
}

void TopBarMedallionItem::TriggerAdsTutorial() {
  notificationService->ShowNotification(
      TopBarTutorialNotificationKey, HostNotifications::HostNotificationType::FTUE,
      {.OnCloseCallback = {this, &TopBarMedallionItem::OnAdsTutorialClosed}});
}

void TopBarMedallionItem::OnAdsTutorialClosed() {
  popupService->ShowModalScreen("Panel_AdsMedallions", {.enqueue = false});
  user->CompleteFTUE("adsMedallions");
}

void TopBarMedallionItem::OpenMachine() {
  constexpr float kPauseSeconds = 0.5f;
  signalBus->Fire<Analytics::GldnTriggerSignal>();
  iris->Close(closeIrisTimeOnClick);
  topBarController->Hide();
  // The wait begins together with the iris and outlasts it: with the default of 0.7 the bundle
  // starts loading after 0.7 + 0.5 = 1.2 seconds, behind a closed iris.
  Core::After(closeIrisTimeOnClick + kPauseSeconds, {this, &TopBarMedallionItem::LoadMachine});
}

void TopBarMedallionItem::LoadMachine() {
  assetLoadingService->LoadBundle(GldnBundleName, {this, &TopBarMedallionItem::OnMachineLoaded},
                                  {this, &TopBarMedallionItem::OnLoadFailed});
}

void TopBarMedallionItem::OnMachineLoaded() {
  // The app may have moved on while the bundle loaded.
  if (!orchestrator->CanFire(OpenMachineOrchestrationTrigger)) return;
  orchestrator->Fire(OpenMachineOrchestrationTrigger, locationUtil->CurrentLocation());
}

void TopBarMedallionItem::OnLoadFailed() {
  // Undoes what OpenMachine did to the screen, iris first and then the bar, before the message
  // appears; without this the player would be left behind a closed iris.
  iris->Open(closeIrisTimeOnClick);
  topBarController->Show();
  assetLoadingService->UnloadBundle(GldnBundleName);
  popupService->ShowMessageDialog("Oops", "We couldn't load the Gilded Engine. Please, try again later.");
}

}  // namespace Qor::Modules::TopBar
