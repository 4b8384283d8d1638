#include <gtest/gtest.h>

#include "backend/slots/slot_machine.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Every line is five of a kind of A, so the prize is on offer after each paid spin.
Value PrizeMath() {
  return ParseJson(R"({"baseBet":2, "coinValues":[10, 500], "defaultCoinValue":10,
    "symbols":["A","W"], "wilds":{"W":1}, "lines":1, "pays":{"A":{"5":3}},
    "strips":{"BASEGAME":{"counts":{"A":4}}, "FREESPINS":{"counts":{"A":4}}},
    "rules":{"fiveOfAKindPrize":{"excludeSymbol":"W", "coinTimesBet":[4], "freeSpins":[3]}}})");
}

// Free spins claimed at one bet pay at that bet, even when the paid spin that starts them is bet higher;
// that paid spin pays at its own bet.
TEST(FiveOfAKindPrize, OwedFreeSpinsPayAtTheBetThatWonThem) {
  const SlotMachine machine("sedge", PrizeMath());
  Core::Random random(3);
  const SlotSession won = machine.Play({.baseBet = 2, .coinValue = 10}, random);
  ASSERT_TRUE(won.HasFeature("fiveOfAKindPrize"));
  Value saved = won.saved;
  saved.Set(kFreeSpinsOwed, 3);  // as the claim of the free spins leaves it

  const SlotSession next = machine.Play({.baseBet = 2, .coinValue = 500}, random, saved);
  ASSERT_EQ(next.spins.size(), 4u);
  EXPECT_EQ(next.spins[0].TotalWin(), 3 * 500);
  for (std::size_t i = 1; i < next.spins.size(); ++i) {
    EXPECT_TRUE(next.spins[i].IsFree());
    EXPECT_EQ(next.spins[i].TotalWin(), 3 * 10) << "free spin " << i;
  }
}

}  // namespace
}  // namespace Backend
