// The lobby's first-time tutorials. Each completes at once when it has nothing to show.
#pragma once

#include <string>

#include "app/ads/ads_services.h"
#include "app/events/events_service.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/users/brightwell_user.h"
#include "engine/animation/clip_player.h"
#include "host/game_activation.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::HostNotifications {

// The steps that the tutorials share.
class LobbyTutorialTask : public Plinth::Orchestration::TimedAbstractTask {
 public:
  static void Describe(Core::TypeTable<LobbyTutorialTask>& type);

 protected:
  void ShowTutorial(const std::string& key, NotificationSettings settings);
  static void MoveLobbyCamera(const std::string& trigger);
  // Closes the iris and hides the HUD; `arrive` runs after the delay.
  void LeaveLobby(float delaySeconds, Core::Action<> arrive);
  void OpenHall(const std::string& sublobbyId);

  void PrepareCoins(const std::string& templateName, Core::Action<> ready = {});
  // Does nothing until the effect exists.
  void PlayCoins();
  void RemoveCoins();

  Core::Ref<IHostNotificationsService> notifications;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assets;

 private:
  void InitTutorial(IHostNotificationsService& notificationService, BrightwellUsers::IBrightwellUser& player,
                    Plinth::AssetLoading::IAssetLoadingService& assetService,
                    Plinth::ScreenManagement::IScreenModel& screenModel,
                    UI::Iris::IUIIrisService& irisService, Hud::IHudController& hudController,
                    Sublobby::ISublobbyActivationService& sublobbyService);

  Core::Ref<Plinth::ScreenManagement::IScreenModel> screens;
  Core::Ref<UI::Iris::IUIIrisService> iris;
  Core::Ref<Hud::IHudController> hud;
  Core::Ref<Sublobby::ISublobbyActivationService> sublobbies;
  Core::Ref<Engine::Node> coins;
};

// Welcomes a new player, shows the gift of tokens and opens the first machine.
class ShowHostFirstDashboardFTUETask final : public LobbyTutorialTask {
 public:
  ShowHostFirstDashboardFTUETask(std::string coinsVFXName, std::string gameToLoad, float loadGameDelay,
                                 Games::IGameActivationService& games)
      : coinsVFXName(std::move(coinsVFXName)),
        gameToLoad(std::move(gameToLoad)),
        loadGameDelay(loadGameDelay),
        games(games) {}

  void Execute() override;

 private:
  void OnPageShown(std::int32_t page);
  void OnClosed();

  std::string coinsVFXName;
  std::string gameToLoad;
  float loadGameDelay;
  Games::IGameActivationService& games;
  bool showTokensFTUE = false;
  bool showFBFTUE = false;
};

// Thanks a guest who has connected a social-network account.
class ShowHostUpgradedToFBFTUETask final : public LobbyTutorialTask {
 public:
  explicit ShowHostUpgradedToFBFTUETask(std::string coinsVFXName) : coinsVFXName(std::move(coinsVFXName)) {}

  void Execute() override;

 private:
  void OnPageShown(std::int32_t page);
  void OnClosed();

  std::string coinsVFXName;
};

// Plays the reveal of the halls.
class FTUESublobbiesTutorialController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FTUESublobbiesTutorialController>& type);

  void RevealLobbies();

  Core::Event<> OnRevealCompleted;

 private:
  Core::Ref<Engine::ClipPlayer> revealLobbiesDirector;
  Core::Handle playing;
};

// Shows the halls to a player who is back from the first machine.
class ShowHostSecondDashboardFTUETask final : public LobbyTutorialTask {
 public:
  explicit ShowHostSecondDashboardFTUETask(std::string sublobbyTutorialPrefab)
      : sublobbyTutorialPrefab(std::move(sublobbyTutorialPrefab)) {}

  void Execute() override;
  void Reveal();

 private:
  void OnTutorialMade(Engine::Node* instance);
  void OnRevealCompleted();

  std::string sublobbyTutorialPrefab;
  Core::Ref<FTUESublobbiesTutorialController> ftueController;
};

class ShowHostWatchAndEarnFTUETask final : public LobbyTutorialTask {
 public:
  ShowHostWatchAndEarnFTUETask(Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                               Ads::IAdsService& ads);

  void Execute() override;

 private:
  Core::Routine ShowTheater();
  void OnClosed();

  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Ads::IAdsService& ads;
};

// Leads to the bonus hall, which completes its own tutorial keys.
class ShowHostBonusHallFTUETask final : public LobbyTutorialTask {
 public:
  ShowHostBonusHallFTUETask() { Name = "ShowHostBonusHallFTUETask"; }

  void Execute() override;
};

// Stays incomplete when the big-prize machine's own tutorial takes over the lobby.
class ShowHostGldnFTUETask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  ShowHostGldnFTUETask() { Name = "ShowHostGldnFTUETask"; }

  void Execute() override;
};

class ShowHostAdsMedallionsFTUETask : public LobbyTutorialTask {
 public:
  ShowHostAdsMedallionsFTUETask(AdsMedallions::IAdsMedallionsService& adsMedallions,
                                Plinth::ScreenManagement::IPopupService& popups)
      : adsMedallions(adsMedallions), popups(popups) {}

  void Execute() override;

 protected:
  void ShowAdsMedallions();

 private:
  AdsMedallions::IAdsMedallionsService& adsMedallions;
  Plinth::ScreenManagement::IPopupService& popups;
};

// Introduces events, machines that adverts unlock, and then advert medallions.
class ShowLobbyFeaturesFTUETask final : public ShowHostAdsMedallionsFTUETask {
 public:
  ShowLobbyFeaturesFTUETask(Events::IEventsService& events,
                            AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock,
                            AdsMedallions::IAdsMedallionsService& adsMedallions,
                            Plinth::ScreenManagement::IPopupService& popups);

  void Execute() override;

 private:
  void ProcessFeatures();
  void GoToHall(const std::string& cameraTrigger, const std::string& sublobbyId);

  Events::IEventsService& events;
  AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock;
};

}  // namespace Qor::Modules::HostNotifications
