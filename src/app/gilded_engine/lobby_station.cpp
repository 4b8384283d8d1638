/*
 * Keeps the machine's booth in the lobby in step with the player's state and carries the player
 * from the booth into the machine. CheckStatus reads the services and sets the booth's nodes,
 * animator and sign; it runs at start and again when the medallion balance changes. A press goes
 * through OnWhirlboxButtonPressed, which answers with a notification or passes on to
 * CheckTutorial, and from there ApproachGldnAndGo closes the iris, loads the bundle and raises the
 * authored event. Init has to run first, since the other methods use its references untested.
 * GildedEngineEntrance is a separate small component that fires the app's trigger for the machine.
 */
#include "app/gilded_engine/lobby_station.h"

#include "app/analytics/lobby_signals.h"
#include "app/flows/states.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/users/brightwell_user.h"
#include "core/signal_bus.h"
#include "engine/scene/node.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/screens/popup_service.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::GildedEngine {
namespace {

using HostNotifications::HostNotificationType;

// A progression reward can name the machine by its bare sku or with this in front; Init accepts
// both.
constexpr char kMachineRewardPrefix[] = "machine.";

}  // namespace

// The strings are the names that the type table knows, apart from the C++ names, so renaming a
// member leaves its entry as it was. The references set by Init and the _initialized flag are not
// listed.
void WhirlboxLobbyController::Describe(Core::TypeTable<WhirlboxLobbyController>& type) {
  using Self = WhirlboxLobbyController;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Method("OnWhirlboxButtonPressed", &Self::OnWhirlboxButtonPressed)
      .Method("TriggerUnlockFX", &Self::TriggerUnlockFX)
      .Field("_jackpotDisplay", &Self::_jackpotDisplay)
      .Field("_signText", &Self::_signText)
      .Field("_objectsToShow", &Self::_objectsToShow)
      .Field("_objectsToHide", &Self::_objectsToHide)
      .Field("_stationAnimator", &Self::_stationAnimator)
      .Field("_lockTrigger", &Self::_lockTrigger)
      .Field("_unlockTrigger", &Self::_unlockTrigger)
      .Field("_unlockAtLevelText", &Self::_unlockAtLevelText)
      .Field("_tapToUnlockText", &Self::_tapToUnlockText)
      .Field("_justUnlockedText", &Self::_justUnlockedText)
      .Field("_readyText", &Self::_readyText)
      .Field("_goToGldn", &Self::_goToGldn)
      .Field("_onUnlockGldn", &Self::_onUnlockGldn)
      .Field("HostKeyGldnLocked", &Self::HostKeyGldnLocked)
      .Field("HostKeyGldnUnlocked", &Self::HostKeyGldnUnlocked)
      .Field("MedallionReady", &Self::MedallionReady)
      .Field("ComeBackLater", &Self::ComeBackLater)
      .Field("_dashboardAnimator", &Self::_dashboardAnimator)
      .Field("_irisTime", &Self::_irisTime)
      .Field("_gldnBundle", &Self::_gldnBundle)
      .Field("_cameraGldnTrigger", &Self::_cameraGldnTrigger)
      .Field("_centerCameraTrigger", &Self::_centerCameraTrigger)
      .Field("_machineUnlockLevel", &Self::_machineUnlockLevel);
}

void WhirlboxLobbyController::Init(IGildedEngineService& machineService, IGildedEngineModel& machineModel,
                                   Plinth::Progressions::IProgressionMapsModel& maps, Core::SignalBus& bus,
                                   const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
                                   BrightwellUsers::IBrightwellUser& appUser,
                                   HostNotifications::IHostNotificationsService& hostNotifications,
                                   UI::Iris::IUIIrisService& irisService,
                                   Plinth::AssetLoading::IAssetLoadingService& assetLoading,
                                   Plinth::ScreenManagement::IPopupService& popupService,
                                   FreeMedallions::IFreeMedallionsService& free,
                                   Hud::IHudController& hudController,
                                   Plinth::Balance::IBalanceModel& balances,
                                   Plinth::Orchestration::IOrchestrator& appOrchestrator) {
  // Set before the search below, which asks the service for the machine's sku.
  service = &machineService;
  model = &machineModel;
  signalBus = &bus;
  user = &appUser;
  notifications = &hostNotifications;
  iris = &irisService;
  assets = &assetLoading;
  popups = &popupService;
  freeMedallions = &free;
  hud = &hudController;
  balanceModel = &balances;
  orchestrator = &appOrchestrator;
  // Without a default map, or without the machine among its rewards, _machineUnlockLevel keeps the
  // value it had.
  if (const auto map = maps.GetMap(progressionsConfig.DefaultId)) {
    for (const auto& [level, rewards] : map->RewardsPerLevel) {
      for (const std::string& reward : rewards) {
        const bool isMachine =
            reward == service->MachineSku() || reward == kMachineRewardPrefix + service->MachineSku();
        // The search does not stop at a match, so the last one in iteration order counts. A reward
        // at level 0 or below is passed over, as it would make no sense on the sign.
        if (isMachine && level > 0) _machineUnlockLevel = level;
      }
    }
  }
  // Updates can arrive from here on, possibly before OnStart; OnBalanceUpdated drops those by
  // testing _initialized.
  balanceModel->BalanceUpdated.Add(this, &WhirlboxLobbyController::OnBalanceUpdated);
}

