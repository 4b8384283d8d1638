#pragma once

#include <cstdint>

#include "plinth/promotions/promotion_types.h"

namespace Qor::Modules::Promotions {

// The promotions have dealt with a trigger. Subscribe before raising it: the answer may come at once.
struct OnTriggerProcessedSignal {
  Plinth::Promotions::PromotionTriggers trigger{};
  bool promoWasShown = false;
};

// Raises promotion triggers. Each is answered by one OnTriggerProcessedSignal.
class IPromotionEvents {
 public:
  virtual ~IPromotionEvents() = default;

  virtual void CheckIfTokensLow(std::int64_t tokensBalance) = 0;
  virtual void CheckIfMedallionsLow(std::int64_t medallions) = 0;
  virtual void OnOutOfTokens() = 0;
};

}  // namespace Qor::Modules::Promotions
