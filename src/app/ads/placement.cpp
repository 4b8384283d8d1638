/*
 * Takes a rewarded advert through its cycle: load, show, claim the reward from the backend, load
 * the next. An advert is ready to offer once it is loaded and a reward id is held, so whichever of
 * the two arrives last announces it. Showing stores the caller's callbacks; the network's events
 * then come through a main-thread inbox, and the claim starts when both the closed and the
 * rewarded event have arrived, in either order. The service at the end makes the placements, which
 * share its backend client and inbox.
 */
#include "app/ads/placement.h"

#include "app/ads/ads_signals.h"
#include "core/pattern.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"

namespace Qor::Modules::Ads {
namespace {

using Plinth::QorLog;
using Plinth::Networking::WEFTTools;
namespace Signals = Analytics;

// A reward id that the backend issued: 24 hexadecimal digits.
bool IsRewardId(std::string_view text) {
  // Static, so the pattern is built once, on the first call. Upper and lower case both match, but
  // 23 or 25 digits, or surrounding quotes, do not.
  static const Core::Pattern kRewardId("(?i)^[a-f\\d]{24}$");
  return kRewardId.IsMatch(text);
}

// Carries no message: the type alone identifies the failure when it is logged as a handled
// exception.
struct RequestRewardIdException : std::runtime_error {
  RequestRewardIdException() : runtime_error("") {}
};

}  // namespace

AdsRewardedVideoPlacement::AdsRewardedVideoPlacement(std::string placementId, PlacementServices services)
    : placementId(std::move(placementId)), services(services) {}

// Releases the network's advert explicitly, then drops the pointer so that IsVendorAdAvailable
// answers false from here on.
void AdsRewardedVideoPlacement::OnRetire() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = nullptr;
}

AdsRewardedVideoPlacement::ToMainThread AdsRewardedVideoPlacement::MainThread() const {
  // Made on the main thread; the work is dropped there when the placement has gone.
  return services.mainThread.GetPoster(this);
}

// Starts a new cycle, both for outside callers and for this class after a claim, a failed show, a
// close without reward or the rest that follows repeated load failures.
void AdsRewardedVideoPlacement::CreateAndLoadRewardedAd() {
  const Core::DateTime now = Core::UtcNow();
  // After giving up, requests are refused for 60 seconds: one made 45 seconds later returns here,
  // while the placement's own retry at 70 seconds passes. With no failure recorded there is no
  // wait.
  if (gaveUpOnAdLoadTime && (now - *gaveUpOnAdLoadTime).TotalSeconds() < MIN_WAIT_ON_FAILED_ADLOAD_RETRY) {
    QorLog::AdsLog("{0} load failed too recently; not loading until {1}", placementId,
                   gaveUpOnAdLoadTime->AddSeconds(MIN_WAIT_ON_FAILED_ADLOAD_RETRY).ToString());
    return;
  }
  // The events of the previous advert must not count for the next one. Clearing adClosedHasFired
  // also disarms a wait for a late reward that OnClosed may have left pending.
  adClosedHasFired = false;
  adRewardedHasFired = false;
  gaveUpOnAdLoadTime.reset();
  StartLoad();
}

void AdsRewardedVideoPlacement::StartLoad() {
  // The request goes out a second later, and adUnitId and isPersonalizedAd are read at that
  // moment, so a change made during the delay still applies.
  Core::After(1, {&disposables, [this] {
                    Engine::AdRequest request;
                    if (isPersonalizedAd) request.extras.emplace_back("rdp", "1");
                    services.network.Load(
                        adUnitId, std::move(request),
                        [this, toMain = MainThread()](const Engine::AdvertPtr& advert,
                                                      const std::optional<Engine::AdError>& error) {
                          toMain([this, advert, error] {
                            // An answer with neither advert nor error counts as a failure too,
                            // with a default AdError standing in for the missing one.
                            if (advert && !error) {
                              OnLoaded(advert);
                            } else {
                              OnLoadFailed(error.value_or(Engine::AdError{}));
                            }
                          });
                        });
                  }});
}

