// The adverts' configuration, the advertising network's start, and the door through which features show one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ads/ads_services.h"
#include "app/legal/tracking.h"
#include "core/main_thread.h"
#include "core/signal_bus.h"
#include "engine/device/device.h"
#include "engine/scene/context.h"
#include "plinth/feature_config/feature.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::Ads {

// Holds the shared advert state: the switches, the placements and the consent value. AdsService
// fills it from the configuration, and the rewarded-video service and the network's wrapper read
// it. Most setters just store; SetAdsPersonalized also passes its value on to the placements.
class AdsDataModel final : public Core::Object, public IAdsDataModel {
 public:
  AdsDataModel(IAdsRewardVideoPlacementService& placementService,
               Legal::IAppTrackingTransparencyService& trackingService)
      : placementService(placementService), trackingService(trackingService) {}

  const std::string& AppId() const override { return appId; }
  void SetAppId(std::string id) override { appId = std::move(id); }
  bool AdsEnabled() const override { return adsEnabled; }
  void SetAdsEnabled(bool enabled) override { adsEnabled = enabled; }
  bool RewardVideoEnabled() const override { return rewardVideoEnabled; }
  void SetRewardVideoEnabled(bool enabled) override { rewardVideoEnabled = enabled; }
  const std::string& RewardVideoAppId() const override { return rewardVideoAppId; }
  const std::vector<std::pair<std::string, PlacementPtr>>& Placements() const override { return placements; }
  const std::string& AdMobTestDeviceJson() const override { return testDeviceJson; }
  void SetAdMobTestDeviceJson(std::string json) override { testDeviceJson = std::move(json); }
  bool IsUserDelayedAdInit() const override;
  IAdsRewardedVideoPlacement& GetPlacementFor(const std::string& placementId) override;
  IAdsService* AdsService() const override { return adsService; }
  void SetAdsService(IAdsService* service) override { adsService = service; }
  void InitializePersonalizedAdConfiguration() override;
  std::optional<bool> AdsPersonalized() const override { return adsPersonalized; }
  void SetAdsPersonalized(bool personalized) override;

 private:
  std::string appId;
  bool adsEnabled = false;
  bool rewardVideoEnabled = false;
  std::string rewardVideoAppId;
  // Owns the placements. GetPlacementFor is the one place that adds to it, after a search, so ids
  // are unique and the order is that of creation.
  std::vector<std::pair<std::string, PlacementPtr>> placements;
  // The raw JSON text, parsed by the wrapper's Initialize. Empty means that no test devices were
  // configured.
  std::string testDeviceJson;
  IAdsRewardVideoPlacementService& placementService;
  Legal::IAppTrackingTransparencyService& trackingService;
  // Not owned, and null until FetchAdsDataModel sets it. It cannot come through the constructor,
  // because AdsService itself takes the data model in its own.
  IAdsService* adsService = nullptr;
  // Empty until the tracking choice is first read; readers then fall back to false. The empty
  // state also tells InitializePersonalizedAdConfiguration that it has yet to subscribe.
  std::optional<bool> adsPersonalized;
};

// Shows adverts for the features, and reports one outcome of each.
class AdsRewardedVideoService final : public Plinth::FeatureConfig::Feature, public IAdsRewardedVideoService {
 public:
  // The feature key is the same text as AdsService::AdsFeatureConfigEnabled, so the two must be
  // changed together.
  AdsRewardedVideoService(IAdsDataModel& adsDataModel, Core::SignalBus& signalBus,
                          Legal::IAppTrackingTransparencyService& trackingService,
                          Plinth::ScreenManagement::IScreenManager& screenManager)
      : Feature("ads.isEnabled", "Ads"),
        adsDataModel(adsDataModel),
        signalBus(signalBus),
        trackingService(trackingService),
        screenManager(screenManager) {}

  void Start(IAdsVendorWrapper& wrapper) override;
  void ShowRewardVideoAd(const std::string& placementName, const std::string& uiElement,
                         const std::string& fromWhere, Core::Action<std::string> successCallback,
                         Core::Action<std::string> failCallback,
                         Core::Action<> noRewardAfterCloseCallback) override;
  // Has a side effect: it requests a missing reward id, so a no may turn into a yes on a later
  // call. The uiElement argument does not affect the answer.
  bool IsAdAvailableForPlacementName(const std::string& placementName, const std::string& uiElement) override;

