/*
 * Plays an in-app store whose unconfirmed transactions outlive the run, because their ids are kept
 * in the preferences. A purchase is checked in a later frame, then either waits on a drawn sheet
 * or goes straight on to be deferred or charged. Charging stores a transaction id, and the product
 * cannot be bought again until the app confirms it. Initialisation must succeed first, since it
 * fills the product list and reports the transactions left over from before.
 */
#include "engine/device/platform_store.h"

#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/guid.h"
#include "core/json.h"
#include "core/timer.h"
#include "engine/ui/gui.h"

namespace Engine {
namespace {

// There is one key for each product id, so "coins" gives "store.transaction.coins" and at most one
// unconfirmed transaction is stored for it.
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
  // With an amount of "4.99", USD gives "$4.99" and EUR gives "4.99 EUR".
  return product.isoCurrencyCode == "USD" ? "$" + amount : amount + " " + product.isoCurrencyCode;
}

}  // namespace

std::string_view NameOf(StoreInitFailure reason) {
  // The names stand in the order of the enumerators, whose value is the index. An enumerator added
  // without a name makes at() throw.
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
    // A failure that was set wins over an empty catalogue, which is reported as
    // NoProductsAvailable only when initFailure is empty.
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
    // Copies are gathered here and raised only after Initialized, so listeners hear of old
    // transactions once the store is ready. A handler that confirms one changes the product in the
    // list, not the copy being reported.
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
  // The id is copied into a string because the caller's view may no longer be valid when the call
  // runs.
  Core::After(0, {this, [this, id = std::string(productId)] { FinishPurchase(id); }});
}

void PlatformStore::FinishPurchase(const std::string& productId) {
  PlatformProduct* product = Edit(productId);
  std::optional<PurchaseFailure> reason = Refusal(product);
  // One sheet is up at a time: while awaitingConfirmation holds an id, a purchase of any product
  // that passes the other checks still fails.
  if (!reason && !awaitingConfirmation.empty()) reason = PurchaseFailure::ExistingPurchasePending;
  if (reason) {
    const std::string message(NameOf(*reason));
    lastFailureMessage = message;
    // An unknown id has no product to report, so listeners get one with only the id filled in.
    PurchaseFailed.Raise(product != nullptr ? *product : PlatformProduct{.id = productId}, *reason, message);
  } else if (confirmPurchases) {
    awaitingConfirmation = productId;
    Gui::Instance().Drawing.Add(this, &PlatformStore::DrawSheet);
  } else {
    Accept(*product);
  }
}

void PlatformStore::Accept(PlatformProduct& product) {
  // The exchange resets deferNext, so it affects a single purchase. The product then stays
  // deferred, and Refusal turns down further purchases of it, until ApproveDeferredPurchase
  // charges it.
  if (std::exchange(deferNext, false)) {
    product.deferred = true;
    PurchaseDeferred.Raise(PlatformProduct(product));
  } else {
    Charge(product);
  }
}

void PlatformStore::DrawSheet(Gui& gui) {
  PlatformProduct* product = Edit(awaitingConfirmation);
  const Vec2 screen = gui.ScreenSize();
  // Centred and 20 above the bottom edge: on a screen of 1920 by 1080 the sheet starts at 700, 780
  // and ends at 1220, 1060.
  const Rect sheet{screen.x / 2 - 260, screen.y - 300, 520, 280};
  // The whole screen, so that nothing behind the sheet takes a tap.
  gui.Box({0, 0, screen.x, screen.y});
  gui.Box(sheet, "Local Store");
  const std::string title =
      product == nullptr || product->title.empty() ? awaitingConfirmation : product->title;
  gui.Label({sheet.x + 24, sheet.y + 48, 472, 36}, title, {.align = Align::Center, .bold = true});
  gui.Label({sheet.x + 24, sheet.y + 88, 472, 32},
            product != nullptr ? product->localizedPriceText : std::string(), {.align = Align::Center});
  const bool pay = gui.Button({sheet.x + 276, sheet.y + 196, 220, 56},
                              "PAY " + (product != nullptr ? product->localizedPriceText : std::string()));
  const bool cancel = gui.Button({sheet.x + 24, sheet.y + 196, 220, 56}, "CANCEL");
  // The sheet stays up until a button is pressed. If its product is no longer in the list, it
  // closes without raising an event.
  if (!pay && !cancel && product != nullptr) return;
  // The sheet is taken down before the outcome is raised, so handlers find no purchase awaiting
  // confirmation.
  gui.Drawing.Remove(this, &PlatformStore::DrawSheet);
  awaitingConfirmation.clear();
  if (product == nullptr) return;
  if (pay) {
    Accept(*product);
    return;
  }
  const PurchaseFailure reason = PurchaseFailure::UserCancelled;
  lastFailureMessage = std::string(NameOf(reason));
  PurchaseFailed.Raise(*product, reason, *lastFailureMessage);
}

// An empty result means no objection. The null test must come before the product's fields are
// read, and nextFailure is used up only when the earlier checks pass, so a purchase refused for
// another reason leaves it for a later one.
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
  // Stored before Purchased is raised: a handler may confirm at once, which deletes the key, and
  // writing it afterwards would bring the finished transaction back at the next initialisation.
  storage.SetString(TransactionKey(product), product.transactionId);
  storage.Save();
  // A copy, because a handler may confirm the transaction before the next one has seen it.
  Purchased.Raise(PlatformProduct(product));
}

void PlatformStore::ApproveDeferredPurchase(std::string_view productId) {
  Core::After(0, {this, [this, id = std::string(productId)] {
                    PlatformProduct* product = Edit(id);
                    // Approval does nothing unless the product is still deferred, so approving
                    // twice charges once.
                    if (product != nullptr && product->deferred) Charge(*product);
                  }});
}

void PlatformStore::ConfirmPendingPurchase(std::string_view productId) {
  PlatformProduct* product = Edit(productId);
  if (product == nullptr) return;
  // An empty transactionId lets Refusal accept the product again, and deleting the stored key
  // stops later initialisations from reporting the transaction.
  product->transactionId.clear();
  product->receipt.clear();
  storage.DeleteKey(TransactionKey(*product));
  storage.Save();
}

}  // namespace Engine
