#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "backend/slots/slot_machine.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Three lines; doors and scatters land often.
Value CrownMath() {
  return ParseJson(R"({"baseBet":3, "coinValues":[10], "defaultCoinValue":10,
    "symbols":["W","S","D","A","K"], "wilds":{"W":1}, "lines":3, "pays":{"A":{"3":10}, "K":{"3":5}},
    "scatter":{"symbol":"S", "pays":{"3":2}, "freeSpins":{"3":5}, "multiplier":2},
    "strips":{"BASEGAME":{"counts":{"W":[0,1,1,1,1],"S":2,"D":2,"A":5,"K":5}, "apart":["W","S","D"]},
      "FREESPINS":{"counts":{"W":[0,1,1,1,1],"S":1,"A":5,"K":5}, "apart":["W","S"]}},
    "rules":{"fenwickCrown":{"doorSymbol":"D", "doors":4, "doorValues":[2, 3, 5, 8, 13]}}})");
}

// Every door shows another value of the list times the extra multiplier, which is one for three doors and
// grows with each further door; the prize behind the tapped door is part of the spin's own win.
TEST(FenwickCrownRules, TheDoorPrizeIsInsideThePaidWinTimesTheExtraMultiplier) {
  const SlotMachine machine("crown", CrownMath());
  const SlotMath& math = machine.Math();
  Core::Random random(5);
  std::set<std::int32_t> extras;
  for (int session = 0; session < 60; ++session) {
    const SlotSession played =
        machine.Play({.baseBet = 3, .coinValue = 10}, random, {}, Value::Map({{"outcome", "doorGame"}}));
    const Spin& spin = played.spins.front();
    const Value& bonus = spin.values["bonus"];
    const int doors = spin.landed.Find(math.IdOf("D")).Count();
    ASSERT_GE(doors, 3);
    const std::int32_t extra = bonus["extraMultiplier"].ToInt32();
    EXPECT_EQ(extra, doors - 2);
    extras.insert(extra);

    std::vector<std::int32_t> shown{bonus["pick"].ToInt32()};
    for (const Value& value : bonus["remaining"].Items()) shown.push_back(value.ToInt32());
    ASSERT_EQ(shown.size(), 4u);
    std::set<std::int32_t> values;
    for (const std::int32_t value : shown) {
      EXPECT_EQ(value % extra, 0);
      values.insert(value / extra);
    }
    EXPECT_EQ(values.size(), 4u) << "two doors show one value";
    for (const std::int32_t value : values)
      EXPECT_NE(std::ranges::count(std::vector{2, 3, 5, 8, 13}, value), 0);

    const std::int64_t prize = std::int64_t{bonus["pick"].ToInt32()} * 30;
    EXPECT_EQ(bonus["totalWin"].ToInt64(), prize);
    std::int64_t lines = 0;
    for (const Win& win : spin.wins) lines += win.amount;
    EXPECT_EQ(spin.TotalWin(), lines + prize);
    EXPECT_EQ(spin.featureWin, 0);
    EXPECT_TRUE(played.HasFeature("doorGame"));
  }
  EXPECT_GT(extras.size(), 1u) << "no spin landed a fourth door";
}

// A spin that lands three scatters lists their win before the lines, whether paid or free; a spin without
// doors carries no door values.
TEST(FenwickCrownRules, TheScatterWinComesFirstAndNoDoorsMeanNoDoorGame) {
  const SlotMachine machine("crown", CrownMath());
  const SlotMath& math = machine.Math();
  Core::Random random(9);
  int withLines = 0;
  for (int session = 0; session < 40; ++session) {
    const SlotSession played =
        machine.Play({.baseBet = 3, .coinValue = 10}, random, {}, Value::Map({{"outcome", "freeSpins"}}));
    EXPECT_TRUE(played.HasFeature("scatterReveal"));
    for (const Spin& spin : played.spins) {
      if (spin.landed.Find(math.IdOf("D")).Count() < 3) EXPECT_FALSE(spin.values["bonus"].HasValue());
      if (spin.freeSpinsWon == 0) continue;
      ASSERT_FALSE(spin.wins.empty());
      EXPECT_EQ(spin.wins.front().kind, Win::Kind::Scatter);
      withLines += spin.wins.size() > 1;
    }
  }
  EXPECT_GT(withLines, 0) << "no trigger also paid a line";
}

}  // namespace
}  // namespace Backend
