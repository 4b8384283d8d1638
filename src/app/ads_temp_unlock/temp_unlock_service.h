// Locked machines that an advert opens for a while: the service, its analytics and its installer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ads/ads_services.h"
#include "app/host_notifications/notifications.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/users/brightwell_user.h"
#include "engine/scene/context.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Core {
class TypeRegistry;
}  // namespace Core

namespace Qor::Modules::Analytics {

struct AdsTempUnlockGameFeatureAvailableAnalyticSignal {};
struct AdsTempUnlockGameAdsUnlockButtonClickedAnalyticSignal {
  std::string GameName;
};
struct AdsTempUnlockGameClosePopupButtonClickedAnalyticSignal {
  std::string GameName;
};
struct AdsTempUnlockGameShowAdsButtonClickedAnalyticSignal {
  std::string GameName;
};
// Fired when ShowRewardVideoAds starts, before the video is requested, so a complete, close or
// fail signal for the same game can follow it.
struct AdsTempUnlockAdsWasDisplayedAnalyticSignal {
  std::string GameName;
};
// RewardDurationInMin is taken from the settings at the moment the video completes.
struct AdsTempUnlockAdsShowingCompleteAnalyticSignal {
  std::string GameName;
  std::int32_t RewardDurationInMin = 0;
};
struct AdsTempUnlockAdsShowingCloseAnalyticSignal {
  std::string GameName;
};
// FailureDetails is the message that the video service passes to its failure callback.
struct AdsTempUnlockAdsShowingFailAnalyticSignal {
  std::string GameName;
  std::string FailureDetails;
};

}  // namespace Qor::Modules::Analytics

namespace Qor::Modules::AdsTempUnlockSlotMachine {

// Filled from JSON through Describe. The service itself only reports this duration to the
// analytics; the countdown takes its seconds from the inventory.
struct AdsTempUnlockSlotMachineSettingsModel {
  static void Describe(Core::TypeTable<AdsTempUnlockSlotMachineSettingsModel>& type);

  std::int32_t RewardDurationInMin = 0;
};

// The machine's sku and its whole seconds left.
using TempUnlockedSlotMachineLeftTimeTickDelegate = Core::Action<std::string, std::int32_t>;
using TempUnlockedSlotMachineIsExpiredDelegate = Core::Action<std::string>;
// What TempUnlockSlotMachineAvailable calls, with the machine's sku.
using TempUnlockSlotMachineAvailableDelegate = Core::Action<std::string>;

// Turns each step of the flow into a signal on the bus and keeps no state of its own. It holds the
// bus by reference, so the bus has to outlive it.
class AdsTempUnlockGamesAnalyticsService final : public Core::Object, public IAdsTempUnlockAnalyticsService {
 public:
  explicit AdsTempUnlockGamesAnalyticsService(Core::SignalBus& bus) : bus(bus) {}

  void FireFeatureAvailable() override { TriggerFeatureAvailableSignal(); }
  void TriggerFeatureAvailableSignal();
  void TriggerAdsUnlockButtonClickedSignal(const std::string& gameName);
  void TriggerClosePopupButtonClickedSignal(const std::string& gameName);
  void TriggerShowAdsButtonClickedSignal(const std::string& gameName);
  void TriggerAdsWasDisplayedShownSignal(const std::string& gameName);
  void TriggerAdsShowingCompleteSignal(const std::string& gameName, std::int32_t rewardDurationInMin);
  void TriggerAdsShowingCloseSignal(const std::string& gameName);
  void TriggerAdsShowingFailSignal(const std::string& gameName, const std::string& failureDetails);

 private:
  Core::SignalBus& bus;
};

// FetchDataModel has to succeed after injection before the feature can be available, since
// isEnabled starts as false. The injected services are held as plain pointers and are not owned,
// so they must live as long as this object is used.
class AdsTempUnlockSlotMachineService final : public Core::Object, public IAdsTempUnlockSlotMachineService {
 public:
  // The three keys hold JSON of different shapes: an object with the enabled switch, an array of
  // skus and the settings object. FetchDataModel reads them in this order.
  static constexpr char ConfigDataModelFeatureKey[] = "ads.rewardVideo.tempUnlockSlotMachine.config";
  static constexpr char ConfigSlotsDataModelFeatureKey[] = "ads.rewardVideo.tempUnlockSlotMachine.slots";
  static constexpr char settingsDataModelFeatureKey[] = "ads.rewardVideo.tempUnlockSlotMachine.settings";
  static constexpr char HostNotificationSublobbyKey[] = "ads_temp_unlock_slot_machine_sublobby";
  static constexpr char HostNotificationLobbyKey[] = "ads_temp_unlock_slot_machine_lobby";
  // PlacementName and UiElement go together into both the availability check and the request to
  // show. Changing them in one place only would ask about one video and show another.
  static constexpr char PlacementName[] = "AdsTempUnlockSlotMachine";
  static constexpr char UiElement[] = "ad_slot_unlock";
  static constexpr char WatchAdsPopupName[] = "AdsTempUnlockSlotWatchAds_Popup";
  static constexpr char WatchAdsCongratulationPopupName[] = "AdsTempUnlockSlotCongratilation_Popup";
  static constexpr char TimeExpiredPopupName[] = "AdsTempUnlockSlotTimeExpired_Popup";
  static constexpr char ShowingAdsFailedDialogTitle[] = "Ooops! Something went wrong.";
  static constexpr char ShowingAdsFailedDialogMessage[] = "Ad is not complete";
  // One key serves both reading and writing the introduction's state, so CompleteFTUE is what
  // makes CanFTUEShow turn false.
  static constexpr char FTUEKey[] = "adsTempUnlockGame";

