#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "engine/device/platform_store.h"
#include "plinth/purchases/store_product.h"

namespace Plinth::Purchases {

enum class PurchaseServiceStatus { Uninitialized, Ready, Purchasing, NotAvailable };

enum class PurchaseStatus { Started, Pending, Completed, Cancelled, Error };

// The status by its name, as logs and breadcrumbs give it.
constexpr const char* ToString(PurchaseStatus status) {
  constexpr const char* names[] = {"Started", "Pending", "Completed", "Cancelled", "Error"};
  return names[static_cast<int>(status)];
}

// One step of a purchase. What the step does not know is empty.
struct PurchaseStatusInfo {
  Purchases::PurchaseStatus PurchaseStatus{};
  // The cause of an error.
  std::string Message;
  std::string OrderId;
  std::string Receipt;
  std::string LocalPaymentCurrency;
  double LocalPaymentPrice = 0;
  std::string NativeStoreTransactionID;
  // Null when a platform's transaction or an error is about a product that is not in the catalogue.
  ProductPtr Product;
};

// Runs purchases, in money or in one of the game's currencies. It follows one at a time.
class IPurchaseService {
 public:
  using StatusCallback = Core::Action<PurchaseStatusInfo>;

  virtual ~IPurchaseService() = default;

  // Of the platform's store, which only purchases in money need.
  virtual PurchaseServiceStatus Status() const = 0;

  // `statusCallback` gets every status from now until the next call, also those of other transactions.
  virtual void PurchaseItem(const ProductPtr& product, StatusCallback statusCallback,
                            bool skipReceiptVerification = false) = 0;
  // Completes also when it fails. Until the first purchase, `defaultPendingPurchaseCallback` gets the
  // statuses of transactions that are left over from an earlier run.
  virtual void Setup(Core::Action<> onCompletedCallback, StatusCallback defaultPendingPurchaseCallback) = 0;

  // For the debug tools: the transactions that are paid and not yet delivered, and the platform's store,
  // which is null unless it is ready.
  virtual const std::vector<Engine::PlatformProduct>& PendingPurchases() const = 0;
  virtual void CleanPendingPurchases() = 0;
  virtual Engine::PlatformStore* StoreController() const = 0;

  Core::Event<PurchaseServiceStatus> StatusChanged;
  // Raised after the caller's own callback.
  Core::Event<PurchaseStatusInfo> PurchaseStatusChanged;
};

}  // namespace Plinth::Purchases
