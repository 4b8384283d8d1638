/*
 * Gives other reports a datapoint that names the running event, and sends the events' own signals
 * to analytics. The first aggregator is only asked for data: it returns a message entry with the
 * event's short code, or nothing when there is no event to name or a lookup throws. The second
 * subscribes in its constructor, and its handlers pass through SendAnalyticEvent, which joins the
 * general and app location datapoints with what the signal adds.
 */
#include "app/analytics/events_data.h"

#include "app/events/event_data.h"
#include "app/events/event_signals.h"
#include "app/events/events_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Analytics {
namespace {

using namespace Brightwell::Achievements;

namespace Achievements = Brightwell::Achievements;
using AnalyticDataUtils::ConcatData;

}  // namespace

// The running event

bool EventsDataAnalyticsAggregator::IsRunning() const {
  // The order matters: the model is asked whether it is active only once the feature is available
  // and the event exists.
  return eventsService.IsFeatureAvailable() && eventModel.Exists() && eventModel.Active();
}

// Names the event only if its active quest counts for this game. Standard exceptions are logged
// and give an empty result, so the report that asked for the data can still go out.
DataPoints EventsDataAnalyticsAggregator::GetCurrentEventsData(
    const std::optional<std::string>& gameId) const {
  DataPoints data;
  try {
    if (!gameId || gameId->empty() || !IsRunning()) return data;
    // An event model that is not a collectable one gives null here and is not named.
    const auto* collectable = dynamic_cast<const Achievements::ICollectableEventModel*>(&eventModel);
    if (collectable == nullptr || collectable->Data() == nullptr) return data;
    const Achievements::BaseAchievement* achievement =
        Achievements::EventUtils::GetActiveAchievement(collectable->Data()->ActiveQuest());
    if (achievement == nullptr) return data;
    // An empty list means that the quest counts in all games; otherwise the game has to be listed.
    if (!achievement->GameIds.empty() &&
        std::ranges::find(achievement->GameIds, *gameId) == achievement->GameIds.end())
      return data;
    data["message"] = eventModel.ShortCode();
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("{0} {1}", error.what(), "EventsDataAnalyticsAggregator.GetCurrentEventsData");
  }
  return data;
}

// The same without a game: the quest is not looked at.
DataPoints EventsDataAnalyticsAggregator::GetCurrentEventsData() const {
  DataPoints data;
  try {
    if (IsRunning()) data["message"] = eventModel.ShortCode();
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("{0} {1}", error.what(), "EventsDataAnalyticsAggregator.GetCurrentEventsData");
  }
  return data;
}

// The events' own reports

EventsAnalyticsAggregator::EventsAnalyticsAggregator(Core::SignalBus& bus,
                                                     GeneralDataAnalyticsAggregator& general,
                                                     Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  using namespace Achievements;
  Listen<Events::EventsEnabledAnalyticSignal>(&EventsAnalyticsAggregator::OnEnabled);
  Listen(&EventsAnalyticsAggregator::OnEventScreen);
  Listen(&EventsAnalyticsAggregator::OnEventButtonClick);
  Listen(&EventsAnalyticsAggregator::OnEventItemDropped);
  Listen(&EventsAnalyticsAggregator::OnEventNode);
  Listen(&EventsAnalyticsAggregator::OnEventNodeRewardCompletion);
  Listen(&EventsAnalyticsAggregator::OnEventMinBetPopup);
}

void EventsAnalyticsAggregator::OnEnabled() {
  SendAnalyticEvent("ENABLED", std::nullopt, "");
}

void EventsAnalyticsAggregator::OnEventScreen(const EventScreenAnalyticSignal& signal) {
  SendAnalyticEvent("SCREEN", signal.SubCode, signal.ScreenName);
}

void EventsAnalyticsAggregator::OnEventButtonClick(const EventButtonClickAnalyticSignal& signal) {
  SendAnalyticEvent("BUTTON", "CLICK", signal.ButtonName);
}

void EventsAnalyticsAggregator::OnEventItemDropped(const CollectableEventItemDroppedAnalyticSignal& signal) {
  SendAnalyticEvent(ItemEventCode, std::nullopt, signal.ItemName);
}

void EventsAnalyticsAggregator::OnEventNode(const CollectableEventNodeAnalyticSignal& signal) {
  SendAnalyticEvent(NodeEventCode, signal.SubCode, signal.NodeName);
}

void EventsAnalyticsAggregator::OnEventNodeRewardCompletion(
    const CollectableEventNodeRewardCompletionAnalyticSignal& signal) {
  DataPoints reward = this->general.GetBalanceDatapoints();
  // Assigned by index, so a coins_gained in the balance block would be replaced.
  reward["coins_gained"] = signal.TokensReward;
  SendAnalyticEvent(NodeEventCode, "REWARD", "", reward);
}

void EventsAnalyticsAggregator::OnEventMinBetPopup(const CollectableEventMinBetPopupAnalyticSignal& signal) {
  // An increase of 3 gives "3"; 0 or less gives empty text, and the event then has no ui_element.
  SendAnalyticEvent(MQBToasterEventCode, signal.SubCode,
                    signal.BetIncreased >= 1 ? std::to_string(signal.BetIncreased) : "");
}

DataPoints EventsAnalyticsAggregator::GetEventDataPoints() {
  return ConcatData(general.GetGeneralDatapoints(), general.GetAppLocationDataPoints());
}

void EventsAnalyticsAggregator::SendAnalyticEvent(const std::string& eventCode,
                                                  std::optional<std::string> subcode,
                                                  const std::string& uiElement, const DataPoints& extra) {
  DataPoints data = GetEventDataPoints();
  if (!uiElement.empty()) data["ui_element"] = uiElement;
  // The element is set by index, but extra goes through ConcatData, which throws if one of its
  // keys is in data already, ui_element included.
  if (!extra.empty()) data = ConcatData(data, extra);
  Send(QuestEventGroup, eventCode, std::move(subcode), std::move(data));
}

}  // namespace Qor::Modules::Analytics
