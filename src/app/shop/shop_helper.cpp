/*
 * Builds the shop's product list in a chain of asynchronous steps: read the category ids, load
 * today's promotions, fetch the categories one after another, then filter, mark and sort the
 * result. A shared Pipeline carries the gathered products and both callbacks from step to step and
 * stays alive as long as a pending callback holds it. Promotions are loaded before the products
 * because the marking at the end reads them from the promotion service. Two separate helpers pick
 * a single currency product out of a list by its amount.
 */
#include "app/shop/shop_helper.h"

#include <algorithm>

#include "core/format.h"
#include "core/json_mapping.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Shop {
namespace {

using Plinth::Purchases::ProductPtr;
using Plinth::Purchases::VirtualCurrencyProduct;

// Copies the text of the inner error, so it does not depend on that error staying alive, and puts
// one recognisable name in front of different causes in the log.
struct ProductsFetchFailedException : std::runtime_error {
  explicit ProductsFetchFailedException(const std::exception& inner)
      : runtime_error(std::string("ProductsFetchFailedException: ") + inner.what()) {}
};

// A product without a price counts as 0, so it sorts first in ascending order and last in
// descending order.
double PriceOf(const ProductPtr& product) {
  const Plinth::Purchases::ProductPrice* price = product->Price();
  return price != nullptr ? price->amount : 0;
}

// The virtual-currency products of that currency, in order.
std::vector<std::shared_ptr<VirtualCurrencyProduct>> InCurrency(const ShopHelper::Products& products,
                                                                const std::string& currency) {
  std::vector<std::shared_ptr<VirtualCurrencyProduct>> found;
  for (const ProductPtr& product : products) {
    auto currencyProduct = std::dynamic_pointer_cast<VirtualCurrencyProduct>(product);
    // The cast gives null for products of other kinds, and these are skipped along with other
    // currencies.
    if (currencyProduct && currencyProduct->BalanceType() == currency)
      found.push_back(std::move(currencyProduct));
  }
  return found;
}

}  // namespace

void CategoryIdsFeatureConfig::Describe(Core::TypeTable<CategoryIdsFeatureConfig>& type) {
  type.Field("ids", &CategoryIdsFeatureConfig::ids);
}

// What the pipeline has gathered: the promotions, then each category's products in the order of the keys.
struct ShopHelper::Pipeline {
  std::vector<std::string> keys;
  // Grows by appending, one category at a time. A product listed in two categories appears twice,
  // as nothing here removes duplicates.
  Products products;
  Core::Action<Products> callback;
  Core::Action<> errorCallback;
};

void ShopHelper::GetProducts(Core::Action<Products> callback, Core::Action<> errorCallback) {
  try {
    const auto categories =
        Core::FromJson<CategoryIdsFeatureConfig>(featureConfig.GetConfigValueString(StoreCategoryIdsKey));
    // An empty list is treated as a failure; otherwise the chain would run through and deliver an
    // empty shop as a success.
    if (categories.ids.empty()) throw std::runtime_error("The store has no categories");
    // errorCallback is copied, not moved, because the catch block below still needs it if this
    // call throws.
    GetProductsAndPromotions(categories.ids, std::move(callback), errorCallback);
  } catch (const std::exception& error) {
    Plinth::QorLog::LogHandledException(ProductsFetchFailedException(error));
    if (errorCallback) errorCallback();
  }
}

void ShopHelper::GetProductsAndPromotions(const std::vector<std::string>& storeCategoryIds,
                                          Core::Action<Products> callback, Core::Action<> errorCallback) {
  auto pipeline = std::make_shared<Pipeline>(
      Pipeline{.keys = storeCategoryIds, .callback = std::move(callback), .errorCallback = errorCallback});
  // The list handed to the callback is ignored: SetPromoValuePerProduct later reads Promotions()
  // from the service. The call is still needed first, so that the products are fetched only after
  // the promotions have loaded.
  promotionService.GetTodayPromotionsAsync(
      {this, [this, pipeline](
                 const Plinth::Promotions::PromotionList&) { GetStoreProductsByCategory(pipeline, 0); }},
      errorCallback);
}

