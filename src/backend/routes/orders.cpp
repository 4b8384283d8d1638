// Orders. One in money is completed by the platform store's receipt, one in a game currency by confirming it.
#include "backend/routes/routes.h"
#include "core/crypto.h"
#include "core/guid.h"
#include "core/json.h"
#include "core/numbers.h"

namespace Backend {
namespace {

using Core::Value;

// An order starts in one of the first two states and ends in one of the last two. ConfirmOrder
// takes it from PENDING to COMPLETED and VerifyOrder from PAYMENT_PENDING. The texts are both
// stored and sent to the app, so a changed one no longer matches the rows already written.
constexpr std::string_view kAwaitingConfirmation = "PENDING";
constexpr std::string_view kAwaitingPayment = "PAYMENT_PENDING";
constexpr std::string_view kOrderCompleted = "COMPLETED";
constexpr std::string_view kOrderCancelled = "CANCELLED";

// The state is the one read or written when this was made; CloseOrder changes the row and not this
// copy.
struct Order {
  std::string id;
  std::string userId;
  std::string sku;
  std::string state;
};

struct Receipt {
  std::string transactionId;
  std::string sku;
};

// A product without a currency exists but is not sold, and gets the same 404 as an unknown one.
// Callers work with what OnSale returns, so they must not go back to FindProduct for a price.
Product ProductForSale(const Services& services, const std::string& sku) {
  const std::optional<Product> product = services.data.FindProduct(sku);
  if (!product || product->currency.empty()) throw Refusal(404, "There is no such product for sale.");
  return OnSale(services, *product);
}

// The product's kind of price picks the first state, and with it the one handler that can complete
// the order. The transaction id stays NULL until a receipt fills it.
Order OpenOrder(Services& services, const std::string& userId, const Product& product) {
  Order order{.id = Core::Guid::New().ToDigits(),
              .userId = userId,
              .sku = product.sku,
              .state = std::string(product.CostsMoney() ? kAwaitingPayment : kAwaitingConfirmation)};
  services.database.Execute("INSERT INTO orders VALUES (?, ?, ?, ?, NULL, ?)",
                            {order.id, userId, order.sku, order.state, services.clock.Now().ToIso8601()});
  return order;
}

// The handlers reach a stored order only through this check of its owner, so a new handler should
// load its order here as well.
Order OwnOrder(Services& services, const Call& call, const std::string& id) {
  const Value row = services.database.First("SELECT * FROM orders WHERE id = ?", {id});
  if (!row.HasValue()) throw Refusal(404, "There is no such order.");
  if (row["user"].Text() != call.userId) throw Refusal(403, "That belongs to another user.");
  return {.id = id, .userId = call.userId, .sku = row["sku"].Text(), .state = row["state"].Text()};
}

// Without a transaction id an empty value is stored, as for orders confirmed in a game currency
// and for cancelled ones.
void CloseOrder(Services& services, const Order& order, std::string_view state,
                const Value& transactionId = {}) {
  services.database.Execute("UPDATE orders SET state = ?, transactionId = ? WHERE id = ?",
                            {state, transactionId, order.id});
}

Reply StartOrder(Services& services, const Call& call) {
  const Product product = ProductForSale(services, RequireText(call.Object(), "_id"));
  // The currency the app names is only compared with the product's own; it never selects a price.
  if (RequireText(call.body, "currency") != product.currency) {
    throw Refusal(400, "The product is not sold in that currency.");
  }
  if (RequireInteger(call.body, "quantity") != 1) throw Refusal(400, "An order is for one item.");

  // Starting an order neither charges nor delivers anything. That waits for ConfirmOrder or
  // VerifyOrder.
  const Order order = OpenOrder(services, call.userId, product);
  const Value item = Value::Map({{"product", product.ToWire()}, {"quantity", 1}});
  return Reply::Json(Value::Map({{"_id", order.id},
                                 {"state", order.state},
                                 {"userId", order.userId},
                                 {"items", Value::Array({item})}}),
                     201);
}

Reply ConfirmOrder(Services& services, const Call& call) {
  const Order order = OwnOrder(services, call, call.Path("id"));
  const Product product = ProductForSale(services, order.sku);
  // The transport repeats a request whose reply it missed.
  if (order.state == kOrderCompleted && !product.CostsMoney()) return {};
  // This turns away cancelled orders and those in money, which only a receipt can complete.
  if (order.state != kAwaitingConfirmation) throw Refusal(409, "The order cannot be confirmed.");

  // The charge is a negative amount: a price of 150 is applied as -150. It comes before the
  // delivery, so if it throws, nothing has been handed out and the order is still open.
  services.ledger.Apply({.userId = order.userId,
                         .balanceId = product.currency,
                         .amount = -Core::RoundToInt64(product.price),
                         .source = "payment"});
  // What a calendar's resumption product buys is the streak back.
  if (const Value& calendar = product.attributes["resumesCalendar"]; calendar.IsText()) {
    ResumeCalendar(services, order.userId, calendar.Text());
  } else {
    services.inventory.Deliver(order.userId, product, "purchase");
  }
  CloseOrder(services, order, kOrderCompleted);
  return {};
}

// No refund is needed, because an order is charged only on its way to COMPLETED, and that state is
// refused here. Cancelling twice just writes the same state again.
Reply CancelOrder(Services& services, const Call& call) {
  const Order order = OwnOrder(services, call, call.Path("id"));
  if (order.state == kOrderCompleted) throw Refusal(409, "The order is completed.");
  CloseOrder(services, order, kOrderCancelled);
  return {};
}

// As Engine::PlatformStore writes them, in Base64.
Receipt ReadReceipt(const std::string& encoded) {
  // Bad Base64 becomes empty text, and text that is not JSON becomes an empty value, so both end
  // in the refusal below like a receipt of another store.
  const Value receipt = Core::TryParseJson(Core::TryFromBase64(encoded).value_or("")).value_or(Value());
  if (receipt["Store"] != Value("LocalStore")) throw Refusal(400, "The receipt is not valid.");
  // The store's Payload is the sku that was bought. It decides what VerifyOrder delivers.
  return {.transactionId = RequireText(receipt, "TransactionID"), .sku = RequireText(receipt, "Payload")};
}

// A transaction that is left over from an earlier run comes without its order's id.
Order OrderPaidBy(Services& services, const Call& call, const Product& product) {
  if (const std::string id = OptionalText(call.body, "orderId"); !id.empty())
    return OwnOrder(services, call, id);
  // Of several waiting orders for the product the newest is taken, since a higher rowid was
  // inserted later.
  const Value waiting = services.database.First(
      "SELECT id FROM orders WHERE user = ? AND sku = ? AND state = ? ORDER BY rowid DESC",
      {call.userId, product.sku, kAwaitingPayment});
  if (waiting.HasValue()) return OwnOrder(services, call, waiting["id"].Text());
  // With nothing waiting, an order is opened on the spot for the receipt to complete. For a
  // product in a game currency it starts as PENDING, and VerifyOrder then refuses it.
  return OpenOrder(services, call.userId, product);
}

Reply VerifyOrder(Services& services, const Call& call) {
  const Receipt receipt = ReadReceipt(RequireText(call.Object(), "receipt"));
  const Product product = ProductForSale(services, receipt.sku);
  const Order order = OrderPaidBy(services, call, product);
  // The search covers the orders of all users, so a transaction pays for one order only. It comes
  // before the check of the state, so a repeated receipt gets the code for an order already
  // validated and not the plain 409.
  if (services.database.First("SELECT id FROM orders WHERE transactionId = ?", {receipt.transactionId})
          .HasValue()) {
    throw Refusal(409, "The order is already validated.", ErrorCode::kOrderAlreadyValidated);
  }
  // This matters for an order the app named itself; one found or opened by OrderPaidBy has the
  // receipt's sku already.
  if (order.sku != receipt.sku) throw Refusal(400, "The receipt is for another product.");
  if (order.state != kAwaitingPayment) throw Refusal(409, "The order does not await a payment.");

  services.inventory.Deliver(order.userId, product, "purchase");
  // Storing the transaction id is what lets the search above recognise the receipt next time.
  CloseOrder(services, order, kOrderCompleted, receipt.transactionId);
  return {};
}

}  // namespace

void AddOrderRoutes(Router& router, Services& services) {
  // OpenOrder inserts by position, so the order of the columns must match its values. UNIQUE still
  // allows many orders without a transaction, since NULLs do not clash. Deleting a user deletes
  // their orders.
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS orders (
      id TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, sku TEXT NOT NULL,
      state TEXT NOT NULL, transactionId TEXT UNIQUE, created TEXT NOT NULL))");
  router.Add("POST", "/store/v1/orders/start", Access::User, StartOrder);
  router.Add("POST", "/store/v1/orders/verify", Access::User, VerifyOrder);
  router.Add("POST", "/store/v1/orders/{id}/confirm", Access::User, ConfirmOrder);
  router.Add("POST", "/store/v1/orders/{id}/cancel", Access::User, CancelOrder);
}

}  // namespace Backend
