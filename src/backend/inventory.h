#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/game_data.h"
#include "backend/ledger.h"

namespace Backend {

struct InventoryItem {
  std::string sku;
  std::int32_t quantity = 0;
  Core::DateTime delivered;
  // Only a temporary item has an end.
  std::optional<Core::DateTime> expires;
};

// Hands products to players, and keeps those that are not paid into a balance.
class Inventory {
 public:
  Inventory(Database& database, const Clock& clock, Ledger& ledger);

  // `source` is what the ledger says of a credit.
  void Deliver(const std::string& userId, const Product& product, const std::string& source,
               std::int32_t quantity = 1);
  // Gives the player the product, or a longer time with it, until `expires`. A lasting item stays lasting.
  void DeliverUntil(const std::string& userId, const Product& product, Core::DateTime expires);
  // In the order of their first delivery; temporary items whose time is over are left out.
  std::vector<InventoryItem> Items(std::string_view userId) const;
  std::optional<InventoryItem> Find(std::string_view userId, std::string_view sku) const;
  // Takes one away.
  void Consume(std::string_view userId, std::string_view sku);
  void Remove(std::string_view userId, std::string_view sku);

 private:
  Database& database;
  const Clock& clock;
  Ledger& ledger;
};

}  // namespace Backend
