/*
 * Joins the login session, the device and the backend client behind the store interface. Requests
 * carry the current session's token and answer through callbacks, and the protected functions turn
 * the backend's records into products. The catalogue is the one member that changes after
 * construction, and only a successful GetStoreProducts replaces it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plinth/authentication/authentication_service.h"
#include "plinth/purchases/store_service.h"
#include "weft/environment.h"
#include "weft/families/store.h"

namespace Engine {
class Device;
}

namespace Plinth::Purchases {

// The store on the backend. Every product that it makes is a VirtualCurrencyProduct.
class DefaultStoreService : public Core::Object, public IStoreService {
 public:
  using ProductRecord = Weft::SDK::store::Model::StoreV1ProductModel;

  // The hook whose ids are those of the promotions applied to a product.
  static constexpr char WeftPromotionsHookService[] = "weft-promotion";
  // Tells the two kinds of 409 apart when a receipt is verified: with this code the order counts
  // as paid, with another it does not.
  static constexpr std::int32_t OrderAlreadyValidated = 9409331;

  DefaultStoreService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                      Authentication::IAuthenticationService& authenticationService, Engine::Device& device);

  // Empty until the first successful GetStoreProducts. The reference is to the member itself, so
  // its contents change with the next fetch; copy the list to keep it.
  const ProductList& Products() const override { return catalogue; }
  void GetStoreProducts(ProductsCallback callback, Core::Action<> error) override;
  void GetStoreProductsByCategoryAsync(const std::string& categoryKey, ProductsCallback callback,
                                       Core::Action<> error) override;
  void StartOrderAsync(const std::string& sku, const std::string& currency, bool isVirtual,
                       Core::Action<std::string> onCompleted, Core::Action<> onError,
                       const Core::Value& metadata = {}) override;
  void FinishOrderAsync(const std::string& receipt, const std::string& id, const std::string& currency,
                        bool isVirtual, Core::Action<bool> onCompleted, Core::Action<> onError) override;
  void CancelOrderAsync(const std::string& id, Core::Action<bool> onCompleted,
                        const std::string& reason) override;
  void GetProductBySkuAsync(const std::string& sku, Core::Action<ProductPtr> onCompleted,
                            Core::Action<std::string> onError) override;
  void GetInventory(const Weft::SDK::QueryParams& queryParams, ProductsCallback successCallback,
                    Core::Action<> errorCallback) override;

 protected:
  // The list fetches, the lookup by sku and the inventory all create their products here, so an
  // override changes the product's type for all of them. It can call ConvertDetails for the common
  // fields.
  virtual ProductPtr GetPurchasableProductFromWeftProduct(const ProductRecord& record) const;

  static ProductDetails ConvertDetails(const ProductRecord& record);
  static std::vector<ProductPrice> ConvertPrices(const ProductRecord& record);
  static ProductRecord GetPurchasableProductFromWeftInventory(
      const Weft::SDK::store::Model::StoreV1InventoryItemModel& item);

 private:
  // Read anew for each request, so a renewed session is picked up without rebuilding the service.
  const std::string& SessionToken() const { return authenticationService.CurrentSession().SessionToken; }
  // Called by the two list fetches only.
  void RequireSession() const;
  std::string PlatformName(bool isVirtual) const;
  ProductList Convert(const std::vector<ProductRecord>& records) const;
  void VerifyOrder(const std::string& receipt, const std::string& id, Core::Action<bool> onCompleted,
                   Core::Action<> onError);
  void ConfirmOrder(const std::string& id, Core::Action<bool> onCompleted, Core::Action<> onError);

  // Neither this service nor the device is owned, so both must outlive the store.
  Authentication::IAuthenticationService& authenticationService;
  Engine::Device& device;
  Core::Own<Weft::SDK::store::WeftStore> client;
  ProductList catalogue;
};

}  // namespace Plinth::Purchases
