// Rushmoor. A wild fills its reel. In the base game the game shows only the reels that take part in a win
// filled, which pays the same. In free spins every wild reel stays and moves one reel to the left before each
// further free spin, until it leaves. Some triggers make the free spins a "HotMode" session, whose wins are
// multiplied more.
// The running total that the game credits when free spins end includes the trigger's own win, since the
// game credits nothing for the trigger.
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

constexpr char kRushmoorWildReels[] = "wildReels";
constexpr char kRushmoorRunningTotal[] = "runningTotalWin";
constexpr char kRushmoorHotMode[] = "HotMode";

class RushmoorRules final : public SlotRules {
 public:
  RushmoorRules(SymbolId wild, double hotModeChance, int hotModeMultiplier)
      : wild(wild), hotModeChance(hotModeChance), hotModeMultiplier(hotModeMultiplier) {}

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    for (int reel = 0; reel < spin.grid.reels; ++reel) {
      if (HasLanded(spin, reel) || (spin.IsFree() && IsOccupied(play, reel))) spin.grid.FillReel(reel, wild);
    }
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    std::int32_t wildReels = 0;
    for (int reel = 0; reel < spin.grid.reels; ++reel) {
      if (HasLanded(spin, reel) || IsOccupied(play, reel)) wildReels |= 1 << reel;
      // A wild that came from the reel to the right.
      if (spin.IsFree() && IsOccupied(play, reel)) play.Mark("slidingWild");
      if (!spin.IsFree() && HasLanded(spin, reel) && spin.WinningCells().CountOn(reel) > 0)
        play.Mark("expandingWild");
    }
    if (spin.IsFree()) play.memory.Set(kRushmoorWildReels, wildReels >> 1);

    const bool triggers = !spin.IsFree() && spin.freeSpinsWon > 0;
    if (!triggers && !spin.IsFree()) return;
    if (triggers) {
      const bool hot = play.Chance(hotModeChance);
      if (hot) play.freeSpinsMultiplier = hotModeMultiplier;
      // Each kind of session has an intro of its own.
      play.Mark(hot ? "hotMode" : "stormSpins");
      play.memory.Set(kRushmoorHotMode, hot);
      play.memory.Set(kRushmoorRunningTotal, std::int64_t{0});
    }
    const std::int64_t total = play.memory[kRushmoorRunningTotal].TryInt64().value_or(0) + spin.TotalWin();
    play.memory.Set(kRushmoorRunningTotal, total);
    spin.values.Set(kRushmoorRunningTotal, total);
    spin.values.Set(kRushmoorHotMode, play.memory[kRushmoorHotMode].TryBool().value_or(false));
  }

 private:
  static bool IsOccupied(const SlotPlay& play, int reel) {
    return (play.memory[kRushmoorWildReels].TryInt32().value_or(0) >> reel & 1) != 0;
  }
  bool HasLanded(const Spin& spin, int reel) const { return spin.landed.Find(wild).CountOn(reel) > 0; }

  SymbolId wild;
  double hotModeChance;
  int hotModeMultiplier;
};

}  // namespace

std::unique_ptr<SlotRules> MakeRushmoorRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<RushmoorRules>(math.IdOf(settings["wild"].ToText()),
                                         settings["hotModeChance"].ToDouble(),
                                         settings["hotModeMultiplier"].ToInt32());
}

}  // namespace Backend
