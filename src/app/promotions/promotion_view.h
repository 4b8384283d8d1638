#pragma once

#include "plinth/promotions/promotion.h"

namespace Qor::Modules::Promotions {

// Something that advertises the store's promotion of highest priority.
class IPromotionView {
 public:
  virtual ~IPromotionView() = default;

  virtual void SetPromoView(const Plinth::Promotions::Promotion& promotion) = 0;
  virtual void SetPromotionActive(bool active) = 0;
  virtual void OnPromotionEnds() = 0;
};

}  // namespace Qor::Modules::Promotions