 private:
  // Expects the spinner to be up already and takes it down on refusal or when the wrapper reports
  // an outcome. It checks availability again, since time may have passed since the request.
  void ShowInternal(const std::string& placementName, const std::string& uiElement,
                    const std::string& fromWhere, const Core::Action<std::string>& successCallback,
                    const Core::Action<std::string>& failCallback,
                    const Core::Action<>& noRewardAfterCloseCallback);
  IAdsRewardedVideoPlacement* FindPlacement(const std::string& placementName) const;

  IAdsDataModel& adsDataModel;
  Core::SignalBus& signalBus;
  Legal::IAppTrackingTransparencyService& trackingService;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  // Unset until Start. The wrapper belongs to AdsService, which has to keep it for as long as
  // shows can be requested.
  Core::Ref<IAdsVendorWrapper> adsVendorWrapper;
};

// The layer over the advertising network of the device.
class AdsAdMobNativeWrapper final : public Core::Object, public IAdsVendorWrapper {
 public:
  // Subscribes to the consent event, so consent changes reach the network from construction on,
  // even before Initialize.
  AdsAdMobNativeWrapper(IAdsRewardedVideoService& adsRewardVideoService, IAdsDataModel& adsDataModel,
                        Engine::AdNetwork& network);

  // Throws std::logic_error; the network is started through Initialize instead.
  void InitVendor(const std::string& appKey) override;
  void Initialize(Core::Action<bool> onInitialized) override;
  void OnApplicationPause(bool isPaused) override;
  void ShowRewardedVideo(const std::string& placementName, const std::string& uiElement,
                         const std::string& fromWhere, Core::Action<std::string> onClaimRewardSuccess,
                         Core::Action<std::string> onAdFailed, Core::Action<> onClosedButNoReward) override;
  // Throws std::logic_error. Availability is asked of the placement, through IsVendorAdAvailable.
  bool IsRewardedVideoAvailable() override;

 private:
  // Runs once from Initialize and again on each consent event. It reads the value from the data
  // model, so the model must be updated first.
  void SetUserConsent();

  IAdsRewardedVideoService& adsRewardVideoService;
  IAdsDataModel& adsDataModel;
  Engine::AdNetwork& network;
  // Carries the network's completion over to the main thread. Initialize takes the poster from it
  // before starting the network, so the completion has it at hand on whichever thread it runs.
  Core::Own<Core::MainThreadInbox> mainThread = Core::Make<Core::MainThreadInbox>();
};

// The wrapper layer's records of an error and of a placement's reward.
struct AdsNativeError {
  // Returns the same value as getCode.
  std::int32_t getErrorCode() const { return code; }
  std::int32_t getCode() const { return code; }
  const std::string& getDescription() const { return description; }
  // Code 3 with the description "no fill" gives "3 : no fill".
  std::string ToString() const { return std::to_string(code) + " : " + description; }

  std::string description;
  std::int32_t code = 0;
};

struct AdsNativePlacement {
  // The arguments come as placement, reward, amount, which is not the order of the members. Two of
  // them are strings, so swapping them would still compile.
  AdsNativePlacement(std::string placement, std::string reward, std::int32_t amount)
      : rewardName(std::move(reward)), rewardAmount(amount), placementName(std::move(placement)) {}
  // A placement "lobby" that grants 50 of "coins" gives "lobby : coins : 50".
  std::string ToString() const {
    return placementName + " : " + rewardName + " : " + std::to_string(rewardAmount);
  }

  std::string rewardName;
  std::int32_t rewardAmount = 0;
  std::string placementName;
};

// Succeeds at once and shows nothing.
class AdsAdMobMockWrapper final : public Core::Object, public IAdsVendorWrapper {
 public:
  explicit AdsAdMobMockWrapper(IAdsRewardedVideoService& adsRewardVideoService)
      : adsRewardVideoService(adsRewardVideoService) {}

  void InitVendor(const std::string& appKey) override;
  void Initialize(Core::Action<bool> onInitialized) override;
  void OnApplicationPause(bool isPaused) override;
  void ShowRewardedVideo(const std::string&, const std::string&, const std::string&,
                         Core::Action<std::string>, Core::Action<std::string>, Core::Action<>) override;
  // Answers false, where the native wrapper throws.
  bool IsRewardedVideoAvailable() override { return false; }

 private:
  IAdsRewardedVideoService& adsRewardVideoService;
};

