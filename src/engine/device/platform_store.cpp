#include "engine/device/platform_store.h"

#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/guid.h"
#include "core/json.h"
#include "core/timer.h"

namespace Engine {
namespace {

std::string TransactionKey(const PlatformProduct& product) {
  return "store.transaction." + product.id;
}

void AttachTransaction(PlatformProduct& product, const std::string& transactionId) {
  product.transactionId = transactionId;
  product.receipt = Core::ToJson(
      Core::Value::Map({{"Store", "LocalStore"}, {"TransactionID", transactionId}, {"Payload", product.id}}));
}

std::string PriceText(const PlatformProduct& product) {
  const std::string amount = Core::Format("{0:n2}", product.localizedPrice);
  return product.isoCurrencyCode == "USD" ? "$" + amount : amount + " " + product.isoCurrencyCode;
}

}  // namespace

std::string_view NameOf(StoreInitFailure reason) {
  static constexpr std::array kNames{"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
  return kNames.at(static_cast<std::size_t>(reason));
}

std::string_view NameOf(PurchaseFailure reason) {
  static constexpr std::array kNames{
      "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
      "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
  return kNames.at(static_cast<std::size_t>(reason));
}

void PlatformStore::Initialize(std::vector<PlatformProduct> catalogue) {
  Core::After(0, {this, [this, catalogue = std::move(catalogue)] { FinishInitialize(catalogue); }});
}

void PlatformStore::FinishInitialize(std::vector<PlatformProduct> catalogue) {
  initialized = !initFailure && !catalogue.empty();
  if (!initialized) {
    const StoreInitFailure reason = initFailure.value_or(StoreInitFailure::NoProductsAvailable);
    InitializeFailed.Raise(reason, std::string(NameOf(reason)));
    return;
  }

  products = std::move(catalogue);
  std::vector<PlatformProduct> unconfirmed;
  for (PlatformProduct& product : products) {
    product.availableToPurchase = true;
    product.localizedPriceText = PriceText(product);
    if (!storage.HasKey(TransactionKey(product))) continue;
    AttachTransaction(product, storage.GetString(TransactionKey(product)));
    unconfirmed.push_back(product);
  }
  Initialized.Raise();
  for (const PlatformProduct& product : unconfirmed) Purchased.Raise(product);
}

const PlatformProduct* PlatformStore::Find(std::string_view productId) const {
  const auto found = std::ranges::find(products, productId, &PlatformProduct::id);
  return found != products.end() ? &*found : nullptr;
}

PlatformProduct* PlatformStore::Edit(std::string_view productId) {
  return const_cast<PlatformProduct*>(Find(productId));
}

void PlatformStore::Purchase(std::string_view productId) {
  Core::After(0, {this, [this, id = std::string(productId)] { FinishPurchase(id); }});
}

void PlatformStore::FinishPurchase(const std::string& productId) {
  PlatformProduct* product = Edit(productId);
  if (const std::optional<PurchaseFailure> reason = Refusal(product)) {
    const std::string message(NameOf(*reason));
    lastFailureMessage = message;
    PurchaseFailed.Raise(product != nullptr ? *product : PlatformProduct{.id = productId}, *reason, message);
  } else if (std::exchange(deferNext, false)) {
    product->deferred = true;
    PurchaseDeferred.Raise(PlatformProduct(*product));
  } else {
    Charge(*product);
  }
}

std::optional<PurchaseFailure> PlatformStore::Refusal(const PlatformProduct* product) {
  if (!initialized || !canMakePayments) return PurchaseFailure::PurchasingUnavailable;
  if (product == nullptr) return PurchaseFailure::ProductUnavailable;
  if (product->deferred) return PurchaseFailure::ExistingPurchasePending;
  if (!product->transactionId.empty()) return PurchaseFailure::DuplicateTransaction;
  return std::exchange(nextFailure, std::nullopt);
}

void PlatformStore::Charge(PlatformProduct& product) {
  product.deferred = false;
  AttachTransaction(product, Core::Guid::New().ToString());
  storage.SetString(TransactionKey(product), product.transactionId);
  storage.Save();
  // A copy, because a handler may confirm the transaction before the next one has seen it.
  Purchased.Raise(PlatformProduct(product));
}

void PlatformStore::ApproveDeferredPurchase(std::string_view productId) {
  Core::After(0, {this, [this, id = std::string(productId)] {
                    PlatformProduct* product = Edit(id);
                    if (product != nullptr && product->deferred) Charge(*product);
                  }});
}

void PlatformStore::ConfirmPendingPurchase(std::string_view productId) {
  PlatformProduct* product = Edit(productId);
  if (product == nullptr) return;
  product->transactionId.clear();
  product->receipt.clear();
  storage.DeleteKey(TransactionKey(*product));
  storage.Save();
}

}  // namespace Engine
