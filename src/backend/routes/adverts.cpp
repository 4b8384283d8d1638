// Rewarded adverts: a reward id before each view, and the claim that pays the view once.
#include <algorithm>

#include "backend/routes/routes.h"
#include "core/crypto.h"
#include "core/json.h"
#include "core/numbers.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kUnlockList[] = "ads.rewardVideo.tempUnlockSlotMachine.slots";
constexpr char kUnlockSettings[] = "ads.rewardVideo.tempUnlockSlotMachine.settings";

// The reference leads into the shared game data, so nothing is copied.
const AdvertAward& AdvertAwardOf(const Services& services, const std::string& placementId) {
  const auto found = std::ranges::find(services.data.adverts, placementId, &AdvertAward::placementId);
  if (found == services.data.adverts.end()) throw Refusal(404, "There is no such placement.");
  return *found;
}

// A text of JSON in the configuration, or the structure itself.
Value AdvertSetting(const Services& services, const char* key) {
  const Value& setting = services.data.configuration[key];
  // Text that is not valid JSON becomes an absent value here instead of a refusal.
  return setting.IsText() ? Core::TryParseJson(setting.Text()).value_or(Value()) : setting;
}

// Drawn apart from the seeded randomness of the outcomes, so that how many adverts a player asks for leaves
// the spins of a seed as they were; and unguessable, as a session token is.
std::string NewAdvertRewardId() {
  // Twelve bytes make 24 hex digits.
  return Core::ToHex(Core::SecureRandomBytes(12));
}

// The path's id is a placement here, while the claim and the denial expect the reward id returned
// by this call. An unknown placement is refused before a row is written. The NULL marks the reward
// as still open.
Reply RequestAdvertRewardId(Services& services, const Call& call) {
  const AdvertAward& award = AdvertAwardOf(services, call.Path("id"));
  const std::string rewardId = NewAdvertRewardId();
  services.database.Execute("INSERT INTO advert_rewards VALUES (?, ?, ?, ?, NULL)",
                            {rewardId, call.userId, award.placementId, services.clock.Now().ToIso8601()});
  return Reply::Json(Value(rewardId));
}

// Each listed machine that the player does not hold, for the configured minutes.
void LendUnlockableMachines(Services& services, const std::string& userId) {
  const std::int64_t minutes = AdvertSetting(services, kUnlockSettings)["RewardDurationInMin"].ToInt64();
  // Without this check, a missing duration would lend machines that expire at once.
  if (minutes <= 0) throw Refusal(500, "The ad-unlocked machines have no duration.");
  const Core::DateTime expires = services.clock.Now().AddSeconds(static_cast<double>(minutes) * 60);
  const Value unlockable = AdvertSetting(services, kUnlockList);
  for (const Value& sku : unlockable.Items()) {
    const std::optional<Product> product = services.data.FindProduct(sku.Text());
    // Listed skus that the game data does not know are passed over, so one bad entry does not stop
    // the rest.
    if (!product) continue;
    // A machine that the inventory already finds for the player is left alone, so its terms are
    // not replaced by those of a loan.
    if (services.inventory.Find(userId, product->sku)) continue;
    services.inventory.DeliverUntil(userId, *product, expires);
  }
}

Reply ClaimAdvertReward(Services& services, const Call& call) {
  const std::string& rewardId = call.Path("id");
  const Value row = services.database.First("SELECT * FROM advert_rewards WHERE id = ?", {rewardId});
  // Another player's reward gets the same answer as an unknown one, so the reply does not tell
  // that the id exists.
  if (!row.HasValue() || row["user"].Text() != call.userId) throw Refusal(404, "There is no such reward.");
  // Denying a reward fills the same column, so a denied one is refused here too.
  if (row["claimed"].HasValue()) throw Refusal(409, "The reward is already claimed.");
  const AdvertAward& award = AdvertAwardOf(services, row["placement"].Text());
  services.database.Execute("UPDATE advert_rewards SET claimed = ? WHERE id = ?",
                            {services.clock.Now().ToIso8601(), rewardId});
  // A placement may pay a balance, lend machines, or do both; one without a balance or with no
  // amount skips the ledger.
  if (!award.balanceId.empty() && award.amount > 0) {
    services.ledger.Apply({.userId = call.userId,
                           .balanceId = award.balanceId,
                           .amount = award.amount,
                           .source = "advert",
                           .clientUuid = "advert " + rewardId});
  }
  if (award.unlocksMachines) LendUnlockableMachines(services, call.userId);
  // The reply is the configured amount, also when the placement's award is the loan of machines.
  return Reply::Json(Value(award.amount));
}

// Closes the reward without paying. The conditions keep the first claim or denial as it is, and an
// unknown id or another player's changes no row; the reply is empty in each case.
Reply DenyAdvertReward(Services& services, const Call& call) {
  services.database.Execute(
      "UPDATE advert_rewards SET claimed = ? WHERE id = ? AND user = ? AND claimed IS NULL",
      {services.clock.Now().ToIso8601(), call.Path("id"), call.userId});
  return {};
}

}  // namespace

// The table is defined before the routes that use it are added. RequestAdvertRewardId inserts by
// position, so its values must follow the order of these columns. Deleting a user removes that
// user's rewards as well.
void AddAdvertRoutes(Router& router, Services& services) {
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS advert_rewards (
      id TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, placement TEXT NOT NULL,
      issued TEXT NOT NULL, claimed TEXT))");
  router.Add("GET", "/ads/v1/requestRewardId/{id}", Access::User, RequestAdvertRewardId);
  router.Add("GET", "/ads/v1/claimReward/{id}", Access::User, ClaimAdvertReward);
  router.Add("GET", "/ads/v1/denyReward/{id}", Access::User, DenyAdvertReward);
}

}  // namespace Backend
