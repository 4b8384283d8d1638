// Reports the timed tournament: its popup and tabs, its end, prizes claimed and its celebration.
#pragma once

#include "app/analytics/general.h"
#include "app/prize_sprint/prize_sprint_signals.h"

namespace Qor::Modules::Analytics {

// Remembers the trigger and tab between signals, so events that come later in the popup's life can
// still name them.
class PrizeSprintAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char PrizeSprintEventGroup[] = "PRIZESPRINT";
  // The celebration's stage is part of the event code, and these events are sent with no subcode.
  static constexpr char CelebrationTriggerEvent[] = "CELEBRATION TRIGGER";
  static constexpr char CelebrationCollectEvent[] = "CELEBRATION COLLECT";
  static constexpr char CelebrationCloseEvent[] = "CELEBRATION CLOSE";

  PrizeSprintAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                 Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void PrizeSprintTriggered(const PrizeSprint::PrizeSprintTriggeredSignal& signal);
  void PrizeSprintDisplayed(const PrizeSprint::PrizeSprintDisplayedSignal& signal);
  void PrizeSprintFinished(const PrizeSprint::PrizeSprintFinishedSignal& signal);
  void PrizeSprintRewarded(const PrizeSprint::PrizeSprintRewardedSignal& signal);
  void PrizeSprintScreenChanged(const PrizeSprint::PrizeSprintScreenChangedSignal& signal);
  void PrizeSprintScreenShown(const PrizeSprint::PrizeSprintScreenShownSignal& signal);
  void PrizeSprintClosed(const PrizeSprint::PrizeSprintClosedSignal& signal);
  void PrizeSprintCelebrationOpened(const PrizeSprint::PrizeSprintCelebrationShowSignal& signal);
  void PrizeSprintCelebrationClaim(const PrizeSprint::PrizeSprintCelebrationCollectSignal& signal);
  void PrizeSprintCelebrationClose(const PrizeSprint::PrizeSprintCelebrationCloseSignal& signal);
  void SprintPrizeExpired(const PrizeSprint::SprintPrizeExpiredClickedSignal& signal);
  DataPoints GetPrizeSprintDataPoints();
  // Accepts a null standing and then fills in default values instead of dropping the event.
  DataPoints GetCommonDataPoints(const PrizeSprint::CommonDataPtr& common);
  // added defaults to nothing for events, such as the finish, that have only the standing to
  // report.
  void SendStanding(const char* code, std::optional<std::string> subcode,
                    const PrizeSprint::CommonDataPtr& common, const DataPoints& added = {});
  void SendReward(const char* code, const PrizeSprint::PrizeSprintRewardedSignal& signal);

  // No value until the first trigger, an empty text once the popup has closed.
  std::optional<std::string> _lastTrigger;
  // A reading of RealSeconds taken at the trigger, and the start from which the display's load_ms
  // is measured.
  float _loadingTimeSeconds = 0;
  std::optional<std::string> _currentTab;
};

}  // namespace Qor::Modules::Analytics
