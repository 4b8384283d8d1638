// The rewarded adverts: placements that hold an advert and a reward id, and the services that show them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/store/machine_product.h"
#include "core/event.h"
#include "core/type_table.h"

namespace Qor::Modules::Ads {

// A placement became showable or stopped being so.
struct AdsRewardedVideoAvailableSignal {
  bool Available = false;
  std::string PlacementName;
};

// One placement's advert and reward id, with their load, show and claim cycle.
class IAdsRewardedVideoPlacement {
 public:
  virtual ~IAdsRewardedVideoPlacement() = default;

  virtual const std::string& RewardId() const = 0;
  virtual void SetRewardId(std::string rewardId) = 0;
  virtual std::int32_t AwardValue() const = 0;
  virtual void SetAwardValue(std::int32_t value) = 0;
  virtual bool PlacementEnabled() const = 0;
  virtual void SetPlacementEnabled(bool enabled) = 0;
  virtual const std::string& PlacementId() const = 0;
  virtual const std::string& AdUnitId() const = 0;
  virtual void SetAdUnitId(std::string adUnitId) = 0;
  virtual bool IsRequesting() const = 0;
  virtual void SetIsRequesting(bool requesting) = 0;
  virtual bool IsClaiming() const = 0;
  virtual bool IsVendorAdAvailable() const = 0;
  virtual void CreateAndLoadRewardedAd() = 0;
  virtual void ShowRewardedAd(const std::string& uiElement, const std::string& fromWhere,
                              Core::Action<std::string> onClaimRewardSuccess,
                              Core::Action<std::string> onAdFailed, Core::Action<> onClosedButNoReward) = 0;
  virtual bool IsRewardIdAvailable() const = 0;
  virtual void RequestRewardId(Core::Action<> onCompleted = {}) = 0;
  virtual bool IsPersonalizedAd() const = 0;
  virtual void SetIsPersonalizedAd(bool personalized) = 0;
};

using PlacementPtr = Core::Own<IAdsRewardedVideoPlacement>;

class IAdsService;

// The switches and placements that all the adverts' code shares.
class IAdsDataModel {
 public:
  virtual ~IAdsDataModel() = default;

  virtual const std::string& AppId() const = 0;
  virtual void SetAppId(std::string appId) = 0;
  virtual bool AdsEnabled() const = 0;
  virtual void SetAdsEnabled(bool enabled) = 0;
  virtual bool RewardVideoEnabled() const = 0;
  virtual void SetRewardVideoEnabled(bool enabled) = 0;
  virtual const std::string& RewardVideoAppId() const = 0;
  // By placement id, in the order they were made.
  virtual const std::vector<std::pair<std::string, PlacementPtr>>& Placements() const = 0;
  virtual const std::string& AdMobTestDeviceJson() const = 0;
  virtual void SetAdMobTestDeviceJson(std::string json) = 0;
  // The network is not started yet, so a show must start it first.
  virtual bool IsUserDelayedAdInit() const = 0;
  // Makes the placement when it is missing.
  virtual IAdsRewardedVideoPlacement& GetPlacementFor(const std::string& placementId) = 0;
  virtual IAdsService* AdsService() const = 0;
  virtual void SetAdsService(IAdsService* service) = 0;
  virtual void InitializePersonalizedAdConfiguration() = 0;
  virtual std::optional<bool> AdsPersonalized() const = 0;
  virtual void SetAdsPersonalized(bool personalized) = 0;

  // The player's data-tracking choice changed, and AdsPersonalized with it.
  Core::Event<> OnAdsConsentUpdated;
};

// Reads the configuration and starts the advertising network.
class IAdsService {
 public:
  virtual ~IAdsService() = default;

  virtual bool IsAdsInitialized() const = 0;
  virtual IAdsDataModel& AdsDataModel() const = 0;
  virtual void FetchAdsDataModel(Core::Action<IAdsDataModel&> callback) = 0;
  virtual void InitAds(Core::Action<bool> onInitialized = {}) = 0;
  virtual void TryInitializeAdsAfterDelayed(Core::Action<bool> completedCallback) = 0;
};

// The layer over the advertising network's own interface.
class IAdsVendorWrapper {
 public:
  virtual ~IAdsVendorWrapper() = default;

