#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal_bus.h"
#include "plinth/balance/balance_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/logger/qor_log.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/purchases/store_service.h"

namespace Engine {
class Device;
}

namespace Plinth::Purchases {

namespace PurchasesCrashAnalyticsFlow {
inline constexpr QorLog::Flow PURCHASING{"PURCHASING"};
}

struct PurchaseConfigDataModel {
  static void Describe(Core::TypeTable<PurchaseConfigDataModel>& type);

  // In seconds; below 1 there is no limit.
  std::int32_t DeferredWaitDuration = 90;
};

// Connects the platform's store, which charges, with the backend's, which delivers. A purchase in money
// starts an order, is paid on the platform, has its receipt verified, and only then is confirmed to the
// platform; so a payment that was not delivered comes back, at the next start or the next purchase of that
// product. A purchase in a game currency starts an order and confirms it.
class RuntimeIAPPurchaseService final : public Core::Object, public IPurchaseService {
 public:
  static constexpr char StoreDeferredConfigKey[] = "store.config";
  static constexpr char PRODUCTION[] = "production";

  RuntimeIAPPurchaseService(IStoreService& storeService, Balance::IBalanceService& balanceService,
                            Core::SignalBus& bus, FeatureConfig::IFeatureConfigModel& featureConfigModel,
                            Engine::Device& device);

  PurchaseServiceStatus Status() const override { return status; }
  void PurchaseItem(const ProductPtr& product, StatusCallback statusCallback,
                    bool skipReceiptVerification = false) override;
  void Setup(Core::Action<> onCompletedCallback, StatusCallback defaultPendingPurchaseCallback) override;
  const std::vector<Engine::PlatformProduct>& PendingPurchases() const override { return pendingPurchases; }
  void CleanPendingPurchases() override { pendingPurchases.clear(); }
  Engine::PlatformStore* StoreController() const override;

 private:
  using Transaction = Engine::PlatformProduct;

  void InitializeRuntimeServices(Core::Action<> then);
  void InitializePlatform(const ProductList& catalogue);
  void OnCatalogueFailed();
  void OnInitialized();
  void OnInitializeFailed(Engine::StoreInitFailure reason, const std::string& message);
  void SetStatus(PurchaseServiceStatus value);

  // Why the platform would not sell the product; null when it would.
  const char* PlatformRefusal(const std::string& sku) const;
  void StartPurchase(const ProductPtr& product);
  void OnOrderStarted(const ProductPtr& product, const std::string& orderId);
  void ValidateVirtualPurchase(const ProductPtr& product);
  void CompleteVirtualPurchase(const ProductPtr& product);

  void ProcessPurchase(const Transaction& transaction);
  void ValidateReceipt(const Transaction& transaction);
  void CompleteTransaction(const Transaction& transaction);
  void ReloadCreditedBalance(const std::string& sku);
  std::optional<Transaction> TakePending(const std::string& sku);

  void OnPurchaseFailed(const Transaction& transaction, Engine::PurchaseFailure reason,
                        const std::string& message);
  void OnUnknownFailure(const Transaction& transaction);
  void CancelOrder(const Transaction& transaction, Engine::PurchaseFailure reason);

  void OnDeferredPurchase(const Transaction& transaction);
  void OnDeferredTimerComplete();
  void StopDeferredTimer(const std::string& sku);

  ProductPtr FindProduct(std::string_view sku) const;
  void Report(const PurchaseStatusInfo& info);
  void SendPurchaseError(const std::string& cause, const std::string& sku,
                         const std::string& transactionId = {});

  IStoreService& storeService;
  Balance::IBalanceService& balanceService;
  Core::SignalBus& bus;
  FeatureConfig::IFeatureConfigModel& featureConfigModel;
  Engine::Device& device;

  PurchaseServiceStatus status = PurchaseServiceStatus::Uninitialized;
  bool initialized = false;
  Core::Action<> setupCompletedCallback;
  ProductList storeProducts;
  PurchaseConfigDataModel purchaseConfigData;

  StatusCallback purchaseStatusCallback;
  bool skipVerification = false;
  // Empty when no purchase is in progress. A failed purchase leaves its own here.
  std::string currentOrderId;
  std::vector<Transaction> pendingPurchases;
  std::vector<std::string> deferredSkus;
  Core::Handle deferredTimer;
};

}  // namespace Plinth::Purchases
