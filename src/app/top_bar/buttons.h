/*
 * Declares the two top bar components that start a change of place, one for going back and one for
 * the medallion machine. Both receive their services through Init, which their type tables
 * register, and hold them as references set after construction. Their public methods are entry
 * points for clicks, the back key and events, while the private ones are the later steps of a
 * departure, reached through callbacks and timers.
 */
#pragma once

#include <string>
#include <vector>

#include "app/ads/ads_services.h"
#include "app/analytics/location_util.h"
#include "app/games/game_configuration.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/medallions.h"
#include "app/host_notifications/notifications.h"
#include "app/top_bar/top_bar.h"
#include "app/users/brightwell_user.h"
#include "engine/render/label.h"
#include "host/game_services.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/popup_service.h"
#include "plinth/ui/iris_service.h"
#include "plinth/utils/runtime_handlers.h"

// The parts of the top bar that lead somewhere else.
namespace Qor::Modules::TopBar {

// Leads back from a game or a hall, and answers the back key.
class TopBarLobbyButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TopBarLobbyButton>& type);

  // Registered by name in the type table as well, so a button in a scene can call the same method
  // as the back key.
  void OnBackButtonPressed();
  // Has the signature of the HUD's ScreenChanged event; the screen id is not used.
  void UpdateButtonText(const std::string& screenId, const std::string& lobbyButtonText);

 private:
  void Init(Plinth::Utils::IBackButtonProxy& backButtonProxy,
            Plinth::Orchestration::IOrchestrator& orchestrator,
            Plinth::ScreenManagement::IPopupService& popupService,
            Sublobby::ISublobbyActivationService& sublobbyLoader, Games::IGameActivationModel& gameModel,
            Analytics::LocationUtil& locationUtil, Hud::IHudController& hudController,
            Core::SignalBus& signalBus, Games::GameConfigurationHelper& gameConfigHelper,
            BrightwellUsers::IBrightwellUser& user, Games::IInGameMessage& inGameMessage);
  void OnStart() override;
  // May be called repeatedly, since it does nothing while backKey is active.
  void ListenToBackKey();
  void LeaveGame();
  void BackToDashboard();
  void BackToLobby();
  // Runs arrive after the wait, but only if the orchestrator is still in the state it had at the
  // call.
  void AfterLeaving(float seconds, Core::Action<> arrive);
  // Accepts a null machine and then loads the dashboard.
  void OpenHallOf(const Rewards::MachinePtr& machine);
  void LoadDashboard();

  std::string leaveGameConfirmationTitle;
  // Used only when the game has no exit message of its own.
  std::string leaveGameConfirmationText;
  // Seconds between telling the HUD to go back and loading the destination.
  float backToDashboardTime = 1;
  float backToLobbyTime = 1;
  Core::Ref<Engine::Label> text;
  // Names of orchestrator states, compared for exact equality, in which the back key may lead to
  // the dashboard from outside a game.
  std::vector<std::string> backButtonProxyStatesAllowed;

  // Active while the back key is listened to, and cancelled while a pay table is open.
  Core::Handle backKey;
  // Active while a departure waits for its timer, which blocks further presses.
  Core::Handle leaving;
  // What closes a screen of the game's own that stands over it, which the back key closes first.
  Core::Action<> closeOverlay;
  Core::Ref<Plinth::Utils::IBackButtonProxy> backButtonProxy;
  Core::Ref<Plinth::Orchestration::IOrchestrator> orchestrator;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popupService;
  Core::Ref<Sublobby::ISublobbyActivationService> sublobbyLoader;
  Core::Ref<Games::IGameActivationModel> gameModel;
  Core::Ref<Analytics::LocationUtil> locationUtil;
  Core::Ref<Hud::IHudController> hudController;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<Games::GameConfigurationHelper> gameConfigHelper;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Games::IInGameMessage> inGameMessage;
};

// Shows the medallions, and opens the big-prize machine that takes them.
class TopBarMedallionItem final : public TopBarItem {
 public:
  // Identifies the notification shown before the ads panel; being public, it can be shared by code
  // that handles the same notification.
  static constexpr char TopBarTutorialNotificationKey[] = "ads_medallions_topbar";

  static void Describe(Core::TypeTable<TopBarMedallionItem>& type);

  void Show() override;
  void Hide() override;
  // An item without access is stored as inactive even on a screen that lists it. A true from the
  // view becomes false here while IsAllowed is false.
  void SetActive(bool isActive) override { TopBarItem::SetActive(isActive && IsAllowed()); }
  // Compares the unlocked machine with the service's own and stops listening after the first
  // match.
  void OnMachineUnlocked(const std::string& machineSku);
  // Chooses between the machine, a free medallion, the ads tutorial and an offer to buy, in that
  // order.
  void OpenGldnOnClick();
  void TriggerAdsTutorial();

 private:
  void Init(GildedEngine::IGildedEngineService& gldnService, BrightwellUsers::IBrightwellUser& user,
            Core::SignalBus& signalBus, UI::Iris::IUIIrisService& iris,
            Plinth::ScreenManagement::IPopupService& popupService,
            Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
            Plinth::Orchestration::IOrchestrator& orchestrator, Analytics::LocationUtil& locationUtil,
            FreeMedallions::IFreeMedallionsService& freeMedallionsService,
            AdsMedallions::IAdsMedallionsService& adsMedallionsService,
            HostNotifications::IHostNotificationsService& notificationService);
  void OnCreate() override;
  // Gates Show, Hide and SetActive alike, so the three agree on whether the player may see the
  // item.
  bool IsAllowed() const;
  // Asks first, and goes on to OpenMachine only on a yes.
  void OfferMachine(const std::string& message);
  // Begins a chain: LoadMachine follows after the wait, then OnMachineLoaded or OnLoadFailed.
  void OpenMachine();
  void LoadMachine();
  void OnMachineLoaded();
  void OnLoadFailed();
  void OnAdsTutorialClosed();

  // The speed of the iris, and the base of the wait for it.
  float closeIrisTimeOnClick = 0.7f;
  // Has to name the same bundle for loading and for unloading after a failure.
  std::string GldnBundleName;
  // Fired with the player's current location, and only if the orchestrator accepts it at that
  // moment.
  std::string OpenMachineOrchestrationTrigger;

  Core::Ref<GildedEngine::IGildedEngineService> gldnService;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<UI::Iris::IUIIrisService> iris;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popupService;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assetLoadingService;
  Core::Ref<Plinth::Orchestration::IOrchestrator> orchestrator;
  Core::Ref<Analytics::LocationUtil> locationUtil;
  Core::Ref<FreeMedallions::IFreeMedallionsService> freeMedallionsService;
  Core::Ref<AdsMedallions::IAdsMedallionsService> adsMedallionsService;
  Core::Ref<HostNotifications::IHostNotificationsService> notificationService;
};

}  // namespace Qor::Modules::TopBar
