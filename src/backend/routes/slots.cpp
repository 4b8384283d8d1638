// Playing a slot machine, and its progressive jackpots.
#include <algorithm>

#include "backend/routes/gilded_engine.h"
#include "backend/routes/routes.h"
#include "backend/slots/replies.h"
#include "backend/slots/seat.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// A seat is made anew for each request, from the caller and the game in the path.
Seat SeatOf(Services& services, const Call& call) {
  return {services, call.userId, call.Path("gameId")};
}

// The balance is read from the seat while the reply is built, so whatever moves tokens has to be
// done before this is called.
Reply SpinReply(const Call& call, const Seat& seat, const Value& data, std::int64_t tokensWon,
                std::int64_t tokensBet) {
  return Reply::Json(Value::Map({{"gameId", call.Path("gameId")},
                                 {"data", data},
                                 {"tokensBet", tokensBet},
                                 {"tokensWon", tokensWon},
                                 {"tokenBalance", seat.Balance()},
                                 {"metaData", Value::Map()}}));
}

Reply SessionReply(const Call& call, const Seat& seat, const SlotSession& session, std::int64_t tokensBet) {
  return SpinReply(call, seat, SessionData(seat.Machine(), session), session.Payout(), tokensBet);
}

Reply InitMachine(Services& services, const Call& call) {
  const Seat seat = SeatOf(services, call);
  return Reply::Json(Value::Map({{"data", InitData(seat.Machine(), seat.Saved())}}));
}

// A spin that the game sends again under its id, because the answer was lost, is answered as it was.
Reply PostSpin(Services& services, const Call& call) {
  Seat seat = SeatOf(services, call);
  // The bet is read before the repeat is looked up, so a spin that is sent again has to carry its
  // bet again.
  const Bet bet = seat.BetOf(call.Object());
  const Core::Value& force = call.body["forceOutcome"];
  // Refused before anything is wagered, so a forced outcome costs the player nothing when the
  // debug tools are off.
  if (force.HasValue() && !services.DebugToolsOn())
    throw Refusal(403, "Outcomes are chosen by the debug tools only.");
  const std::string spinId = OptionalText(call.body, "spinId");
  // Has to come before Wager, or a spin sent twice would be paid for and played twice.
  if (const std::optional<Value> repeated = seat.RepeatedSpin(spinId)) return Reply::Json(*repeated);
  // Wager runs as an argument, before the body of SessionReply, so the reply's balance already
  // includes this spin.
  Reply reply = SessionReply(call, seat, seat.Wager(bet, force), bet.Total());
  // The finished reply is what is kept, so a repeat shows the balance as it was after the spin,
  // not as it is now.
  seat.RememberSpin(spinId, Core::ParseJson(reply.body));
  return reply;
}

Reply PostFreeJackpotSpin(Services& services, const Call& call) {
  Seat seat = SeatOf(services, call);
  const std::int64_t adjustment = RequireInteger(call.Object(), "balanceAdjustment");
  const ReplacementSpin spin = seat.ReplaceJackpotSpin(adjustment);
  // The bet is reported as 0, as this spin replaces a jackpot spin and is no new wager.
  return SpinReply(call, seat, spin.data, spin.tokensWon, 0);
}

// A pick, like a spin, is answered as it was when the game sends it again under its id.
Reply PostPick(Services& services, const Call& call) {
  Seat seat = SeatOf(services, call);
  const std::string spinId = OptionalText(call.body, "spinId");
  // Picks go through the same RepeatedSpin and RememberSpin as spins, so a pick needs an id of its
  // own. As with a spin, the lookup comes before the seat changes.
  if (const std::optional<Value> repeated = seat.RepeatedSpin(spinId)) return Reply::Json(*repeated);
  Reply reply = SessionReply(call, seat, seat.Pick(call.Path("pick")), 0);
  seat.RememberSpin(spinId, Core::ParseJson(reply.body));
  return reply;
}

Reply PostOfferClaim(Services& services, const Call& call) {
  Seat seat = SeatOf(services, call);
  seat.ClaimOffer(RequireText(call.Object(), "claimHash"), RequireMap(call.body, "claim"));
  // Read after the claim, so that the balance includes what it changed.
  return Reply::Json(Value::Map({{"tokenBalance", seat.Balance()}}));
}

Value TierStatus(Services& services, const std::string& gameId, const JackpotTier& tier) {
  const Pot pot = services.jackpots.Look(gameId, tier);
  Value status = Value::Map({{"tier", tier.tier},
                             {"amount", pot.feed},
                             {"startDate", pot.started.ToIso8601()},
                             {"currentDate", services.clock.Now().ToIso8601()}});
  // A last prize of 0 means that there is no winner to show, and the key is then left out. The win
  // carries the pot's own start date, since a pot starts anew when the one before it is won.
  if (pot.lastPrize > 0) {
    status.Set("winner", Value::Map({{"name", pot.lastWinner},
                                     {"amountWon", pot.lastPrize},
                                     {"winDate", pot.started.ToIso8601()}}));
  }
  return status;
}

