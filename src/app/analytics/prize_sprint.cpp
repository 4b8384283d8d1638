/*
 * Turns the timed tournament's signals into analytics events that carry the player's standing
 * along with general, location, balance and progression data. The handlers pass through
 * SendStanding, with prizes going by way of SendReward, except for the trigger, which is sent
 * without a standing. PrizeSprintTriggered stores the trigger and the start time, and later events
 * read them, so it has to come first for load_ms and trigger to describe the popup at hand. The
 * current tab is remembered in the same way, and closing the popup blanks both texts.
 */
#include "app/analytics/prize_sprint.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;
using namespace PrizeSprint;

}  // namespace

PrizeSprintAnalyticsAggregator::PrizeSprintAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  // Listen can work out the signal from the handler's parameter, so no signal type is named here.
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintTriggered);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintDisplayed);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintFinished);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintRewarded);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintScreenChanged);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintScreenShown);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintClosed);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintCelebrationOpened);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintCelebrationClaim);
  Listen(&PrizeSprintAnalyticsAggregator::PrizeSprintCelebrationClose);
  Listen(&PrizeSprintAnalyticsAggregator::SprintPrizeExpired);
}

void PrizeSprintAnalyticsAggregator::PrizeSprintTriggered(const PrizeSprintTriggeredSignal& signal) {
  // Stored before the data is built, because GetPrizeSprintDataPoints reads it; otherwise the
  // event would carry the previous popup's trigger.
  _lastTrigger = signal.Trigger;
  _loadingTimeSeconds = RealSeconds();
  DataPoints data = GetPrizeSprintDataPoints();
  Add(data, "ui_element", signal.From);
  Send(PrizeSprintEventGroup, "TRIGGER", std::nullopt, std::move(data));
}

void PrizeSprintAnalyticsAggregator::PrizeSprintDisplayed(const PrizeSprintDisplayedSignal& signal) {
  // The clock is read before the data is gathered, so that work does not count towards load_ms. A
  // trigger at 12.5 s and a display at 13.25 s are 750 ms apart.
  const float now = RealSeconds();
  _currentTab = signal.Tab;
  SendStanding("ENTER", std::nullopt, signal.CommonData,
               {{"ui_element", _currentTab}, {"load_ms", MillisecondsSince(_loadingTimeSeconds, now)}});
}

void PrizeSprintAnalyticsAggregator::PrizeSprintFinished(const PrizeSprintFinishedSignal& signal) {
  SendStanding("FINISH", std::nullopt, signal.CommonData);
}

void PrizeSprintAnalyticsAggregator::PrizeSprintRewarded(const PrizeSprintRewardedSignal& signal) {
  SendReward("REWARD", signal);
}

void PrizeSprintAnalyticsAggregator::PrizeSprintScreenChanged(const PrizeSprintScreenChangedSignal& signal) {
  // The remembered tab is sent because a new one is stored only when a tab is displayed or shown;
  // a change reported before that names the tab being left.
  SendStanding("CHANGESCREEN", std::nullopt, signal.CommonData,
               {{"ui_element", _currentTab}, {"outstanding_prizes", signal.OutstandingPrizes}});
}

void PrizeSprintAnalyticsAggregator::PrizeSprintScreenShown(const PrizeSprintScreenShownSignal& signal) {
  _currentTab = signal.Tab;
  SendStanding("SCREEN", "SHOW", signal.CommonData, {{"ui_element", _currentTab}});
}

void PrizeSprintAnalyticsAggregator::PrizeSprintClosed(const PrizeSprintClosedSignal& signal) {
  // Sent before the two texts are blanked, since the event reads both of them.
  SendStanding("CLOSE", std::nullopt, signal.CommonData, {{"ui_element", _currentTab}});
  _lastTrigger = "";
  _currentTab = "";
}

void PrizeSprintAnalyticsAggregator::PrizeSprintCelebrationOpened(
    const PrizeSprintCelebrationShowSignal& signal) {
  SendStanding(CelebrationTriggerEvent, std::nullopt, signal.CommonData);
}

void PrizeSprintAnalyticsAggregator::PrizeSprintCelebrationClaim(
    const PrizeSprintCelebrationCollectSignal& signal) {
  SendStanding(CelebrationCollectEvent, std::nullopt, signal.CommonData);
}

void PrizeSprintAnalyticsAggregator::PrizeSprintCelebrationClose(
    const PrizeSprintCelebrationCloseSignal& signal) {
  SendStanding(CelebrationCloseEvent, std::nullopt, signal.CommonData);
}

void PrizeSprintAnalyticsAggregator::SprintPrizeExpired(const SprintPrizeExpiredClickedSignal& signal) {
  SendReward("EXPIRED", signal);
}

DataPoints PrizeSprintAnalyticsAggregator::GetPrizeSprintDataPoints() {
  const DataPoints trigger = {{"trigger", _lastTrigger}};
  return ConcatData(trigger, general.GetGeneralDatapoints(), general.GetAppLocationDataPoints(),
                    general.GetBalanceDatapoints(), general.GetProgressionDatapoints());
}

// The standing as the tournament's service holds it at this moment.
DataPoints PrizeSprintAnalyticsAggregator::GetCommonDataPoints(const CommonDataPtr& common) {
  // Without a standing the event still goes out, with the default values of PrizeSprintCommonData
  // in these fields.
  const PrizeSprintCommonData standing = common ? *common : PrizeSprintCommonData();
  DataPoints data = GetPrizeSprintDataPoints();
  Add(data, "timer_left_ms", standing.TimeLeft);
  Add(data, "tier", standing.Tier);
  Add(data, "rank", standing.Rank);
  Add(data, "points", standing.Points);
  Add(data, "total_points", standing.TotalPoints);
  Add(data, "max_prize", standing.MaxPrize);
  return data;
}

void PrizeSprintAnalyticsAggregator::SendStanding(const char* code, std::optional<std::string> subcode,
                                                  const CommonDataPtr& common, const DataPoints& added) {
  Send(PrizeSprintEventGroup, code, std::move(subcode), ConcatData(GetCommonDataPoints(common), added));
}

// The reported keys differ from the signal's fields: 5 tokens go out as coins_gained 5, and
// medallions as gengine_gained.
void PrizeSprintAnalyticsAggregator::SendReward(const char* code, const PrizeSprintRewardedSignal& signal) {
  SendStanding(code, std::nullopt, signal.CommonData,
               {{"ui_element", signal.Location},
                {"coins_gained", signal.TokensGained},
                {"gengine_gained", signal.MedallionsGained},
                {"reward_date", UtcRoundTrip(signal.RewardDate)}});
}

}  // namespace Qor::Modules::Analytics
