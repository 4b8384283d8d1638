#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/services.h"

namespace Backend {

// A progressive jackpot that a spin has won.
struct JackpotWin {
  static void Describe(Core::TypeTable<JackpotWin>& type);

  std::string tier;
  // What the line paid, which the prize replaces.
  std::int64_t lineWin = 0;
  // The payout of the whole session, without the prize.
  std::int64_t tokensWon = 0;
  // Set once it is claimed.
  std::optional<std::int64_t> prize;
};

// The spin that replaced a jackpot spin, until the next one, so that a repeated request is answered with it.
struct ReplacementSpin {
  static void Describe(Core::TypeTable<ReplacementSpin>& type);

  std::int64_t adjustment = 0;
  // The reply's.
  Core::Value data;
  std::int64_t tokensWon = 0;
};

// What is remembered of one player at one machine.
struct SeatRecord {
  static void Describe(Core::TypeTable<SeatRecord>& type);

  // Of the last wager; 0 before the first.
  std::int32_t coinValue = 0;
  Core::Value saved = Core::Value::Map();
  // Until the next spin.
  std::optional<JackpotWin> jackpot;
  // Until one is claimed, or a session makes new ones.
  std::vector<Offer> offers;
  std::string claimedHash;
  std::optional<ReplacementSpin> replacement;
  // The last spin that the game named, and the reply it had, for the game's retry of a spin whose answer it
  // lost.
  std::string spinId;
  Core::Value spinReply;
};

// One player at one machine, for one request. All tokens that slot machines take or pay go through here, in
// the amounts by which the game changes its own copy of the balance. Whatever is not allowed throws Refusal.
class Seat {
 public:
  static void DefineTable(Database& database);

  Seat(Services& services, std::string userId, std::string gameId);

  const SlotMachine& Machine() const { return machine; }
  const Core::Value& Saved() const { return record.saved; }
  std::int64_t Balance() const { return services.ledger.Balance(userId); }
  // The bet that a request names in its body or, in the partner dialect, by the suffix of its game id.
  Bet BetOf(const Core::Value& body) const;

  SlotSession Wager(Bet bet, const Core::Value& force);
  // The reply to the last spin if it had this id: a spin sent again is answered as it was, and not played.
  std::optional<Core::Value> RepeatedSpin(const std::string& spinId) const;
  void RememberSpin(std::string spinId, Core::Value reply);
  // Takes back a spin whose jackpot the game could not claim, and plays another for the same wager, once.
  ReplacementSpin ReplaceJackpotSpin(std::int64_t adjustment);
  SlotSession Pick(const std::string& pick);
  // These two pay once, however often they are repeated.
  void ClaimOffer(const std::string& hash, const Core::Value& claim);
  // Gives the prize; nothing unless the last spin won that tier.
  std::optional<std::int64_t> ClaimJackpot(const JackpotTier& tier);

 private:
  SlotSession Play(Bet bet, Core::Value force);
  SlotSession Forced(Bet bet, const Core::Value& force);
  void Settle(const SlotSession& session);
  Bet LastBet() const;
  void Book(std::int64_t amount, const std::string& source);
  void Save();

  Services& services;
  std::string userId;
  // As the request names it, with any suffix.
  std::string gameId;
  const SlotMachine& machine;
  SeatRecord record;
};

}  // namespace Backend
