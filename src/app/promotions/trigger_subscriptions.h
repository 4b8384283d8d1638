// Turns the moments of play that the signal bus announces into promotion triggers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/analytics/location_util.h"
#include "app/promotions/promotion_events.h"
#include "core/signal_bus.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/ui/navigation.h"

namespace Qor::Modules::Promotions {

// One feature's subscription. The list and the map each hold their own copy, so changing a field
// in one leaves the other as it was.
struct TriggerData {
  std::int32_t Priority = 0;
  TriggerCallback OnEventTriggered;
};

// Keeps references to the bus, navigation, location and progressions objects, which must therefore
// outlive it. The progressions config is needed only during construction.
class PromotionTriggerSubscriptions final : public Core::Object,
                                            public IPromotionTriggerSubscriptions,
                                            public IPromotionEvents,
                                            public Core::IDisposable {
 public:
  // The largest int32 value, so nothing can sort behind a subscription that has it.
  static constexpr std::int32_t MAX_PRIORITY_VALUE = 2147483647;

  PromotionTriggerSubscriptions(Core::SignalBus& signalBus, Navigation::INavigationService& navigationService,
                                Analytics::LocationUtil& locationUtil,
                                Plinth::Progressions::IProgressionsModel& progressionsModel,
                                const Plinth::Progressions::ProgressionsConfig& progressionsConfig);

  void SubscribeToTriggers(const std::string& featureName, const TriggerCallback& onEventTriggered,
                           std::int32_t priority) override;
  void UnsubscribeFromTriggers(const std::string& featureName,
                               const TriggerCallback& onEventTriggered) override;
  void ProcessOnDemandDashboardReadyTrigger(const std::string& featureName, bool isDashboardReady) override;

  void CheckIfTokensLow(std::int64_t tokensBalance) override;
  void CheckIfMedallionsLow(std::int64_t medallions) override;
  void OnOutOfTokens() override;

  void Dispose() override;

 private:
  void ListenToTriggers(bool shouldListen);
  template <class Signal, class Function>
  void SubscriptionToSignal(Function function, bool shouldSubscribe);
  void SubscribeLevelUpEvent(bool shouldListen);
  void OnLevelUp(const std::string& progressionId, const Plinth::Rewards::RewardList& rewards);
  void OnStoreClosed();
  // Triggers without details use the default empty payload, so callbacks must not count on a key
  // being there.
  void OnPromotionEventTriggered(PromotionTriggers trigger, const TriggerPayload& payload = {});
  // The subscriptions without those of the features that had their lobby trigger on demand.
  std::vector<TriggerData> ExcludeOnDemandDashboardReadyHandlers(PromotionTriggers trigger) const;

  Core::SignalBus& signalBus;
  Navigation::INavigationService& navigationService;
  Analytics::LocationUtil& locationUtil;
  Plinth::Progressions::IProgressionsModel& progressionsModel;
  // A copy of the config's DefaultId, so a later change to the config has no effect here.
  std::string progressionID;
  // Set by Dispose and never reset: a disposed object cannot be put to use again.
  bool disposed = false;
  // Kept in ascending Priority, the order in which features are called.
  std::vector<TriggerData> triggerDataList;
  // Holds the first subscription made under each name until that name unsubscribes.
  std::map<std::string, TriggerData> triggerDataMapByFeatureName;
  std::vector<std::string> onDemandDashboardReadyFeatures;
  // Owns the bus subscriptions alone; the level-up handler is removed separately.
  Core::Scope signalSubscriptions{this};
};

}  // namespace Qor::Modules::Promotions
