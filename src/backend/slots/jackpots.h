#pragma once

#include <cstdint>
#include <string>

#include "backend/clock.h"
#include "backend/database.h"
#include "backend/slots/slot_machine.h"

namespace Backend {

// A progressive jackpot as it stands.
struct Pot {
  // All that it has gained on its seed, from bets and from time.
  std::int64_t feed = 0;
  Core::DateTime started;
  // Of the pot before this one, which ended when this one started; 0 for the first.
  std::int64_t lastPrize = 0;
  std::string lastWinner;
};

// The pots of all machines. Each starts when it is first looked at.
class Jackpots {
 public:
  Jackpots(Database& database, const Clock& clock);

  Pot Look(const std::string& gameId, const JackpotTier& tier);
  // Feeds each of the machine's pots that the bet qualifies for.
  void Contribute(const SlotMachine& machine, std::int64_t bet);
  void Contribute(const std::string& gameId, const std::vector<JackpotTier>& tiers, std::int64_t bet);
  // Gives the prize, and starts the pot again.
  std::int64_t Take(const std::string& gameId, const JackpotTier& tier, std::int64_t bet,
                    const std::string& winner);

 private:
  void Open(const std::string& gameId, const JackpotTier& tier);

  Database& database;
  const Clock& clock;
};

}  // namespace Backend
