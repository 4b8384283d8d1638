/*
 * Keeps what players own, one row for each user and sku, and decides where a delivered product
 * goes. A product with a "balanceAmount" is credited through the ledger and leaves no row here.
 * For the others, an `expires` of NULL marks a lasting item, and a time marks a temporary one that
 * the readers hide once it has passed.
 */
#include "backend/inventory.h"

#include <algorithm>

#include "core/numbers.h"

namespace Backend {

Inventory::Inventory(Database& database, const Clock& clock, Ledger& ledger)
    : database(database), clock(clock), ledger(ledger) {
  // A new table is also created without `expires` and gets it from the step below. The column is
  // thus the last one in old and new databases alike, which the inserts rely on, as they name no
  // columns.
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS inventory (
      user TEXT REFERENCES users ON DELETE CASCADE, sku TEXT, quantity INTEGER NOT NULL,
      delivered INTEGER NOT NULL, PRIMARY KEY (user, sku)))");
  // Databases made before temporary items lack their column.
  if (!database.First("SELECT name FROM pragma_table_info('inventory') WHERE name = 'expires'").HasValue())
    database.Define("ALTER TABLE inventory ADD COLUMN expires INTEGER");
}

// The new end replaces the old one as given; nothing is added up. The WHERE leaves a lasting row
// untouched, since its `expires` is NULL.
void Inventory::DeliverUntil(const std::string& userId, const Product& product, Core::DateTime expires) {
  database.Execute(
      "INSERT INTO inventory VALUES (?, ?, 1, ?, ?) "
      "ON CONFLICT DO UPDATE SET expires = excluded.expires WHERE expires IS NOT NULL",
      {userId, product.sku, clock.Now().ToUnixMilliseconds(), expires.ToUnixMilliseconds()});
}

void Inventory::Deliver(const std::string& userId, const Product& product, const std::string& source,
                        std::int32_t quantity) {
  // A balanceAmount of 500 with a quantity of 3 credits 1500. A product too large for 64 bits
  // stops at the limit instead of wrapping, and the ledger then refuses it. The change has no
  // client id, so each call credits again.
  if (const Core::Value& amount = product.attributes["balanceAmount"]; amount.HasValue()) {
    ledger.Apply({.userId = userId,
                  .balanceId = product.attributes["balanceType"].Text(),
                  .amount = Core::SaturatingMultiply(amount.ToInt64(), quantity),
                  .source = source});
    return;
  }
  database.Execute(
      "INSERT INTO inventory VALUES (?, ?, ?, ?, NULL) "
      "ON CONFLICT DO UPDATE SET quantity = quantity + excluded.quantity, expires = NULL",
      {userId, product.sku, quantity, clock.Now().ToUnixMilliseconds()});
}

// An item whose end is exactly now is already left out. A later delivery updates the row in place,
// so the item keeps its position.
std::vector<InventoryItem> Inventory::Items(std::string_view userId) const {
  std::vector<InventoryItem> items;
  for (const Core::Value& row : database.Query(
           "SELECT * FROM inventory WHERE user = ? AND (expires IS NULL OR expires > ?) ORDER BY rowid",
           {userId, clock.Now().ToUnixMilliseconds()})) {
    InventoryItem item{.sku = row["sku"].Text(),
                       .quantity = row["quantity"].ToInt32(),
                       .delivered = Core::DateTime::FromUnixMilliseconds(row["delivered"].ToInt64())};
    if (row["expires"].HasValue())
      item.expires = Core::DateTime::FromUnixMilliseconds(row["expires"].ToInt64());
    items.push_back(item);
  }
  return items;
}

std::optional<InventoryItem> Inventory::Find(std::string_view userId, std::string_view sku) const {
  const std::vector<InventoryItem> items = Items(userId);
  const auto found = std::ranges::find(items, sku, &InventoryItem::sku);
  return found != items.end() ? std::optional(*found) : std::nullopt;
}

// The first statement takes one off and the second clears what has run out: 2 becomes 1 and stays,
// 1 becomes 0 and is deleted. A sku that the player does not have changes nothing.
void Inventory::Consume(std::string_view userId, std::string_view sku) {
  database.Execute("UPDATE inventory SET quantity = quantity - 1 WHERE user = ? AND sku = ?", {userId, sku});
  database.Execute("DELETE FROM inventory WHERE user = ? AND quantity <= 0", {userId});
}

void Inventory::Remove(std::string_view userId, std::string_view sku) {
  database.Execute("DELETE FROM inventory WHERE user = ? AND sku = ?", {userId, sku});
}

}  // namespace Backend
