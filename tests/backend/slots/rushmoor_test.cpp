#include <gtest/gtest.h>

#include "backend/slots/slot_machine.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Three lines; wilds land often in free spins, so that they slide.
Value RushMath(double hotModeChance) {
  Value math = ParseJson(R"({"baseBet":3, "coinValues":[10], "defaultCoinValue":10,
    "symbols":["Z","A","K","S"], "wilds":{"Z":1}, "lines":3, "pays":{"A":{"3":10}, "K":{"3":5}},
    "scatter":{"symbol":"S", "pays":{"3":2}, "freeSpins":{"3":5}, "multiplier":2},
    "strips":{"BASEGAME":{"counts":{"Z":[0,1,1,1,1],"S":[2,2,2,2,2],"A":6,"K":6}, "apart":["Z","S"]},
      "FREESPINS":{"counts":{"Z":[0,2,2,2,2],"A":6,"K":6}, "apart":["Z"]}}})");
  math.Set("rules",
           Value::Map(
               {{"rushmoor",
                 Value::Map({{"wild", "Z"}, {"hotModeChance", hotModeChance}, {"hotModeMultiplier", 3}})}}));
  return math;
}

int WildReels(const SlotMath& math, const Grid& grid) {
  int reels = 0;
  for (int reel = 0; reel < grid.reels; ++reel) {
    if (grid.Find(math.IdOf("Z")).CountOn(reel) > 0) reels |= 1 << reel;
  }
  return reels;
}

// Every wild reel of a free spin moves one to the left for the next, won or not, and the running total that
// the game credits at the end is all that the session paid, the trigger's win included.
TEST(RushmoorRules, FreeSpinWildsSlideLeftAndTheRunningTotalHoldsTheTriggersWin) {
  for (const double hot : {0.0, 1.0}) {
    const SlotMachine machine("rush", RushMath(hot));
    const SlotMath& math = machine.Math();
    Core::Random random(7);
    int slides = 0;
    for (int session = 0; session < 40; ++session) {
      const SlotSession played =
          machine.Play({.baseBet = 3, .coinValue = 10}, random, {}, Value::Map({{"outcome", "freeSpins"}}));
      ASSERT_GE(played.spins.size(), 2u);
      std::int64_t paid = 0;
      int carried = 0;
      for (const Spin& spin : played.spins) {
        paid += spin.TotalWin();
        EXPECT_EQ(spin.values["runningTotalWin"].ToInt64(), paid);
        EXPECT_EQ(spin.values["HotMode"].ToBool(), hot > 0);
        if (!spin.IsFree()) continue;
        EXPECT_EQ(spin.multiplier, hot > 0 ? 3 : 2);
        const int landed = WildReels(math, spin.landed);
        EXPECT_EQ(WildReels(math, spin.grid), landed | carried) << session;
        for (int reel = 0; reel < spin.grid.reels; ++reel) {
          if ((carried >> reel & 1) != 0) EXPECT_EQ(spin.grid.Find(math.IdOf("Z")).CountOn(reel), 3);
        }
        slides += carried != 0;
        carried = (landed | carried) >> 1;
      }
      EXPECT_EQ(paid, played.TotalWin());
      EXPECT_EQ(played.HasFeature("hotMode"), hot > 0);
    }
    EXPECT_GT(slides, 0) << "no wild ever slid";
  }
}

// In the base game a wild fills its reel for the win; nothing is carried to the next paid spin.
TEST(RushmoorRules, ABaseGameWildFillsItsReelAndIsForgotten) {
  const SlotMachine machine("rush", RushMath(0));
  const SlotMath& math = machine.Math();
  Core::Random random(3);
  int filled = 0;
  for (int session = 0; session < 300; ++session) {
    const SlotSession played = machine.Play({.baseBet = 3, .coinValue = 10}, random);
    const Spin& spin = played.spins.front();
    EXPECT_EQ(WildReels(math, spin.grid), WildReels(math, spin.landed));
    for (int reel = 0; reel < spin.grid.reels; ++reel) {
      if (spin.landed.Find(math.IdOf("Z")).CountOn(reel) == 0) continue;
      EXPECT_EQ(spin.grid.Find(math.IdOf("Z")).CountOn(reel), 3);
      ++filled;
    }
    if (played.spins.size() == 1) EXPECT_FALSE(spin.values["runningTotalWin"].HasValue());
  }
  EXPECT_GT(filled, 0);
}

}  // namespace
}  // namespace Backend
