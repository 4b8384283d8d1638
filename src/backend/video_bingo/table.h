#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "backend/services.h"
#include "backend/video_bingo/boost_payments.h"
#include "backend/video_bingo/round.h"

namespace Backend {

// What is remembered of one player at video bingo.
struct BingoPlayer {
  static void Describe(Core::TypeTable<BingoPlayer>& type);

  // Rounds dealt; the first-time round is the one dealt at 0.
  std::int32_t gamePlayCounter = 0;
  std::int32_t winsThisSession = 0;
  std::int32_t freeRoundsUsed = 0;
  // Collectibles held, by id.
  std::map<std::string, std::int32_t> collectibles;
  // The latest round, open until it is verified.
  std::optional<BingoRound> round;
  // The cohort's meta game, by game.
  Core::Value meta = Core::Value::Map();
};

// One player at video bingo, for one request. Each operation answers the `result` of its reply, and refuses
// with Refusal what the player's record does not allow. A request sent again gets the answer it had.
class BingoTable {
 public:
  static void DefineTable(Database& database);

  BingoTable(Services& services, std::string userId);

  Core::Value SessionState() const;
  Core::Value Play(const Core::Value& request);
  Core::Value PowerUp(const Core::Value& request);
  Core::Value Verify(const Core::Value& request);
  Core::Value Collect(const Core::Value& request);
  // Gives the claim's reply; refuses unless the open round won the tier.
  Core::Value ClaimJackpot(const JackpotTier& tier);
  void Clear();

  // For the meta games, which keep their record in the player's.
  BingoPlayer& Player() { return player; }
  bool FreeRoundOffered() const;
  void Book(std::int64_t amount, const std::string& source, const std::string& uuid);
  void Save();

 private:
  // Whether the open round gives the power-up, before it is applied.
  bool FreeUse(const BoostTier& tier) const;
  BingoRound& OpenRound();
  void RequireSameWager(const BingoRound& round, const Core::Value& request) const;
  Core::Value SpinResult(const BingoRound& round) const;
  std::string Encipher(const std::string& json) const;

  Services& services;
  const VideoBingoRules& rules;
  std::string userId;
  BingoPlayer player;
};

}  // namespace Backend
