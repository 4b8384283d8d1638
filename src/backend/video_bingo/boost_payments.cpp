/*
 * Matches payments a user has already made against a boost's configured price and marks each one
 * as used. The price comes from the client configuration, by boost, bet and index; Find then looks
 * for a ledger debit or a completed store order of that price whose key is not yet in
 * videoBingoPayments. Take inserts the key, and that row alone keeps the payment from being found
 * again. Has and Take each search anew, so a true answer from Has reserves nothing.
 */
#include "backend/video_bingo/boost_payments.h"

#include <fmt/core.h>

namespace Backend {
namespace {

using Core::Value;

constexpr std::string_view kCredits = "credit";
// The source of the game's credit debits.
constexpr std::string_view kDebitSource = "videoBingo";

// Returns null for a boost without a product, which TierValue turns into "no price".
const Value* FindProduct(const Services& services, std::string_view boost) {
  for (const Value& product :
       services.data.videoBingo.engineConfig.clientConfig["purchaseProductData"].Items()) {
    if (product["boostName"].TryText() == boost) return &product;
  }
  return nullptr;
}

}  // namespace

void BoostPayments::DefineTable(Database& database) {
  // A payment is "order ID" or "ledger ROW".
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS videoBingoPayments (
      payment TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE) WITHOUT ROWID)");
}

BoostPayments::BoostPayments(Services& services, std::string userId)
    : services(services), userId(std::move(userId)) {}

bool BoostPayments::CreditsOn() const {
  return services.data.configuration["credits.isEnabled"].TryBool().value_or(false);
}

std::optional<std::int64_t> BoostPayments::TierValue(const BoostTier& tier, std::string_view list) const {
  const Value* product = FindProduct(services, tier.boost);
  if (product == nullptr) return std::nullopt;
  for (const Value& prices : (*product)["purchaseTiers"].Items()) {
    // An entry without a whole-number bet compares unequal to every bet and is passed over.
    if (prices["betValue"].TryInt64() != tier.betValue) continue;
    const Value& values = prices[list];
    // The first entry for the bet decides; an index past its end is no price.
    return tier.index < values.Size() ? values[tier.index].TryInt64() : std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> BoostPayments::Find(const BoostTier& tier) const {
  if (CreditsOn()) {
    const std::optional<std::int64_t> cost = TierValue(tier, "creditTierValues");
    return cost ? FindCredits(*cost) : std::nullopt;
  }
  const std::optional<std::int64_t> value = TierValue(tier, "tierValues");
  if (!value) return std::nullopt;
  // The product can't be null here, because TierValue has just read a price from it. A root of
  // "boost_" and a value of 5 give the SKU "boost_5".
  return FindOrder((*FindProduct(services, tier.boost))["productRoot"].TryText().value_or("") +
                   std::to_string(*value));
}

bool BoostPayments::Take(const BoostTier& tier) {
  const std::optional<std::string> payment = Find(tier);
  if (!payment) return false;
  services.database.Execute("INSERT INTO videoBingoPayments VALUES (?, ?)", {*payment, userId});
  return true;
}

// The game's debit of the price, through the balance's adjustment, which refuses to overdraw.
std::optional<std::string> BoostPayments::FindCredits(std::int64_t cost) const {
  // Debits are negative amounts, so a cost of 50 looks for -50. Row 12 becomes "ledger 12", spelt
  // exactly as the query's prefix has it, or spent rows would match again.
  const Value debit = services.database.First(
      "SELECT id FROM ledger WHERE user = ? AND balance = ? AND source = ? AND amount = ? AND "
      "'ledger ' || id NOT IN (SELECT payment FROM videoBingoPayments WHERE user = ?) ORDER BY id LIMIT 1",
      {userId, kCredits, kDebitSource, -cost, userId});
  if (!debit.HasValue()) return std::nullopt;
  return fmt::format("ledger {}", debit["id"].ToInt64());
}

// An order of the product that a receipt paid. The app consumes the item that it delivered at once.
std::optional<std::string> BoostPayments::FindOrder(const std::string& sku) const {
  const Value order = services.database.First(
      "SELECT id FROM orders WHERE user = ? AND sku = ? AND state = 'COMPLETED' AND transactionId IS NOT "
      "NULL "
      "AND 'order ' || id NOT IN (SELECT payment FROM videoBingoPayments WHERE user = ?) ORDER BY rowid "
      "LIMIT 1",
      {userId, sku, userId});
  if (!order.HasValue()) return std::nullopt;
  return "order " + order["id"].Text();
}

}  // namespace Backend