// Turns the configuration into placements and owns the wrapper over the network. FetchAdsDataModel
// has to run before InitAds, which reads the switch that the fetch stores.
// TryInitializeAdsAfterDelayed is the later route, taken from a show request, with a spinner
// around the same InitAds.
class AdsService final : public Core::Object, public IAdsService {
 public:
  static constexpr char AdsFeatureConfigEnabled[] = "ads.isEnabled";
  static constexpr char AdsFeatureConfigRewardVideo[] = "ads.rewardVideo";
  // This key and the next two each name a JSON value in the form of
  // AdsPlacementFeatureConfigAdMob. A new placement needs a key here and a CreatePlacement call in
  // FetchAdsDataModel.
  static constexpr char AdsFeatureConfigRewardVideoWatchEarn[] = "ads.rewardVideo.watchEarn.adMob";
  static constexpr char AdsFeatureConfigRewardVideoAdsMedallions[] = "ads.rewardVideo.adsMedallions";
  static constexpr char AdsFeatureConfigRewardVideoAdsTempUnlockSlotMachine[] =
      "ads.rewardVideo.tempUnlockSlotMachine.config";
  // Optional: when it cannot be read, the test device text in the data model is left as it was.
  static constexpr char AdsAdMobTestDevices[] = "ads.adMob.TestDevices";
  static constexpr char LOG_TAG[] = "AdsService";

  AdsService(IAdsRewardedVideoService& adsRewardVideoService, IAdsDataModel& adsDataModel,
             Plinth::FeatureConfig::IFeatureConfigModel& featureConfig, Core::SignalBus& signalBus,
             Plinth::ScreenManagement::IScreenManager& screenManager, Engine::Device& device)
      : adsDataModel(adsDataModel),
        adsRewardVideoService(adsRewardVideoService),
        featureConfig(featureConfig),
        signalBus(signalBus),
        screenManager(screenManager),
        device(device) {}

  bool IsAdsInitialized() const override { return isAdsInitialized; }
  IAdsDataModel& AdsDataModel() const override { return adsDataModel; }
  void FetchAdsDataModel(Core::Action<IAdsDataModel&> callback) override;
  void InitAds(Core::Action<bool> onInitialized = {}) override;
  void TryInitializeAdsAfterDelayed(Core::Action<bool> completedCallback) override;

 private:
  // Throws when the key is missing. It relies on rewardVideoFeatureConfig and the consent value
  // having been set earlier in the fetch.
  void CreatePlacement(const std::string& key);

  // Read by the data model through IsAdsInitialized to choose between showing directly and
  // starting the network first.
  bool isAdsInitialized = false;
  IAdsDataModel& adsDataModel;
  // Off until a fetch turns it on, so InitAds called before that reports false.
  bool adsEnabled = false;
  IAdsRewardedVideoService& adsRewardVideoService;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Core::SignalBus& signalBus;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  Engine::Device& device;
  // The owner of the wrapper; the rewarded-video service keeps just a reference to it from Start.
  Core::Own<IAdsVendorWrapper> adMobWrapper;
  // Kept as a member because CreatePlacement combines its enabled switch with that of the
  // placement.
  RewardVideoFeatureConfig rewardVideoFeatureConfig;
};

// Reads the adverts' configuration while the lobby loads, and starts the network.
class FetchAdsConfigTask final : public Plinth::Orchestration::TimedAbstractTask,
                                 public Plinth::Orchestration::IAbortable {
 public:
  FetchAdsConfigTask(
      IAdsService& adsService,
      AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& adsTempUnlockSlotMachineService,
      Legal::IAppTrackingTransparencyService& trackingService)
      : adsService(adsService),
        adsTempUnlockSlotMachineService(adsTempUnlockSlotMachineService),
        trackingService(trackingService) {}

  void Execute() override;
  // Completes the task without undoing a network start that is already under way.
  void Abort() override { Complete(); }
  // Looks at the tracking flow alone. The data model's method of the same name also says yes while
  // the network is not initialized, so using it here would keep Execute from ever starting the
  // network.
  bool IsUserDelayedAdInit() const { return trackingService.AttFlowRequired(); }

 private:
  IAdsService& adsService;
  AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& adsTempUnlockSlotMachineService;
  Legal::IAppTrackingTransparencyService& trackingService;
};

// Binds the adverts' services for the whole app, and the signal of their availability.
class AdsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Ads
