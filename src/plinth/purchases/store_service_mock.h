/*
 * Declares a store that completes each request inside the call itself, so callers must be ready
 * for their callback before the request returns. Error callbacks are accepted and ignored. Orders
 * are not tracked: starting, finishing and cancelling are independent and need no particular
 * sequence.
 */
#pragma once

#include "plinth/purchases/store_service.h"

namespace Plinth::Purchases::Mocks {

// A store without a backend: it answers at once from fixed data, and never fails.
class StoreServiceMock final : public Core::Object, public IStoreService {
 public:
  StoreServiceMock();

  const ProductList& Products() const override { return catalogue; }
  void GetStoreProducts(ProductsCallback callback, Core::Action<>) override;
  void GetStoreProductsByCategoryAsync(const std::string&, ProductsCallback callback,
                                       Core::Action<>) override;
  void GetProductBySkuAsync(const std::string&, Core::Action<ProductPtr> onCompleted,
                            Core::Action<std::string>) override;

  // Every order gets the same id, so ids cannot tell two orders apart here.
  void StartOrderAsync(const std::string&, const std::string&, bool, Core::Action<std::string> onCompleted,
                       Core::Action<>, const Core::Value& = {}) override {
    onCompleted("Order1");
  }
  // Reports delivery for any receipt and id, but credits nothing.
  void FinishOrderAsync(const std::string&, const std::string&, const std::string&, bool,
                        Core::Action<bool> onCompleted, Core::Action<>) override {
    onCompleted(true);
  }
  void CancelOrderAsync(const std::string&, Core::Action<bool> onCompleted, const std::string&) override {
    onCompleted(true);
  }
  // The inventory is empty whatever the query, even after an order was finished.
  void GetInventory(const Core::OrderedMap<std::string, std::string>&, ProductsCallback successCallback,
                    Core::Action<>) override {
    successCallback({});
  }

 private:
  // Empty until GetStoreProducts is first called, then replaced as a whole by each call.
  ProductList catalogue;
};

}  // namespace Plinth::Purchases::Mocks