// Each answer starts the next request, so the categories arrive in key order. With two keys the
// indices run 0, 1, 2, and 2 leads to Finish. A failed category ends the chain through
// errorCallback, and the products gathered so far are not delivered.
void ShopHelper::GetStoreProductsByCategory(const std::shared_ptr<Pipeline>& pipeline, std::size_t index) {
  if (index >= pipeline->keys.size()) return Finish(*pipeline);
  storeService.GetStoreProductsByCategoryAsync(pipeline->keys[index],
                                               {this,
                                                [this, pipeline, index](const Products& products) {
                                                  pipeline->products.insert(pipeline->products.end(),
                                                                            products.begin(), products.end());
                                                  GetStoreProductsByCategory(pipeline, index + 1);
                                                }},
                                               pipeline->errorCallback);
}

void ShopHelper::Finish(const Pipeline& pipeline) {
  // Filtering comes first, so that the marking and sorting deal only with products that can be
  // sold here.
  Products products = FilterProductsByPlatform(pipeline.products);
  SetPromoValuePerProduct(products);
  pipeline.callback(SortProductsByPrice(products));
}

ShopHelper::Products ShopHelper::FilterProductsByPlatform(const Products& products) {
  Products sold;
  for (const ProductPtr& product : products) {
    const auto& ids = product->StoreIds();
    // One matching store id is enough. A product with no store ids is dropped, and the order of
    // the rest is kept.
    if (std::ranges::any_of(ids, [](const auto& id) { return id.NativeStore == "GooglePlay"; }))
      sold.push_back(product);
  }
  return sold;
}

ShopHelper::Products& ShopHelper::SetPromoValuePerProduct(Products& products) const {
  for (const ProductPtr& product : products) {
    if (!product->HasPromo() || product->PromoData() == nullptr) continue;
    // A reference into the product itself, so the mark is visible to everyone who shares that
    // product, not only through this list.
    Plinth::Promotions::PromoData& promo = *product->PromoData();
    // The ids are tried in their order, and the first one that names an enabled BONUS promotion
    // sets the label. Promotions that are disabled or of another type are passed over, and a
    // product without a match keeps its data unchanged.
    for (const std::string& id : promo.PromotionsApplied) {
      for (const Core::Own<Plinth::Promotions::Promotion>& promotion : promotionService.Promotions()) {
        if (!promotion->Enabled || promotion->Id != id ||
            promotion->Action.Type != Plinth::Promotions::ActionType::BONUS) {
          continue;
        }
        // The value is a percentage on top of the normal amount: a bonus of 100 gives 100 / 100 +
        // 1 = 2, shown as "2X", and 200 gives "3X".
        promo.Value = Core::Format("{0}X", promotion->Action.Value / 100 + 1);
        promo.Type = promotion->Action.Type;
        break;
      }
      if (!promo.Value.empty()) break;
    }
  }
  return products;
}

ShopHelper::Products ShopHelper::SortProductsByPrice(const Products& products) const {
  bool descending = false;
  featureConfig.TryGetConfigValueAsBool(StoreSortByPriceDescKey, descending);
  Products sorted = products;
  // A stable sort keeps products of equal price in the order of their categories. Both comparisons
  // are strict, as the sort requires.
  std::ranges::stable_sort(sorted, [descending](const ProductPtr& left, const ProductPtr& right) {
    return descending ? PriceOf(left) > PriceOf(right) : PriceOf(left) < PriceOf(right);
  });
  return sorted;
}

Plinth::Purchases::ProductPtr ShopHelper::GetBiggestVirtualCurrencyProduct(const Products& products,
                                                                           const std::string& currency) {
  std::shared_ptr<VirtualCurrencyProduct> biggest;
  for (const auto& product : InCurrency(products, currency)) {
    // The strict comparison lets the first of several equal amounts win.
    if (!biggest || product->BalanceAmount() > biggest->BalanceAmount()) biggest = product;
  }
  return biggest;
}

Plinth::Purchases::ProductPtr ShopHelper::GetCheapestVirtualCurrencyProductOverAmount(
    const Products& products, std::int64_t currencyAmountToBeat, const std::string& currency) {
  std::shared_ptr<VirtualCurrencyProduct> cheapest;
  for (const auto& product : InCurrency(products, currency)) {
    // An amount equal to the limit qualifies. With amounts 500, 1000 and 2000 and a limit of 1000,
    // the product with 1000 is chosen. The choice goes by the amount of currency, not by the
    // price.
    if (product->BalanceAmount() < currencyAmountToBeat) continue;
    if (!cheapest || product->BalanceAmount() < cheapest->BalanceAmount()) cheapest = product;
  }
  return cheapest;
}

}  // namespace Qor::Modules::Shop
