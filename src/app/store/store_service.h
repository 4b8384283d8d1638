#pragma once

#include "plinth/purchases/default_store_service.h"

namespace Qor::Modules::Purchases {

// Makes each product of the kind that its attribute set names. Whatever it does not know is a boost.
class BrightwellStoreService final : public Plinth::Purchases::DefaultStoreService {
 public:
  using DefaultStoreService::DefaultStoreService;

 private:
  Plinth::Purchases::ProductPtr GetPurchasableProductFromWeftProduct(
      const ProductRecord& record) const override;
};

}  // namespace Qor::Modules::Purchases
