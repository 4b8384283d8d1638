// Gift codes: each pays its rewards to a player once, within its limits and its time.
#include <algorithm>

#include "backend/routes/routes.h"
#include "core/format.h"
#include "core/guid.h"
#include "core/numbers.h"

namespace Backend {
namespace {

using Core::Value;

// The backend's codes for a claim that is refused.
constexpr std::int32_t kAlreadyClaimed = 8400006;
constexpr std::int32_t kOutOfGifts = 8400007;
constexpr std::int32_t kExpired = 8400008;
constexpr std::int32_t kNotReady = 8400009;
constexpr std::int32_t kNoSuchGift = 8400010;
constexpr std::int32_t kNotEnabled = 8400011;
// Used when the gift's limit per user is other than one; with a limit of one the refusal is
// kAlreadyClaimed.
constexpr std::int32_t kClaimLimit = 8400014;

// Returns a reference into services.data, not a copy, so it holds only as long as the list of
// gifts is left unchanged.
const Gift& GiftOfKey(const Services& services, const std::string& key) {
  const auto found = std::ranges::find(services.data.gifts, key, &Gift::key);
  if (found == services.data.gifts.end()) throw Refusal(404, "There is no such gift.", kNoSuchGift);
  return *found;
}

// The start belongs to the gift's time and the end does not: a claim at the exact moment of the
// end is refused. An empty start or end leaves that side without a limit.
void CheckGiftTime(const Services& services, const Gift& gift) {
  const Core::DateTime now = services.clock.Now();
  if (!gift.start.empty() && now < Core::DateTime::Parse(gift.start))
    throw Refusal(400, "The gift is not ready yet.", kNotReady);
  if (!gift.end.empty() && now >= Core::DateTime::Parse(gift.end))
    throw Refusal(400, "The gift has expired.", kExpired);
}

// A single reward is written bare, as its amount and type; several are wrapped in a "bundle" that
// lists them. ClaimGiftCode refuses a gift without rewards before it gets here.
Value GiftRewardRecord(const Gift& gift) {
  const auto item = [](const GiftItem& reward) {
    return Value::Map({{"amount", reward.amount}, {"type", reward.type}});
  };
  if (gift.rewards.size() == 1) return item(gift.rewards.front());
  Value bundle = Value::Array();
  for (const GiftItem& reward : gift.rewards) bundle.Add(item(reward));
  return Value::Map({{"type", "bundle"}, {"rewards", bundle}});
}

// The checks run from the gift to the user to all users, and the first that fails decides the code
// the app sees. Nothing is written until all have passed; then the claim is stored first and the
// rewards are paid after it.
Reply ClaimGiftCode(Services& services, const Call& call) {
  const Gift& gift = GiftOfKey(services, call.Path("key"));
  if (!gift.enabled || gift.rewards.empty()) throw Refusal(400, "The gift is not enabled.", kNotEnabled);
  CheckGiftTime(services, gift);
  // Counts the user's claims of all days, even for a daily gift, because the number of the new
  // claim is derived from it below.
  const std::int32_t claims =
      services.database
          .First("SELECT count(*) AS count FROM gift_claims WHERE gift = ? AND user = ?",
                 {gift.key, call.userId})["count"]
          .ToInt32();
  // Those of a daily gift count from the start of the UTC day.
  const std::int32_t mine =
      gift.daily ? services.database
                       .First(
                           "SELECT count(*) AS count FROM gift_claims WHERE gift = ? AND user = ? AND "
                           "julianday(claimed) >= julianday(?)",
                           {gift.key, call.userId, services.clock.Now().Date().ToIso8601()})["count"]
                       .ToInt32()
                 : claims;
  if (mine >= gift.claimsPerUser) {
    if (gift.claimsPerUser == 1) throw Refusal(409, "The gift is already claimed.", kAlreadyClaimed);
    throw Refusal(409, "The gift's claim limit is reached.", kClaimLimit);
  }
  const std::int32_t all =
      services.database.First("SELECT count(*) AS count FROM gift_claims WHERE gift = ?", {gift.key})["count"]
          .ToInt32();
  // A maximum of 0 or less means no limit. What counts is claims by all users, not single rewards:
  // a claim that pays three rewards uses up one.
  if (gift.maxNumberRewards > 0 && all >= gift.maxNumberRewards) {
    throw Refusal(409, "The gift is out of rewards.", kOutOfGifts);
  }
  // The claim's number is part of the primary key, so it must go on from the count of all days. A
  // daily gift claimed on two earlier days gets number 3; numbering from today's count would start
  // at 1 again and collide with the first row.
  services.database.Execute("INSERT INTO gift_claims VALUES (?, ?, ?, ?)",
                            {gift.key, call.userId, claims + 1, services.clock.Now().ToIso8601()});
  // A claim that a test reset allowed again is a claim of its own, and pays again.
  const std::string claimId = Core::Guid::New().ToDigits();
  for (std::size_t i = 0; i < gift.rewards.size(); ++i) {
    const GiftItem& reward = gift.rewards[i];
    // The index keeps the ids of one claim's rewards apart: they end in 0, 1 and so on after the
    // same claimId.
    services.ledger.Apply({.userId = call.userId,
                           .balanceId = reward.type,
                           .amount = reward.amount,
                           .source = "gift",
                           .clientUuid = Core::Format("gift {0} {1} {2}", gift.key, claimId, i)});
  }
  return Reply::Json(Value::Map({{"key", gift.key}, {"reward", GiftRewardRecord(gift)}}));
}

// For tests of a gift: the user may claim it again.
Reply CleanGiftClaims(Services& services, const Call& call) {
  // This also frees a place under the gift's maximum, as that counts the same rows. The ledger is
  // not touched, so what was paid stays with the user.
  services.database.Execute("DELETE FROM gift_claims WHERE gift = ? AND user = ?",
                            {call.Path("key"), call.Path("userId")});
  return {};
}

}  // namespace

void AddGiftRoutes(Router& router, Services& services) {
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS gift_claims (
      gift TEXT NOT NULL, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, number INTEGER NOT NULL,
      claimed TEXT NOT NULL, PRIMARY KEY (gift, user, number)))");
  router.Add("GET", "/gift/v1/claim/{key}", Access::User, ClaimGiftCode);
  router.Add("DELETE", "/gift/v1/clean/{key}/{userId}", Access::Master, CleanGiftClaims);
}

}  // namespace Backend
