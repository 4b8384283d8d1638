// Reports rewarded adverts, and the machines that an advert unlocks for a while.
#pragma once

#include <map>

#include "app/ads/ads_signals.h"
#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "app/analytics/general.h"

namespace Qor::Modules::Ads {
// The handlers take it by reference, so a declaration is enough here; the source file needs the
// full type.
struct AdsRewardedVideoAvailableSignal;
}
namespace Qor::Modules::Analytics {
struct AdsRewardAnalyticSignal;
struct AttRequestProcessedSignal;
}  // namespace Qor::Modules::Analytics

namespace Qor::Modules::Analytics {

// A placement has an advert ready or no longer has one. The ads aggregator fires it on changes only.
struct AdsAvailableAnalyticSignal {
  bool Available = false;
  // The name of the placement, sent as from_where.
  std::string FromWhere;
};

// Reports adverts under the VIDEOADS group. Its private methods are bus handlers, apart from the
// last two, which build and send the datapoints.
class AdsAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char AdsEventGroup[] = "VIDEOADS";
  static constexpr char EnabledEventCode[] = "ENABLED";
  static constexpr char AvailableEventCode[] = "AVAILABLE";
  static constexpr char OpenEventCode[] = "OPEN";

  AdsAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                         Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void AdsEnabled(const AdsEnabledSignal& signal);
  void AdsAvailable(const AdsAvailableAnalyticSignal& signal);
  void AdsTrigger(const AdsTriggerAnalyticSignal& signal);
  void AdsShow(const AdsShowAnalyticSignal& signal);
  void AdsOpen(const AdsOpenAnalyticSignal& signal);
  void AdsClose(const AdsCloseAnalyticSignal& signal);
  void AdsReward(const AdsRewardAnalyticSignal& signal);
  void AdsFailed(const AdsFailedAnalyticSignal& signal);
  void AttRequestProcessed(const AttRequestProcessedSignal& signal);
  // Sends nothing itself; it fires AdsAvailableAnalyticSignal, which comes back to AdsAvailable.
  void AdsRewardedVideoAvailable(const Ads::AdsRewardedVideoAvailableSignal& signal);
  DataPoints GetAdsDatapoints() const;
  // The keys in added must not occur in GetAdsDatapoints.
  void SendAds(const std::string& code, std::optional<std::string> subcode, DataPoints added) const;

  // The last state fired for each placement. No entry means that nothing has been heard of it yet,
  // which is not the same as false.
  std::map<std::string, bool> _placementAvailability;
};

// Reports the lobby steps under the SLOT group and the advert itself under VIDEOADS, with the
// machine's name as from_where when there is one.
class AdsTempUnlockGamesAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char VideoAdsLockSubCode[] = "VIDEOADSLOCK";
  static constexpr char VideoAdsClickSubCode[] = "VIDEOADSCLICK";
  static constexpr char VideoAdsCloseSubCode[] = "VIDEOADSCLOSE";
  static constexpr char VideoAdsShowSubCode[] = "VIDEOADSSHOW";
  static constexpr char VideoAdsUnlockSubCode[] = "VIDEOADSUNLOCK";
  // Serves both ways: it is sent as ui_element and compared with the UIElement of reward signals,
  // so it must match what the sender of those signals uses.
  static constexpr char UiElement[] = "ad_slot_unlock";

  AdsTempUnlockGamesAnalyticsAggregator(Core::SignalBus& signalBus, GeneralDataAnalyticsAggregator& general,
                                        Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void OnAdsAvailable();
  void OnAdsUnlockButtonClicked(const AdsTempUnlockGameAdsUnlockButtonClickedAnalyticSignal& signal);
  void OnClosePopupButtonClicked(const AdsTempUnlockGameClosePopupButtonClickedAnalyticSignal& signal);
  void OnShowAdsButtonClicked(const AdsTempUnlockGameShowAdsButtonClickedAnalyticSignal& signal);
  void OnAdsWasDisplayed(const AdsTempUnlockAdsWasDisplayedAnalyticSignal& signal);
  void OnAdsShowingComplete(const AdsTempUnlockAdsShowingCompleteAnalyticSignal& signal);
  void OnAdsShowingClose(const AdsTempUnlockAdsShowingCloseAnalyticSignal& signal);
  void OnAdsShowingFail(const AdsTempUnlockAdsShowingFailAnalyticSignal& signal);
  void OnAdsRewardAnalyticSignal(const AdsRewardAnalyticSignal& signal);
  void SendAnalyticEvent(const std::string& group, const std::string& code,
                         std::optional<std::string> subcode, const std::string& uiElement,
                         const std::string& fromWhere) const;

  // The machine whose advert was last displayed, empty when there is none. It outlives completion
  // and is cleared on close, on failure or on a failed reward.
  std::string _gameName;
};

}  // namespace Qor::Modules::Analytics
