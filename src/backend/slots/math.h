#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/slots/grid.h"
#include "backend/slots/math_file.h"

namespace Backend {

// Game states, which also name the strips that they spin.
inline constexpr std::string_view kBaseGame = "BASEGAME";
inline constexpr std::string_view kFreeSpins = "FREESPINS";

using Strip = std::vector<SymbolId>;
using Stops = std::array<int, kMaxReels>;
// The row on each reel.
using Payline = std::vector<std::int32_t>;

struct StripSet {
  std::string id;
  std::vector<Strip> reels;
};

struct Bet {
  std::int64_t Total() const { return std::int64_t{baseBet} * coinValue; }

  std::int32_t baseBet = 0;
  std::int32_t coinValue = 0;
};

// One paying line, set of ways or scatter.
struct Win {
  enum class Kind { Line, Ways, Scatter };

  Kind kind = Kind::Line;
  SymbolId symbol = 0;
  // Reels in the run, or scatters in the window.
  int count = 0;
  // -1 unless it is a line.
  int line = -1;
  int ways = 1;
  CellSet cells;
  // In tokens.
  std::int64_t amount = 0;
};

// A machine's strips, bets and pays, checked and ready to evaluate.
class SlotMath {
 public:
  // Throws std::invalid_argument for math that cannot be played.
  explicit SlotMath(MathFile authored);

  const MathFile& File() const { return file; }
  const std::vector<Payline>& Lines() const { return lines; }
  const std::vector<StripSet>& AllStrips() const { return stripSets; }
  // The base game's, when the machine has none of that id.
  const StripSet& Strips(std::string_view id) const;

  // The symbols, then the groups.
  const std::vector<std::string>& SymbolNames() const { return names; }
  const std::string& NameOf(SymbolId symbol) const { return names.at(symbol); }
  // Throws for an unknown name.
  SymbolId IdOf(std::string_view name) const;

  Bet DefaultBet() const { return *BetAt(file.defaultCoinValue); }
  // Nothing for a coin value that the machine does not offer.
  std::optional<Bet> BetAt(std::int32_t coinValue) const;

  // The symbol `offset` places further down a strip than `stop`.
  static SymbolId SymbolAt(const Strip& strip, int stop, int offset);
  Grid Window(const StripSet& strips, const Stops& stops) const;

  // Adds the grid's line or ways wins, each coin being worth `coin` tokens.
  void FindWins(const Grid& grid, std::int64_t coin, std::vector<Win>& wins) const;
  // The scatters in the window, whether or not they are enough to pay.
  CellSet FindScatters(const Grid& grid) const;

 private:
  // What one symbol or group pays.
  struct Pay {
    SymbolId symbol = 0;
    // A bit for each symbol that counts as itself, and for each wild that stands in.
    std::uint64_t own = 0;
    std::uint64_t accepted = 0;
    // By length of the run.
    std::int32_t coins[kMaxReels + 1] = {};
  };

  void ReadBets();
  void ReadPays();
  void ReadLines();
  void ReadStrips();
  void CheckFeatures() const;
  Strip Deal(const StripsFile& source, int reel) const;
  void FindLineWin(const Grid& grid, int line, std::int64_t coin, std::vector<Win>& wins) const;
  void FindWaysWin(const Grid& grid, const Pay& pay, std::int64_t coin, std::vector<Win>& wins) const;

  MathFile file;
  std::vector<std::string> names;
  std::vector<Pay> pays;
  // By symbol: the pays whose run it can begin.
  std::vector<std::vector<Pay>> paysFrom;
  // By symbol; 1 for all but multiplying wilds.
  std::vector<int> factors;
  std::vector<Payline> lines;
  std::vector<StripSet> stripSets;
  std::optional<SymbolId> scatter;
  Grid emptyWindow;
};

// The entry for the largest count that is reached; 0 when none is.
std::int32_t AmountFor(const ByCount& table, int count);

}  // namespace Backend
