/*
 * Turns calls from the event screens into analytics signals on the shared bus. Each method fires
 * exactly one signal and keeps no state, so calls can come in any order and repeated calls are
 * reported again.
 */
#include "app/events/event_analytics.h"

#include "app/events/event_signals.h"
#include "core/signal_bus.h"

namespace Qor::Brightwell::Achievements {

void BaseEventAnalyticsService::TriggerScreenOpenSignal(const std::string& screenName) {
  _signalBus.Fire(EventScreenAnalyticSignal{.SubCode = "OPEN", .ScreenName = screenName});
}

// Opening and closing share one signal type, and only SubCode tells them apart.
void BaseEventAnalyticsService::TriggerScreenCloseSignal(const std::string& screenName) {
  _signalBus.Fire(EventScreenAnalyticSignal{.SubCode = "CLOSE", .ScreenName = screenName});
}

void BaseEventAnalyticsService::TriggerButtonClickSignal(const std::string& buttonName) {
  _signalBus.Fire(EventButtonClickAnalyticSignal{.ButtonName = buttonName});
}

void CollectableEventAnalyticsService::TriggerItemDroppedSignal(const std::string& itemName) {
  _signalBus.Fire(CollectableEventItemDroppedAnalyticSignal{.ItemName = itemName});
}

void CollectableEventAnalyticsService::TriggerNodeIsCompleteSignal(const std::string& nodeName) {
  _signalBus.Fire(CollectableEventNodeAnalyticSignal{.SubCode = "COMPLETE", .NodeName = nodeName});
}

// The codes are plain text that receivers may compare, so keep the exact spelling, including the
// ending that COMPLETE lacks.
void CollectableEventAnalyticsService::TriggerNodeIsUnlockSignal(const std::string& nodeName) {
  _signalBus.Fire(CollectableEventNodeAnalyticSignal{.SubCode = "UNLOCKED", .NodeName = nodeName});
}

void CollectableEventAnalyticsService::TriggerNodeRewardCompletionSignal(std::int64_t tokensReward,
                                                                         const std::string& nodeName) {
  // Designated initialisers must follow the order of the struct's fields, which is why the name
  // comes first here although the reward is the first parameter.
  _signalBus.Fire(
      CollectableEventNodeRewardCompletionAnalyticSignal{.NodeName = nodeName, .TokensReward = tokensReward});
}

void CollectableEventAnalyticsService::TriggerMinBetPopupShowSignal() {
  // BetIncreased is not set, so it keeps its default when the popup is merely shown.
  _signalBus.Fire(CollectableEventMinBetPopupAnalyticSignal{.SubCode = "SHOW"});
}

void CollectableEventAnalyticsService::TriggerMinBetPopupClickBetIncreaseSignal(std::int64_t betIncreased) {
  _signalBus.Fire(
      CollectableEventMinBetPopupAnalyticSignal{.SubCode = "CLICK", .BetIncreased = betIncreased});
}

}  // namespace Qor::Brightwell::Achievements
