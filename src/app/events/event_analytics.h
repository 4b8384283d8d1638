// The event screens' analytics: each call fires one signal for the analytics aggregation.
#pragma once

#include <cstdint>
#include <string>

#include "core/object.h"

namespace Core {
// A forward declaration is enough for the reference kept below; code that calls the bus needs its
// full definition.
class SignalBus;
}

namespace Qor::Brightwell::Achievements {

// Keeps a reference to the bus and does not own it, so the bus must outlive this service and the
// services derived from it.
class BaseEventAnalyticsService : public Core::Object {
 public:
  explicit BaseEventAnalyticsService(Core::SignalBus& bus) : _signalBus(bus) {}

  void TriggerScreenOpenSignal(const std::string& screenName);
  void TriggerScreenCloseSignal(const std::string& screenName);
  void TriggerButtonClickSignal(const std::string& buttonName);

 protected:
  // Bound once by the constructor, which the derived services inherit through their using
  // declarations. A reference cannot be rebound, so a service stays with one bus for life and
  // cannot be assigned to.
  Core::SignalBus& _signalBus;
};

class QuestEventAnalyticsService : public BaseEventAnalyticsService {
 public:
  using BaseEventAnalyticsService::BaseEventAnalyticsService;
};

// A node is a quest on the event's map.
class CollectableEventAnalyticsService final : public QuestEventAnalyticsService {
 public:
  using QuestEventAnalyticsService::QuestEventAnalyticsService;

  void TriggerItemDroppedSignal(const std::string& itemName);
  void TriggerNodeIsCompleteSignal(const std::string& nodeName);
  void TriggerNodeIsUnlockSignal(const std::string& nodeName);
  void TriggerNodeRewardCompletionSignal(std::int64_t tokensReward, const std::string& nodeName);
  void TriggerMinBetPopupShowSignal();
  void TriggerMinBetPopupClickBetIncreaseSignal(std::int64_t betIncreased);
};

}  // namespace Qor::Brightwell::Achievements
