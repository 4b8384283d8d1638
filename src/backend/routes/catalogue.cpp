// Products and the player's inventory.
#include <algorithm>

#include "backend/routes/routes.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

// Each product passes through OnSale on its way out, here as in the two routes below, so that the
// three answers describe a product alike.
Reply GetProducts(Services& services, const Call&) {
  Value records = Value::Array();
  for (const Product& product : services.data.Catalogue()) records.Add(OnSale(services, product).ToWire());
  return Reply::Json(records);
}

// A category that no product has is answered with an empty array, not with a 404.
Reply GetProductsOfCategory(Services& services, const Call& call) {
  Value records = Value::Array();
  for (const Product& product : services.data.Catalogue()) {
    if (product.category == call.Path("key")) records.Add(OnSale(services, product).ToWire());
  }
  return Reply::Json(records);
}

// The one product route that can refuse, as an unknown sku leaves nothing to show.
Reply GetProduct(Services& services, const Call& call) {
  const std::optional<Product> product = services.data.FindProduct(call.Path("sku"));
  if (!product) throw Refusal(404, "There is no such product.");
  return Reply::Json(OnSale(services, *product).ToWire());
}

Value InventoryRecord(const Services& services, const std::string& userId, const InventoryItem& item) {
  // A product may have left the catalogue since it was delivered.
  const Product product = services.data.FindProduct(item.sku).value_or(Product{.name = item.sku});
  Value record = Value::Map({{"userId", userId},
                             {"productId", item.sku},
                             {"name", product.name},
                             {"attributeSet", product.AttributeSetToWire()},
                             {"quantity", item.quantity},
                             {"delivered", item.delivered.ToString("o")}});
  // An item that does not expire has neither of the two fields.
  if (item.expires) {
    record.Set("endDate", item.expires->ToString("o"));
    // With ticks of 100 nanoseconds this gives whole milliseconds: 90 seconds are 900,000,000
    // ticks and come out as 90,000. Once the end has passed the number is negative.
    record.Set("remainingTime", (*item.expires - services.clock.Now()).Ticks() / 10'000);
  }
  return record;
}

// The app asks for everything, so the search's query is not read.
Reply SearchInventory(Services& services, const Call& call) {
  const std::vector<InventoryItem> items = services.inventory.Items(call.userId);
  const std::int32_t total = Core::Count(items);
  // A limit that is missing or not a number becomes the total, so that all items are sent.
  const std::int32_t limit = Core::TryParseInt32(call.request.Query("limit")).value_or(total);
  Value records = Value::Array();
  // The smaller of the two bounds the loop: limit 2 of 5 items gives "count" 2 and "total" 5,
  // limit 10 gives 5 and 5. A limit of zero or less gives no records.
  for (std::int32_t i = 0; i < std::min(limit, total); ++i) {
    records.Add(InventoryRecord(services, call.userId, Core::At(items, i)));
  }
  return Reply::Json(Value::Map({{"skip", 0},
                                 {"limit", limit},
                                 {"count", Core::Count(records.Items())},
                                 {"total", total},
                                 {"data", records}}));
}

// The item is looked up before it is consumed, so that an unknown one is refused and the answer
// can still describe it.
Reply ConsumeItem(Services& services, const Call& call) {
  std::optional<InventoryItem> item = services.inventory.Find(call.userId, call.Path("productId"));
  if (!item) throw Refusal(404, "The item is not in the inventory.");
  services.inventory.Consume(call.userId, item->sku);
  // Lowers the copy held here, so that the answer shows the quantity after this use.
  --item->quantity;
  return Reply::Json(InventoryRecord(services, call.userId, *item));
}

// A player without items gets the same empty reply.
Reply DeleteInventory(Services& services, const Call& call) {
  const std::string& userId = call.Path("userId");
  for (const InventoryItem& item : services.inventory.Items(userId))
    services.inventory.Remove(userId, item.sku);
  return {};
}

}  // namespace

// Only the deletion names its player in the path; the other inventory routes work on the caller's
// own.
void AddCatalogueRoutes(Router& router) {
  router.Add("GET", "/store/v1/products", Access::User, GetProducts);
  router.Add("GET", "/store/v1/category/{key}/products", Access::User, GetProductsOfCategory);
  router.Add("GET", "/store/v1/product/{sku}", Access::User, GetProduct);
  router.Add("GET", "/store/v1/inventory/search", Access::User, SearchInventory);
  router.Add("POST", "/store/v1/inventory/consume/{productId}", Access::User, ConsumeItem);
  router.Add("DELETE", "/store/v1/inventory/{userId}", Access::Master, DeleteInventory);
}

}  // namespace Backend
