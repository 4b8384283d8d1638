#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "backend/slots/slot_machine.h"

namespace Backend {

// What a machine paid over many sessions. Returns are shares of the tokens wagered.
struct Simulation {
  double Return() const { return baseReturn + bonusReturn + jackpotReturn; }
  // A table for a title's author.
  std::string Report() const;

  std::int64_t spins = 0;
  // Wins of the base game.
  double baseReturn = 0;
  // Free spins, respins and feature wins, and the average of each session's offers.
  double bonusReturn = 0;
  // Seeds and contributions; not what the pots gain by time alone.
  double jackpotReturn = 0;
  // The true return lies within this of the measured one, 19 times out of 20.
  double margin = 0;
  // The share of sessions that paid anything.
  double hitRate = 0;
  double largestTimesBet = 0;
  // The number of sessions that had each feature.
  std::map<std::string, std::int64_t> features;
};

// Plays one player's sessions at one bet.
Simulation Simulate(const SlotMachine& machine, Bet bet, std::int64_t spins, std::uint64_t seed);

}  // namespace Backend
