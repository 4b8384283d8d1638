/*
 * Reads the adverts' remote configuration into a shared data model, starts the advertising
 * network, and shows rewarded videos on request. At start-up the task fetches the configuration,
 * which creates the enabled placements, and then starts the network unless the tracking-permission
 * flow is still required. When the network reports completion, its wrapper hands itself to the
 * rewarded-video service, which begins loading an advert for each placement. A show request goes
 * from that service through the wrapper to the placement; if the network was held back, the
 * request first runs the pending tracking flow and the initialization. The consent value lives in
 * the data model and is pushed to the placements and the network when it changes.
 */
#include "app/ads/ads_service.h"

#include "app/ads/ads_signals.h"
#include "app/ads/placement.h"
#include "core/json.h"
#include "core/json_mapping.h"
#include "core/text.h"
#include "core/timer.h"
#include "core/value_mapping.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Ads {
namespace {

using Plinth::QorLog;

// Given to failCallback both when the placement has nothing to show and when no vendor wrapper has
// been set yet.
constexpr char kNoAdvert[] = "Sorry, no Ad available now.  Please check back soon.";

}  // namespace

// Ties the JSON keys to the members for Core::FromJson. The strings have to match the
// configuration's keys, so a member can be renamed freely but its key cannot.
void RewardVideoFeatureConfig::Describe(Core::TypeTable<RewardVideoFeatureConfig>& type) {
  type.Field("enabled", &RewardVideoFeatureConfig::enabled)
      .Field("appIdAndroid", &RewardVideoFeatureConfig::appIdAndroid)
      .Field("appIdIOS", &RewardVideoFeatureConfig::appIdIOS)
      .Field("appIdWeb", &RewardVideoFeatureConfig::appIdWeb);
}

void AdsPlacementFeatureConfigAdMob::Describe(Core::TypeTable<AdsPlacementFeatureConfigAdMob>& type) {
  type.Field("enabled", &AdsPlacementFeatureConfigAdMob::enabled)
      .Field("placementId", &AdsPlacementFeatureConfigAdMob::placementId)
      .Field("adUnitId", &AdsPlacementFeatureConfigAdMob::adUnitId);
}

// Both keys are read, but Initialize passes on just adMobId to the network as a test device.
void AdMobDeviceId::Describe(Core::TypeTable<AdMobDeviceId>& type) {
  type.Field("adMobId", &AdMobDeviceId::adMobId).Field("description", &AdMobDeviceId::description);
}

// The data model

bool AdsDataModel::IsUserDelayedAdInit() const {
  // A required tracking flow counts as delayed even if the network is already running. The null
  // test covers the time before FetchAdsDataModel has registered the service, and must stay ahead
  // of the call through the pointer.
  return trackingService.AttFlowRequired() || adsService == nullptr || !adsService->IsAdsInitialized();
}

// Searches by exact id and appends a new placement on a miss, so repeated calls with one id return
// the same object. Use FindPlacement in the rewarded-video service to look without creating.
IAdsRewardedVideoPlacement& AdsDataModel::GetPlacementFor(const std::string& placementId) {
  for (const auto& [id, placement] : placements) {
    if (id == placementId) return *placement;
  }
  QorLog::AdsLog("Creating the placement {0}", placementId);
  placements.emplace_back(placementId, placementService.CreateRewardedVideoPlacement(placementId));
  return *placements.back().second;
}

void AdsDataModel::InitializePersonalizedAdConfiguration() {
  // An empty adsPersonalized means this has not run yet. The call at the end fills it, so a second
  // fetch of the configuration does not subscribe again.
  if (!adsPersonalized) {
    trackingService.OnCPRADataTrackingUpdated.Add(this, [this] {
      // The new value is stored before the event is raised, because SetUserConsent in the
      // network's wrapper listens to the event and reads AdsPersonalized back from this model.
      SetAdsPersonalized(trackingService.CPRADataTrackingAllowed());
      OnAdsConsentUpdated.Raise();
    });
  }
  SetAdsPersonalized(trackingService.CPRADataTrackingAllowed());
}

void AdsDataModel::SetAdsPersonalized(bool personalized) {
  // Placements are told when the value is first set or differs from the last one; going from true
  // to true touches none of them. A placement made later is not covered by this loop and gets its
  // value in CreatePlacement.
  if (!adsPersonalized || *adsPersonalized != personalized) {
    for (const auto& [id, placement] : placements) placement->SetIsPersonalizedAd(personalized);
  }
  adsPersonalized = personalized;
}

// The rewarded-video service

void AdsRewardedVideoService::Start(IAdsVendorWrapper& wrapper) {
  // The wrapper is kept before the loads begin, and ShowInternal refuses to show while it is
  // unset. The loop reaches the placements that exist now, so the configuration must have been
  // fetched before the network starts.
  adsVendorWrapper = &wrapper;
  for (const auto& [id, placement] : adsDataModel.Placements()) placement->CreateAndLoadRewardedAd();
}

// Returns null for an unknown name instead of creating a placement, so a mere availability check
// leaves the data model unchanged.
IAdsRewardedVideoPlacement* AdsRewardedVideoService::FindPlacement(const std::string& placementName) const {
  for (const auto& [id, placement] : adsDataModel.Placements()) {
    if (id == placementName) return placement.Get();
  }
  return nullptr;
}

bool AdsRewardedVideoService::IsAdAvailableForPlacementName(const std::string& placementName,
                                                            const std::string&) {
  IAdsRewardedVideoPlacement* placement = FindPlacement(placementName);
  if (placement == nullptr) return false;
  // Without a reward id there is nothing to claim against, so the answer is no for now. The
  // request made here lets a later call succeed once the id has arrived.
  if (placement->RewardId().empty()) {
    placement->RequestRewardId();
    return false;
  }
  // While the network is held back no advert can be judged, so the placement is offered anyway and
  // ShowRewardVideoAd starts the network first. Otherwise the placement must really have an advert
  // loaded.
  return adsDataModel.IsUserDelayedAdInit() || placement->IsVendorAdAvailable();
}

void AdsRewardedVideoService::ShowRewardVideoAd(const std::string& placementName,
                                                const std::string& uiElement, const std::string& fromWhere,
                                                Core::Action<std::string> successCallback,
                                                Core::Action<std::string> failCallback,
                                                Core::Action<> noRewardAfterCloseCallback) {
  screenManager.ShowSpinner();
  if (!adsDataModel.IsUserDelayedAdInit()) {
    return ShowInternal(placementName, uiElement, fromWhere, successCallback, failCallback,
                        noRewardAfterCloseCallback);
  }
  // These steps finish after this method may have returned, so the lambdas copy the strings and
  // callbacks; holding the reference parameters would leave them dangling.
  trackingService.TryProcessPendingRequests(
      {this, [=, this] {
         adsDataModel.AdsService()->TryInitializeAdsAfterDelayed(
             {this, [=, this](bool initialized) {
                if (!initialized) return failCallback("Unable to initialize ads. Please try later");
                screenManager.ShowSpinner("Loading Ad");
                // Start has already asked the placements to load by the time initialization
                // reports success. This delay of 3 comes on top of the 5 in
                // TryInitializeAdsAfterDelayed, so a first show gives the adverts 8 units of
                // Core::After to load before ShowInternal checks them.
                Core::After(3, {this, [=, this] {
                                  ShowInternal(placementName, uiElement, fromWhere, successCallback,
                                               failCallback, noRewardAfterCloseCallback);
                                }});
              }});
       }});
}

void AdsRewardedVideoService::ShowInternal(const std::string& placementName, const std::string& uiElement,
                                           const std::string& fromWhere,
                                           const Core::Action<std::string>& successCallback,
                                           const Core::Action<std::string>& failCallback,
                                           const Core::Action<>& noRewardAfterCloseCallback) {
  QorLog::LeaveBreadcrumbTrail("ShowRewardVideoAd {0} {1} {2}", placementName, uiElement, fromWhere);
  QorLog::AdsLog("Showing an advert of {0} for {1} from {2}", placementName, uiElement, fromWhere);
  // Fired ahead of the availability check, so it counts attempts. The show signal further down is
  // fired just for attempts that pass the check.
  signalBus.Fire(Analytics::AdsTriggerAnalyticSignal{
      .UIElement = uiElement, .TriggerSource = placementName, .FromWhere = fromWhere});
  // The wrapper needs its own test, since the availability check can say yes while the network is
  // still held back. The spinner must come down before leaving, because ShowRewardVideoAd put it
  // up.
  if (!IsAdAvailableForPlacementName(placementName, uiElement) || !adsVendorWrapper) {
    screenManager.HideSpinner();
    return failCallback(kNoAdvert);
  }
  signalBus.Fire(Analytics::AdsShowAnalyticSignal{
      .UIElement = uiElement, .Placement = placementName, .FromWhere = fromWhere});
  // The outcome arrives later, so the callbacks are captured by copy. Each of the three outcomes
  // takes the spinner down before telling the feature, which may then open its own screen.
  adsVendorWrapper->ShowRewardedVideo(placementName, uiElement, fromWhere,
                                      {this,
                                       [this, successCallback](const std::string& amount) {
                                         screenManager.HideSpinner();
                                         successCallback(amount);
                                       }},
                                      {this,
                                       [this, failCallback](const std::string& message) {
                                         screenManager.HideSpinner();
                                         failCallback(message);
                                       }},
                                      {this, [this, noRewardAfterCloseCallback] {
                                         screenManager.HideSpinner();
                                         noRewardAfterCloseCallback();
                                       }});
}

// The network's wrappers

AdsAdMobNativeWrapper::AdsAdMobNativeWrapper(IAdsRewardedVideoService& adsRewardVideoService,
                                             IAdsDataModel& adsDataModel, Engine::AdNetwork& network)
    : adsRewardVideoService(adsRewardVideoService), adsDataModel(adsDataModel), network(network) {
  // Passes later changes of the player's choice to the network. The event does not report the
  // value already held, so Initialize also calls SetUserConsent directly.
  adsDataModel.OnAdsConsentUpdated.Add(this, &AdsAdMobNativeWrapper::SetUserConsent);
}

void AdsAdMobNativeWrapper::InitVendor(const std::string&) {
  throw std::logic_error("AdsAdMobNativeWrapper::InitVendor is not implemented");
}

bool AdsAdMobNativeWrapper::IsRewardedVideoAvailable() {
  throw std::logic_error("AdsAdMobNativeWrapper::IsRewardedVideoAvailable is not implemented");
}

void AdsAdMobNativeWrapper::OnApplicationPause(bool isPaused) {
  QorLog::LeaveBreadcrumbTrail("OnApplicationPause {0}", isPaused);
}

// Test devices and consent are handed over before the network is initialized, so that they are in
// place when Start requests the first adverts.
void AdsAdMobNativeWrapper::Initialize(Core::Action<bool> onInitialized) {
  QorLog::LeaveBreadcrumbTrail();
  QorLog::AdsLog("AdsAdMobNativeWrapper: preparing the advertising network");
  std::vector<std::string> testDevices;
  if (const std::string& json = adsDataModel.AdMobTestDeviceJson(); !json.empty()) {
    // Bad JSON is logged and does not stop the start. Ids read before the failure are kept: if the
    // third element cannot be converted, the first two are still registered.
    try {
      const Core::Value list = Core::ParseJson(json);
      for (const Core::Value& item : list.Items()) {
        testDevices.push_back(Core::FromValue<AdMobDeviceId>(item).adMobId);
      }
    } catch (const std::exception& exception) {
      QorLog::AdsLog(
          "AdsAdMobNativeWrapper: WARNING: Possibly invalid json in AdMobTestDeviceJson: {0}. Exception: {1}",
          json, exception.what());
    }
  }
  network.SetTestDeviceIds(testDevices);
  QorLog::AdsLog("Test devices: {0}", Core::Join(testDevices, ", "));
  SetUserConsent();
  // The network's completion may come from its own thread, so it is handled on the main thread.
  network.Initialize([this, toMain = mainThread->GetPoster(this),
                      onInitialized](const std::vector<Engine::AdAdapterStatus>& adapters) {
    // The adapter list is copied because the reference is good just for the network's callback,
    // while this work runs later on the main thread.
    toMain([this, adapters, onInitialized] {
      for (const Engine::AdAdapterStatus& adapter : adapters) {
        QorLog::AdsLog("Adapter:{0}, initializationState:{1}, latency:{2}, description:{3}", adapter.name,
                       adapter.state, adapter.latencyMs, adapter.description);
      }
      // Start comes before the callback, so a caller that hears of success finds the wrapper set
      // and the loads requested. Adapter states are logged and do not alter the result.
      adsRewardVideoService.Start(*this);
      if (onInitialized) onInitialized(true);
    });
  });
}

void AdsAdMobNativeWrapper::SetUserConsent() {
  // A choice that has not been read yet is sent as no consent.
  const bool consent = adsDataModel.AdsPersonalized().value_or(false);
  network.SetHasUserConsent(consent);
  QorLog::AdsLog("Ads consent: {0}", consent);
}

void AdsAdMobNativeWrapper::ShowRewardedVideo(const std::string& placementName, const std::string& uiElement,
                                              const std::string& fromWhere,
                                              Core::Action<std::string> onClaimRewardSuccess,
                                              Core::Action<std::string> onAdFailed,
                                              Core::Action<> onClosedButNoReward) {
  QorLog::LeaveBreadcrumbTrail("ShowRewardedVideo {0}", placementName);
  // The name serves as the placement id. A missing placement would be created here, but
  // ShowInternal has already turned away names that FindPlacement does not know.
  adsDataModel.GetPlacementFor(placementName)
      .ShowRewardedAd(uiElement, fromWhere, std::move(onClaimRewardSuccess), std::move(onAdFailed),
                      std::move(onClosedButNoReward));
}

void AdsAdMobMockWrapper::InitVendor(const std::string&) {
  throw std::logic_error("AdsAdMobMockWrapper::InitVendor is not implemented");
}

void AdsAdMobMockWrapper::Initialize(Core::Action<bool> onInitialized) {
  QorLog::AdsLog("AdsAdMobMockWrapper > Initialize");
  // Runs the callback before returning, so callers must not count on the result coming later.
  if (onInitialized) onInitialized(true);
}

void AdsAdMobMockWrapper::OnApplicationPause(bool) {
  throw std::logic_error("AdsAdMobMockWrapper::OnApplicationPause is not implemented");
}

void AdsAdMobMockWrapper::ShowRewardedVideo(const std::string&, const std::string&, const std::string&,
                                            Core::Action<std::string>, Core::Action<std::string>,
                                            Core::Action<>) {
  throw std::logic_error("AdsAdMobMockWrapper::ShowRewardedVideo is not implemented");
}

// The service

void AdsService::FetchAdsDataModel(Core::Action<IAdsDataModel&> callback) {
  QorLog::LeaveBreadcrumbTrail();
  // The result of the read below is not checked, so the flag goes back to off first and does not
  // carry over from an earlier fetch.
  adsEnabled = false;
  featureConfig.TryGetConfigValueAsBool(AdsFeatureConfigEnabled, adsEnabled);
  QorLog::AdsLog("{0}: ads enabled: {1}", LOG_TAG, adsEnabled);
  // Registered even when adverts are off, because IsUserDelayedAdInit and the delayed show path
  // reach this service through the data model.
  adsDataModel.SetAdsService(this);
  signalBus.Fire(Analytics::AdsEnabledSignal{.Enabled = adsEnabled, .FromWhere = "AdMob"});
  if (adsEnabled) {
    rewardVideoFeatureConfig = {};
    std::string rewardVideo;
    // With adverts on, this value and the three placement values are required: a missing one
    // throws, and the callback does not run. The test device list is optional.
    if (!featureConfig.TryGetConfigValueAsString(AdsFeatureConfigRewardVideo, rewardVideo)) {
      throw std::runtime_error("AdsService: Could not marshal AdsFeatureConfig data as string");
    }
    std::string testDevices;
    if (featureConfig.TryGetConfigValueAsString(AdsAdMobTestDevices, testDevices)) {
      adsDataModel.SetAdMobTestDeviceJson(testDevices);
    }
    rewardVideoFeatureConfig = Core::FromJson<RewardVideoFeatureConfig>(rewardVideo);
    QorLog::AdsLog("{0}: {1} enabled: {2}", LOG_TAG, rewardVideo, rewardVideoFeatureConfig.enabled);
    adsDataModel.SetAdsEnabled(adsEnabled);
    // Has to come before CreatePlacement, which copies AdsPersonalized into the new placement and
    // would take the missing value as false.
    adsDataModel.InitializePersonalizedAdConfiguration();
    adsDataModel.SetAdsEnabled(adsEnabled);
    adsDataModel.SetAppId(rewardVideoFeatureConfig.GetAppId());
    CreatePlacement(AdsFeatureConfigRewardVideoWatchEarn);
    CreatePlacement(AdsFeatureConfigRewardVideoAdsMedallions);
    CreatePlacement(AdsFeatureConfigRewardVideoAdsTempUnlockSlotMachine);
  }
  // Runs before this method returns, and also when adverts are off; the receiver has to check
  // AdsEnabled itself.
  callback(adsDataModel);
}