  static void Describe(Core::TypeTable<AdsTempUnlockSlotMachineService>& type);

  // The interface's
  bool CanFTUEShow() const override { return IsFeatureAvailable() && !IsFTUEComplete(); }
  void CompleteFTUE() override;
  void ShowSublobbyFTUE() override;
  bool IsFeatureAvailable() const override;
  // A copy of the configured list, which includes machines that the player already holds and does
  // not depend on isEnabled.
  std::vector<std::string> SlotMachinesSkuWithTempUnlockAbility() const override { return skus; }
  bool CanSlotMachineTempUnlock(const std::string& slotMachineSku) const override;
  void ShowAdsTempUnlockPopup(const Rewards::MachinePtr& gameMachineProduct) override;
  void FetchDataModel() override;

  // RewardDurationInMin is 0 until a fetch has got as far as the settings key.
  const AdsTempUnlockSlotMachineSettingsModel& Settings() const { return settings; }
  // True when the last fetch got through all three keys. It says nothing about the machines or the
  // videos, which IsFeatureAvailable adds.
  bool IsEnabled() const { return isEnabled; }
  bool IsFTUEComplete() const;
  bool HasAvailableSlotMachinesForTempUnlock() const;
  void ShowRewardVideoAds(const Rewards::MachinePtr& product);
  void ShowTimeExpiredPopup();
  void UnlockMachine();

  // Adding the first listener of either kind starts the timer, and removing the last one of both
  // kinds stops it. The tick is also what drops expired items from the inventory, so this service
  // does not drop them while nobody listens.
  void AddTimeTickListener(const TempUnlockedSlotMachineLeftTimeTickDelegate& listener);
  void RemoveTimeTickListener(const TempUnlockedSlotMachineLeftTimeTickDelegate& listener);
  void AddTimeExpiredListener(const TempUnlockedSlotMachineIsExpiredDelegate& listener);
  void RemoveTimeExpiredListener(const TempUnlockedSlotMachineIsExpiredDelegate& listener);
  bool IsTicking() const { return eventsTimer.IsActive(); }
  void OnTimerTick();

  // RewardVideoAdsShown is raised as the video completes, before the inventory is fetched; the
  // other two are raised after the spinner is hidden.
  Core::Event<> RewardVideoAdsShown;
  Core::Event<> RewardVideoAdsShowFailed;
  Core::Event<> RewardVideoAdsCloseButton;

 private:
  void Init(HostNotifications::IHostNotificationsService& hostNotifications,
            BrightwellUsers::IBrightwellUser& user, Ads::IAdsDataModel& adsDataModel,
            Ads::IAdsRewardedVideoService& rewardedVideos,
            Plinth::ScreenManagement::IPopupService& popupService,
            Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
            Sublobby::ISublobbyActivationModel& sublobby, Plinth::Inventory::IInventoryService& inventory,
            Plinth::ScreenManagement::IScreenManager& screenManager,
            AdsTempUnlockGamesAnalyticsService& analytics);
  void StartTicker();
  void StopTickerWhenUnused();
  bool IsHeld(const std::string& sku) const;
  void ShowPopup(const std::string& name, std::any params);

  // Null until Init, and used without checks afterwards, so no method that reaches them may run
  // earlier.
  HostNotifications::IHostNotificationsService* hostNotifications = nullptr;
  BrightwellUsers::IBrightwellUser* user = nullptr;
  Ads::IAdsDataModel* adsDataModel = nullptr;
  Ads::IAdsRewardedVideoService* rewardedVideos = nullptr;
  Plinth::ScreenManagement::IPopupService* popupService = nullptr;
  Plinth::FeatureConfig::IFeatureConfigModel* featureConfig = nullptr;
  Sublobby::ISublobbyActivationModel* sublobby = nullptr;
  Plinth::Inventory::IInventoryService* inventory = nullptr;
  Plinth::ScreenManagement::IScreenManager* screenManager = nullptr;
  AdsTempUnlockGamesAnalyticsService* analytics = nullptr;

  std::vector<TempUnlockedSlotMachineLeftTimeTickDelegate> tickListeners;
  std::vector<TempUnlockedSlotMachineIsExpiredDelegate> expiredListeners;
  // Set when a video is requested and cleared when it fails or is closed, but kept after
  // completion so that the congratulation popup and UnlockMachine can use it.
  Rewards::MachinePtr showingVideoAdsSlotMachineProduct;
  Core::Handle eventsTimer;
  bool isEnabled = false;
  std::vector<std::string> skus;
  AdsTempUnlockSlotMachineSettingsModel settings;
};

// Shows a number of seconds as whole hours, minutes and seconds: 25:00:00 for a day and an hour.
std::string CountdownText(std::int32_t seconds);

class AdsTempUnlockSlotMachineInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine
