// One rewarded-advert placement: it keeps one loaded advert and one reward id from the backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ads/ads_services.h"
#include "core/date_time.h"
#include "core/main_thread.h"
#include "core/signal_bus.h"
#include "engine/device/ad_network.h"
#include "engine/device/device.h"
#include "host/game_services.h"
#include "plinth/audio/audio_manager_service.h"
#include "plinth/authentication/authentication_service.h"
#include "weft/environment.h"
#include "weft/families/ads.h"

namespace Qor::Modules::Ads {

// Everything a placement needs, as the placement service hands it on.
struct PlacementServices {
  // These are references, which keep nothing alive: whatever they name has to outlive the
  // placement.
  Core::SignalBus& signalBus;
  Plinth::AudioManager::IAudioManagerService& audioManagerService;
  Weft::SDK::ads::WeftAds& weftAdsProxy;
  Plinth::Authentication::IAuthenticationService& authenticationService;
  Games::IGameReconnectDialogService& reconnectDialogService;
  Engine::AdNetwork& network;
  Core::MainThreadInbox& mainThread;
};

class AdsRewardedVideoPlacement final : public Core::Object, public IAdsRewardedVideoPlacement {
 public:
  // Failed loads in a row before the placement rests; a successful load resets the count.
  static constexpr std::int32_t MAX_CONSECUTIVE_ADLOAD_ATTEMPTS = 2;
  // Seconds after giving up during which any call to CreateAndLoadRewardedAd is refused.
  static constexpr double MIN_WAIT_ON_FAILED_ADLOAD_RETRY = 60;
  // Seconds until the placement tries again by itself. This must stay above
  // MIN_WAIT_ON_FAILED_ADLOAD_RETRY, or that retry would be refused.
  static constexpr double kRestSeconds = 70;
  // Seconds that a closed advert is given for a reward event that comes late.
  static constexpr double kRewardAfterCloseSeconds = 5;

  AdsRewardedVideoPlacement(std::string placementId, PlacementServices services);

  const std::string& RewardId() const override { return rewardId; }
  // Stores the id as given: the format check of RequestRewardId is not applied, and no
  // availability signal is fired.
  void SetRewardId(std::string id) override { rewardId = std::move(id); }
  std::int32_t AwardValue() const override { return awardValue; }
  void SetAwardValue(std::int32_t value) override { awardValue = value; }
  bool PlacementEnabled() const override { return placementEnabled; }
  void SetPlacementEnabled(bool enabled) override { placementEnabled = enabled; }
  const std::string& PlacementId() const override { return placementId; }
  const std::string& AdUnitId() const override { return adUnitId; }
  // Affects the next load; an advert already loaded stays. The id starts empty, so it has to be
  // set before the first load.
  void SetAdUnitId(std::string id) override { adUnitId = std::move(id); }
  bool IsRequesting() const override { return isRequesting; }
  // Writes the same flag that guards RequestRewardId: while it is true, requests complete at once
  // without asking the backend.
  void SetIsRequesting(bool requesting) override { isRequesting = requesting; }
  bool IsClaiming() const override { return isClaiming; }
  // Asks the advert each time instead of remembering the answer, because holding an advert does
  // not mean that it can be shown.
  bool IsVendorAdAvailable() const override { return rewardedAd != nullptr && rewardedAd->CanShowAd(); }
  // False during a claim even when an id is held, as OnLoaded may not offer an advert then either.
  bool IsRewardIdAvailable() const override { return !isClaiming && !rewardId.empty(); }
  bool IsPersonalizedAd() const override { return isPersonalizedAd; }
  void SetIsPersonalizedAd(bool personalized) override { isPersonalizedAd = personalized; }

  void CreateAndLoadRewardedAd() override;
  void ShowRewardedAd(const std::string& uiElement, const std::string& fromWhere,
                      Core::Action<std::string> OnClaimRewardSuccess, Core::Action<std::string> OnAdFailed,
                      Core::Action<> OnClosedButNoReward) override;
  // onCompleted carries no result and runs after failure as well as success, so callers that need
  // the id must check IsRewardIdAvailable.
  void RequestRewardId(Core::Action<> onCompleted = {}) override;

