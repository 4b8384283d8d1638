/*
 * Turns a store record into a typed product by comparing the id of its attribute set, with a boost
 * as the fallback.
 */
#include "app/store/store_service.h"

#include "app/store/attribute_sets.h"
#include "app/store/balance_products.h"
#include "app/store/machine_product.h"
#include "host/purchases.h"

namespace Qor::Modules::Purchases {

Plinth::Purchases::ProductPtr BrightwellStoreService::GetPurchasableProductFromWeftProduct(
    const ProductRecord& record) const {
  Plinth::Purchases::ProductDetails details = ConvertDetails(record);
  const std::string attributeSet = record.attributeSet ? record.attributeSet->_id : "";
  if (attributeSet == AttributeSets::kBundle) return std::make_shared<BundleProduct>(details);

  // Bundles have already returned, so they alone keep originalData. A record without an attribute
  // set compares as an empty string here.
  details.originalData = nullptr;
  if (attributeSet == AttributeSets::kMachine)
    return std::make_shared<Rewards::GameMachineRewardProduct>(details);
  if (attributeSet == AttributeSets::kBalanceReward) {
    return std::make_shared<Rewards::BrightwellBalanceRewardProduct>(details);
  }
  return std::make_shared<BoostProduct>(details);
}

}  // namespace Qor::Modules::Purchases
