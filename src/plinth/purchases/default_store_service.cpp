/*
 * Sends the shop's requests to the backend through the Weft client and turns the records that come
 * back into products. Each request pairs a success handler with a failure handler, and Judged
 * picks between them when the answer arrives. A purchase takes two steps: StartOrderAsync yields
 * an order id, and FinishOrderAsync then confirms a virtual order or verifies the receipt of a
 * real one. CancelOrderAsync gives up an order by the same id. The list fetches, the lookup by sku
 * and the inventory share one conversion from record to product.
 */
#include "plinth/purchases/default_store_service.h"

#include <algorithm>

#include "core/crypto.h"
#include "core/json.h"
#include "engine/device/device.h"
#include "plinth/networking/replies.h"

namespace Plinth::Purchases {

using Networking::Judged;
using Networking::Reported;
using Networking::ReportedError;
using Networking::ReportFailure;
using Weft::SDK::WeftBaseResult;
namespace StoreModel = Weft::SDK::store::Model;

// Each kind of request has its own exception type, so a failure can be told by its type as well as
// by its text. OnOrderNotVerified builds one only to log it and does not throw it.
struct StoreGetProductsException : ReportedError<"Store get products failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreGetProductsByCategoryException
    : ReportedError<"Store get products by category failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreStartOrderException : ReportedError<"Store start order failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreVerifyOrderException : ReportedError<"Store verify order failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreConfirmOrderException : ReportedError<"Store confirm order failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreCancelOrderException : ReportedError<"Store cancel order failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreGetProductBySkuException
    : ReportedError<"Store get product by sku failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct StoreGetInventoryException : ReportedError<"Store get inventory failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

namespace {

// Takes the ids of the first promotion hook and ignores later ones. A product without such a hook
// gets an empty list.
std::vector<std::string> AppliedPromotions(const StoreModel::StoreV1ProductModel& record) {
  const auto hook = std::ranges::find(record._hooks, DefaultStoreService::WeftPromotionsHookService,
                                      &StoreModel::StoreV1HookItem::service);
  return hook != record._hooks.end() ? hook->relatedIds : std::vector<std::string>();
}

// Reads the balance amount from the product's original document, not from its current attributes.
// The result is 0 when the document, its attribute set or an integer amount is missing, so 0 can
// also mean that the amount is not known.
std::int64_t AmountBeforePromotions(const StoreModel::StoreV1ProductModel& record) {
  if (!record._originalDoc || !record._originalDoc->attributeSet) return 0;
  const Core::Value& attributes = record._originalDoc->attributeSet->attributes;
  return attributes[VirtualCurrencyProduct::Attributes::BalanceAmount].TryInt64().value_or(0);
}

// Sorts a failed verification into three outcomes. A status other than 409 calls onError, since
// nothing was decided about the order. A 409 with the code OrderAlreadyValidated completes with
// true, and any other 409 completes with false. Exactly one of the two callbacks runs.
void OnOrderNotVerified(const WeftBaseResult& result, const Core::Action<bool>& onCompleted,
                        const Core::Action<>& onError) {
  if (result.ResponseStatusCode() != 409) {
    QorLog::LogError(
        "DefaultStoreService::InternalVerifyOrder - The order is not verified. Check response - {0}",
        result.getResponseJson());
    onError();
  } else if (result.WeftError().code == DefaultStoreService::OrderAlreadyValidated) {
    // The backend has accepted this order before, which can happen when the receipt is sent again
    // after an answer was lost. Completing with true lets the caller finish the purchase instead
    // of trying for ever.
    QorLog::LogWarning("DefaultStoreService::InternalVerifyOrder - The order is already validated.");
    onCompleted(true);
  } else {
    QorLog::LogError(
        "DefaultStoreService::InternalVerifyOrder - The order is not in 'payment pending' state.");
    onCompleted(false);
  }
  // This follows all three branches, so even an order that completed with true is logged as a
  // handled exception, and the callback has already run by then.
  QorLog::LogHandledException(StoreVerifyOrderException(result.getResponseJson()));
}

// Picks the log line for a failed cancellation by its HTTP status. Only the default line has a
// place for the response. The lines are string literals, so the returned pointer stays valid.
const char* OrderNotCancelledLine(std::int64_t status) {
  switch (status) {
    case 409:
      return "DefaultStoreService::CancelOrderAsync - The order is not in 'pending' or 'payment pending' "
             "state.";
    case 404:
      return "DefaultStoreService::CancelOrderAsync - The order is not found.";
    default:
      return "DefaultStoreService::CancelOrderAsync - The order is not cancelled. Check response - {0}";
  }
}

}  // namespace

DefaultStoreService::DefaultStoreService(const Weft::SDK::WeftEnvironment& environment,
                                         const Weft::SDK::WeftOptions& options,
                                         Authentication::IAuthenticationService& authenticationService,
                                         Engine::Device& device)
    : authenticationService(authenticationService),
      device(device),
      client(Weft::SDK::store::WeftStoreClient::Builder().Build(environment, options)) {
  QorLog::LogDebug("DefaultStoreService::DefaultStoreService - StoreService initialized");
}

// Without a valid session this throws before a request is sent, and neither callback runs. A
// failed fetch leaves the former catalogue in place.
void DefaultStoreService::GetStoreProducts(ProductsCallback callback, Core::Action<> error) {
  RequireSession();
  const auto onSuccess = [this, callback](const std::vector<ProductRecord>& records) {
    QorLog::LogDebug(
        "DefaultStoreService::GetStoreProducts - Successfully retrieved products for logged in user");
    // The catalogue is stored before the callback runs, so code called from there already sees the
    // new list through Products().
    catalogue = Convert(records);
    callback(catalogue);
  };
  const auto onFailure = Reported<StoreGetProductsException>(
      "DefaultStoreService::GetStoreProducts - Fetch request failed. Check response - {0}", error);
  client->getProducts(SessionToken(), {}, {this, Judged(onSuccess, onFailure)});
}

void DefaultStoreService::GetStoreProductsByCategoryAsync(const std::string& categoryKey,
                                                          ProductsCallback callback, Core::Action<> error) {
  RequireSession();
  const auto onSuccess = [this, callback](const std::vector<ProductRecord>& records) {
    QorLog::LogDebug(
        "DefaultStoreService::GetStoreProductsByCategoryAsync - Successfully retrieved products for logged "
        "in user");
    // The result goes to the caller alone. Storing it would replace the whole catalogue with a
    // single category.
    callback(Convert(records));
  };
  const auto onFailure = Reported<StoreGetProductsByCategoryException>(
      "DefaultStoreService::GetStoreProductsByCategoryAsync - Fetch request failed. Check response - {0}",
      error);
  client->getCategoriesProductsByKey({.key = categoryKey}, SessionToken(), {},
                                     {this, Judged(onSuccess, onFailure)});
}

// Orders one unit of the product. The id passed to onCompleted is the backend's id for the new
// order, which the caller must keep for FinishOrderAsync or CancelOrderAsync.
void DefaultStoreService::StartOrderAsync(const std::string& sku, const std::string& currency, bool isVirtual,
                                          Core::Action<std::string> onCompleted, Core::Action<> onError,
                                          const Core::Value& metadata) {
  const StoreModel::StoreV1OrderItemRequestModel item{._id = sku,
                                                      .currency = currency,
                                                      .quantity = 1,
                                                      .platform = PlatformName(isVirtual),
                                                      .applicationName = Engine::Device::kAppIdentifier,
                                                      .metadata = metadata};
  const auto onSuccess = [onCompleted](const StoreModel::StoreV1OrderModel& order) {
    QorLog::LogDebug("DefaultStoreService::StartOrderAsync - Successfully started order for logged in user");
    onCompleted(order._id);
  };
  const auto onFailure = Reported<StoreStartOrderException>(
      "DefaultStoreService::StartOrderAsync - Product sku is not found. Check response - {0}", onError);
  client->postStartOrder(item, SessionToken(), {this, Judged(onSuccess, onFailure)});
}

void DefaultStoreService::FinishOrderAsync(const std::string& receipt, const std::string& id,
                                           const std::string&, bool isVirtual, Core::Action<bool> onCompleted,
                                           Core::Action<> onError) {
  // The flag should be the one that the order was started with: StartOrderAsync sends the platform
  // "weft" for a virtual order, while VerifyOrder names the platform of a real store. A virtual
  // order has no use for the receipt, and the currency is ignored on both paths.
  if (isVirtual) {
    ConfirmOrder(id, onCompleted, onError);
  } else {
    VerifyOrder(receipt, id, onCompleted, onError);
  }
}

void DefaultStoreService::VerifyOrder(const std::string& receipt, const std::string& id,
                                      Core::Action<bool> onCompleted, Core::Action<> onError) {
  // An iPhone's receipt is in Base64 already.
  const bool isEncoded = device.Platform() == Engine::Platform::IPhone;
  // Receipts from other platforms are encoded here. On Android the receipt "abc" is sent as
  // "YWJj", while on an iPhone the text goes out unchanged, because a second encoding would garble
  // it.
  StoreModel::StoreV1OrderVerifyModel body{.receipt = isEncoded ? receipt : Core::ToBase64(receipt),
                                           .platform = PlatformName(false)};
  // With an empty id the field is left unset, so the request rests on the receipt alone.
  if (!id.empty()) body.orderId = id;

  // The callbacks are captured by copy because the answer can arrive after VerifyOrder has
  // returned. This handler serves both an answer judged a failure and one whose body cannot be
  // parsed.
  const auto onFailure = [=](const WeftBaseResult& result) {
    OnOrderNotVerified(result, onCompleted, onError);
  };
  // A body that is not the backend's, such as the page of a network that stands in the way, verified nothing:
  // the transaction stays open for the next try instead of being confirmed unpaid.
  const auto onAnswer = [=, this](const auto& result) {
    // This handler is built inside onAnswer because it takes no argument, yet needs the result to
    // look at the raw reply.
    const auto onSuccess = [=] {
      const std::string& reply = result.getResponseJson();
      // An empty body passes as verified; only text that is not JSON is turned away. A status 200
      // with an HTML page, for example, goes to onFailure, is not a 409 there and so ends in
      // onError.
      if (!reply.empty() && !Core::TryParseJson(reply)) return onFailure(result);
      QorLog::LogDebug(
          "DefaultStoreService::InternalVerifyOrder - Successfully verified order for logged in user");
      onCompleted(true);
    };
    Judged(onSuccess, {this, onFailure})(result);
  };
  client->postVerifyOrder(body, SessionToken(), {this, onAnswer});
}

// Needs only the order id. A failure goes to onError, so unlike VerifyOrder this path never
// completes with false.
void DefaultStoreService::ConfirmOrder(const std::string& id, Core::Action<bool> onCompleted,
                                       Core::Action<> onError) {
  const auto onSuccess = [onCompleted] {
    QorLog::LogDebug(
        "DefaultStoreService::ConfirmOrderAsync - Successfully confirmed order for logged in user");
    onCompleted(true);
  };
  const auto onFailure = Reported<StoreConfirmOrderException>(
      "DefaultStoreService::ConfirmOrderAsync - The order is not confirmed. Check response - {0}", onError);
  client->postConfirmOrder({.id = id}, SessionToken(), {this, Judged(onSuccess, onFailure)});
}

void DefaultStoreService::CancelOrderAsync(const std::string& id, Core::Action<bool> onCompleted,
                                           const std::string& reason) {
  const auto onSuccess = [onCompleted] {
    QorLog::LogDebug(
        "DefaultStoreService::CancelOrderAsync - Successfully cancelled order for logged in user");
    onCompleted(true);
  };
  // There is no error callback here: every failure, whatever its status, reaches the caller as
  // false.
  const auto onFailure = [onCompleted](const WeftBaseResult& result) {
    ReportFailure<StoreCancelOrderException>(OrderNotCancelledLine(result.ResponseStatusCode()), result);
    onCompleted(false);
  };
  client->postCancelOrder({.reason = reason}, {.id = id}, SessionToken(),
                          {this, Judged(onSuccess, {this, onFailure})});
}

// Fetches a single product and leaves the catalogue alone. On failure the caller gets the message
// from the backend's error, not the raw response.
void DefaultStoreService::GetProductBySkuAsync(const std::string& sku, Core::Action<ProductPtr> onCompleted,
                                               Core::Action<std::string> onError) {
  const auto onSuccess = [this, onCompleted](const ProductRecord& record) {
    QorLog::LogDebug(
        "DefaultStoreService::GetProductBySkuAsync - Successfully product received for logged in user");
    onCompleted(GetPurchasableProductFromWeftProduct(record));
  };
  const auto onFailure = [onError](const WeftBaseResult& result) {
    ReportFailure<StoreGetProductBySkuException>(
        "DefaultStoreService::GetProductBySkuAsync - The product was not received. Check response - {0}",
        result);
    onError(result.WeftError().message);
  };
  client->getProductBySku({.sku = sku}, SessionToken(), {this, Judged(onSuccess, {this, onFailure})});
}

void DefaultStoreService::GetInventory(const Weft::SDK::QueryParams& queryParams,
                                       ProductsCallback successCallback, Core::Action<> errorCallback) {
  const auto onSuccess = [this, successCallback](const StoreModel::StoreV1InventorySearchModel& found) {
    ProductList products;
    for (const StoreModel::StoreV1InventoryItemModel& item : found.data) {
      // An inventory item is first dressed up as a product record, so that it passes through the
      // same conversion as the store's products.
      products.push_back(GetPurchasableProductFromWeftProduct(GetPurchasableProductFromWeftInventory(item)));
    }
    QorLog::LogDebug("DefaultStoreService::GetInventory - Successfully gotten user inventory");
    successCallback(products);
  };
  const auto onFailure = Reported<StoreGetInventoryException>(
      "DefaultStoreService::GetInventory - Error getting user inventory. Check response - {0}",
      errorCallback);
  client->getInventorySearch(SessionToken(), queryParams, {this, Judged(onSuccess, onFailure)});
}

ProductPtr DefaultStoreService::GetPurchasableProductFromWeftProduct(const ProductRecord& record) const {
  return std::make_shared<VirtualCurrencyProduct>(ConvertDetails(record));
}

// The promotion data and the original data are created for every product, so neither pointer is
// null even when no promotion applies. The attributes come from the record as it stands now, while
// the original data holds the amount from the original document, so the two may differ.
ProductDetails DefaultStoreService::ConvertDetails(const ProductRecord& record) {
  ProductDetails details{
      .sku = record._id,
      .name = record.name,
      .prices = ConvertPrices(record),
      .promoData = std::make_shared<Promotions::PromoData>(AppliedPromotions(record)),
      .originalData = std::make_shared<VirtualCurrencyOriginalData>(AmountBeforePromotions(record))};
  for (const auto& storeId : record.storeIds) details.storeIds.emplace_back(storeId.id, storeId.store);
  if (record.attributeSet) details.attributes = record.attributeSet->attributes;
  return details;
}

std::vector<ProductPrice> DefaultStoreService::ConvertPrices(const ProductRecord& record) {
  using enum ProductPrice::CurrencyType;
  std::vector<ProductPrice> prices;
  for (const StoreModel::StoreV1PriceModel& price : record.prices) {
    // Only the exact text "REAL" gives a real price; anything else, "real" included, counts as
    // virtual. Amounts are copied without conversion, and the order of the prices is kept.
    prices.push_back({price.currencyType == "REAL" ? REAL : VIRTUAL, price.currencyCode, price.amount});
  }
  return prices;
}

// The product's id is used, not an id of the inventory entry, so the sku is that of the store
// product. The single price of 0 chips fills the price list. No hooks or original document are
// set, so the converted product has no applied promotions and an original amount of 0.
DefaultStoreService::ProductRecord DefaultStoreService::GetPurchasableProductFromWeftInventory(
    const StoreModel::StoreV1InventoryItemModel& item) {
  return {._id = item.productId,
          .type = "SIMPLE",
          .name = item.name,
          .attributeSet = item.attributeSet,
          .prices = {{.currencyType = "VIRTUAL", .currencyCode = "chip", .amount = 0}}};
}

ProductList DefaultStoreService::Convert(const std::vector<ProductRecord>& records) const {
  ProductList products;
  for (const ProductRecord& record : records)
    products.push_back(GetPurchasableProductFromWeftProduct(record));
  return products;
}

// Reports a mistake in the calling code, not a failed request, which is why it throws and does not
// use the error callback.
void DefaultStoreService::RequireSession() const {
  if (authenticationService.HasValidSession()) return;
  throw std::logic_error("Trying to get products without a valid login session. Verify the control flow!");
}

// The virtual flag is tested before the device: on an iPhone a virtual order gives "weft" and a
// real one "ios". A platform other than Android and iPhone gives "test".
std::string DefaultStoreService::PlatformName(bool isVirtual) const {
  if (isVirtual) return "weft";
  if (device.Platform() == Engine::Platform::Android) return "android";
  return device.Platform() == Engine::Platform::IPhone ? "ios" : "test";
}

}  // namespace Plinth::Purchases
