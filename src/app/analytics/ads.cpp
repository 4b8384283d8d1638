/*
 * Turns advert signals from the bus into analytics events, through two aggregators that subscribe
 * in their constructors. The first sends the advert events: most handlers go through SendAds,
 * which puts the signal's fields on top of the general and balance datapoints. Rewarded video
 * availability takes a detour, fired back onto the bus as a second signal that AdsAvailable then
 * reports. The second follows a machine unlocked by an advert, and remembers its name from display
 * until close or failure so that a failed reward can be reported against it.
 */
#include "app/analytics/ads.h"

#include "app/ads/ads_services.h"
#include "app/ads/ads_signals.h"
#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "app/analytics/lobby_signals.h"
#include "app/legal/tracking.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;
using Status = Legal::AppTrackingTransparency::AuthorizationStatus;

// NOT_APPLICABLE breaks out to the final return, so a value outside the listed cases is reported
// the same way.
std::string StatusName(Status status) {
  switch (status) {
    case Status::NOT_DETERMINED:
      return "NOT_DETERMINED";
    case Status::RESTRICTED:
      return "RESTRICTED";
    case Status::DENIED:
      return "DENIED";
    case Status::AUTHORIZED:
      return "AUTHORIZED";
    case Status::NOT_APPLICABLE:
      break;
  }
  return "NOT_APPLICABLE";
}

}  // namespace

AdsAnalyticsAggregator::AdsAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                               Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  Listen(&AdsAnalyticsAggregator::AdsEnabled);
  Listen(&AdsAnalyticsAggregator::AdsAvailable);
  Listen(&AdsAnalyticsAggregator::AdsTrigger);
  Listen(&AdsAnalyticsAggregator::AdsShow);
  Listen(&AdsAnalyticsAggregator::AdsOpen);
  Listen(&AdsAnalyticsAggregator::AdsClose);
  Listen(&AdsAnalyticsAggregator::AdsReward);
  Listen(&AdsAnalyticsAggregator::AdsFailed);
  Listen(&AdsAnalyticsAggregator::AdsRewardedVideoAvailable);
  Listen(&AdsAnalyticsAggregator::AttRequestProcessed);
}

// The tracking status is read when the signal arrives, not taken from it. The message is JSON put
// together by hand, which works because StatusName returns plain words that need no escaping: a
// denied status gives {"ATTStatus":"DENIED"}.
void AdsAnalyticsAggregator::AdsEnabled(const AdsEnabledSignal& signal) {
  const std::string status = StatusName(Legal::AppTrackingTransparency().TrackingAuthorizationStatus());
  SendAds(EnabledEventCode, AsSubcode(signal.Enabled),
          {{"from_where", signal.FromWhere}, {"message", "{\"ATTStatus\":\"" + status + "\"}"}});
}

void AdsAnalyticsAggregator::AdsAvailable(const AdsAvailableAnalyticSignal& signal) {
  SendAds(AvailableEventCode, AsSubcode(signal.Available), {{"from_where", signal.FromWhere}});
}

void AdsAnalyticsAggregator::AdsTrigger(const AdsTriggerAnalyticSignal& signal) {
  SendAds("TRIGGER", "CLICK",
          {{"from_where", signal.FromWhere},
           {"ui_element", signal.UIElement},
           {"trigger", signal.TriggerSource}});
}

void AdsAnalyticsAggregator::AdsShow(const AdsShowAnalyticSignal& signal) {
  SendAds(
      "SHOW", "BEGIN",
      {{"from_where", signal.FromWhere}, {"ui_element", signal.UIElement}, {"trigger", signal.Placement}});
}

void AdsAnalyticsAggregator::AdsOpen(const AdsOpenAnalyticSignal& signal) {
  SendAds(OpenEventCode, std::nullopt, {{"from_where", signal.FromWhere}, {"ui_element", signal.UIElement}});
}

void AdsAnalyticsAggregator::AdsClose(const AdsCloseAnalyticSignal& signal) {
  SendAds("CLOSE", std::nullopt, {{"from_where", signal.FromWhere}, {"ui_element", signal.UIElement}});
}