void AdsRewardedVideoPlacement::OnLoaded(const Engine::AdvertPtr& advert) {
  // The placement holds one advert at a time, so an unused predecessor is destroyed before its
  // pointer is overwritten.
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = advert;
  Attach(advert);
  // The limit is on failures in a row, so a success starts the count again.
  adLoadAttempts = 0;
  std::string info;
  // The response details serve the log line alone; if reading them throws, the advert still counts
  // as loaded.
  try {
    info = advert->ResponseInfo();
  } catch (const std::exception& exception) {
    info = std::string("exception: ") + exception.what();
  }
  QorLog::AdsLog("{0} loaded; can show: {1}; {2}", placementId, advert->CanShowAd(), info);
  // Availability needs the advert and a spendable reward id. If the id is missing or being
  // claimed, a new one is requested instead, and RequestRewardId announces the advert once the id
  // arrives.
  if (advert->CanShowAd() && !isClaiming && !rewardId.empty()) FireAvailable(true);
  if (isClaiming || rewardId.empty()) RequestRewardId();
}

void AdsRewardedVideoPlacement::OnLoadFailed(const Engine::AdError& error) {
  ++adLoadAttempts;
  const std::string errorText = error.message.empty() ? "no error text is available" : error.message;
  QorLog::AdsLog("{0} failed to load an advert, attempt {1}: {2}", placementId, adLoadAttempts, errorText);
  // With a limit of 2, the first failure makes the count 1 and tries again; the second makes it 2
  // and falls through to the rest period.
  if (adLoadAttempts < MAX_CONSECUTIVE_ADLOAD_ATTEMPTS) return StartLoad();
  gaveUpOnAdLoadTime = Core::UtcNow();
  QorLog::AdsLog("{0} Giving up on AdLoad attempts after {1} tries.", gaveUpOnAdLoadTime->ToString(),
                 adLoadAttempts);
  adLoadAttempts = 0;
  // The 70 seconds exceed the 60-second refusal in CreateAndLoadRewardedAd, which would otherwise
  // turn this retry away and leave no further one scheduled. It runs on the real clock because
  // that check compares wall-clock times.
  Core::After(kRestSeconds, {&disposables, [this] { CreateAndLoadRewardedAd(); }}, Core::Clock::Real);
}

// Connects the advert's events to this placement. Every handler holds its own copy of the poster
// and does its work inside it, so placement state is touched on the main thread.
void AdsRewardedVideoPlacement::Attach(const Engine::AdvertPtr& advert) {
  Engine::RewardedAdvert::Handlers& handlers = advert->handlers;
  const ToMainThread toMain = MainThread();
  handlers.paid = [this, toMain](std::int64_t value, const std::string& currency) {
    toMain([this, value, currency] {
      Core::Log(Core::LogLevel::Debug, Core::Format("Rewarded ad paid {0} {1}.", value, currency));
      OnRewarded();
    });
  };
  handlers.impressionRecorded = [toMain] {
    toMain([] { Core::Log(Core::LogLevel::Debug, "Rewarded ad recorded an impression."); });
  };
  handlers.clicked = [toMain] {
    toMain([] { Core::Log(Core::LogLevel::Debug, "Rewarded ad was clicked."); });
  };
  handlers.opened = [this, toMain] { toMain([this] { OnOpened(); }); };
  handlers.closed = [this, toMain] { toMain([this] { OnClosed(); }); };
  handlers.failed = [this, toMain](const Engine::AdError& error) {
    // The message is copied out, since the error is a reference that may be gone when the posted
    // work runs.
    toMain([this, message = error.message] {
      Core::Log(Core::LogLevel::Error, "Rewarded ad failed to show: " + message);
      OnShowFailed(message);
    });
  };
}