void WhirlboxLobbyController::OnStart() {
  CheckStatus();
  // Set after the first check, so balance updates cannot touch the booth before it has been set up
  // once.
  _initialized = true;
}

// Only the medallion balance matters here. The two numbers are ignored, because CheckStatus asks
// the services for the state afresh.
void WhirlboxLobbyController::OnBalanceUpdated(const std::string& balanceId, std::int64_t, std::int64_t) {
  if (_initialized && balanceId == "medallion") CheckStatus();
}

// Can be called again and again: the reference is emptied, so a second call finds nothing to
// destroy. Nothing in this class builds the display anew.
void WhirlboxLobbyController::DestroyJackpotDisplay() {
  if (_jackpotDisplay) _jackpotDisplay->Destroy();
  _jackpotDisplay.Reset();
}

void WhirlboxLobbyController::SetSign(const std::string& text) {
  if (_signText) _signText->text = text;
  // Comes after the text is written, because the plate's visibility is worked out from the label's
  // current text.
  ShowSignWhileWritten();
}

// The sign's plate stands under its words only: a station that keeps its jackpot shows no empty one.
void WhirlboxLobbyController::ShowSignWhileWritten() {
  if (!_signText) return;
  // The plate is the label's parent node; a label without a parent has no plate to switch.
  if (Engine::Node* plate = _signText->GetNode().Parent()) plate->SetActive(!_signText->text.empty());
}