  virtual void InitVendor(const std::string& appKey) = 0;
  virtual void Initialize(Core::Action<bool> onInitialized) = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
  virtual void ShowRewardedVideo(const std::string& placementName, const std::string& uiElement,
                                 const std::string& fromWhere, Core::Action<std::string> onClaimRewardSuccess,
                                 Core::Action<std::string> onAdFailed,
                                 Core::Action<> onClosedButNoReward) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
};

// The one door through which features show a rewarded advert. The callbacks get the granted amount as text,
// or a message; exactly one of the three runs for each show.
class IAdsRewardedVideoService {
 public:
  virtual ~IAdsRewardedVideoService() = default;

  // The network has started.
  virtual void Start(IAdsVendorWrapper& adsVendorWrapper) = 0;
  virtual void ShowRewardVideoAd(const std::string& placementName, const std::string& uiElement,
                                 const std::string& fromWhere, Core::Action<std::string> successCallback,
                                 Core::Action<std::string> failCallback,
                                 Core::Action<> noRewardAfterCloseCallback) = 0;
  // Asks for a reward id when the placement has none.
  virtual bool IsAdAvailableForPlacementName(const std::string& placementName,
                                             const std::string& uiElement) = 0;
};

class IAdsRewardVideoPlacementService {
 public:
  virtual ~IAdsRewardVideoPlacementService() = default;
  virtual PlacementPtr CreateRewardedVideoPlacement(const std::string& placementName) = 0;
};

// "ads.rewardVideo".
struct RewardVideoFeatureConfig {
  static void Describe(Core::TypeTable<RewardVideoFeatureConfig>& type);
  const std::string& GetAppId() const { return appIdAndroid; }

  bool enabled = true;
  std::string appIdAndroid = "appidandroidundefined";
  std::string appIdIOS = "appidiosundefined";
  std::string appIdWeb = "appidwebundefine";
};

// One placement's configuration.
struct AdsPlacementFeatureConfigAdMob {
  static void Describe(Core::TypeTable<AdsPlacementFeatureConfigAdMob>& type);

  bool enabled = false;
  std::string placementId;
  std::string adUnitId;
};

// An element of "ads.adMob.TestDevices".
struct AdMobDeviceId {
  static void Describe(Core::TypeTable<AdMobDeviceId>& type);

  std::string adMobId;
  std::string description;
};

}  // namespace Qor::Modules::Ads

namespace Qor::Modules::AdsMedallions {

class IAdsMedallionsService {
 public:
  virtual ~IAdsMedallionsService() = default;
  // A medallion can be earned by watching an advert now.
  virtual bool HasAvailableMedallion() const = 0;
  // Shows the advert, and leads a rewarded player to the big-prize machine's drop.
  virtual void TriggerAdsMedallionAd() = 0;
  virtual void TriggerButtonUpdate() = 0;

  // The offer may have come or gone.
  Core::Event<> UpdateFeatureVisibility;
};

}  // namespace Qor::Modules::AdsMedallions

namespace Qor::Modules::AdsTempUnlockSlotMachine {

// Opens a locked machine for a while in return for an advert.
class IAdsTempUnlockSlotMachineService {
 public:
  virtual ~IAdsTempUnlockSlotMachineService() = default;
  virtual bool CanFTUEShow() const = 0;
  virtual void CompleteFTUE() = 0;
  virtual void ShowSublobbyFTUE() = 0;
  virtual bool IsFeatureAvailable() const = 0;
  virtual std::vector<std::string> SlotMachinesSkuWithTempUnlockAbility() const = 0;
  // It is on offer, and the player does not hold it.
  virtual bool CanSlotMachineTempUnlock(const std::string& slotMachineSku) const = 0;
  virtual void ShowAdsTempUnlockPopup(const Rewards::MachinePtr& gameMachineProduct) = 0;
  // Reads the feature's configuration, once the adverts' own is read.
  virtual void FetchDataModel() = 0;

  // Both carry the machine's sku.
  Core::Event<std::string> TempUnlockSlotMachineAvailable;
  Core::Event<std::string> TimeExpired;
};

class IAdsTempUnlockAnalyticsService {
 public:
  virtual ~IAdsTempUnlockAnalyticsService() = default;

  virtual void FireFeatureAvailable() = 0;
};

// The component that shows how long a machine stays open.
class IAdsTempUnlockTimerView {
 public:
  virtual ~IAdsTempUnlockTimerView() = default;

  virtual void SetSku(const std::string& slotMachineSku) = 0;
};

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine
