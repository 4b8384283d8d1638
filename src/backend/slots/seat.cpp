/*
 * Moves tokens and keeps state for one player at one slot machine. The constructor loads the
 * stored record, or starts with a blank one; the methods change it in memory and write it back
 * whole through Save. A wager runs through Wager, Play and Settle: the bet is booked, a session is
 * played or forced, and its payout is booked and stored with what the rules keep. Claims, picks, a
 * replacement spin and the answer to a repeated spin all build on the record that the last session
 * left.
 */
#include "backend/slots/seat.h"

#include <algorithm>

#include "backend/http.h"
#include "backend/slots/replies.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

const SlotMachine& RequireMachine(SlotFloor& floor, const std::string& gameId) {
  const SlotMachine* machine = floor.Find(gameId);
  if (!machine) throw Refusal(404, "There is no such game.");
  return *machine;
}

}  // namespace

void JackpotWin::Describe(Core::TypeTable<JackpotWin>& type) {
  type.Field("tier", &JackpotWin::tier)
      .Field("lineWin", &JackpotWin::lineWin)
      .Field("tokensWon", &JackpotWin::tokensWon)
      .Field("prize", &JackpotWin::prize);
}

void ReplacementSpin::Describe(Core::TypeTable<ReplacementSpin>& type) {
  type.Field("adjustment", &ReplacementSpin::adjustment)
      .Field("data", &ReplacementSpin::data)
      .Field("tokensWon", &ReplacementSpin::tokensWon);
}

// The quoted names are the keys of the JSON in the seats table, so a renamed key no longer matches
// the rows already stored.
void SeatRecord::Describe(Core::TypeTable<SeatRecord>& type) {
  type.Field("coinValue", &SeatRecord::coinValue)
      .Field("saved", &SeatRecord::saved)
      .Field("jackpot", &SeatRecord::jackpot)
      .Field("offers", &SeatRecord::offers)
      .Field("claimedHash", &SeatRecord::claimedHash)
      .Field("replacement", &SeatRecord::replacement)
      .Field("spinId", &SeatRecord::spinId)
      .Field("spinReply", &SeatRecord::spinReply);
}

void Seat::DefineTable(Database& database) {
  // The primary key is what lets Save replace a player's row for a machine instead of adding a
  // second one.
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS seats (
      user TEXT REFERENCES users ON DELETE CASCADE, game TEXT, record TEXT NOT NULL,
      PRIMARY KEY (user, game)) WITHOUT ROWID)");
}

// RequireMachine reads the member gameId, since the parameter has been moved from by then; gameId
// must therefore stay declared before machine.
Seat::Seat(Services& services, std::string player, std::string game)
    : services(services),
      userId(std::move(player)),
      gameId(std::move(game)),
      machine(RequireMachine(services.slots, gameId)) {
  // The row is looked up by the machine's own id, so game ids that differ only by a bet zone's
  // suffix share one record.
  const Core::Value row =
      services.database.First("SELECT record FROM seats WHERE user = ? AND game = ?", {userId, machine.Id()});
  if (row.HasValue()) record = Core::FromValue<SeatRecord>(Core::ParseJson(row["record"].Text()));
}

Bet Seat::BetOf(const Core::Value& body) const {
  const SlotMath& math = machine.Math();
  if (math.File().dialect == Dialect::Partner) {
    for (const BetZone& zone : math.File().betZones) {
      // The zone whose suffix completes the game id sets the bet, with its first coin value: for a
      // machine "m" and a suffix "_2", the game id "m_2" selects that zone.
      if (gameId == machine.Id() + zone.suffix) return {zone.baseBet, zone.coinValues.front()};
    }
    return math.DefaultBet();
  }
  // Saturating keeps a huge number from wrapping round to a valid coin: 4294967297 becomes
  // 2147483647, where a plain cast would give 1.
  const std::optional<Bet> bet = math.BetAt(Core::Saturate<std::int32_t>(RequireInteger(body, "coinValue")));
  // The base bet must be the one that the machine pairs with this coin value; the request cannot
  // combine them freely.
  if (!bet || bet->baseBet != RequireInteger(body, "baseBet")) {
    throw Refusal(400, "The machine does not take that bet.");
  }
  return *bet;
}

SlotSession Seat::Wager(Bet bet, const Core::Value& force) {
  Book(-bet.Total(), "slotBet");
  services.jackpots.Contribute(machine, bet.Total());
  // Set before Play, whose Settle saves the record, so that LastBet finds this wager on later
  // requests.
  record.coinValue = bet.coinValue;
  return Play(bet, force);
}

// The game has credited nothing of that spin, so a prize whose reply was lost goes back too.
ReplacementSpin Seat::ReplaceJackpotSpin(std::int64_t adjustment) {
  // The game must name exactly what the spin paid, negated: a session that paid 500 is replaced
  // only for an adjustment of -500.
  const bool replaceable = record.jackpot && adjustment == -record.jackpot->tokensWon;
  if (!replaceable && record.replacement && record.replacement->adjustment == adjustment) {
    return *record.replacement;
  }
  if (!replaceable) throw Refusal(409, "There is no jackpot spin to replace.");
  const JackpotWin& win = *record.jackpot;
  // A claimed prize goes back less the line win, which the adjustment already covers. With a
  // payout of 500, a line win of 100 and a prize of 10000, the player received 500 + 9900, and
  // -500 - 9900 = -10400 is booked. This must precede Play, which resets the jackpot that win
  // refers to.
  Book(adjustment - (win.prize ? *win.prize - win.lineWin : 0), "slotWinTakenBack");
  // No bet is booked here, because the first spin's wager was never returned.
  const SlotSession session = Play(LastBet(), {});
  // Stored after Play, since Settle clears the replacement, and therefore saved a second time.
  record.replacement = {adjustment, SessionData(machine, session), session.Payout()};
  Save();
  return *record.replacement;
}

SlotSession Seat::Play(Bet bet, Core::Value force) {
  std::deque<Core::Value>& queued = services.slots.forcedOutcomes;
  const bool fromQueue = !queued.empty();
  // A queued outcome takes precedence over the one that the request carries.
  if (fromQueue) force = queued.front();
  const SlotSession session =
      force.HasValue() ? Forced(bet, force) : machine.Play(bet, services.random, record.saved);
  // Removed only once the session has been played. When Forced asks for a search instead, the
  // outcome stays at the front for the next attempt.
  if (fromQueue) queued.pop_front();
  record.jackpot.reset();
  // Recorded before Settle, which saves it. The prize stays unset until ClaimJackpot.
  if (session.jackpot) record.jackpot = {session.jackpot->tier, session.jackpotLineWin, session.Payout()};
  Settle(session);
  return session;
}

// A forced outcome is searched for outside the lock (see OutcomeSearchNeeded): a session that the search
// found is played again here, on the seat as it is now, which may have changed meanwhile; if the force no
// longer accepts it, the search starts again. A force that is malformed or never happens is refused, and
// leaves the queue of forced outcomes.
SlotSession Seat::Forced(Bet bet, const Core::Value& force) {
  const auto refuse = [&](const std::string& why) {
    // When the queue is not empty, Play has taken the force from its front, so this removes the
    // refused one.
    if (!services.slots.forcedOutcomes.empty()) services.slots.forcedOutcomes.pop_front();
    throw Refusal(400, why);
  };
  try {
    // Built only for its validation, so that a malformed force is refused before any search is
    // asked for.
    const ForcedOutcome check(machine.Math(), force);
  } catch (const std::invalid_argument& error) {
    refuse(error.what());
  }
  const std::optional<SearchedOutcome>& searched = services.slots.searched;
  if (searched && searched->force == force) {
    // A finished search without a seed has used up its attempts, so the same search is not started
    // again.
    if (!searched->seed) refuse("the forced outcome does not happen on this machine");
    if (std::optional<SlotSession> session = machine.PlayFrom(*searched->seed, bet, record.saved, force))
      return *std::move(session);
  }
  OutcomeSearchNeeded search;
  search.machine = services.slots.Hold(machine);
  search.bet = bet;
  // The search runs outside the lock, so it gets clones of the values and a seed of its own rather
  // than the use of services.random.
  search.saved = record.saved.Clone();
  search.force = force.Clone();
  search.seed = services.random.NextBits();
  search.whileSearching = services.slots.whileSearching;
  throw search;
}

