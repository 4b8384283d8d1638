// Puts together the products that the shop shows: its store categories, with today's promotions marked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plinth/feature_config/feature_config_model.h"
#include "plinth/promotions/promotion_service.h"
#include "plinth/purchases/store_service.h"

namespace Qor::Modules::Shop {

// "store.categoryKey".
struct CategoryIdsFeatureConfig {
  // The field is read from JSON under the name "ids", so the configured text has the form of an
  // object with such a list.
  static void Describe(Core::TypeTable<CategoryIdsFeatureConfig>& type);

  // The order matters: categories are fetched in it, and it settles the order of equally priced
  // products. GetProducts treats an empty list as an error.
  std::vector<std::string> ids;
};

class ShopHelper final : public Core::Object {
 public:
  using Products = Plinth::Purchases::ProductList;

  static constexpr char StoreCategoryIdsKey[] = "store.categoryKey";
  static constexpr char StoreSortByPriceDescKey[] = "store.sortByPriceDesc";

  ShopHelper(Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
             Plinth::Promotions::IPromotionService& promotionService,
             Plinth::Purchases::IStoreService& storeService)
      : featureConfig(featureConfig), promotionService(promotionService), storeService(storeService) {}

  // The whole catalogue, once.
  void GetProducts(Core::Action<Products> callback, Core::Action<> errorCallback);
  // Like GetProducts, but with the categories given by the caller. An empty list is allowed here
  // and yields an empty result once the promotions have loaded.
  void GetProductsAndPromotions(const std::vector<std::string>& storeCategoryIds,
                                Core::Action<Products> callback, Core::Action<> errorCallback);

  static Products FilterProductsByPlatform(const Products& products);
  // Changes the promotion data of the given products and returns the same list, not a copy. Load
  // the promotions first, or no product gets a label.
  Products& SetPromoValuePerProduct(Products& products) const;
  // Leaves its argument alone and returns a sorted copy.
  Products SortProductsByPrice(const Products& products) const;

  // Among the virtual-currency products of that currency; null when none qualifies.
  static Plinth::Purchases::ProductPtr GetCheapestVirtualCurrencyProductOverAmount(
      const Products& products, std::int64_t currencyAmountToBeat, const std::string& currency);
  static Plinth::Purchases::ProductPtr GetBiggestVirtualCurrencyProduct(const Products& products,
                                                                        const std::string& currency);

 private:
  struct Pipeline;

  // Calls itself from its own callback with the next index until the keys run out.
  void GetStoreProductsByCategory(const std::shared_ptr<Pipeline>& pipeline, std::size_t index);
  void Finish(const Pipeline& pipeline);

  // Held by reference, so the three services must outlive the helper.
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Promotions::IPromotionService& promotionService;
  Plinth::Purchases::IStoreService& storeService;
};

}  // namespace Qor::Modules::Shop
