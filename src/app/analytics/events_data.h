// The events hall's collectable and quest events: their analytics events, and the block that names the event
// that is running, for the events of games, the store and marketing.
#pragma once

#include <optional>
#include <string>

#include "app/analytics/general.h"
#include "app/events/event_signals.h"

namespace Qor::Brightwell::Achievements {
class IEventModel;
}
namespace Qor::Modules::Events {
class IEventsService;
}

namespace Qor::Modules::Analytics {

class EventsDataAnalyticsAggregator final : public Core::Object {
 public:
  EventsDataAnalyticsAggregator(Brightwell::Achievements::IEventModel& eventModel,
                                Events::IEventsService& eventsService)
      : eventModel(eventModel), eventsService(eventsService) {}

  // {"message": the running event's short code} when its active achievement counts in that game, else empty.
  DataPoints GetCurrentEventsData(const std::optional<std::string>& gameId) const;
  // The same, whatever the game.
  DataPoints GetCurrentEventsData() const;

 private:
  bool IsRunning() const;

  Brightwell::Achievements::IEventModel& eventModel;
  Events::IEventsService& eventsService;
};

class EventsAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char QuestEventGroup[] = "QUESTEVENT";
  static constexpr char ItemEventCode[] = "ITEM";
  static constexpr char NodeEventCode[] = "NODE";
  static constexpr char MQBToasterEventCode[] = "MQBTOASTER";

  EventsAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                            Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void OnEnabled();
  void OnEventScreen(const Brightwell::Achievements::EventScreenAnalyticSignal& signal);
  void OnEventButtonClick(const Brightwell::Achievements::EventButtonClickAnalyticSignal& signal);
  void OnEventItemDropped(const Brightwell::Achievements::CollectableEventItemDroppedAnalyticSignal& signal);
  void OnEventNode(const Brightwell::Achievements::CollectableEventNodeAnalyticSignal& signal);
  void OnEventNodeRewardCompletion(
      const Brightwell::Achievements::CollectableEventNodeRewardCompletionAnalyticSignal& signal);
  void OnEventMinBetPopup(const Brightwell::Achievements::CollectableEventMinBetPopupAnalyticSignal& signal);
  DataPoints GetEventDataPoints();
  void SendAnalyticEvent(const std::string& eventCode, std::optional<std::string> subcode,
                         const std::string& uiElement, const DataPoints& extra = {});
};

}  // namespace Qor::Modules::Analytics
