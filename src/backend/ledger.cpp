/*
 * Keeps balances as a history of changes to which rows are only added. Each row stores the balance
 * that it led to, so `Balance` reads just the newest row instead of adding up all of them. `Apply`
 * checks a change against that balance before it writes, and `Entries` gives the history back.
 */
#include "backend/ledger.h"

#include "backend/http.h"
#include "core/numbers.h"

namespace Backend {
namespace {

// Of a change's client id, source and game, which every row keeps.
constexpr std::size_t kLongestLedgerText = 256;

}  // namespace

// SQLite treats NULLs as distinct in a UNIQUE constraint, so any number of changes without a
// client id can coexist. The index ends in id, which leads `Balance` straight to the latest row.
Ledger::Ledger(Database& database, const Clock& clock) : database(database), clock(clock) {
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS ledger (
      id INTEGER PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, balance TEXT NOT NULL,
      amount INTEGER NOT NULL, balanceAfter INTEGER NOT NULL, source TEXT NOT NULL, game TEXT NOT NULL,
      clientUuid TEXT, time TEXT NOT NULL, UNIQUE (user, clientUuid));
    CREATE INDEX IF NOT EXISTS ledgerByBalance ON ledger (user, balance, id))");
}

// A balance without any rows is 0, so none has to be opened first.
std::int64_t Ledger::Balance(std::string_view userId, std::string_view balanceId) const {
  const Core::Value latest = database.First(
      "SELECT balanceAfter FROM ledger WHERE user = ? AND balance = ? ORDER BY id DESC LIMIT 1",
      {userId, balanceId});
  return latest["balanceAfter"].TryInt64().value_or(0);
}

std::int64_t Ledger::Apply(const BalanceChange& change) {
  for (const std::string* text : {&change.clientUuid, &change.source, &change.gameId}) {
    if (text->size() > kLongestLedgerText) throw Refusal(413, "A balance change's id or source is too long.");
  }
  const std::int64_t before = Balance(change.userId, change.balanceId);
  // A repeat is answered with the present balance, not the one it first led to: after +100 and
  // then -30, sending the first again gives 70. This comes before the limits, so a repeat is not
  // refused for what the balance has become since.
  if (WasApplied(change)) return before;

  // Saturating keeps a huge amount from wrapping round to a value that would pass the checks. With
  // 50 before, -80 gives -30 and is refused; so is a result of exactly kLargestAmount.
  const std::int64_t after = Core::SaturatingAdd(before, change.amount);
  if (after < 0) throw Refusal(409, "The balance is too low.");
  if (after >= kLargestAmount) throw Refusal(409, "The balance would be too large.");
  // NULLIF stores an empty client id as NULL; as empty text, a user's second change without an id
  // would break the UNIQUE constraint. `Entries` turns the NULL back into empty text.
  database.Execute(
      "INSERT INTO ledger (user, balance, amount, balanceAfter, source, game, clientUuid, time) "
      "VALUES (?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?)",
      {change.userId, change.balanceId, change.amount, after, change.source, change.gameId, change.clientUuid,
       clock.Now().ToIso8601()});
  return after;
}

bool Ledger::WasApplied(const BalanceChange& change) const {
  if (change.clientUuid.empty()) return false;
  return database
      .First("SELECT id FROM ledger WHERE user = ? AND clientUuid = ?", {change.userId, change.clientUuid})
      .HasValue();
}

std::vector<LedgerEntry> Ledger::Entries(std::string_view userId) const {
  std::vector<LedgerEntry> entries;
  for (const Core::Value& row : database.Query("SELECT * FROM ledger WHERE user = ? ORDER BY id", {userId})) {
    const BalanceChange change{.userId = row["user"].Text(),
                               .balanceId = row["balance"].Text(),
                               .amount = row["amount"].ToInt64(),
                               .source = row["source"].Text(),
                               .gameId = row["game"].Text(),
                               .clientUuid = row["clientUuid"].TryText().value_or("")};
    entries.push_back({change, row["balanceAfter"].ToInt64()});
  }
  return entries;
}

}  // namespace Backend
