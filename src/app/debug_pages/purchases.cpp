/*
 * Drives a debug page that fetches a product list, keeps one entry selected and buys that entry by
 * one of four routes, logging as it goes. Both loads end in TakeProducts, which replaces the list
 * that the step buttons and the purchases read through one shared index. A purchase first checks
 * for its service, then takes the selected product, which also fires the selection signal, and
 * hands callbacks to the service. Those callbacks log the outcome, reload a bundle's balance after
 * success and fire shop signals. Nothing can be bought until TakeProducts has stored at least one
 * product.
 */
#include "app/debug_pages/purchases.h"

#include "app/analytics/lobby_signals.h"
#include "app/shop/shop_helper.h"
#include "app/shop/shop_signals.h"
#include "app/store/balance_products.h"
#include "plinth/balance/balance_service.h"
#include "plinth/purchases/interactive_purchase.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/purchases/store_service.h"

namespace Qor::DebugPanel {

using Engine::Debug::Option;
using Plinth::Logger::QorLog;
using Plinth::Purchases::ProductPtr;
using Plinth::Purchases::PurchaseStatus;
using Plinth::Purchases::PurchaseStatusInfo;

// Looks the container up anew on each call. Without one the signal is dropped with no log line, so
// callers need no check of their own.
template <class Signal>
void PurchaseSROptions::Fire(const Signal& signal) {
  if (Core::Container* container = Plinth::Debugger::SRFrameUtil::TryGetContainer())
    container->Signals().TryFire(signal);
}

// The answer comes through one of two callbacks: TakeProducts on success, a warning on failure.
// The failure callback only logs, so the earlier list and selection survive a failed load.
void PurchaseSROptions::LoadAvailableProducts() {
  auto* store = TryResolve<Plinth::Purchases::IStoreService>();
  if (store == nullptr) {
    QorLog::LogWarning("No Store Service present");
    return;
  }
  store->GetStoreProducts({this, &PurchaseSROptions::TakeProducts},
                          {this, [] { QorLog::LogWarning("Unable to get full product catalog"); }});
}

// Fills the same list as LoadAvailableProducts, so whichever load answers last decides what the
// page shows.
void PurchaseSROptions::LoadOnlyShopProducts() {
  auto* shop = TryResolve<Modules::Shop::ShopHelper>();
  if (shop == nullptr) {
    QorLog::LogDebug("No Shop Helper found");
    return;
  }
  shop->GetProducts({this, &PurchaseSROptions::TakeProducts},
                    {this, [] { QorLog::LogWarning("Unable to get shop products"); }});
}

// Replaces the list instead of adding to it, so loading twice gives no duplicates.
void PurchaseSROptions::TakeProducts(const Plinth::Purchases::ProductList& products) {
  _allAvailableProducts.clear();
  // The old index may lie past the end of a shorter new list, so it goes back to the start before
  // the step below uses it.
  _selectedAvailableProductIndex = 0;
  _allAvailableProducts.insert(_allAvailableProducts.end(), products.begin(), products.end());
  // Zero counts as one step forward: three products leave index 1 selected, and a single product
  // leaves index 0, since 1 % 1 is 0. The call also announces the new text.
  StepSelection(0);
}

// Moves the selection round the list in a circle. With three products, -1 from index 0 gives -1,
// then 2; +1 from index 2 gives 3, then 0.
void PurchaseSROptions::StepSelection(std::int32_t increment) {
  const std::int32_t count = Core::Count(_allAvailableProducts);
  // An empty list has to leave here, because the modulo below would divide by zero.
  if (count == 0) {
    _selectedAvailableProductIndex = 0;
    return;
  }
  const std::int32_t step = increment == 0 ? 1 : increment;
  std::int32_t index = _selectedAvailableProductIndex + step;
  // The remainder of a negative number is not positive in C++, so the count is added first. It is
  // added once, which is enough for a step of -1.
  if (index < 0) index += count;
  _selectedAvailableProductIndex = index % count;
  OnPropertyChanged("AvailableProduct");
}

// Gives the text as SKU, arrow, name. An index outside the list and a null entry both give an
// empty string, so it can be read before any load.
std::string PurchaseSROptions::AvailableProduct() const {
  if (!Core::HasIndex(_allAvailableProducts, _selectedAvailableProductIndex)) return "";
  const ProductPtr& product = _allAvailableProducts[_selectedAvailableProductIndex];
  return product ? product->Sku() + "=>" + product->Name() : "";
}

// Reads the selection at the moment of the call. The selection can move while a purchase runs, so
// work that belongs to the bought product uses the captured pointer instead.
std::string PurchaseSROptions::SelectedSku() const {
  if (!Core::HasIndex(_allAvailableProducts, _selectedAvailableProductIndex)) return "";
  const ProductPtr& product = _allAvailableProducts[_selectedAvailableProductIndex];
  return product ? product->Sku() : "";
}

// The common first step of all purchase routes. Callers check for their service beforehand, so a
// missing service fires no selection signal, and they stop when this returns null.
ProductPtr PurchaseSROptions::StartWithSelected() {
  if (!Core::HasIndex(_allAvailableProducts, _selectedAvailableProductIndex) ||
      !_allAvailableProducts[_selectedAvailableProductIndex]) {
    QorLog::LogWarning("No product is loaded to buy");
    return nullptr;
  }
  ProductPtr product = _allAvailableProducts[_selectedAvailableProductIndex];
  // Fired before the purchase is requested, so the selection signal comes ahead of any outcome
  // signal.
  Fire(Modules::Analytics::ShopElementSelectedSignal{
      .RowNumber = 0, .Product = product, .TapArea = "Dabwick", .TimeLeft = 0});
  return product;
}

// Concerns bundles only: other products, and a null pointer, fail the cast and return early.
void PurchaseSROptions::ReloadBundleBalance(const ProductPtr& product) {
  const auto* bundle = dynamic_cast<const Modules::Purchases::BundleProduct*>(product.get());
  if (bundle == nullptr) return;
  // The empty second argument means that nothing here waits for the balance or reacts to it.
  if (auto* balance = Resolve<Plinth::Balance::IBalanceService>())
    balance->LoadBalanceAsync(bundle->BalanceType(), {});
}

// Buys through a service that asks the user first. Its three callbacks mirror the completed,
// cancelled and error cases of OnStatus, but it reports neither a start nor a pending state.
void PurchaseSROptions::InteractivePurchase() {
  auto* container = Plinth::Debugger::SRFrameUtil::TryGetContainer();
  // The container itself is needed here, not just a resolved pointer, because the request below
  // asks it for an owned service.
  if (container == nullptr || !container->Has<Plinth::Purchases::IInteractivePurchaseService>()) {
    QorLog::LogWarning("No Interactive Purchase Service present");
    return;
  }
  const ProductPtr product = StartWithSelected();
  if (!product) return;
  // Kept in a member because the purchase outlives this call; a local owner would release its hold
  // on return. A second purchase replaces the service held from the first.
  interactivePurchase =
      Core::Request(*container, nullptr).Get<Core::Own<Plinth::Purchases::IInteractivePurchaseService>>();
  Plinth::Purchases::PurchaseOutcome outcome;
  outcome.successMessage = "Test purchase completed";
  // The product is captured by value, so the balance reloaded is that of the bought product even
  // if the selection has moved.
  outcome.completeCallback = {this,
                              [this, product](const std::string& transactionId, const std::string& orderId) {
                                // The callback receives the transaction first, while the text
                                // names the order first, hence the swapped arguments.
                                QorLog::LogDebug("Product {0} purchased in order {1} with transaction {2}",
                                                 SelectedSku(), orderId, transactionId);
                                ReloadBundleBalance(product);
                                Fire(Modules::Analytics::ShopPurchaseCompletedSignal{
                                    .PurchaseSignal = {.TransactionId = transactionId}, .TimeLeft = 0});
                              }};
  outcome.cancelledCallback = {this, [this] {
                                 QorLog::LogDebug("Product {0} purchase cancelled", SelectedSku());
                                 Fire(Modules::Analytics::ShopPurchaseCancelledSignal{.TimeLeft = 0});
                               }};
  outcome.errorCallback = {this, [this](const std::string& error) {
                             QorLog::LogDebug("Product {0} purchase failed because \"{1}\"", SelectedSku(),
                                              error);
                             Fire(Modules::Analytics::ShopPurchaseFailSignal{
                                 .PurchaseSignal = {.ErrorDescription = error}, .TimeLeft = 0});
                           }};
  interactivePurchase->PurchaseItem(
      product, std::move(outcome),
      Plinth::Purchases::PurchaseQuestion{
          .purchaseButtonText = "Purchase", .cancelButtonText = "Cancel", .showSpinner = true});
}

// Runs the three routes that share the plain purchase service. The kind goes along in the
// callback, so that OnStatus can tell them apart when a status arrives.
void PurchaseSROptions::Purchase(PurchaseKind kind) {
  auto* purchases = TryResolve<Plinth::Purchases::IPurchaseService>();
  if (purchases == nullptr) {
    QorLog::LogWarning("No Purchase Service present");
    return;
  }
  const ProductPtr product = StartWithSelected();
  if (!product) return;
  // The last argument is false for Verified and true for the other two kinds. Of those two,
  // VerifiedWithoutConsumption starts a verification of its own once its order is pending.
  purchases->PurchaseItem(
      product,
      {this, [this, kind, product](const PurchaseStatusInfo& info) { OnStatus(kind, product, info); }},
      kind != PurchaseKind::Verified);
}

// Handles one status report per call and keeps no state between calls, so a purchase may pass
// through here several times, for instance as started, pending and then completed.
void PurchaseSROptions::OnStatus(PurchaseKind kind, const ProductPtr& product,
                                 const PurchaseStatusInfo& info) {
  const std::string sku = SelectedSku();
  // Captures by reference, which holds only because it is called before this method returns. The
  // similar helper in VerifyWithoutConsumption has to copy instead.
  const auto line = [&](const std::string& phrase) {
    return "Product " + sku + phrase + info.OrderId + " with transaction " + info.NativeStoreTransactionID +
           " => Receipt " + info.Receipt;
  };
  switch (info.PurchaseStatus) {
    case PurchaseStatus::Started:
      if (kind == PurchaseKind::Verified) {
        QorLog::LogDebug("Product {0} purchae started", sku);
      } else if (kind == PurchaseKind::SkippingVerification) {
        QorLog::LogDebug("Product{0} purchase started", sku);
      } else {
        QorLog::LogDebug("Product {0} purchase started", sku);
      }
      break;
    case PurchaseStatus::Pending:
      if (kind == PurchaseKind::Verified) {
        // The finished text is passed as an argument and not as the format, so braces inside a
        // receipt are not taken for placeholders.
        QorLog::LogDebug("{0}", line(" purchase pending in order ") + " ");
      } else if (kind == PurchaseKind::SkippingVerification) {
        QorLog::LogDebug("{0}", "Product " + sku + " pending in order " + info.OrderId +
                                    " with transaction " + info.NativeStoreTransactionID + "=> Receipt " +
                                    info.Receipt);
      } else {
        QorLog::LogDebug("{0}", line(" pending in order "));
        // Only this kind checks the receipt from here, and it does so while the order is still
        // pending.
        VerifyWithoutConsumption(product, info);
      }
      break;
    case PurchaseStatus::Completed:
      QorLog::LogDebug("{0}", line(" purchased in order "));
      ReloadBundleBalance(product);
      Fire(Modules::Analytics::ShopPurchaseCompletedSignal{
          .PurchaseSignal = {.TransactionId = info.NativeStoreTransactionID}, .TimeLeft = 0});
      break;
    case PurchaseStatus::Cancelled:
      QorLog::LogDebug("{0}", line(" purchase cancelled in order "));
      // A cancelled Verified purchase is logged but sends no signal.
      if (kind != PurchaseKind::Verified)
        Fire(Modules::Analytics::ShopPurchaseCancelledSignal{.TimeLeft = 0});
      break;
    case PurchaseStatus::Error: {
      QorLog::LogDebug("{0}", "Product " + sku + " purchase failed because \"" + info.Message +
                                  "\" in order " + info.OrderId + " with transaction " +
                                  info.NativeStoreTransactionID + " => Receipt " + info.Receipt);
      Modules::Analytics::PurchaseFailSignal failure;
      // The same message travels in a different field by kind: as the description for
      // VerifiedWithoutConsumption, as the code for the other two.
      if (kind == PurchaseKind::VerifiedWithoutConsumption) {
        failure.ErrorDescription = info.Message;
      } else {
        failure.ErrorCode = info.Message;
      }
      Fire(Modules::Analytics::ShopPurchaseFailSignal{.PurchaseSignal = failure, .TimeLeft = 0});
      break;
    }
  }
}

// Sends a pending order's receipt to the store service and logs the verdict, without confirming
// the purchase on the platform store. The product must not be null; Purchase ensures this by
// stopping before it registers the callback.
void PurchaseSROptions::VerifyWithoutConsumption(const ProductPtr& product, const PurchaseStatusInfo& info) {
  // Without a receipt there is nothing to verify.
  if (info.Receipt.empty()) return;
  auto* store = TryResolve<Plinth::Purchases::IStoreService>();
  if (store == nullptr) return;
  // The product that is being bought, whatever the selection has become since.
  const Plinth::Purchases::ProductPrice* price = product->Price();
  // A product without a price is sent with an empty currency and as not virtual.
  const std::string currency = price != nullptr ? price->currencyCode : "";
  const bool isVirtual =
      price != nullptr && price->currencyType == Plinth::Purchases::ProductPrice::CurrencyType::VIRTUAL;
  // Copies the status info, because the caller's reference may be gone when the answer arrives.
  // Both callbacks below take their own copy of this helper.
  const auto line = [this, info](const std::string& phrase) {
    return "Product " + SelectedSku() + phrase + info.OrderId + " with transaction " +
           info.NativeStoreTransactionID + " => Receipt " + info.Receipt;
  };
  // A failed verification can arrive in two ways, as false in the first callback or through the
  // second, and both log the same words.
  store->FinishOrderAsync(
      info.Receipt, info.OrderId, currency, isVirtual,
      {this,
       [line](bool verified) {
         QorLog::LogDebug(
             "{0}", line(verified ? " verification success in order " : " verification failed in order "));
       }},
      {this, [line] { QorLog::LogDebug("{0}", line(" verification failed in order ")); }});
}

// Works on the purchase service's pending list and ignores the page's selection, so no load is
// needed first.
void PurchaseSROptions::ConsumeAllPendingNativePurchases() {
  auto* purchases = TryResolve<Plinth::Purchases::IPurchaseService>();
  if (purchases == nullptr) return;
  Engine::PlatformStore* store = purchases->StoreController();
  for (const Engine::PlatformProduct& pending : purchases->PendingPurchases()) {
    if (store != nullptr) store->ConfirmPendingPurchase(pending.id);
    QorLog::LogDebug("Product {0} consumed with transaction {1}", pending.id, pending.transactionId);
  }
  // Comes after the loop, since the loop is still reading the pending purchases.
  purchases->CleanPendingPurchases();
}

// The last argument numbers the options from 1 to 10. The product's text at 4 sits between its
// step buttons at 3 and 5, so a new option in the middle means renumbering those after it.
void PurchaseSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  container.AddOption(Option::Action("Load Available Products",
                                     {this, &PurchaseSROptions::LoadAvailableProducts}, Category, 1));
  container.AddOption(Option::Action("Load Only Shop Products",
                                     {this, &PurchaseSROptions::LoadOnlyShopProducts}, Category, 2));
  container.AddOption(Option::Action("<", {this, [this] { StepSelection(-1); }}, Category, 3));
  container.AddOption(Option::ReadOnly("Product", {this, &PurchaseSROptions::AvailableProduct}, Category, 4));
  container.AddOption(Option::Action(">", {this, [this] { StepSelection(1); }}, Category, 5));
  container.AddOption(
      Option::Action("Interactive Purchase", {this, &PurchaseSROptions::InteractivePurchase}, Category, 6));
  container.AddOption(
      Option::Action("Purchase", {this, [this] { Purchase(PurchaseKind::Verified); }}, Category, 7));
  container.AddOption(Option::Action("Purchase Skipping Receipt Verification",
                                     {this, [this] { Purchase(PurchaseKind::SkippingVerification); }},
                                     Category, 8));
  container.AddOption(Option::Action("Purchae Verified without consumption",
                                     {this, [this] { Purchase(PurchaseKind::VerifiedWithoutConsumption); }},
                                     Category, 9));
  container.AddOption(Option::Action("Consume All Pending Native Purchases",
                                     {this, &PurchaseSROptions::ConsumeAllPendingNativePurchases}, Category,
                                     10));
}

}  // namespace Qor::DebugPanel
