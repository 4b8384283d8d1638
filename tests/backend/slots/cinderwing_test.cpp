#include <gtest/gtest.h>

#include "backend/slots/replies.h"
#include "backend/slots/slot_machine.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// The wild P lands on the middle reel only, often.
Value CinderwingMath() {
  return ParseJson(R"({"baseBet":3, "coinValues":[10], "defaultCoinValue":10,
    "symbols":["P","A","K"], "wilds":{"P":1}, "lines":3, "pays":{"A":{"3":10}, "K":{"3":5}},
    "strips":{"BASEGAME":{"counts":{"P":[0,0,3,0,0],"A":4,"K":4}}},
    "rules":{"cinderwing":{"symbol":"P", "multiples":[2, 3], "weights":[1, 1]}}})");
}

// Every landed P is listed with its cell and multiple; a line through it pays its plain win times that
// multiple, and a line past it pays as it stands.
TEST(CinderwingRules, ListsEachWildAndMultipliesTheLinesThroughIt) {
  const SlotMachine machine("cinder", CinderwingMath());
  const SlotMath& math = machine.Math();
  Core::Random random(5);
  int multiplied = 0;
  for (int session = 0; session < 300; ++session) {
    const Spin spin = machine.Play({.baseBet = 3, .coinValue = 10}, random).spins.front();
    const std::vector<Cell> wilds = spin.grid.Find(math.IdOf("P")).List();
    const Value& entries = spin.values["cinderwingWild"];
    ASSERT_EQ(entries.Size(), wilds.size());
    for (std::size_t i = 0; i < wilds.size(); ++i) {
      EXPECT_EQ(entries[i]["x"].ToInt32(), wilds[i].reel);
      EXPECT_EQ(entries[i]["y"].ToInt32(), wilds[i].row);
      EXPECT_TRUE(entries[i]["multiple"].ToInt32() == 2 || entries[i]["multiple"].ToInt32() == 3);
    }
    for (const Win& win : spin.wins) {
      const std::int64_t plain = (math.NameOf(win.symbol) == "A" ? 10 : 5) * 10;
      std::int64_t times = 1;
      for (std::size_t i = 0; i < wilds.size(); ++i) {
        if (win.cells.Contains(wilds[i].reel, wilds[i].row)) times *= entries[i]["multiple"].ToInt64();
      }
      EXPECT_EQ(win.amount, plain * times);
      multiplied += times > 1;
    }
  }
  EXPECT_GT(multiplied, 0) << "no line went through a wild";
}

// Multiples need weights of their own, and at least 1.
TEST(CinderwingRules, RefusesMultiplesWithoutWeightsOrBelowOne) {
  for (const char* rule : {R"({"symbol":"P", "multiples":[2, 3], "weights":[1]})",
                           R"({"symbol":"P", "multiples":[0], "weights":[1]})"}) {
    Value math = CinderwingMath();
    math.Set("rules", Value::Map({{"cinderwing", ParseJson(rule)}}));
    EXPECT_THROW(SlotMachine("cinder", math), std::invalid_argument) << rule;
  }
}

// A jackpot's line is named as its tier says, in the reply of the spin that wins it.
TEST(JackpotLine, TakesTheTiersNameInTheReply) {
  Value math = ParseJson(R"({"baseBet":1, "coinValues":[100], "defaultCoinValue":100,
    "symbols":["A","K"], "lines":1, "pays":{"A":{"3":10}, "K":{"3":5}},
    "strips":{"BASEGAME":{"counts":{"A":6,"K":1}}},
    "jackpots":[{"tier":"default", "symbol":"A", "size":3, "seed":1000, "minimumBet":100, "lineId":"J"}]})");
  const SlotMachine machine("named", math);
  Core::Random random(2);
  const SlotSession session =
      machine.Play({.baseBet = 1, .coinValue = 100}, random, {}, Value::Map({{"outcome", "jackpot"}}));
  ASSERT_NE(session.jackpot, nullptr);
  const Value reply = SessionData(machine, session);
  const Value& patterns = reply["results"][0]["winData"]["winPatterns"];
  ASSERT_EQ(patterns.Size(), 1u);
  EXPECT_EQ(patterns[0]["paylineId"].Text(), "J");
}

}  // namespace
}  // namespace Backend
