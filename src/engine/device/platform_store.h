#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/device/preferences.h"

namespace Engine {

class Gui;

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailure {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

std::string_view NameOf(StoreInitFailure reason);
std::string_view NameOf(PurchaseFailure reason);

// A consumable product. The app gives the first five fields; the store fills the rest.
struct PlatformProduct {
  std::string id;
  // What the confirmation sheet calls it.
  std::string title;
  // The product's id in each app store, by store name.
  std::map<std::string, std::string> storeIds;
  // There is no price list behind this store: it charges what the app says.
  double localizedPrice = 0;
  std::string isoCurrencyCode = "USD";

  std::string localizedPriceText;
  bool availableToPurchase = false;
  // Of the transaction that is waiting for confirmation, if any.
  std::string transactionId;
  // A JSON object with "Store", "TransactionID" and "Payload", which is the product's id.
  std::string receipt;
  bool deferred = false;
};

// Stands in for the platform's in-app purchase service; no money is involved. It answers in a later frame.
// A transaction is reported again at each initialisation, also in later runs, until it is confirmed.
class PlatformStore final : public Core::Object {
 public:
  explicit PlatformStore(Preferences& storage) : storage(storage) {}

  void Initialize(std::vector<PlatformProduct> catalogue);
  bool IsInitialized() const { return initialized; }
  const std::vector<PlatformProduct>& Products() const { return products; }
  // Null when the product is not in the catalogue.
  const PlatformProduct* Find(std::string_view productId) const;

  void Purchase(std::string_view productId);
  void ConfirmPendingPurchase(std::string_view productId);

  // The message of the latest failed purchase.
  const std::optional<std::string>& LastFailureMessage() const { return lastFailureMessage; }

  Core::Event<> Initialized;
  Core::Event<StoreInitFailure, std::string> InitializeFailed;
  Core::Event<PlatformProduct> Purchased;
  Core::Event<PlatformProduct> PurchaseDeferred;
  Core::Event<PlatformProduct, PurchaseFailure, std::string> PurchaseFailed;

  // What the store and the player will do. Left alone, everything succeeds.
  std::optional<StoreInitFailure> initFailure;
  std::optional<PurchaseFailure> nextFailure;
  bool deferNext = false;
  bool canMakePayments = true;
  std::string lastErrorCode = "Unknown";
  // As on a phone, each purchase waits until the player pays or cancels on a sheet of the store's own, drawn
  // above the app. Without it, a purchase goes through at once.
  bool confirmPurchases = false;
  void ApproveDeferredPurchase(std::string_view productId);

 private:
  PlatformProduct* Edit(std::string_view productId);
  void FinishInitialize(std::vector<PlatformProduct> catalogue);
  void FinishPurchase(const std::string& productId);
  void Accept(PlatformProduct& product);
  void DrawSheet(Gui& gui);
  std::optional<PurchaseFailure> Refusal(const PlatformProduct* product);
  void Charge(PlatformProduct& product);

  Preferences& storage;
  std::vector<PlatformProduct> products;
  std::optional<std::string> lastFailureMessage;
  // The product whose sheet is up.
  std::string awaitingConfirmation;
  bool initialized = false;
};

}  // namespace Engine
