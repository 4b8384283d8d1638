// The big-prize machine: its jackpot, and what a drop may pay.
//
// The app draws the drop's result and credits itself, so the backend holds it to the machine's rules: each
// medallion spent opens one drop, and a drop pays once, either tokens up to the table's largest reward or the
// jackpot.
#include "backend/routes/gilded_engine.h"

#include "backend/routes/routes.h"
#include "core/crypto.h"
#include "core/json.h"

#include <fmt/core.h>

namespace Backend {
namespace {

using Core::Value;

// Ties what the machine pays to the medallions spent on it. Spending a medallion raises the user's
// count in gildedDrops, and a token reward or a jackpot claim must lower that count by one before
// it is paid. Rewards and medallions come through ApplyGildedEngineChange, while
// ClaimGildedEngineJackpot takes the prize from the pot and credits it itself.
// AddGildedEngineRoutes has to run first, since it defines the table that holds the counts.
constexpr std::string_view kGildedSource = "gildedEngine";
constexpr std::string_view kGildedMedallions = "medallion";

JackpotTier GildedTierOf(const GildedEngine& machine) {
  return {.tier = machine.tier, .seed = machine.seed, .feedRate = machine.feedRate};
}

// A user without a row has never opened a drop, which counts as 0.
std::int64_t OpenDrops(Services& services, const std::string& userId) {
  const Value row = services.database.First("SELECT open FROM gildedDrops WHERE user = ?", {userId});
  return row.HasValue() ? row["open"].ToInt64() : 0;
}

void AddOpenDrops(Services& services, const std::string& userId, std::int64_t change) {
  services.database.Execute(
      "INSERT INTO gildedDrops VALUES (?, ?) ON CONFLICT DO UPDATE SET open = open + excluded.open",
      {userId, change});
}

// Takes one open drop, or refuses.
void CloseDrop(Services& services, const std::string& userId) {
  if (OpenDrops(services, userId) < 1) throw Refusal(403, "No medallion was dropped for that.");
  AddOpenDrops(services, userId, -1);
}

bool WasRecorded(Services& services, const BalanceChange& change) {
  // A change without an id cannot be recognised as a repeat, so it is treated as new.
  if (change.clientUuid.empty()) return false;
  return services.database
      .First("SELECT id FROM ledger WHERE user = ? AND clientUuid = ?", {change.userId, change.clientUuid})
      .HasValue();
}

// Gives one of two shapes around the same status: with the configuration, the seed, the feed rate
// and the qualifying bet; without it, the last winner, and that only once a prize has been paid.
Value GildedTierRecord(Services& services, const GildedEngine& machine, bool withConfiguration) {
  const JackpotTier tier = GildedTierOf(machine);
  const Pot pot = services.jackpots.Look(machine.game, tier);
  Value status = Value::Map({{"tier", tier.tier},
                             {"amount", pot.feed},
                             {"startDate", pot.started.ToIso8601()},
                             {"currentDate", services.clock.Now().ToIso8601()}});
  if (withConfiguration) {
    status.Set("seed", tier.seed);
    status.Set("feedRate", tier.feedRate);
    status.Set("qualified", Value::Map({{"minimumBet", 1}, {"symbol", ""}, {"size", 0}}));
  } else if (pot.lastPrize > 0) {
    // The start of the current pot serves as the date of the last win.
    status.Set("winner", Value::Map({{"name", pot.lastWinner},
                                     {"amountWon", pot.lastPrize},
                                     {"winDate", pot.started.ToIso8601()}}));
  }
  return status;
}

}  // namespace

void AddGildedEngineRoutes(Router&, Services& services) {
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS gildedDrops (
      user TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, open INTEGER NOT NULL) WITHOUT ROWID)");
}

bool IsGildedEngineJackpot(const Services& services, const std::string& gameId) {
  return gameId == services.data.gildedEngine.game;
}

Value GildedEngineTiers(Services& services, bool withConfiguration) {
  Value tiers = Value::Array();
  tiers.Add(GildedTierRecord(services, services.data.gildedEngine, withConfiguration));
  return tiers;
}

Reply ClaimGildedEngineJackpot(Services& services, const Call& call) {
  const GildedEngine& machine = services.data.gildedEngine;
  if (call.Path("tier") != machine.tier) throw Refusal(404, "There is no such jackpot.");
  // Comes after the tier check, so a wrong tier costs no drop, and before the pot is touched, so a
  // user without an open drop cannot empty it.
  CloseDrop(services, call.userId);
  const JackpotTier tier = GildedTierOf(machine);
  // Must be read before Take, because the reply gives the pot's start both from before the prize
  // was taken and from after.
  const std::string before = services.jackpots.Look(machine.game, tier).started.ToIso8601();
  // Every player sees the winner: only by what the user search would show them.
  const Value profile = services.accounts.PublicProfile(call.userId);
  // Prefers the first name, then the display name, then a fixed text, so the pot is never handed a
  // missing name.
  const std::string winner =
      profile["fbFirstName"].TryText().value_or(profile["displayName"].TryText().value_or("A player"));
  const std::int64_t prize = services.jackpots.Take(machine.game, tier, 1, winner);
  services.ledger.Apply(
      {.userId = call.userId, .amount = prize, .source = std::string(kGildedSource), .gameId = machine.game});
  const std::string after = services.jackpots.Look(machine.game, tier).started.ToIso8601();
  return Reply::Json(Value::Map({{"gameId", machine.game},
                                 {"tier", machine.tier},
                                 {"amount", prize},
                                 {"startDate", before},
                                 {"nextDate", after},
                                 {"approved", true},
                                 {"locked", false}}));
}

// Sorts a change into one of three cases: a repeat, a medallion spent, or a reward. Whatever fits
// none is refused, for example two medallions in one change or tokens taken away.
std::int64_t ApplyGildedEngineChange(Services& services, const BalanceChange& change) {
  // A repeat goes to the ledger without touching the drops. Otherwise a medallion sent twice would
  // open two drops, and a reward sent twice would use up a second one or be refused.
  if (WasRecorded(services, change)) return services.ledger.Apply(change);
  if (change.balanceId == kGildedMedallions && change.amount == -1) {
    // The ledger comes first: if it throws, no drop is opened for a medallion that was not paid.
    const std::int64_t balance = services.ledger.Apply(change);
    AddOpenDrops(services, change.userId, 1);
    return balance;
  }
  // The largest reward itself is still allowed; 0 is not.
  const bool isReward = change.balanceId == kTokens && change.amount > 0 &&
                        change.amount <= services.data.gildedEngine.largestReward;
  if (!isReward) throw Refusal(403, "The machine pays no such amount.");
  // Closing first means that a reward without an open drop is refused before the ledger is
  // changed.
  CloseDrop(services, change.userId);
  return services.ledger.Apply(change);
}

Reply SignedTime(const Clock& clock, const std::string& signingKey) {
  // Dividing by a floating 1000 keeps the milliseconds: 1700000000123 becomes the text
  // "1700000000.123".
  const double seconds = static_cast<double>(clock.Now().ToUnixMilliseconds()) / 1000;
  const std::string time = fmt::format("{:.3f}", seconds);
  // The signature covers exactly the text sent as "time", so a change to its format changes what
  // the app has to verify.
  const std::string signature =
      Core::ToBase64(Core::RsaSign(Core::HashAlgorithm::Sha1, Core::FromBase64(signingKey), time));
  return Reply::Json(Value::Map({{"time", time}, {"signature", signature}}));
}

bool IsGildedEngineChange(const BalanceChange& change) {
  return change.source == kGildedSource;
}

}  // namespace Backend
