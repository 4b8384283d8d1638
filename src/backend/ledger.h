#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clock.h"
#include "backend/database.h"

namespace Backend {

inline constexpr std::string_view kTokens = "token";

struct BalanceChange {
  std::string userId;
  std::string balanceId{kTokens};
  std::int64_t amount = 0;
  // Why, such as "purchase".
  std::string source;
  std::string gameId;
  // When given, a user's change under this id is made only once.
  std::string clientUuid;

  bool operator==(const BalanceChange&) const = default;
};

struct LedgerEntry : BalanceChange {
  std::int64_t balanceAfter = 0;

  bool operator==(const LedgerEntry&) const = default;
};

// Every change of every balance. A balance is what its latest row says, so the two cannot disagree.
class Ledger {
 public:
  Ledger(Database& database, const Clock& clock);

  std::int64_t Balance(std::string_view userId, std::string_view balanceId = kTokens) const;
  // Writes one row and gives the balance. Refuses with 409 to go below 0 or beyond kLargestAmount.
  std::int64_t Apply(const BalanceChange& change);

  // Oldest first.
  std::vector<LedgerEntry> Entries(std::string_view userId) const;

 private:
  bool WasApplied(const BalanceChange& change) const;

  Database& database;
  const Clock& clock;
};

}  // namespace Backend
