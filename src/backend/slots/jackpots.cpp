/*
 * Keeps the progressive pots as rows of one table, by game and tier. A row stores only what bets
 * have added; what time adds is worked out from the start at each Look, so nothing has to run
 * between requests. Take pays the seed and the feed, and writes the row anew.
 */
#include "backend/slots/jackpots.h"

#include <algorithm>

#include "core/numbers.h"

namespace Backend {

Jackpots::Jackpots(Database& database, const Clock& clock) : database(database), clock(clock) {
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS jackpots (
      game TEXT, tier TEXT, started INTEGER NOT NULL, contributed INTEGER NOT NULL, lastPrize INTEGER NOT NULL,
      lastWinner TEXT NOT NULL, PRIMARY KEY (game, tier)) WITHOUT ROWID)");
}

void Jackpots::Open(const std::string& gameId, const JackpotTier& tier) {
  // IGNORE leaves a running pot as it is, so this may be called before every use.
  database.Execute("INSERT OR IGNORE INTO jackpots VALUES (?, ?, ?, 0, 0, '')",
                   {gameId, tier.tier, clock.Now().ToUnixMilliseconds()});
}

Pot Jackpots::Look(const std::string& gameId, const JackpotTier& tier) {
  Open(gameId, tier);
  const Core::Value row =
      database.First("SELECT * FROM jackpots WHERE game = ? AND tier = ?", {gameId, tier.tier});
  const Core::DateTime started = Core::DateTime::FromUnixMilliseconds(row["started"].ToInt64());
  // The rate is per millisecond: 60,000 ms at 0.5 add 30,000. A clock set back before the start
  // adds nothing, rather than taking from the pot.
  const double elapsed = std::max(0.0, (clock.Now() - started).TotalMilliseconds());
  return {.feed = row["contributed"].ToInt64() + Core::Saturate<std::int64_t>(elapsed * tier.feedRate),
          .started = started,
          .lastPrize = row["lastPrize"].ToInt64(),
          .lastWinner = row["lastWinner"].Text()};
}

void Jackpots::Contribute(const SlotMachine& machine, std::int64_t bet) {
  Contribute(machine.Id(), machine.Math().File().jackpots, bet);
}

void Jackpots::Contribute(const std::string& gameId, const std::vector<JackpotTier>& tiers,
                          std::int64_t bet) {
  for (const JackpotTier& tier : tiers) {
    if (bet < tier.minimumBet) continue;
    Open(gameId, tier);
    database.Execute("UPDATE jackpots SET contributed = contributed + ? WHERE game = ? AND tier = ?",
                     {Core::RoundToInt64(bet * tier.contribution), gameId, tier.tier});
  }
}

std::int64_t Jackpots::Take(const std::string& gameId, const JackpotTier& tier, std::int64_t bet,
                            const std::string& winner) {
  // Read before the row is replaced, which sets the feed back to 0. The seed depends on the
  // winning bet.
  const std::int64_t prize = tier.SeedAt(bet) + Look(gameId, tier).feed;
  database.Execute("REPLACE INTO jackpots VALUES (?, ?, ?, 0, ?, ?)",
                   {gameId, tier.tier, clock.Now().ToUnixMilliseconds(), prize, winner});
  return prize;
}

}  // namespace Backend
