// The list of games, and the bet that a player last chose.
#include "backend/routes/routes.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

// Serves the list of games and keeps one last bet per user. Each machine yields a record for its
// own id and one more for each of its variants, all with the machine's own defaults. A posted bet
// is stored together with the balance it was made at, so that a later read can tell how far the
// balance has moved since, measured in digits.
Value GameRecord(const Machine& machine, const std::string& gameId) {
  return Value::Map({{"gameId", gameId},
                     {"defaultCoinValue", machine.defaultCoinValue},
                     {"defaultBaseBet", machine.defaultBaseBet}});
}

Reply GetGames(Services& services, const Call&) {
  Value games = Value::Array();
  for (const Machine& machine : services.data.machines) {
    games.Add(GameRecord(machine, machine.gameId));
    for (const std::string& variant : machine.variants) games.Add(GameRecord(machine, variant));
  }
  return Reply::Json(games);
}

// Balances of as many digits share a bucket.
std::int32_t BalanceBucket(std::int64_t balance) {
  // Counts the divisions by ten until one digit is left: 7 gives 0, 10 to 99 give 1, and 1234 goes
  // through 123 and 12 to give 3. Zero and negative balances give 0.
  return balance < 10 ? 0 : 1 + BalanceBucket(balance / 10);
}

Reply GetPreferredBet(Services& services, const Call& call) {
  const std::optional<std::int64_t> balance = Core::TryParseInt64(call.Path("balance"));
  if (!balance) throw Refusal(400, "The balance must be a whole number.");
  // A user without a stored bet gets this record as it is: a bet of 0 and no bucketId.
  Value record = Value::Map({{"userId", call.userId}, {"defaultbet", 0}});
  const Value last = services.database.First("SELECT * FROM preferredBets WHERE user = ?", {call.userId});
  if (last.HasValue()) {
    record.Set("defaultbet", last["bet"]);
    // This is a difference of buckets, not a bucket: a bet stored at 950 (bucket 2) and read at
    // 12000 (bucket 4) gives 2. A balance that has lost digits gives a negative number.
    record.Set("bucketId", BalanceBucket(*balance) - BalanceBucket(last["balance"].ToInt64()));
  }
  return Reply::Json(record);
}

Reply PostPreferredBet(Services& services, const Call& call) {
  // The user is the table's primary key, so REPLACE overwrites the earlier bet. The values follow
  // the column order: user, bet, balance.
  services.database.Execute("REPLACE INTO preferredBets VALUES (?, ?, ?)",
                            {call.userId, RequireInteger(call.Object(), "currentBet"),
                             RequireInteger(call.body, "currentBalance")});
  return {};
}

}  // namespace

void AddGameRoutes(Router& router, Services& services) {
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS preferredBets (
      user TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, bet INTEGER NOT NULL,
      balance INTEGER NOT NULL) WITHOUT ROWID)");
  router.Add("GET", "/slots/v1/games", Access::App, GetGames);
  router.Add("GET", "/betconfig/userbalance/{balance}", Access::User, GetPreferredBet);
  router.Add("POST", "/betconfig/updateuserbet", Access::User, PostPreferredBet);
}

}  // namespace Backend
