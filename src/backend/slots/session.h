#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/slots/math.h"
#include "core/value.h"

namespace Backend {

// One stop of the reels: a paid spin, a free spin, a respin or a tumble.
struct Spin {
  std::int64_t TotalWin() const;
  CellSet WinningCells() const;
  bool IsFree() const { return state == kFreeSpins; }

  std::string state;
  // Empty for the state of the spin that follows, or the base game after the last.
  std::string nextState;
  const StripSet* strips = nullptr;
  Stops stops = {};
  // What the reels show as they stop.
  Grid landed;
  // What was evaluated: the same, unless the title's rules changed it.
  Grid grid;
  // Already part of each win's amount.
  int multiplier = 1;
  std::vector<Win> wins;
  // Added to the spin's win without a line of its own.
  std::int64_t plainWin = 0;
  // Paid with the spin but left out of its win, since the title credits it by itself (a wheel, say).
  std::int64_t featureWin = 0;
  int freeSpinsWon = 0;
  // The winning cells fall away before the next spin of this state.
  bool tumbles = false;
  // Kit dialect: game-specific values. Partner dialect: further members of the record, whose "outcomes"
  // follow those of the wins.
  Core::Value values;
};

// The free spins that claimed offers owe a player of the machine, in its rules' saved data.
inline constexpr char kFreeSpinsOwed[] = "freeSpinsOwed";

// A prize that is paid only when claimed. Of a session's offers the player takes one.
struct Offer {
  static void Describe(Core::TypeTable<Offer>& type);

  std::string hash;
  std::int64_t amount = 0;
  // The members that the claim must repeat.
  Core::Value terms;
  // Free spins that the claim owes the player, which the machine's next paid spin starts.
  std::int32_t freeSpins = 0;
};

// Everything that one wager or pick decided.
struct SlotSession {
  // The sum of the spins' wins, as the reply states it.
  std::int64_t TotalWin() const;
  // What the ledger is credited: feature wins too.
  std::int64_t Payout() const;
  int FreeSpinsWon() const;
  bool HasFeature(std::string_view name) const;

  Bet bet;
  std::vector<Spin> spins;
  std::vector<Offer> offers;
  // What happened beyond plain wins: "freeSpins", "retrigger", "tumble", "jackpot", and the rules' own.
  std::vector<std::string> features;
  // The progressive jackpot that the first spin won, and what its line pays without it.
  const JackpotTier* jackpot = nullptr;
  std::int64_t jackpotLineWin = 0;
  // What the rules keep for this player and machine from now on.
  Core::Value saved;
  // The reply's session win holds the feature wins too, for a game that reads them beside the lines.
  bool featureWinsInSessionWin = false;
};

}  // namespace Backend
