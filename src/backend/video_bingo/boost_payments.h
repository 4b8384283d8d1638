// What video bingo's boosts cost, and the payments that buy them. The game pays before it asks for a boost:
// in credits, by a debit of the credit balance, while the feature configuration's "credits.isEnabled" is on,
// and through the store otherwise, by an order of the boost's product that a receipt completed. Each payment
// buys one boost, once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/services.h"

namespace Backend {

inline constexpr std::string_view kSingleDaub = "single_daub";
inline constexpr std::string_view kExtraDaubs = "extra_daubs";
inline constexpr std::string_view kExtraBalls = "extra_balls";
inline constexpr std::string_view kComboPack = "combo_pack";
inline constexpr std::string_view kExtraPatterns = "extra_patterns";
inline constexpr std::string_view kBonusPatterns = "bonus_patterns";
inline constexpr std::string_view kWildBalls = "wild_balls";

// Where in a boost's price list a purchase falls: the list of the bet `betValue`, at `index`.
struct BoostTier {
  std::string boost;
  std::int64_t betValue = 0;
  std::size_t index = 0;
};

class BoostPayments {
 public:
  static void DefineTable(Database& database);

  BoostPayments(Services& services, std::string userId);

  // Whether a payment for the boost is there that was not spent: none is for a boost of no price there.
  bool Has(const BoostTier& tier) const { return Find(tier).has_value(); }
  // Spends one, or returns false.
  bool Take(const BoostTier& tier);

 private:
  bool CreditsOn() const;
  // The tier's value in the product's list of prices, "tierValues" or "creditTierValues".
  std::optional<std::int64_t> TierValue(const BoostTier& tier, std::string_view list) const;
  // "order ID" or "ledger ROW".
  std::optional<std::string> Find(const BoostTier& tier) const;
  std::optional<std::string> FindCredits(std::int64_t cost) const;
  std::optional<std::string> FindOrder(const std::string& sku) const;

  Services& services;
  std::string userId;
};

}  // namespace Backend