// A pick books no bet; it is played at the bet of the last wager. Like a new spin, it ends the
// claim on an earlier jackpot.
SlotSession Seat::Pick(const std::string& pick) {
  const std::optional<SlotSession> session = machine.Pick(pick, LastBet(), services.random, record.saved);
  if (!session) throw Refusal(409, "That pick is not on offer.");
  record.jackpot.reset();
  Settle(*session);
  return *session;
}

void Seat::Settle(const SlotSession& session) {
  Book(session.Payout(), "slotWin");
  record.replacement.reset();
  record.saved = session.saved;
  // A session without offers leaves the earlier ones open to be claimed.
  if (!session.offers.empty()) record.offers = session.offers;
  Save();
  if (services.slots.onPlayed) services.slots.onPlayed(machine, session);
}

void Seat::ClaimOffer(const std::string& hash, const Core::Value& claim) {
  // A repeat of the last paid claim succeeds without paying again. It has to be checked first,
  // because paying cleared the offers.
  if (!hash.empty() && hash == record.claimedHash) return;
  const auto offer = std::ranges::find(record.offers, hash, &Offer::hash);
  if (offer == record.offers.end()) throw Refusal(403, "The claim is not on offer.");
  // Only the offer's own terms are compared; further members of the claim are ignored.
  for (const auto& [key, value] : offer->terms.Members()) {
    if (claim[key] != value) throw Refusal(403, "The claim does not match its hash.");
  }
  Book(offer->amount, "slotClaim");
  if (offer->freeSpins > 0) {
    const std::int32_t owed = record.saved[kFreeSpinsOwed].TryInt32().value_or(0);
    // Free spins add up: 5 still owed and 10 from this offer make 15.
    record.saved.Set(kFreeSpinsOwed, owed + offer->freeSpins);
  }
  // Taking one offer forfeits the others. The clearing comes last because offer points into this
  // list.
  record.offers.clear();
  record.claimedHash = hash;
  Save();
}

std::optional<std::int64_t> Seat::ClaimJackpot(const JackpotTier& tier) {
  if (!record.jackpot || record.jackpot->tier != tier.tier) return std::nullopt;
  JackpotWin& win = *record.jackpot;
  // The pot is taken only on the first claim; a repeat returns the stored prize.
  if (!win.prize) {
    const std::string name = services.accounts.Profile(userId)["displayName"].TryText().value_or("");
    win.prize = services.jackpots.Take(machine.Id(), tier, LastBet().Total(), name);
    // The line win was already paid with the spin, so a prize of 10000 over a line win of 100
    // books 9900.
    Book(*win.prize - win.lineWin, "jackpot");
    Save();
  }
  return win.prize;
}

Bet Seat::LastBet() const {
  // Falls back to the default bet when the machine has no bet at the stored coin value.
  return machine.Math().BetAt(record.coinValue).value_or(machine.Math().DefaultBet());
}

void Seat::Book(std::int64_t amount, const std::string& source) {
  // A session that pays nothing leaves no ledger entry.
  if (amount == 0) return;
  services.ledger.Apply({.userId = userId, .amount = amount, .source = source, .gameId = machine.Id()});
}

std::optional<Core::Value> Seat::RepeatedSpin(const std::string& spinId) const {
  if (spinId.empty() || spinId != record.spinId) return std::nullopt;
  return record.spinReply;
}

void Seat::RememberSpin(std::string spinId, Core::Value reply) {
  if (spinId.empty()) return;
  // Only the latest named spin is kept, so an older id is no longer recognised as a repeat.
  record.spinId = std::move(spinId);
  record.spinReply = std::move(reply);
  Save();
}

void Seat::Save() {
  services.database.Execute("REPLACE INTO seats VALUES (?, ?, ?)",
                            {userId, machine.Id(), Core::ToValue(record)});
}

}  // namespace Backend
