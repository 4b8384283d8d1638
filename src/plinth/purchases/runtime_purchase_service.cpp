/*
 * Takes a purchase from a backend order to a validated, reported end, in money or in a game
 * currency. Setup loads the catalogue and starts the platform's store with it, and completes
 * whether or not that works. A purchase in money goes from the order to the store, whose event
 * brings the transaction back for validation; a virtual one goes from the order straight to
 * validation. The order id, status callback and verification flag are shared and describe one
 * purchase at a time, while paid transactions wait in a list until they are settled. Statuses go
 * out through one reporting method.
 */
#include "plinth/purchases/runtime_purchase_service.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/json_mapping.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/analytics/signals.h"
#include "plinth/networking/reported_error.h"

namespace Plinth::Purchases {

using Engine::PurchaseFailure;
using PurchasesCrashAnalyticsFlow::PURCHASING;

struct PurchaseServiceInitFailedException : Networking::ReportedError<> {};

// Carries all three facts in its text, for example "Error: Start order failed, Product: gems,
// TransactionId: Not Available" when no transaction id is known.
struct PurchaseFailedException : std::runtime_error {
  PurchaseFailedException(std::string_view cause, std::string_view sku, std::string_view transactionId)
      : runtime_error(
            Core::Format("Error: {0}, Product: {1}, TransactionId: {2}", cause, sku, transactionId)) {}
};

struct ProductsFetchFailedException : Networking::ReportedError<"Products fetch failed: {0}"> {
  using ReportedError::ReportedError;
};

namespace {

constexpr char ProductIdFormat[] = "ProductId: {0} ";
constexpr char OrderStartedFormat[] = "Order started, ProductId: {0} OrderId: {1}";
constexpr char PurchaseProcessing[] = "Purchasing Processing {0}";
constexpr char kVerificationFailed[] = "Order verification failed";
// Whoever holds a receipt can claim its goods, so the log never does.
constexpr char kMaskedReceipt[] = "***";

template <class... Args>
void LogPurchasing(const Logger::LogText& text, const Args&... args) {
  QorLog::LogDebug(QorLogChannel::Purchasing(), text, args...);
}

template <class... Args>
void PurchasingBreadcrumb(const Logger::LogText& text, const Args&... args) {
  QorLog::LeaveBreadcrumbTrail(QorLogChannel::Purchasing(), text, args...);
}

// A product without a price counts as not virtual. It therefore needs a ready store in
// PurchaseItem, and StartPurchase then refuses it for its missing price.
bool HasVirtualPrice(const IStoreProduct& product) {
  return product.Price() != nullptr && product.Price()->currencyType == ProductPrice::CurrencyType::VIRTUAL;
}

// An id in an app store belongs to the first product that has it.
std::vector<Engine::PlatformProduct> PlatformCatalogue(const ProductList& products) {
  std::vector<Engine::PlatformProduct> catalogue;
  std::set<std::string> addedNativeStoreIds;
  for (const ProductPtr& product : products) {
    Engine::PlatformProduct& entry =
        catalogue.emplace_back(Engine::PlatformProduct{.id = product->Sku(), .title = product->Name()});
    // A product without a price still gets its entry, with the price fields left at their
    // defaults.
    if (const ProductPrice* price = product->Price()) {
      entry.localizedPrice = price->amount;
      entry.isoCurrencyCode = price->currencyCode;
    }
    for (const auto& [id, store] : product->StoreIds()) {
      // The key joins id and store, so one id may be used in two different stores. If two products
      // give the same id for the same store, the second keeps its entry in the catalogue but goes
      // without that store id, and a warning is logged.
      if (addedNativeStoreIds.insert(id + store).second) {
        entry.storeIds[store] = id;
      } else {
        QorLog::LogWarning(QorLogChannel::Purchasing(),
                           "There is a repeated sku in the native store. Sku: {0} NativeStore: {1}", id,
                           store);
      }
    }
  }
  return catalogue;
}

// Gives the default configuration when the key is absent or its JSON cannot be read, so a bad
// value costs only the configured settings and never stops InitializePlatform.
PurchaseConfigDataModel ReadPurchaseConfig(const FeatureConfig::IFeatureConfigModel& featureConfig) {
  std::string json;
  if (!featureConfig.TryGetConfigValueAsString(RuntimeIAPPurchaseService::StoreDeferredConfigKey, json))
    return {};
  try {
    return Core::FromJson<PurchaseConfigDataModel>(json);
  } catch (const std::exception& error) {
    QorLog::LogWarning(QorLogChannel::Purchasing(), "The store's configuration is malformed: {0}",
                       error.what());
    return {};
  }
}

}  // namespace

// Maps the JSON key "DeferredWaitDuration" to the field, which is how FromJson fills it in
// ReadPurchaseConfig.
void PurchaseConfigDataModel::Describe(Core::TypeTable<PurchaseConfigDataModel>& type) {
  type.Field("DeferredWaitDuration", &PurchaseConfigDataModel::DeferredWaitDuration);
}

RuntimeIAPPurchaseService::RuntimeIAPPurchaseService(IStoreService& storeService,
                                                     Balance::IBalanceService& balanceService,
                                                     Core::SignalBus& bus,
                                                     FeatureConfig::IFeatureConfigModel& featureConfigModel,
                                                     Engine::Device& device)
    : storeService(storeService),
      balanceService(balanceService),
      bus(bus),
      featureConfigModel(featureConfigModel),
      device(device) {
  // Subscribed at construction, before Setup can start the store, so that the answer to Initialize
  // and transactions delivered right after it find their handlers.
  device.store.Initialized.Add(this, &RuntimeIAPPurchaseService::OnInitialized);
  device.store.InitializeFailed.Add(this, &RuntimeIAPPurchaseService::OnInitializeFailed);
  device.store.Purchased.Add(this, &RuntimeIAPPurchaseService::ProcessPurchase);
  device.store.PurchaseFailed.Add(this, &RuntimeIAPPurchaseService::OnPurchaseFailed);
  // Only Android starts the time limit for deferred purchases; on other platforms
  // OnDeferredPurchase never runs.
  if (device.Platform() == Engine::Platform::Android) {
    device.store.PurchaseDeferred.Add(this, &RuntimeIAPPurchaseService::OnDeferredPurchase);
  }
}

// The pointer is for callers that must not touch the store before it is ready, so it has to be
// checked for null.
Engine::PlatformStore* RuntimeIAPPurchaseService::StoreController() const {
  return initialized ? &device.store : nullptr;
}

// Runs in three asynchronous stages: online services, the backend's catalogue, then the platform's
// store. The completion callback is kept until OnInitialized or OnInitializeFailed ends the last
// stage.
void RuntimeIAPPurchaseService::Setup(Core::Action<> onCompletedCallback,
                                      StatusCallback defaultPendingPurchaseCallback) {
  const Core::Object* caller = onCompletedCallback ? onCompletedCallback.Erased().closure->Owner() : nullptr;
  LogPurchasing(" Setup  {0}", caller != nullptr ? Core::FullName(typeid(*caller)) : std::string());
  const auto fetchCatalogue = [=, this] {
    // A repeated Setup completes at once and leaves the current status callback in place, so it
    // cannot cut off a purchase that is being followed.
    if (initialized) return onCompletedCallback();
    setupCompletedCallback = onCompletedCallback;
    // Receives statuses until PurchaseItem replaces it, which covers transactions that the store
    // delivers as soon as it is initialized.
    purchaseStatusCallback = defaultPendingPurchaseCallback;
    storeService.GetStoreProducts({this, &RuntimeIAPPurchaseService::InitializePlatform},
                                  {this, &RuntimeIAPPurchaseService::OnCatalogueFailed});
  };
  InitializeRuntimeServices({this, fetchCatalogue});
}

// Purchasing goes on whatever comes of this.
void RuntimeIAPPurchaseService::InitializeRuntimeServices(Core::Action<> then) {
  Engine::OnlineServices& services = device.onlineServices;
  if (services.State() == Engine::OnlineServicesState::Initialized) {
    LogPurchasing("InitializeRuntimeServices Initialized : {0}", Core::EnumName(services.State()));
    return then();
  }
  LogPurchasing(" InitializeRuntimeServices InitializeAsync {0}, {1}", PRODUCTION,
                Core::EnumName(services.State()));
  // The answer may come after this method has returned: `then` is captured by copy, and `services`
  // refers to the device's own member, not to a local.
  const auto onFinished = [&services, then](const std::string& error) {
    if (error.empty()) {
      LogPurchasing(" InitializeRuntimeServices success {0}, {1}", "Finished",
                    Core::EnumName(services.State()));
    } else {
      LogPurchasing(" InitializeRuntimeServices exception: {0}", error);
    }
    then();
  };
  services.Initialize(PRODUCTION, {this, onFinished});
}

void RuntimeIAPPurchaseService::InitializePlatform(const ProductList& catalogue) {
  // Kept before the store starts, because the handlers of its events look up their products here
  // through FindProduct.
  storeProducts = catalogue;
  purchaseConfigData = ReadPurchaseConfig(featureConfigModel);
  device.store.Initialize(PlatformCatalogue(catalogue));
}

// Without a catalogue the store is never started, so none of its events would end Setup. Going
// through OnInitializeFailed sets the status and runs the completion callback.
void RuntimeIAPPurchaseService::OnCatalogueFailed() {
  QorLog::LogHandledException(ProductsFetchFailedException("Unable to get full product catalog"));
  OnInitializeFailed(Engine::StoreInitFailure::NoProductsAvailable, "NoProductsAvailable from backend");
}

void RuntimeIAPPurchaseService::OnInitialized() {
  LogPurchasing("OnInitialized");
  initialized = true;
  SetStatus(PurchaseServiceStatus::Ready);
  // Runs after the status is Ready, so the caller can buy from within its completion callback
  // without being refused.
  setupCompletedCallback.Take()();
}

void RuntimeIAPPurchaseService::OnInitializeFailed(Engine::StoreInitFailure reason,
                                                   const std::string& message) {
  const std::string text = Core::Format("{0} : {1}", NameOf(reason), message);
  QorLog::LogError(QorLogChannel::Purchasing(), "OnInitializeFailed: {0}", text);
  bus.Fire(Analytics::PurchaseSetupFailedSignal{.Error = text});
  QorLog::LogHandledException(PurchaseServiceInitFailedException());
  SetStatus(PurchaseServiceStatus::NotAvailable);
  initialized = false;
  // Setup completes here too. The callback carries no result, so its receiver has to read Status()
  // to tell success from failure.
  setupCompletedCallback.Take()();
}

// Listeners hear of changes only: CompleteTransaction sets Ready after each purchase, and going
// from Ready to Ready raises nothing.
void RuntimeIAPPurchaseService::SetStatus(PurchaseServiceStatus value) {
  if (std::exchange(status, value) != value) StatusChanged.Raise(value);
}

void RuntimeIAPPurchaseService::PurchaseItem(const ProductPtr& product, StatusCallback statusCallback,
                                             bool skipReceiptVerification) {
  // Replaced before the first check, so that even a refusal reaches the new caller. From here on
  // the previous caller gets no more statuses.
  purchaseStatusCallback = std::move(statusCallback);
  skipVerification = skipReceiptVerification;
  // Only money needs the platform's store; a purchase in a game currency goes on while the store
  // is unavailable.
  if (!HasVirtualPrice(*product) && status != PurchaseServiceStatus::Ready) {
    return SendPurchaseError("Store is not ready", product->Sku());
  }

  QorLog::BeginUserFlow(PURCHASING);
  PurchasingBreadcrumb(ProductIdFormat, product->Sku());
  // A transaction for this product that is already paid is taken up again instead of ordering and
  // charging a second time. ProcessPurchase puts it back in the list, so taking it out first
  // avoids a double entry.
  if (const std::optional<Transaction> paid = TakePending(product->Sku())) {
    // The id left from another purchase must not go along with this transaction. Empty also makes
    // CompleteTransaction reload the balance itself.
    currentOrderId.clear();
    ProcessPurchase(*paid);
  } else {
    StartPurchase(product);
  }
}

// Gives the reason why the store cannot sell the product, or null when it can. The text is passed
// on as the message of the error status.
const char* RuntimeIAPPurchaseService::PlatformRefusal(const std::string& sku) const {
  if (device.Platform() == Engine::Platform::IPhone && !device.store.canMakePayments) {
    return "User cannot make payments";
  }
  const Engine::PlatformProduct* offered = device.store.Find(sku);
  // A product that the store does not know and one that it knows but does not offer get the same
  // refusal.
  return offered != nullptr && offered->availableToPurchase ? nullptr : "Product does not exists";
}

void RuntimeIAPPurchaseService::StartPurchase(const ProductPtr& product) {
  const std::string& sku = product->Sku();
  // Must come before the order: the code below, up to the completion of a virtual purchase,
  // dereferences the price without another check.
  if (product->Price() == nullptr) return SendPurchaseError("Product does not exists", sku);
  const bool isVirtual = HasVirtualPrice(*product);
  if (const char* refusal = isVirtual ? nullptr : PlatformRefusal(sku))
    return SendPurchaseError(refusal, sku);

  PurchasingBreadcrumb("Available, ProductId: {0} ", sku);
  Report({.PurchaseStatus = PurchaseStatus::Started, .Product = product});
  const auto onStarted = [this, product](const std::string& orderId) { OnOrderStarted(product, orderId); };
  // The capture copies the string behind the `sku` reference, so the text is still there when the
  // answer arrives later.
  const auto onFailed = [this, sku] { SendPurchaseError("Start order failed", sku); };
  storeService.StartOrderAsync(sku, product->Price()->currencyCode, isVirtual, {this, onStarted},
                               {this, onFailed}, product->Metadata());
}

void RuntimeIAPPurchaseService::OnOrderStarted(const ProductPtr& product, const std::string& orderId) {
  PurchasingBreadcrumb(OrderStartedFormat, product->Sku(), orderId);
  Report({.PurchaseStatus = PurchaseStatus::Pending, .OrderId = orderId, .Product = product});
  // Set before either branch, since validation sends this id to the backend and later statuses
  // carry it.
  currentOrderId = orderId;
  if (HasVirtualPrice(*product)) {
    ValidateVirtualPurchase(product);
  } else {
    // The result does not come back here: the store raises Purchased, which leads to
    // ProcessPurchase, or PurchaseFailed, which leads to OnPurchaseFailed.
    device.store.Purchase(product->Sku());
  }
}

// Closes the order with the backend alone, with no platform transaction involved. A refusal and a
// failed request end in the same error status.
void RuntimeIAPPurchaseService::ValidateVirtualPurchase(const ProductPtr& product) {
  LogPurchasing("PurchaseProcessingResult: {0}", product->Sku());
  Report({.PurchaseStatus = PurchaseStatus::Pending, .OrderId = currentOrderId, .Product = product});
  const auto onFailed = [this, product] { SendPurchaseError(kVerificationFailed, product->Sku()); };
  const auto onAnswer = [this, product, onFailed](bool isConfirmed) {
    if (!isConfirmed) return onFailed();
    CompleteVirtualPurchase(product);
  };
  // There is no store receipt for a game currency, so a fixed JSON result takes its place in the
  // call. The `true` marks the order as virtual, as in StartOrderAsync.
  storeService.FinishOrderAsync(R"({"result":"ok"})", currentOrderId, product->Price()->currencyCode, true,
                                {this, onAnswer}, {this, onFailed});
}

void RuntimeIAPPurchaseService::CompleteVirtualPurchase(const ProductPtr& product) {
  PurchasingBreadcrumb(ProductIdFormat, product->Sku());
  QorLog::EndUserFlow(PURCHASING);
  // The order id is taken out while the status is being built, so it is already empty when
  // listeners run and cannot end up in a purchase that one of them starts.
  Report({.PurchaseStatus = PurchaseStatus::Completed,
          .OrderId = std::exchange(currentOrderId, {}),
          .LocalPaymentCurrency = product->Price()->currencyCode,
          .LocalPaymentPrice = product->Price()->amount,
          .Product = product});
}

// Handles the store's purchase event as well as a pending transaction that PurchaseItem takes up
// again. In the first case the product may be missing from the catalogue, and the status then has
// a null Product.
void RuntimeIAPPurchaseService::ProcessPurchase(const Transaction& transaction) {
  PurchasingBreadcrumb(PurchaseProcessing, transaction.id);
  LogPurchasing("PurchaseProcessingResult: {0}", kMaskedReceipt);
  Report({.PurchaseStatus = PurchaseStatus::Pending,
          .OrderId = currentOrderId,
          .Receipt = transaction.receipt,
          .NativeStoreTransactionID = transaction.transactionId,
          .Product = FindProduct(transaction.id)});
  // Stored before validation: if that fails, the transaction is still here and the next
  // PurchaseItem for the same sku tries it again without a new charge.
  pendingPurchases.push_back(transaction);
  // A deferred transaction stops here, with its receipt not validated and its time limit still
  // running.
  if (device.Platform() == Engine::Platform::Android && transaction.deferred) return;

  StopDeferredTimer(transaction.id);
  // Without verification nothing is confirmed to the store, and the transaction stays in the
  // pending list.
  if (skipVerification) {
    currentOrderId.clear();
    QorLog::EndUserFlow(PURCHASING);
  } else {
    ValidateReceipt(transaction);
  }
}

void RuntimeIAPPurchaseService::ValidateReceipt(const Transaction& transaction) {
  PurchasingBreadcrumb(ProductIdFormat, transaction.id);
  const auto onAnswer = [this, transaction](bool isValid) {
    // A definite no from the backend: nothing was credited, so only the error is sent. The
    // transaction stays pending, as it does in onFailed.
    if (!isValid) return SendPurchaseError(kVerificationFailed, transaction.id, transaction.transactionId);
    CompleteTransaction(transaction);
  };
  const auto onFailed = [this, sku = transaction.id] {
    SendPurchaseError(kVerificationFailed, sku);
    ReloadCreditedBalance(sku);
  };
  storeService.FinishOrderAsync(transaction.receipt, currentOrderId, transaction.isoCurrencyCode, false,
                                {this, onAnswer}, {this, onFailed});
}

// Reached only when the backend has accepted the receipt. Confirming any earlier would close the
// transaction at the store while the goods could still be refused.
void RuntimeIAPPurchaseService::CompleteTransaction(const Transaction& transaction) {
  PurchasingBreadcrumb(ProductIdFormat, transaction.id);
  QorLog::EndUserFlow(PURCHASING);
  device.store.ConfirmPendingPurchase(transaction.id);
  SetStatus(PurchaseServiceStatus::Ready);

  // Settled before the report, so that a listener can buy the same product again.
  TakePending(transaction.id);
  // Read out and cleared before the report, because a listener that starts a purchase would
  // otherwise have its state mixed with this one. The copy still serves the status and the balance
  // check below.
  const std::string orderId = std::exchange(currentOrderId, {});
  const ProductPtr product = FindProduct(transaction.id);
  Report({.PurchaseStatus = PurchaseStatus::Completed,
          .OrderId = orderId,
          .Receipt = transaction.receipt,
          .LocalPaymentCurrency = transaction.isoCurrencyCode,
          .LocalPaymentPrice = transaction.localizedPrice,
          .NativeStoreTransactionID = transaction.transactionId,
          .Product = product});

  // A transaction without an order has no buyer who would fetch the new balance.
  const auto* currency = dynamic_cast<const VirtualCurrencyProduct*>(product.get());
  // The id is empty, for example, for a transaction left over from an earlier run or taken up
  // again by PurchaseItem. With an order id such as "A1" no balance is loaded here.
  if (orderId.empty() && currency != nullptr)
    balanceService.LoadBalanceAsync(currency->BalanceType(), nullptr);
}

// A validation whose answer was lost may have credited the product on the backend, while the transaction
// stays pending for its next try: the balance that it credits is read again, so that it is not shown short
// until then.
void RuntimeIAPPurchaseService::ReloadCreditedBalance(const std::string& sku) {
  // The cast gives null for an unknown sku as well as for a product of another kind, so one check
  // covers both.
  const auto* product = dynamic_cast<const BaseStoreProduct*>(FindProduct(sku).get());
  if (product == nullptr) return;
  const std::optional<std::string> balanceType =
      product->Details().attributes[VirtualCurrencyProduct::Attributes::BalanceType].TryText();
  // Products that credit no balance have no such attribute, or an empty one, and need no reload.
  if (!balanceType || balanceType->empty()) return;
  balanceService.LoadBalanceAsync(*balanceType, {}, {this, [] {}});
}

// Removes and returns the first transaction with this sku, or nothing when there is none. With two
// entries for one sku, the second stays for the next call.
std::optional<Engine::PlatformProduct> RuntimeIAPPurchaseService::TakePending(const std::string& sku) {
  const auto found = std::ranges::find(pendingPurchases, sku, &Transaction::id);
  if (found == pendingPurchases.end()) return std::nullopt;
  // Moved out before the erase, which invalidates the iterator.
  Transaction transaction = std::move(*found);
  pendingPurchases.erase(found);
  return transaction;
}

// Sorts failures into three endings: an unknown cause leaves the order open, a cancellation by the
// player is reported as Cancelled, and the rest become errors. The last two cancel the backend's
// order first.
void RuntimeIAPPurchaseService::OnPurchaseFailed(const Transaction& transaction, PurchaseFailure reason,
                                                 const std::string& message) {
  LogPurchasing("OnPurchaseFailed: {0}, {1} {2}", transaction.id, NameOf(reason), message);
  if (reason == PurchaseFailure::Unknown) return OnUnknownFailure(transaction);

  // Only sends the request and leaves the order id in place, so the status reported below can
  // still name the order.
  CancelOrder(transaction, reason);
  if (reason == PurchaseFailure::UserCancelled) {
    PurchasingBreadcrumb(ProductIdFormat, transaction.id);
    QorLog::CancelUserFlow(PURCHASING);
    Report({.PurchaseStatus = PurchaseStatus::Cancelled,
            .OrderId = currentOrderId,
            .Product = FindProduct(transaction.id)});
  } else {
    SendPurchaseError(std::string(NameOf(reason)), transaction.id);
    LogPurchasing("OnPurchaseFailed: {0} {1}", transaction.id, NameOf(reason));
  }
}

// The player may have been charged after all, so the order stays open.
void RuntimeIAPPurchaseService::OnUnknownFailure(const Transaction& transaction) {
  // Both parts go into one message, such as "Unknown, error code: 7 description message: timeout";
  // without a description the text ends after the code.
  std::string cause = Core::Format("Unknown, error code: {0}", device.store.lastErrorCode);
  if (const auto& description = device.store.LastFailureMessage())
    cause += " description message: " + *description;
  SendPurchaseError(cause, transaction.id, transaction.transactionId);
  LogPurchasing("OnPurchaseFailed:{0} Unknown", transaction.id);
}

void RuntimeIAPPurchaseService::CancelOrder(const Transaction& transaction, PurchaseFailure reason) {
  PurchasingBreadcrumb(ProductIdFormat, transaction.id);
  // Without an order, as with a transaction from an earlier run, the backend has nothing to
  // cancel.
  if (currentOrderId.empty()) return;
  const auto onAnswer = [this, transaction](bool isCancelled) {
    PurchasingBreadcrumb(ProductIdFormat, transaction.id);
    if (!isCancelled)
      SendPurchaseError("Order cancellation failed", transaction.id, transaction.transactionId);
  };
  storeService.CancelOrderAsync(currentOrderId, {this, onAnswer}, std::string(NameOf(reason)));
}

void RuntimeIAPPurchaseService::OnDeferredPurchase(const Transaction& transaction) {
  LogPurchasing("OnDeferredPurchase, Purchase of {0} is deferred with receipt: {1}", transaction.id,
                kMaskedReceipt);
  // A wait below 1 turns the limit off: with 0 neither the sku is queued nor a timer started, and
  // with 30 the timer is set to 30.
  if (purchaseConfigData.DeferredWaitDuration < 1) {
    return LogPurchasing("OnDeferredPurchase, Config is null or timer is 0");
  }
  deferredSkus.push_back(transaction.id);
  deferredTimer = Core::After(purchaseConfigData.DeferredWaitDuration,
                              {this, &RuntimeIAPPurchaseService::OnDeferredTimerComplete}, Core::Clock::Real);
}

void RuntimeIAPPurchaseService::OnDeferredTimerComplete() {
  LogPurchasing("OnDeferredPurchase Timer OnNext {0}", 0);
  QorLog::LeaveBreadcrumbTrail();
  // Only the latest timer can be stopped, so an earlier one may outlast its purchase.
  if (deferredSkus.empty()) return;
  const std::string sku = deferredSkus.front();
  LogPurchasing("OnDeferredTimerComplete {0}", sku);
  // Ends the wait, not the purchase: the order is not cancelled, and if the store delivers the
  // transaction later, ProcessPurchase handles it as usual.
  SendPurchaseError("Deferred Timer Finished", sku);
  StopDeferredTimer(sku);
}

// ProcessPurchase calls this for every transaction that gets past its deferral check, so the sku
// is often not in the list and nothing is erased.
void RuntimeIAPPurchaseService::StopDeferredTimer(const std::string& sku) {
  deferredTimer.Cancel();
  if (const auto found = std::ranges::find(deferredSkus, sku); found != deferredSkus.end())
    deferredSkus.erase(found);
}

// Searches the catalogue that InitializePlatform stored, so before that, or for an unknown sku,
// the result is null. Callers pass that null on in the status or check it.
ProductPtr RuntimeIAPPurchaseService::FindProduct(std::string_view sku) const {
  const auto found = std::ranges::find(storeProducts, sku, &IStoreProduct::Sku);
  return found != storeProducts.end() ? *found : nullptr;
}

// The buyer's callback runs first and general listeners second, both with the same info. Statuses
// should leave the service through here to keep that order.
void RuntimeIAPPurchaseService::Report(const PurchaseStatusInfo& info) {
  purchaseStatusCallback(info);
  PurchaseStatusChanged.Raise(info);
}

// The common end of failed purchases. The status goes out before the logging, so the caller's
// callback has already run when the user flow is marked as failed.
void RuntimeIAPPurchaseService::SendPurchaseError(const std::string& cause, const std::string& sku,
                                                  const std::string& transactionId) {
  Report({.PurchaseStatus = PurchaseStatus::Error,
          .Message = cause,
          .OrderId = currentOrderId,
          .NativeStoreTransactionID = transactionId,
          .Product = FindProduct(sku)});
  QorLog::LogError(QorLogChannel::Purchasing(),
                   {"RuntimeIAPPurchaseService", "SendPurchaseError", "Purchase Error: {0}"}, cause);
  // The status keeps a blank transaction id as it is; only the logged exception replaces it with
  // "Not Available".
  QorLog::LogHandledException(
      PurchaseFailedException(cause, sku, Core::IsBlank(transactionId) ? "Not Available" : transactionId));
  QorLog::FailUserFlow(PURCHASING);
}

}  // namespace Plinth::Purchases
