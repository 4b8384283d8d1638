#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "plinth/promotions/promotion.h"

namespace Plinth::Promotions {

// The promotions that apply to the player today. One that ends leaves the list.
class IPromotionService {
 public:
  virtual ~IPromotionService() = default;

  // In the backend's order.
  virtual const PromotionList& Promotions() const = 0;
  // Makes the next fetch ask the backend. The list stays.
  virtual void CleanCache() = 0;
  // Asks the backend once in each session, and after that answers at once.
  virtual void GetTodayPromotionsAsync(Core::Action<PromotionList> callback, Core::Action<> error = {}) = 0;
  // The promotion is empty when it is of an unknown type.
  virtual void GetPromotionByIdAsync(const std::string& id, Core::Action<Core::Own<Promotion>> callback,
                                     Core::Action<> error = {}) = 0;
  // The prefix is what stands before the first underscore of a sale's name.
  virtual PromotionList GetAllPromotionsOfTypeBySaleName(const std::vector<PromotionType>& allowedTypes,
                                                         const std::string& saleNamePrefix) const = 0;

  // The list has changed, and is not empty.
  Core::Event<> PromosUpdated;
  Core::Event<> PromotionsCleared;
  // Carries the id, while the promotion is still in the list.
  Core::Event<std::string> PromoEnded;
};

}  // namespace Plinth::Promotions