// The status without its winner, plus the tier's fixed rules. It has the same signature as
// TierStatus so that ListTiers can take either one.
Value TierConfiguration(Services& services, const std::string& gameId, const JackpotTier& tier) {
  Value record = TierStatus(services, gameId, tier);
  record.Remove("winner");
  record.Set("seed", tier.seed);
  record.Set("feedRate", tier.feedRate);
  // A tier without a symbol is won by other means than a line, as video bingo's are.
  Value qualified = Value::Map({{"minimumBet", tier.minimumBet}});
  if (!tier.symbol.empty()) {
    qualified.Set("symbol", tier.symbol);
    qualified.Set("size", tier.size);
  }
  record.Set("qualified", qualified);
  return record;
}

// The lobby asks about every game; one without a jackpot has no tiers. Video bingo has pots of its own.
Router::Handler ListTiers(Value (*describe)(Services&, const std::string&, const JackpotTier&)) {
  // The function pointer is captured by value, because the handler is called long after ListTiers
  // has returned.
  return [describe](Services& services, const Call& call) {
    const std::string& gameId = call.Path("gameId");
    const SlotMachine* machine = services.slots.Find(gameId);
    // Stays null for a game that is no slot machine, which leaves the tiers an empty array instead
    // of causing a 404.
    const std::vector<JackpotTier>* pots = machine != nullptr ? &machine->Math().File().jackpots : nullptr;
    if (gameId == kVideoBingoGameId) pots = &services.data.videoBingo.jackpots;
    Value tiers = Value::Array();
    // Asked first, so its tiers win over any that the machine's own file lists. GildedEngineTiers
    // makes the records itself, so it is told by a flag, not by the describe function, whether the
    // configuration is wanted.
    if (IsGildedEngineJackpot(services, gameId)) {
      tiers = GildedEngineTiers(services, describe == &TierConfiguration);
    } else if (pots != nullptr) {
      for (const JackpotTier& tier : *pots) tiers.Add(describe(services, gameId, tier));
    }
    return Reply::Json(Value::Map({{"_id", gameId}, {"gameId", gameId}, {"tiers", tiers}}));
  };
}

// The body's account of the spin is not believed: the seat knows what was won.
Reply PostJackpotClaim(Services& services, const Call& call) {
  // Decided before a seat is taken, as this jackpot has a claim of its own.
  if (IsGildedEngineJackpot(services, call.Path("gameId"))) return ClaimGildedEngineJackpot(services, call);
  Seat seat = SeatOf(services, call);
  const std::vector<JackpotTier>& tiers = seat.Machine().Math().File().jackpots;
  // Only the tiers of this machine are searched, so another game's tier name gives a 404.
  const auto tier = std::ranges::find(tiers, call.Path("tier"), &JackpotTier::tier);
  if (tier == tiers.end()) throw Refusal(404, "There is no such jackpot.");

  // The pot is looked at on both sides of the claim, because a win starts it anew. Reading this
  // date after ClaimJackpot would lose the start of the pot that was claimed.
  const std::string before = services.jackpots.Look(seat.Machine().Id(), *tier).started.ToIso8601();
  const std::optional<std::int64_t> prize = seat.ClaimJackpot(*tier);
  const std::string after = services.jackpots.Look(seat.Machine().Id(), *tier).started.ToIso8601();
  // A claim that the seat turns down is still a normal reply, with "approved" false and an amount
  // of 0.
  return Reply::Json(Value::Map({{"gameId", call.Path("gameId")},
                                 {"tier", tier->tier},
                                 {"amount", prize.value_or(0)},
                                 {"startDate", before},
                                 {"nextDate", after},
                                 {"approved", prize.has_value()},
                                 {"locked", false}}));
}

}  // namespace

// The table is defined here, before the routes that use seats are added. The configuration and
// status routes share ListTiers and differ only in the function that describes a tier.
void AddSlotRoutes(Router& router, Services& services) {
  Seat::DefineTable(services.database);
  router.Add("GET", "/slots/v1/games/{gameId}/init", Access::User, InitMachine);
  router.Add("POST", "/slots/v1/games/{gameId}/init", Access::User, InitMachine);
  router.Add("POST", "/slots/v1/games/{gameId}/spin", Access::User, PostSpin);
  router.Add("POST", "/slots/v1/games/{gameId}/freespin", Access::User, PostFreeJackpotSpin);
  router.Add("POST", "/slots/v1/games/{gameId}/pick/{pick}", Access::User, PostPick);
  router.Add("POST", "/slots/v1/games/{gameId}/claim", Access::User, PostOfferClaim);
  router.Add("GET", "/jackpots/v1/config/{gameId}", Access::User, ListTiers(TierConfiguration));
  router.Add("GET", "/jackpots/v1/status/{gameId}", Access::User, ListTiers(TierStatus));
  router.Add("POST", "/jackpots/v1/claim/{gameId}/{tier}", Access::User, PostJackpotClaim);
}

}  // namespace Backend
