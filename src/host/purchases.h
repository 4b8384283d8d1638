// Boosts that a game sells through the app's store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/callback.h"
#include "plinth/purchases/store_product.h"

namespace Engine {
class Node;
}

namespace Qor::Modules::Purchases {

// Any product of the store whose attribute set is of no other kind.
class BoostProduct : public Plinth::Purchases::BaseStoreProduct {
 public:
  using BaseStoreProduct::BaseStoreProduct;

  const std::string& Id() const { return Sku(); }
  // 0 for a boost without a price.
  double PriceAmount() const { return Price() ? Price()->amount : 0; }
  std::int64_t LoyaltyAmount() const { return 0; }

  bool IsBoostPurchase = false;
};

using BoostPtr = std::shared_ptr<BoostProduct>;

}  // namespace Qor::Modules::Purchases

namespace Qor::Modules::Shop::PurchaseServiceConstants {

inline constexpr char CreditCurrencyFeatureConfig[] = "credits.isEnabled";
inline constexpr char StoreCategoryIdKey[] = "store.categoryKey";
inline constexpr char CreditStoreKey[] = "casino.default.credit.shop";

}  // namespace Qor::Modules::Shop::PurchaseServiceConstants

namespace Qor::Services::NetworkServices {

class INetworkStoreService {
 public:
  virtual ~INetworkStoreService() = default;

  virtual Plinth::Purchases::ProductList Products() const = 0;
  // A product that is no boost is an error.
  virtual void GetProductBySkuAsync(const std::string& sku,
                                    Core::Action<Modules::Purchases::BoostPtr> onCompleted,
                                    Core::Action<> onError) = 0;
};

}  // namespace Qor::Services::NetworkServices

namespace Qor::Services::Purchases {

// How a boost is offered, and who hears of the outcome.
struct BoostOffer {
  std::string title;
  std::string message;
  Core::Ref<Engine::Node> productArt;
  std::string footNote;
  std::string successMessage;
  // Gets the transaction id.
  Core::Action<std::string> completeCallback;
  // Also runs when the purchase has failed and the player does not try again.
  Core::Action<> cancelledCallback;
  // Gets the store's error text each time the purchase fails, before the player is asked to try again.
  Core::Action<std::string> failedCallback;
};

class IInteractivePurchaseService {
 public:
  virtual ~IInteractivePurchaseService() = default;

  // The boost is consumed as soon as it is bought.
  virtual void PurchaseItem(const Modules::Purchases::BoostPtr& product, const BoostOffer& offer) = 0;
};

}  // namespace Qor::Services::Purchases
