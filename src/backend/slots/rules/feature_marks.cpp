// Names what a spin shows, so that the simulator counts it and a request can force it: a reel that is all one
// symbol, wins of a symbol that cover at least so many cells of the window, or a win of a symbol that pays at
// least so many total bets.
#include <algorithm>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

struct FeatureMark {
  std::string feature;
  // A reel that shows nothing else.
  std::optional<SymbolId> fullReel;
  std::optional<SymbolId> symbol;
  int minCells = 1;
  // With a symbol, in place of the cells: one win of it pays at least this many total bets.
  std::int64_t minTimesBet = 0;
};

class FeatureMarksRules final : public SlotRules {
 public:
  explicit FeatureMarksRules(std::vector<FeatureMark> marks) : marks(std::move(marks)) {}

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    for (const FeatureMark& mark : marks) {
      if (mark.fullReel && HasFullReel(spin.grid, *mark.fullReel)) play.Mark(mark.feature);
      if (!mark.symbol) continue;
      if (mark.minTimesBet > 0) {
        if (PaysTimesBet(play, spin, *mark.symbol, mark.minTimesBet)) play.Mark(mark.feature);
      } else if (CellsWon(spin, *mark.symbol) >= mark.minCells) {
        play.Mark(mark.feature);
      }
    }
  }

 private:
  static bool HasFullReel(const Grid& grid, SymbolId symbol) {
    const CellSet cells = grid.Find(symbol);
    for (int reel = 0; reel < grid.reels; ++reel) {
      if (grid.rows[reel] > 0 && cells.CountOn(reel) == grid.rows[reel]) return true;
    }
    return false;
  }

  static bool PaysTimesBet(const SlotPlay& play, const Spin& spin, SymbolId symbol, std::int64_t times) {
    const std::int64_t bet = play.session.bet.Total();
    return std::ranges::any_of(
        spin.wins, [&](const Win& win) { return win.symbol == symbol && win.amount >= times * bet; });
  }

  static int CellsWon(const Spin& spin, SymbolId symbol) {
    CellSet cells;
    for (const Win& win : spin.wins) {
      if (win.symbol == symbol) cells.Add(win.cells);
    }
    return cells.Count();
  }

  std::vector<FeatureMark> marks;
};

}  // namespace

std::unique_ptr<SlotRules> MakeFeatureMarksRules(const SlotMath& math, const Core::Value& settings) {
  std::vector<FeatureMark> marks;
  for (const auto& [feature, mark] : settings.Members()) {
    FeatureMark entry{.feature = feature};
    if (mark["fullReel"].HasValue()) entry.fullReel = math.IdOf(mark["fullReel"].ToText());
    if (mark["symbol"].HasValue()) entry.symbol = math.IdOf(mark["symbol"].ToText());
    entry.minCells = mark["minCells"].TryInt32().value_or(1);
    entry.minTimesBet = mark["minTimesBet"].TryInt64().value_or(0);
    marks.push_back(std::move(entry));
  }
  return std::make_unique<FeatureMarksRules>(std::move(marks));
}

}  // namespace Backend