 private:
  void OnRetire() override;

  void StartLoad();
  void OnLoaded(const Engine::AdvertPtr& advert);
  void OnLoadFailed(const Engine::AdError& error);
  void Attach(const Engine::AdvertPtr& advert);
  // Runs work on the main thread, from whichever thread the network calls.
  using ToMainThread = std::function<void(std::function<void()>)>;
  // Must be called on the main thread, before the returned function is handed to the network.
  ToMainThread MainThread() const;

  void OnOpened();
  void OnClosed();
  void OnRewarded();
  void OnShowFailed(const std::string& message);
  void StartAwarding();
  void ClaimReward(const std::string& claimedId);
  void OnClaimed(const Weft::SDK::WeftBaseResult& result, const std::string& claimedId);
  void FireAvailable(bool available);
  void FireReward(std::string subCode, std::int64_t coins = 0, std::int64_t medallions = 0,
                  std::string error = {});

  std::string rewardId;
  // The amount from the latest successful claim answer, 0 included, unless SetAwardValue has
  // replaced it.
  std::int32_t awardValue = 0;
  bool placementEnabled = false;
  std::string placementId;
  std::string adUnitId;
  bool isRequesting = false;
  bool isClaiming = false;
  bool isPersonalizedAd = false;
  // These three callbacks belong to the latest show and are replaced together by the next one.
  Core::Action<std::string> OnClaimRewardSuccess;
  Core::Action<std::string> OnAdFailed;
  Core::Action<> OnClosedButNoReward;
  // Null until the first load succeeds and after the placement retires.
  Engine::AdvertPtr rewardedAd;
  PlacementServices services;
  // Owner of the delayed calls: load, rest, wait for a late reward and claim retry.
  Core::Scope disposables{this};
  std::string currentUiElement;
  std::string fromWhere;
  bool wasAudioMutedBeforeAdPlay = false;
  // A claim needs this and adRewardedHasFired, in either order. CreateAndLoadRewardedAd clears
  // both.
  bool adClosedHasFired = false;
  bool adRewardedHasFired = false;
  // One claim for each advert shown, however many of its reward events arrive.
  bool awardStartedForShow = false;
  // Back to 0 after a success and after giving up.
  std::int32_t adLoadAttempts = 0;
  // Empty unless the last round of loads was given up; a load that is let through clears it.
  std::optional<Core::DateTime> gaveUpOnAdLoadTime;
};

// Makes the placements, and the backend client that they share.
class AdsRewardVideoPlacementService final : public Core::Object, public IAdsRewardVideoPlacementService {
 public:
  AdsRewardVideoPlacementService(const Weft::SDK::WeftEnvironment& environment,
                                 const Weft::SDK::WeftOptions& options,
                                 Plinth::Authentication::IAuthenticationService& authenticationService,
                                 Plinth::AudioManager::IAudioManagerService& audioManagerService,
                                 Games::IGameReconnectDialogService& reconnectDialogService,
                                 Core::SignalBus& signalBus, Engine::Device& device);

  // Every call makes a new placement, even for a name used before, so the caller has to keep the
  // result.
  PlacementPtr CreateRewardedVideoPlacement(const std::string& placementName) override;

 private:
  // Owned here, with the inbox below, and lent to the placements by reference.
  Core::Own<Weft::SDK::ads::WeftAds> client;
  Core::Own<Core::MainThreadInbox> mainThread;
  Plinth::Authentication::IAuthenticationService& authenticationService;
  Plinth::AudioManager::IAudioManagerService& audioManagerService;
  Games::IGameReconnectDialogService& reconnectDialogService;
  Core::SignalBus& signalBus;
  Engine::Device& device;
};

}  // namespace Qor::Modules::Ads
