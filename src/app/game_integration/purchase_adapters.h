// The framework's store behind the interfaces that games know.
#pragma once

#include <string>
#include <utility>

#include "host/purchases.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/purchases/interactive_purchase.h"
#include "plinth/purchases/store_service.h"
#include "plinth/screens/popup_service.h"

namespace Qor::Services {
namespace NetworkServices {

// Without a store it has no products.
class NetworkStoreService final : public Core::Object, public INetworkStoreService {
 public:
  // Takes a pointer where other adapters take a reference, because null is a valid value here:
  // Products() then returns an empty list and a lookup calls onError at once.
  explicit NetworkStoreService(Plinth::Purchases::IStoreService* store) : store(store) {}

  Plinth::Purchases::ProductList Products() const override;
  void GetProductBySkuAsync(const std::string& sku, Core::Action<Modules::Purchases::BoostPtr> onCompleted,
                            Core::Action<> onError) override;

 private:
  // Not owned. If set, it must outlive this object.
  Plinth::Purchases::IStoreService* store;
};

}  // namespace NetworkServices

namespace Purchases {

// Offers to try a failed purchase again.
class InteractivePurchaseService final : public Core::Object, public IInteractivePurchaseService {
 public:
  // Takes over the framework's purchase service, which lives as long as this object, while the
  // inventory and the popups are only borrowed.
  InteractivePurchaseService(Core::Own<Plinth::Purchases::IInteractivePurchaseService> purchase,
                             Plinth::Inventory::IInventoryService& inventory,
                             Plinth::ScreenManagement::IPopupService& popups)
      : purchase(std::move(purchase)), inventory(inventory), popups(popups) {}

  // Captures copies of the product and the offer in its callbacks, so the caller's own may go out
  // of scope while the purchase runs.
  void PurchaseItem(const Modules::Purchases::BoostPtr& product, const BoostOffer& offer) override;

 private:
  Core::Own<Plinth::Purchases::IInteractivePurchaseService> purchase;
  Plinth::Inventory::IInventoryService& inventory;
  Plinth::ScreenManagement::IPopupService& popups;
};

}  // namespace Purchases
}  // namespace Qor::Services
