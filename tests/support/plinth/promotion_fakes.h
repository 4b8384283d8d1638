// A promotion service that only holds what a test gives it, for testing what shows promotions on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/object.h"
#include "plinth/promotions/promotion_service.h"

namespace Testing {

// Today's promotions are `list`, given at once. A search by sale name finds `bySaleName`, or the whole list
// when that is not set.
class ListedPromotions final : public Core::Object, public Plinth::Promotions::IPromotionService {
 public:
  using PromotionList = Plinth::Promotions::PromotionList;

  const PromotionList& Promotions() const override { return list; }
  void CleanCache() override {}
  void GetTodayPromotionsAsync(Core::Action<PromotionList> callback, Core::Action<>) override {
    callback(list);
  }
  void GetPromotionByIdAsync(const std::string&, Core::Action<Core::Own<Plinth::Promotions::Promotion>>,
                             Core::Action<>) override {}
  PromotionList GetAllPromotionsOfTypeBySaleName(const std::vector<Plinth::Promotions::PromotionType>&,
                                                 const std::string&) const override {
    return bySaleName.value_or(list);
  }

  PromotionList list;
  std::optional<PromotionList> bySaleName;
};

}  // namespace Testing