void AdsAnalyticsAggregator::AdsReward(const AdsRewardAnalyticSignal& signal) {
  SendAds("REWARD", signal.EventSubCode,
          {{"from_where", signal.FromWhere},
           {"ui_element", signal.UIElement},
           {"coins_gained", static_cast<std::int32_t>(signal.coinsGained)},
           {"gengine_gained", static_cast<std::int32_t>(signal.medallionsGained)},
           {"error", signal.ErrorMessage}});
}

// A failed show shares the SHOW code with AdsShow and differs by its subcode. An empty ui_element
// is sent so that the key is present in both events.
void AdsAnalyticsAggregator::AdsFailed(const AdsFailedAnalyticSignal& signal) {
  SendAds("SHOW", "FAIL",
          {{"from_where", signal.FromWhere},
           {"ui_element", ""},
           {"trigger", signal.TriggerSource},
           {"error", signal.ErrorMessage}});
}

// Goes straight to Send with an empty set, without the general and balance datapoints. The answer
// is reduced to two words, so any outcome that does not allow tracking counts as DENIED.
void AdsAnalyticsAggregator::AttRequestProcessed(const AttRequestProcessedSignal& signal) {
  Send(AdsEventGroup, "ATTREQUEST", signal.TrackingAllowed ? "AUTHORIZED" : "DENIED", {});
}

DataPoints AdsAnalyticsAggregator::GetAdsDatapoints() const {
  return ConcatData(general.GetGeneralDatapoints(), general.GetBalanceDatapoints());
}

// The added fields must use keys that the general and balance blocks lack. Add throws on a repeat
// before Send is reached, so the event is not sent at all rather than sent with a value
// overwritten.
void AdsAnalyticsAggregator::SendAds(const std::string& code, std::optional<std::string> subcode,
                                     DataPoints added) const {
  DataPoints data = GetAdsDatapoints();
  for (auto& [key, value] : added) Add(data, key, std::move(value));
  Send(AdsEventGroup, code, std::move(subcode), std::move(data));
}

// Only changes are reported, so a placement that says the same twice gives one event.
void AdsAnalyticsAggregator::AdsRewardedVideoAvailable(const Ads::AdsRewardedVideoAvailableSignal& signal) {
  const auto known = _placementAvailability.find(signal.PlacementName);
  // A placement not seen before counts as a change even when it has no advert. Reports of false,
  // false, true therefore give two events, for the first and the third.
  if (known != _placementAvailability.end() && known->second == signal.Available) return;
  // Stored before firing, so that a repeat of the same state raised while the signal is handled is
  // already known and stops here.
  _placementAvailability[signal.PlacementName] = signal.Available;
  bus.Fire(AdsAvailableAnalyticSignal{signal.Available, signal.PlacementName});
}

// Machines that an advert unlocks

AdsTempUnlockGamesAnalyticsAggregator::AdsTempUnlockGamesAnalyticsAggregator(
    Core::SignalBus& signalBus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(signalBus, general, analyticsService) {
  // The handler takes no parameter to deduce the signal from, so the type is named here.
  Listen<AdsTempUnlockGameFeatureAvailableAnalyticSignal>(
      &AdsTempUnlockGamesAnalyticsAggregator::OnAdsAvailable);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnAdsUnlockButtonClicked);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnClosePopupButtonClicked);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnShowAdsButtonClicked);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnAdsWasDisplayed);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnAdsShowingComplete);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnAdsShowingClose);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnAdsShowingFail);
  Listen(&AdsTempUnlockGamesAnalyticsAggregator::OnAdsRewardAnalyticSignal);
}

// No machine is named, so the event goes out without from_where.
void AdsTempUnlockGamesAnalyticsAggregator::OnAdsAvailable() {
  SendAnalyticEvent("SLOT", "LOBBY", VideoAdsLockSubCode, "", "");
}

