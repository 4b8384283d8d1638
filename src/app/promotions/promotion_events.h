// How the promotions hear of moments of play, and how they answer them.
#pragma once

#include <cstdint>
#include <string>

#include "core/callback.h"
#include "core/value.h"
#include "plinth/promotions/promotion.h"
#include "plinth/promotions/promotion_types.h"

namespace Qor::Modules::Promotions {

using Plinth::Promotions::Promotion;
using Plinth::Promotions::PromotionTriggers;

// The data that comes with a trigger: a map of PromotionEventConstants, or absent for most triggers.
using TriggerPayload = Core::Value;
using TriggerCallback = Core::Action<PromotionTriggers, const TriggerPayload&>;

// The promotions have dealt with a trigger. Subscribe before raising it: the answer may come at once.
struct OnTriggerProcessedSignal {
  PromotionTriggers trigger{};
  bool promoWasShown = false;
};

// The action of a promotion pop-up's button has completed.
struct PromoDeeplinkCompletedSignal {
  std::string featureKey;
  Core::Own<Promotion> activePromotion;
};

// A promotion pop-up could not be shown, and was closed. The promotion is empty when none matched the screen.
struct OnPromoFailedToShowSignal {
  std::string featureKey;
  Core::Own<Promotion> activePromotion;
};

// Raises promotion triggers. Each is answered by one OnTriggerProcessedSignal.
class IPromotionEvents {
 public:
  virtual ~IPromotionEvents() = default;

  virtual void CheckIfTokensLow(std::int64_t tokensBalance) = 0;
  virtual void CheckIfMedallionsLow(std::int64_t medallions) = 0;
  virtual void OnOutOfTokens() = 0;
};

// Hands each trigger to the promotion features that subscribed, smallest priority first.
class IPromotionTriggerSubscriptions {
 public:
  virtual ~IPromotionTriggerSubscriptions() = default;

  // A priority below 1 comes after all others. A feature subscribes once; a second call keeps the first.
  virtual void SubscribeToTriggers(const std::string& featureName, const TriggerCallback& onEventTriggered,
                                   std::int32_t priority) = 0;
  virtual void UnsubscribeFromTriggers(const std::string& featureName,
                                       const TriggerCallback& onEventTriggered) = 0;
  // For a feature that became ready after the lobby was shown: raises the lobby's trigger for it alone.
  virtual void ProcessOnDemandDashboardReadyTrigger(const std::string& featureName,
                                                    bool isDashboardReady) = 0;
};

}  // namespace Qor::Modules::Promotions