void AdsService::CreatePlacement(const std::string& key) {
  std::string text;
  if (!featureConfig.TryGetConfigValueAsString(key, text)) {
    throw std::runtime_error("AdsService: could not read the placement configuration " + key);
  }
  const auto placementConfig = Core::FromJson<AdsPlacementFeatureConfigAdMob>(text);
  QorLog::AdsLog("{0}: {1} enabled: {2} placement: {3}", LOG_TAG, text, placementConfig.enabled,
                 placementConfig.placementId);
  // Accumulates over the placements: with the reward video on and placements enabled as no, yes,
  // no, the flag goes false, true, true. One usable placement is enough, and a later disabled one
  // does not clear it.
  adsDataModel.SetRewardVideoEnabled(adsDataModel.RewardVideoEnabled() ||
                                     (rewardVideoFeatureConfig.enabled && placementConfig.enabled));
  if (!placementConfig.enabled) return;
  IAdsRewardedVideoPlacement& placement = adsDataModel.GetPlacementFor(placementConfig.placementId);
  placement.SetPlacementEnabled(true);
  placement.SetAdUnitId(placementConfig.adUnitId);
  placement.SetIsPersonalizedAd(adsDataModel.AdsPersonalized().value_or(false));
  // Asked for in advance, since IsAdAvailableForPlacementName answers no until the placement has a
  // reward id.
  placement.RequestRewardId();
}

// Answers true at once when already initialized and false when adverts are off; otherwise the
// wrapper reports the result. The callback may be empty, so it is tested before it is called here.
void AdsService::InitAds(Core::Action<bool> onInitialized) {
  QorLog::LeaveBreadcrumbTrail();
  if (isAdsInitialized) {
    QorLog::AdsLog("AdsService.InitAds already completed");
    if (onInitialized) onInitialized(true);
    return;
  }
  if (adsEnabled) {
    adMobWrapper = Core::Make<AdsAdMobNativeWrapper>(adsRewardVideoService, adsDataModel, device.adNetwork);
    adMobWrapper->Initialize(onInitialized);
    // Set once Initialize returns, without waiting for the network's completion. A second InitAds
    // in between therefore does not replace the wrapper that is still starting.
    isAdsInitialized = true;
    return;
  }
  if (onInitialized) onInitialized(false);
  QorLog::AdsLog("AdsService.InitAds: failed because global toggle adsEnabled = {0}", adsEnabled);
}

void AdsService::TryInitializeAdsAfterDelayed(Core::Action<bool> completedCallback) {
  QorLog::AdsLog("TryInitializeAdsAfterDelayed; initialised: {0}", isAdsInitialized);
  if (isAdsInitialized) return completedCallback(true);
  screenManager.ShowSpinner("Initializing Ads");
  InitAds({this, [this, completedCallback](bool initialized) {
             isAdsInitialized = true;
             QorLog::AdsLog("TryInitializeAdsAfterDelayed: {0}", initialized);
             // Both success and failure wait out this delay with the spinner up. The spinner is
             // hidden before the callback because ShowRewardVideoAd puts up its own one there,
             // which would otherwise be taken down at once.
             Core::After(5, {this, [this, completedCallback, initialized] {
                               screenManager.HideSpinner();
                               completedCallback(initialized);
                             }});
           }});
}

// The start-up task

void FetchAdsConfigTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::AdsLog("FetchAdsConfigTask::Execute");
  try {
    // The callback runs inside FetchAdsDataModel, so an exception from InitAds or from the
    // temporary-unlock service is caught below as well.
    adsService.FetchAdsDataModel({this, [this](IAdsDataModel&) {
                                    QorLog::AdsLog("FetchAdsConfigTask: delayed start: {0}",
                                                   IsUserDelayedAdInit());
                                    // While the tracking flow is required the network stays off,
                                    // and the first show request starts it.
                                    if (!IsUserDelayedAdInit()) adsService.InitAds();
                                    adsTempUnlockSlotMachineService.FetchDataModel();
                                  }});
  } catch (const std::exception& exception) {
    QorLog::LogHandledException(exception);
  }
  // Placed after the catch, so a broken advert configuration is logged and the task still
  // completes.
  Complete();
}

// The installer

void AdsInstaller::InstallBindings(Core::Container& container) {
  // The vendor wrapper is not bound here: AdsService makes it in InitAds, once the configuration
  // says that adverts are on.
  container.Bind<AdsDataModel>().As<IAdsDataModel>();
  container.Bind<AdsRewardedVideoService>().As<IAdsRewardedVideoService>();
  container.Bind<AdsRewardVideoPlacementService>().As<IAdsRewardVideoPlacementService>();
  container.Bind<AdsService>().As<IAdsService>();
  container.DeclareSignal<AdsRewardedVideoAvailableSignal>();
  container.DeclareSignal<Analytics::AdsEnabledSignal, Analytics::AdsTriggerAnalyticSignal,
                          Analytics::AdsShowAnalyticSignal, Analytics::AdsOpenAnalyticSignal,
                          Analytics::AdsCloseAnalyticSignal, Analytics::AdsFailedAnalyticSignal,
                          Analytics::AdsRewardAnalyticSignal>();
}

}  // namespace Qor::Modules::Ads