void AdsTempUnlockGamesAnalyticsAggregator::OnAdsUnlockButtonClicked(
    const AdsTempUnlockGameAdsUnlockButtonClickedAnalyticSignal& signal) {
  SendAnalyticEvent("SLOT", "LOBBY", VideoAdsClickSubCode, "", signal.GameName);
}

void AdsTempUnlockGamesAnalyticsAggregator::OnClosePopupButtonClicked(
    const AdsTempUnlockGameClosePopupButtonClickedAnalyticSignal& signal) {
  SendAnalyticEvent("SLOT", "LOBBY", VideoAdsCloseSubCode, "", signal.GameName);
}

void AdsTempUnlockGamesAnalyticsAggregator::OnShowAdsButtonClicked(
    const AdsTempUnlockGameShowAdsButtonClickedAnalyticSignal& signal) {
  SendAnalyticEvent("SLOT", "LOBBY", VideoAdsShowSubCode, "", signal.GameName);
}

void AdsTempUnlockGamesAnalyticsAggregator::OnAdsWasDisplayed(
    const AdsTempUnlockAdsWasDisplayedAnalyticSignal& signal) {
  SendAnalyticEvent("VIDEOADS", "SHOW", std::nullopt, UiElement, signal.GameName);
  // Starts the span in which a failed reward is reported against this machine.
  _gameName = signal.GameName;
}

// Sends two events: the advert's end, then the unlock, whose ui_element holds the minutes as text,
// such as "30". The name is kept, because the reward can still fail after the advert has run to
// its end.
void AdsTempUnlockGamesAnalyticsAggregator::OnAdsShowingComplete(
    const AdsTempUnlockAdsShowingCompleteAnalyticSignal& signal) {
  SendAnalyticEvent("VIDEOADS", "COMPLETE", std::nullopt, UiElement, signal.GameName);
  SendAnalyticEvent("SLOT", "LOBBY", VideoAdsUnlockSubCode, std::to_string(signal.RewardDurationInMin),
                    signal.GameName);
}

void AdsTempUnlockGamesAnalyticsAggregator::OnAdsShowingClose(
    const AdsTempUnlockAdsShowingCloseAnalyticSignal& signal) {
  SendAnalyticEvent("VIDEOADS", "CLOSE", std::nullopt, UiElement, signal.GameName);
  // A reward failure that arrives after this is ignored, so it has to be signalled before the
  // close to be counted.
  _gameName.clear();
}

void AdsTempUnlockGamesAnalyticsAggregator::OnAdsShowingFail(
    const AdsTempUnlockAdsShowingFailAnalyticSignal& signal) {
  SendAnalyticEvent("VIDEOADS", "FAIL", signal.FailureDetails, UiElement, signal.GameName);
  // The failure is reported already; clearing the name keeps a following reward failure from
  // adding a second FAIL.
  _gameName.clear();
}

// Only the claim of the machine's own advert can fail the unlock.
void AdsTempUnlockGamesAnalyticsAggregator::OnAdsRewardAnalyticSignal(const AdsRewardAnalyticSignal& signal) {
  if (_gameName.empty() || signal.EventSubCode != "FAIL" || signal.UIElement != UiElement) return;
  SendAnalyticEvent("VIDEOADS", "FAIL", signal.ErrorMessage, UiElement, _gameName);
  // A repeated failure for the same advert finds the name empty and is not reported.
  _gameName.clear();
}

// An empty uiElement or fromWhere leaves its key out, unlike SendAds, which sends empty text.
// Assignment by index replaces a value that the general block may hold, where Add would throw.
void AdsTempUnlockGamesAnalyticsAggregator::SendAnalyticEvent(const std::string& group,
                                                              const std::string& code,
                                                              std::optional<std::string> subcode,
                                                              const std::string& uiElement,
                                                              const std::string& fromWhere) const {
  DataPoints data = general.GetGeneralDatapoints();
  if (!fromWhere.empty()) data["from_where"] = fromWhere;
  if (!uiElement.empty()) data["ui_element"] = uiElement;
  Send(group, code, std::move(subcode), std::move(data));
}

}  // namespace Qor::Modules::Analytics