void AdsRewardedVideoPlacement::ShowRewardedAd(const std::string& uiElement, const std::string& origin,
                                               Core::Action<std::string> onSuccess,
                                               Core::Action<std::string> onFailed,
                                               Core::Action<> onNoReward) {
  // Stored before the availability check, so that a refusal reaches this caller's onFailed and not
  // the one from an earlier show. The two strings label the analytics signals until the next show.
  currentUiElement = uiElement;
  fromWhere = origin;
  OnClaimRewardSuccess = std::move(onSuccess);
  OnAdFailed = std::move(onFailed);
  OnClosedButNoReward = std::move(onNoReward);
  if (!IsVendorAdAvailable()) return OnAdFailed("No Ad Available");
  // Allows one claim for the advert about to be shown; StartAwarding sets it again.
  awardStartedForShow = false;
  services.network.Show(
      rewardedAd, [this, toMain = MainThread()](const std::string& type, std::int32_t amount) {
        toMain([this, type, amount] {
          Core::Log(Core::LogLevel::Debug,
                    Core::Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", type, amount));
          OnRewarded();
        });
      });
}

void AdsRewardedVideoPlacement::OnOpened() {
  QorLog::AdsLog("{0} advert opened", placementId);
  // The earlier state is remembered so that closing the advert does not unmute a player who had
  // muted the sound.
  wasAudioMutedBeforeAdPlay = services.audioManagerService.IsMuted();
  if (!wasAudioMutedBeforeAdPlay) services.audioManagerService.Mute(true);
  services.signalBus.Fire(
      Signals::AdsOpenAnalyticSignal{.FromWhere = fromWhere, .UIElement = currentUiElement});
  // Tells listeners whether the advert can still be shown now that it has been opened.
  FireAvailable(IsVendorAdAvailable());
}

void AdsRewardedVideoPlacement::OnClosed() {
  adClosedHasFired = true;
  QorLog::AdsLog("{0} advert closed", placementId);
  services.signalBus.Fire(
      Signals::AdsCloseAnalyticSignal{.FromWhere = fromWhere, .UIElement = currentUiElement});
  if (!wasAudioMutedBeforeAdPlay) services.audioManagerService.Mute(false);
  // The reward usually has to be claimed after the advert is gone; if it was earned before the
  // close, nothing more is awaited.
  if (adRewardedHasFired) return StartAwarding();
  // The reward event may come after the close, so the placement waits 5 seconds before deciding
  // that there is none. The callback is copied now because a later show would replace the member.
  Core::After(kRewardAfterCloseSeconds, {&disposables, [this, noReward = OnClosedButNoReward] {
                                           // If the reward came at second 2, OnRewarded has
                                           // started the claim and either left adRewardedHasFired
                                           // set or had both flags cleared for the next load. Each
                                           // case stops here.
                                           if (!adClosedHasFired || adRewardedHasFired) return;
                                           CreateAndLoadRewardedAd();
                                           noReward();
                                         }});
}

void AdsRewardedVideoPlacement::OnRewarded() {
  // A late duplicate would otherwise mark the next advert as rewarded, since the flags have
  // normally been cleared for it once a claim has started.
  if (awardStartedForShow) return;
  adRewardedHasFired = true;
  QorLog::AdsLog("{0} reward earned", placementId);
  FireReward("BEGIN");
  // While the advert is still open this is false, and OnClosed starts the claim later.
  if (adClosedHasFired) StartAwarding();
}

void AdsRewardedVideoPlacement::OnShowFailed(const std::string& message) {
  QorLog::LeaveBreadcrumbTrail("AdShowFailed - PlacementId={0}, error={1}", placementId, message);
  services.signalBus.Fire(Signals::AdsFailedAnalyticSignal{
      .ErrorMessage = message, .FromWhere = fromWhere, .TriggerSource = currentUiElement});
  // The advert that failed cannot be shown again, so a new one is loaded as after a close.
  CreateAndLoadRewardedAd();
  OnAdFailed(message);
}

// Claims and reloads side by side, so the next advert can be ready early. The mark is set first,
// to shut out further reward events of this show.
void AdsRewardedVideoPlacement::StartAwarding() {
  awardStartedForShow = true;
  ClaimReward(rewardId);
  CreateAndLoadRewardedAd();
}

void AdsRewardedVideoPlacement::ClaimReward(const std::string& claimedId) {
  // Without an id there is nothing to claim. The caller is told that there was no reward, and
  // StartAwarding still goes on to load the next advert.
  if (claimedId.empty()) {
    QorLog::LogError(Plinth::QorLogChannel::Ads(), "Cannot call ClaimReward without a rewardId!");
    return OnClosedButNoReward();
  }
  // Stays set through retries, which makes IsRewardIdAvailable answer false until the claim has
  // succeeded or been given up.
  isClaiming = true;
  services.weftAdsProxy.claimReward(
      {.id = claimedId}, services.authenticationService.CurrentSession().SessionToken,
      {this, [this, claimedId](const Weft::SDK::ads::Result::ClaimRewardResult& result) {
         OnClaimed(result, claimedId);
       }});
}

void AdsRewardedVideoPlacement::OnClaimed(const Weft::SDK::WeftBaseResult& result,
                                          const std::string& claimedId) {
  // Status and body are copied because the three outcomes below may run after the result has gone.
  const std::int64_t status = result.ResponseStatusCode();
  const std::string body = result.getResponseJson();
  const auto onSuccess = [this, body, claimedId] {
    // The body is expected to be a bare number: " 25 " grants 25, while text that does not parse
    // becomes 0 and is handled as a failed claim below.
    const std::int32_t amount = Core::TryParseInt32(Core::Trim(body)).value_or(0);
    isClaiming = false;
    awardValue = amount;
    // The placement decides how the amount is reported: as medallions, with no amount at all, or
    // as coins.
    if (placementId == "AdsMedallions") {
      FireReward("SUCCESS", 0, amount);
    } else if (placementId == "AdsTempUnlockSlotMachine") {
      FireReward("SUCCESS");
    } else {
      FireReward("SUCCESS", amount);
    }
    if (amount == 0) {
      QorLog::AdsLog("ClaimReward failed: answer {0} for reward id {1}", body, claimedId);
      return RequestRewardId({this, [this] { OnAdFailed("ClaimReward returned 0 amount"); }});
    }
    QorLog::AdsLog("ClaimReward granted {0} for reward id {1}", amount, claimedId);
    // The used id is replaced first and the caller is told afterwards, so a new advert can be
    // offered by the time the callback runs. The callback also runs if that request fails.
    RequestRewardId({this, [this, amount] { OnClaimRewardSuccess(std::to_string(amount)); }});
  };
  // A retry claims the id that the advert was shown for, whatever the placement holds by then.
  const auto retry = [this, status, body, claimedId] {
    QorLog::LogError(Plinth::QorLogChannel::Ads(),
                     "ClaimReward attempt failed - status code {0}. Check response - {1}. User retrying.",
                     status, body);
    FireReward("FAIL", 0, 0,
               Core::Format("ClaimReward attempt failed - status code {0}. User retrying.", status));
    // isClaiming is left set, because the claim is still in progress during this one-second pause.
    Core::After(1, {&disposables, [this, claimedId] { ClaimReward(claimedId); }});
  };
  const auto giveUp = [this, status, body] {
    QorLog::LogError(Plinth::QorLogChannel::Ads(),
                     "ClaimReward attempt failed - status code {0}. Check response - {1}. User gave up.",
                     status, body);
    isClaiming = false;
    FireReward("FAIL", 0, 0,
               Core::Format("ClaimReward attempt failed - status code {0}. User gave up.", status));
    OnClosedButNoReward();
  };
  // The last three arguments are the outcomes for success, for another try and for giving up, in
  // that order.
  WEFTTools::ProcessResult(result, services.reconnectDialogService, Core::Action<>(this, onSuccess),
                           Core::Action<>(this, retry), Core::Action<>(this, giveUp));
}

void AdsRewardedVideoPlacement::RequestRewardId(Core::Action<> onCompleted) {
  // One request at a time. A second caller is not queued: its onCompleted runs at once, possibly
  // before the id has arrived.
  if (isRequesting) {
    QorLog::AdsLog("{0} is already requesting a reward id", placementId);
    if (onCompleted) onCompleted();
    return;
  }
  isRequesting = true;
  // The old id is dropped before asking, and listeners are told at once, so that nothing offers an
  // advert whose reward could not be claimed.
  rewardId.clear();
  FireAvailable(false);
  const auto answered = [this, onCompleted](const Weft::SDK::ads::Result::RequestRewardIdResult& result) {
    const auto onSuccess = [this, onCompleted, body = result.getResponseJson()] {
      // The body is a quoted JSON string, so 26 characters with quotes become the 24 digits that
      // IsRewardId accepts. An empty id is kept as empty without an error; any other mismatch is
      // logged and cleared.
      rewardId = Core::Replace(body, "\"", "");
      if (!rewardId.empty()) {
        if (IsRewardId(rewardId)) {
          // If the advert is not loaded yet, nothing is announced here and OnLoaded does it later.
          if (IsVendorAdAvailable()) FireAvailable(true);
        } else {
          QorLog::LogError(Plinth::QorLogChannel::Ads(), "{0} is not a reward id, for the placement {1}",
                           body, placementId);
          rewardId.clear();
        }
      }
      // Cleared before the callback, which may then start a new request of its own.
      isRequesting = false;
      if (onCompleted) onCompleted();
    };
    const auto onFailure = [this, onCompleted, body = result.getResponseJson()] {
      QorLog::LogError(Plinth::QorLogChannel::Ads(), "The placement {0} got no reward id: {1}", placementId,
                       body);
      QorLog::LogHandledException(RequestRewardIdException());
      isRequesting = false;
      if (onCompleted) onCompleted();
    };
    // One handler serves both failure outcomes, so a failed request is not repeated here; the next
    // load or claim asks again.
    WEFTTools::ProcessResult(result, services.reconnectDialogService, Core::Action<>(this, onSuccess),
                             Core::Action<>(this, onFailure), Core::Action<>(this, onFailure));
  };
  services.weftAdsProxy.requestRewardId(
      {.id = placementId}, services.authenticationService.CurrentSession().SessionToken, {this, answered});
}

void AdsRewardedVideoPlacement::FireAvailable(bool available) {
  services.signalBus.Fire(
      AdsRewardedVideoAvailableSignal{.Available = available, .PlacementName = placementId});
}

// Where and what the player pressed come from the latest ShowRewardedAd; amounts that the caller
// leaves out are reported as 0.
void AdsRewardedVideoPlacement::FireReward(std::string subCode, std::int64_t coins, std::int64_t medallions,
                                           std::string error) {
  services.signalBus.Fire(Signals::AdsRewardAnalyticSignal{.FromWhere = fromWhere,
                                                           .UIElement = currentUiElement,
                                                           .EventSubCode = std::move(subCode),
                                                           .coinsGained = coins,
                                                           .medallionsGained = medallions,
                                                           .ErrorMessage = std::move(error)});
}

AdsRewardVideoPlacementService::AdsRewardVideoPlacementService(
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
    Plinth::Authentication::IAuthenticationService& authenticationService,
    Plinth::AudioManager::IAudioManagerService& audioManagerService,
    Games::IGameReconnectDialogService& reconnectDialogService, Core::SignalBus& signalBus,
    Engine::Device& device)
    : client(Weft::SDK::ads::WeftAdsClient::Builder().Build(environment, options)),
      mainThread(Core::Make<Core::MainThreadInbox>()),
      authenticationService(authenticationService),
      audioManagerService(audioManagerService),
      reconnectDialogService(reconnectDialogService),
      signalBus(signalBus),
      device(device) {
  // Work posted by the placements runs later, outside their callers' reach, so an exception from
  // it is logged here.
  mainThread->onException = Core::Action<std::exception_ptr>::Unowned([](std::exception_ptr thrown) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
      QorLog::LogError(Plinth::QorLogChannel::Ads(), "An advert's work failed: {0}", exception.what());
    }
  });
}

PlacementPtr AdsRewardVideoPlacementService::CreateRewardedVideoPlacement(const std::string& placementName) {
  // Client and inbox are passed as references to what this service owns, so a placement must not
  // be used after the service is destroyed.
  return Core::Make<AdsRewardedVideoPlacement>(
      placementName, PlacementServices{.signalBus = signalBus,
                                       .audioManagerService = audioManagerService,
                                       .weftAdsProxy = *client,
                                       .authenticationService = authenticationService,
                                       .reconnectDialogService = reconnectDialogService,
                                       .network = device.adNetwork,
                                       .mainThread = *mainThread});
}

}  // namespace Qor::Modules::Ads
