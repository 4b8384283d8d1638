// A wild fills its reel. In free spins such a reel, if it took part in a win, moves one to the left with each
// spin until it leaves. The game works the same out for itself, so the reply says nothing of it.
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

constexpr char kSlidingReels[] = "slidingReels";

class SlidingWildsRules final : public SlotRules {
 public:
  explicit SlidingWildsRules(SymbolId wild) : wild(wild) {}

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    for (int reel = 0; reel < spin.grid.reels; ++reel) {
      if (!IsOccupied(play, reel) && !HasLanded(spin, reel)) continue;
      spin.grid.FillReel(reel, wild);
    }
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    std::int32_t wildReels = 0;
    for (int reel = 0; reel < spin.grid.reels; ++reel) {
      const bool expands = HasLanded(spin, reel) && TakesPart(spin, reel);
      if (expands && !spin.IsFree()) play.Mark("expandingWild");
      if (expands || IsOccupied(play, reel)) wildReels |= 1 << reel;
    }
    if (spin.IsFree()) play.memory.Set(kSlidingReels, wildReels >> 1);
  }

 private:
  static bool IsOccupied(const SlotPlay& play, int reel) {
    return (play.memory[kSlidingReels].TryInt32().value_or(0) >> reel & 1) != 0;
  }
  static bool TakesPart(const Spin& spin, int reel) { return spin.WinningCells().CountOn(reel) > 0; }
  bool HasLanded(const Spin& spin, int reel) const { return spin.landed.Find(wild).CountOn(reel) > 0; }

  SymbolId wild;
};

}  // namespace

std::unique_ptr<SlotRules> MakeSlidingWildsRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<SlidingWildsRules>(math.IdOf(settings["symbol"].ToText()));
}

}  // namespace Backend