void WhirlboxLobbyController::Trigger(const Core::Ref<Engine::Animator>& animator,
                                      const std::string& trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void WhirlboxLobbyController::CheckStatus() {
  const bool active = service->IsActive();
  for (const auto& node : _objectsToShow) {
    if (node) node->SetActive(active);
  }
  for (const auto& node : _objectsToHide) {
    if (node) node->SetActive(!active);
  }
  // An inactive machine has only its nodes switched; sign, animator and jackpot display stay as
  // they are.
  if (!active) return;
  // Ownership is tested before the tutorial, so a player without the machine reads the level
  // needed, such as "Unlock at Level 3", and not the invitation to tap.
  if (!service->MachineIsInInventory()) {
    DestroyJackpotDisplay();
    Trigger(_stationAnimator, _lockTrigger);
    return SetSign(_unlockAtLevelText + std::to_string(_machineUnlockLevel));
  }
  if (!service->IsFTUECompleted()) {
    DestroyJackpotDisplay();
    Trigger(_stationAnimator, _lockTrigger);
    return SetSign(_tapToUnlockText);
  }
  if (service->NumberOfTriesLeft() <= 0 && model->MachineLevel() >= 1) {
    DestroyJackpotDisplay();
    std::string location;
    SetSign(freeMedallions->AnyFreeMedallionAvailable(location) ? MedallionReady : ComeBackLater);
  }
  // With a jackpot on, the sign's words are left alone and only its plate is brought into line
  // with them.
  if (service->JackpotIsEnabled()) return ShowSignWhileWritten();
  DestroyJackpotDisplay();
  SetSign(_readyText);
}

// Chooses the answer to a press: nothing while inactive, the locked notice without the machine, a
// pointer to a free medallion when tries have run out, and otherwise the tutorial or the ride.
void WhirlboxLobbyController::OnWhirlboxButtonPressed() {
  if (!service->IsActive()) return;
  if (!service->MachineIsInInventory()) return ShowLockedNotification();
  std::string location;
  // The medallion question stands last, so it is asked only when the other conditions hold, and it
  // fills in the location passed on below. A player still in the tutorial is not diverted.
  if (service->NumberOfTriesLeft() <= 0 && model->MachineLevel() >= 1 && service->IsFTUECompleted() &&
      freeMedallions->AnyFreeMedallionAvailable(location)) {
    return freeMedallions->ShowNotification(false, location);
  }
  // No one waits for a plain press, hence the empty action; ApproachGldnAndGo tests it before
  // calling.
  CheckTutorial({});
}

// Moves the camera to the booth for as long as the notice is open and back to the center when it
// closes.
void WhirlboxLobbyController::ShowLockedNotification() {
  Trigger(_dashboardAnimator, _cameraGldnTrigger);
  notifications->ShowNotification(
      HostKeyGldnLocked, HostNotificationType::GildedEngine,
      {.OnCloseCallback = {this, [this] { Trigger(_dashboardAnimator, _centerCameraTrigger); }},
       .BlockTouches = true,
       .AutoClose = false});
}

void WhirlboxLobbyController::TryShowFTUE(Core::Action<> completed) {
  if (!service->IsFTUEPending) return completed();
  // Cleared before the press is played, so the pending tutorial is started once.
  service->IsFTUEPending = false;
  OnWhirlboxButtonPressed();
}

void WhirlboxLobbyController::CheckTutorial(Core::Action<> completed) {
  if (service->IsFTUECompleted()) {
    StartRoutine(ApproachGldnAndGo(completed));
    return;
  }
  // The booth shows itself unlocked before the notification opens over it.
  Trigger(_stationAnimator, _unlockTrigger);
  SetSign(_justUnlockedText);
  DoTutorial(completed);
}

// Unlocks the machine at once, but records the tutorial as completed and sets off only when the
// player closes the notification, which does not close by itself.
void WhirlboxLobbyController::DoTutorial(Core::Action<> completed) {
  user->UnlockMachine(service->MachineSku());
  notifications->ShowNotification(HostKeyGldnUnlocked, HostNotificationType::FTUE,
                                  {.OnCloseCallback = {this,
                                                       [this, completed] {
                                                         user->CompleteFTUE("gldnUnlocked");
                                                         StartRoutine(ApproachGldnAndGo(completed));
                                                       }},
                                   .BlockTouches = true,
                                   .AutoClose = false});
}

Core::Routine WhirlboxLobbyController::ApproachGldnAndGo(Core::Action<> completed) {
  // The booth can be pressed while the lobby is still loading after a login, when the app may not set off for
  // the machine: an iris closed then stays shut over the lobby.
  if (!CanGoToGldn()) {
    // A refused trip still reports back, so a caller waiting on the action is not left hanging.
    if (completed) completed();
    co_return;
  }
  hud->Hide();
  signalBus->Fire<Analytics::GldnTriggerSignal>();
  Trigger(_dashboardAnimator, _cameraGldnTrigger);
  iris->Close(_irisTime);
  // The load starts half a second after the iris has had its time to close: 0.6 + 0.5 = 1.1
  // seconds with the default.
  co_await Core::Seconds(_irisTime + 0.5f);
  assets->LoadBundle(_gldnBundle,
                     {this,
                      [this, completed] {
                        // The iris is still closed and the top bar still hidden when the event is
                        // raised; only the failure path below undoes them.
                        _goToGldn.Raise();
                        if (completed) completed();
                      }},
                     {this, [this, completed](const std::string&) {
                        // The player stays in the lobby, which needs its top bar again.
                        hud->Show();
                        iris->Open(_irisTime);
                        assets->UnloadBundle(_gldnBundle, false);
                        popups->ShowMessageDialog(
                            "Oops", "We couldn't load the Gilded Engine. Please, try again later.",
                            {.onClose = {},
                             .enqueue = false,
                             .showSpinner = true,
                             .onClick = {this,
                                         [this, completed] {
                                           // After a failed load the camera returns and the action
                                           // runs when the dialog is clicked, not when the error
                                           // arrives.
                                           Trigger(_dashboardAnimator, _centerCameraTrigger);
                                           if (completed) completed();
                                         }},
                             .closeOnClick = true});
                      }});
}

// Only asks whether the trigger would be accepted; it fires nothing.
bool WhirlboxLobbyController::CanGoToGldn() const {
  return orchestrator->CanFire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE);
}

void WhirlboxLobbyController::TriggerUnlockFX() {
  _onUnlockGldn.Raise();
}

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::GildedEngine {

void GildedEngineEntrance::Describe(Core::TypeTable<GildedEngineEntrance>& type) {
  type.Base<Engine::Component>()
      .Inject(&GildedEngineEntrance::Init)
      .Method("Load", &GildedEngineEntrance::Load);
}

void GildedEngineEntrance::Init(Plinth::Orchestration::IOrchestrator& appOrchestrator) {
  orchestrator = &appOrchestrator;
}

// Asks again at the moment of firing, and does nothing when the app's current state does not
// accept the trigger.
void GildedEngineEntrance::Load() {
  if (orchestrator->CanFire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE))
    orchestrator->Fire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE);
}

}  // namespace Qor::Modules::GildedEngine
