#pragma once

#include <string>

#include "core/callback.h"
#include "core/ordered_map.h"
#include "plinth/purchases/store_product.h"

namespace Plinth::Purchases {

// The backend's store: the catalogue, the inventory and the backend's half of an order. To buy something, use
// IPurchaseService. Any callback may be empty.
class IStoreService {
 public:
  using ProductsCallback = Core::Action<ProductList>;

  virtual ~IStoreService() = default;

  // The last full catalogue; empty before the first.
  virtual const ProductList& Products() const = 0;
  // These two throw std::logic_error when nobody is signed in.
  virtual void GetStoreProducts(ProductsCallback callback, Core::Action<> error) = 0;
  virtual void GetStoreProductsByCategoryAsync(const std::string& categoryKey, ProductsCallback callback,
                                               Core::Action<> error) = 0;

  // `isVirtual` is for a price in one of the game's currencies. `onCompleted` gets the order's id.
  virtual void StartOrderAsync(const std::string& sku, const std::string& currency, bool isVirtual,
                               Core::Action<std::string> onCompleted, Core::Action<> onError,
                               const Core::Value& metadata = {}) = 0;
  // Has the backend deliver. The id is empty for a receipt whose order is not known. `onCompleted` gets false
  // when the order awaits no payment, and true also when it was delivered before.
  virtual void FinishOrderAsync(const std::string& receipt, const std::string& id,
                                const std::string& currency, bool isVirtual, Core::Action<bool> onCompleted,
                                Core::Action<> onError) = 0;
  virtual void CancelOrderAsync(const std::string& id, Core::Action<bool> onCompleted,
                                const std::string& reason) = 0;

  // `onError` gets the backend's message.
  virtual void GetProductBySkuAsync(const std::string& sku, Core::Action<ProductPtr> onCompleted,
                                    Core::Action<std::string> onError) = 0;
  virtual void GetInventory(const Core::OrderedMap<std::string, std::string>& queryParams,
                            ProductsCallback successCallback, Core::Action<> errorCallback) = 0;
};

}  // namespace Plinth::Purchases
