/*
 * Lets players read and adjust their own balances, and lets the holder of the master secret set
 * anyone's. Player handlers first compare the path's user with the session's, then check that the
 * balance exists. Writes are expressed as a BalanceChange, a difference and not a new value, and
 * go to the ledger or, for some adjustments, to the gilded engine's own function.
 */
#include "backend/routes/gilded_engine.h"
#include "backend/routes/routes.h"

namespace Backend {
namespace {

using Core::Value;

// A balance exists if the game data gives it a starting value. The reference leads into the call's
// path values and is good as long as the call.
const std::string& BalanceIdOf(const Services& services, const Call& call) {
  const std::string& balanceId = call.Path("balanceType");
  if (!services.data.startingBalances.contains(balanceId)) throw Refusal(404, "There is no such balance.");
  return balanceId;
}

Reply BalanceReply(const std::string& balanceId, std::int64_t value) {
  return Reply::Json(Value::Map({{"id", balanceId}, {"value", value}, {"wholeNumber", true}}));
}

Reply GetBalance(Services& services, const Call& call) {
  call.RequireOwnId("entityId");
  const std::string& balanceId = BalanceIdOf(services, call);
  return BalanceReply(balanceId, services.ledger.Balance(call.userId, balanceId));
}

// A repeated adjustment is answered with the balance of now, since the app takes it for its own.
Reply PostAdjustment(Services& services, const Call& call) {
  call.RequireOwnId("entityId");
  // The fields are filled in the order written, so Object has refused a body that is not an object
  // before the later ones read it.
  const BalanceChange change{.userId = call.userId,
                             .balanceId = BalanceIdOf(services, call),
                             .amount = RequireInteger(call.Object(), "value"),
                             .source = OptionalText(call.body, "source"),
                             .gameId = OptionalText(call.body, "gameId"),
                             .clientUuid = RequireText(call.body, "clientUUID")};
  // "value" repeats the amount asked for, while "balanceValue" is the balance that results.
  return Reply::Json(
      Value::Map({{"id", change.balanceId},
                  {"value", change.amount},
                  {"clientUUID", change.clientUuid},
                  {"source", change.source},
                  {"balanceValue", IsGildedEngineChange(change) ? ApplyGildedEngineChange(services, change)
                                                                : services.ledger.Apply(change)}}));
}

// A Master call has no user of its own, so the user comes from the path and has to be looked up.
Reply OverwriteBalance(Services& services, const Call& call) {
  const std::string& userId = call.Path("entityId");
  if (!services.accounts.Exists(userId)) throw Refusal(404, "There is no such user.");
  const std::string& balanceId = BalanceIdOf(services, call);
  // With 300 held, a wanted 1000 becomes a change of 700, and a wanted 100 one of -200.
  const std::int64_t difference =
      RequireInteger(call.Object(), "value") - services.ledger.Balance(userId, balanceId);
  const BalanceChange change{
      .userId = userId, .balanceId = balanceId, .amount = difference, .source = "overwrite"};
  return BalanceReply(balanceId, services.ledger.Apply(change));
}

}  // namespace

void AddBalanceRoutes(Router& router) {
  const std::string balance = "/weft/{appId}/user/{entityId}/{balanceType}";
  router.Add("GET", "/balance/v1/balance" + balance, Access::User, GetBalance);
  router.Add("POST", "/balance/v1/balance/adjustment" + balance, Access::User, PostAdjustment);
  router.Add("POST", "/balance/v1/balance" + balance, Access::Master, OverwriteBalance);
}

}  // namespace Backend
