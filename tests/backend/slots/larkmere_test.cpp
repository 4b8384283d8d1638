#include <gtest/gtest.h>

#include "backend/slots/replies.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// One line across the middle. Every base spin drops one heart that fills the bar, so each spin buys a pick.
Value LarkMath(const std::string& rules) {
  Value math = ParseJson(R"({"baseBet":10, "stopRow":1, "coinValues":[10, 20], "defaultCoinValue":10,
    "symbols":["W","TR","RE","MI","MO","MJ","GR","A","K"], "wilds":{"W":1}, "lines":1, "pays":{"A":{"3":10}},
    "strips":{"BASEGAME":{"counts":{"A":6,"K":6,"TR":[1,0,0,0,0],"RE":[0,0,0,0,1]}},
      "SUPERFREESPINS":{"counts":{"A":3}}}})");
  Value settings = ParseJson(R"({"jackpots":[{"symbol":"MI","name":"Mini","seed":10,"zone":1},
      {"symbol":"MO","name":"Minor","seed":20,"zone":1},{"symbol":"MJ","name":"Major","seed":30,"zone":1},
      {"symbol":"GR","name":"Grand","seed":40,"zone":1}],
    "heartChance":1, "heartCounts":[{"count":1}], "heartAmounts":[{"amount":0}], "levelCost":[5, 7],
    "superFreespins":[[2,3],[2,3],[2,3],[2,3],[4,5]], "stepEndChance":0, "maxPicksPerStep":9,
    "tokenPrizes":[100], "freeSpinCounts":{"3":8}})");
  const Value changes = ParseJson(rules);
  for (const auto& [key, value] : changes.Members()) settings.Set(key, value);
  math.Set("rules", Value::Map({{"larkmere", settings}}));
  return math;
}

struct Walker {
  SlotSession Spin(const SlotMachine& machine) {
    Core::Random random(seed++);
    SlotSession session = machine.Play({.baseBet = 10, .coinValue = 10}, random, saved, {});
    saved = session.saved;
    return session;
  }
  std::optional<SlotSession> Pick(const SlotMachine& machine, const std::string& pick) {
    Core::Random random(seed++);
    std::optional<SlotSession> session = machine.Pick(pick, {.baseBet = 10, .coinValue = 10}, random, saved);
    if (session) saved = session->saved;
    return session;
  }

  Value saved;
  std::uint64_t seed = 1;
};

TEST(LarkmereRules, AFullBarBuysOneChestThatIsPaidApartAndNeverTwice) {
  const SlotMachine machine("lark", LarkMath("{}"));
  Walker player;
  const Value fresh = InitData(machine, player.saved);
  EXPECT_EQ(fresh["user"]["level"], Value(1));
  EXPECT_EQ(fresh["user"]["step"], Value(1));
  EXPECT_EQ(fresh["progressions"]["freespinsAwarded"].Size(), 5u);
  EXPECT_EQ(fresh["freespins"]["scatterToFreespins"]["3"], Value(8));
  // Nothing to pay for a chest yet.
  EXPECT_FALSE(player.Pick(machine, "pick_3"));

  const SlotSession spin = player.Spin(machine);
  const Value& progression = spin.spins.at(0).values["progression"];
  EXPECT_EQ(progression["currency"], Value(5));
  EXPECT_EQ(progression["coordinates"].Size(), 1u);
  EXPECT_EQ(progression["coordinates"][0]["amount"], Value(5));
  EXPECT_TRUE(spin.HasFeature("fullBar"));
  EXPECT_TRUE(spin.spins.at(0).values["replacementSymbol"]["RE"].IsText());

  const std::optional<SlotSession> pick = player.Pick(machine, "pick_3");
  ASSERT_TRUE(pick);
  ASSERT_EQ(pick->spins.size(), 1u);
  const Value& chests = pick->spins[0].values["chests"];
  EXPECT_EQ(chests["newPick"]["index"], Value(3));
  EXPECT_EQ(chests["newPick"]["booster"], Value("TOKENS"));
  EXPECT_FALSE(chests.Contains("collectAllPicks"));
  // The pick's tokens are the feature's own, credited by the game, and the spin's win stays 0.
  EXPECT_EQ(pick->Payout(), chests["newPick"]["value"].ToInt64());
  EXPECT_EQ(pick->TotalWin(), 0);
  EXPECT_EQ(pick->spins[0].values["progression"]["currency"], Value(0));
  EXPECT_EQ(pick->spins[0].nextState, "");

  // Refused: the bar is empty again; then, with the bar full, the chest already opened and chests off the
  // page.
  EXPECT_FALSE(player.Pick(machine, "pick_4"));
  player.Spin(machine);
  for (const char* refused : {"pick_3", "pick_9", "pick_-1", "pick_", "pick_2x", "chest_2"})
    EXPECT_FALSE(player.Pick(machine, refused)) << refused;
  EXPECT_TRUE(player.Pick(machine, "pick_4"));
  const Value user = InitData(machine, player.saved)["user"];
  EXPECT_EQ(user["openedChests"].Size(), 2u);
  EXPECT_EQ(user["openedChests"]["chest3"]["index"], Value(3));
}

// The chest that ends the step opens the rest of the page and plays the step's super free spins, whose last
// carries their whole win; the session pays both, and the next step starts with the earlier page kept.
TEST(LarkmereRules, AStepEndingChestPlaysTheStepsSuperFreeSpins) {
  const SlotMachine machine("lark", LarkMath(R"({"stepEndChance":1})"));
  Walker player;
  const SlotSession spin = player.Spin(machine);
  EXPECT_TRUE(spin.HasFeature("stepEnd"));
  // Spun on with the bar full, the step-ending chest is still the one on offer.
  const SlotSession again = player.Spin(machine);
  EXPECT_FALSE(again.HasFeature("fullBar"));
  EXPECT_TRUE(again.HasFeature("stepEnd"));
  const std::optional<SlotSession> pick = player.Pick(machine, "pick_0");
  ASSERT_TRUE(pick);
  ASSERT_EQ(pick->spins.size(), 3u);
  const Spin& standIn = pick->spins[0];
  EXPECT_EQ(standIn.state, "BASEGAME");
  EXPECT_EQ(standIn.values["chests"]["collectAllPicks"].Size(), 8u);
  EXPECT_EQ(standIn.values["freespins"], Value(2));
  EXPECT_EQ(standIn.values["progression"]["step"], Value(1));
  std::int64_t running = 0;
  for (std::size_t index = 1; index < pick->spins.size(); ++index) {
    EXPECT_EQ(pick->spins[index].state, "SUPERFREESPINS");
    running += pick->spins[index].TotalWin();
    EXPECT_EQ(pick->spins[index].values["runningTotalWin"], Value(running));
  }
  EXPECT_GT(running, 0);
  EXPECT_EQ(pick->Payout(), standIn.featureWin + running);
  EXPECT_EQ(standIn.featureWin, 9 * 10 * 10);

  const Value user = InitData(machine, player.saved)["user"];
  EXPECT_EQ(user["step"], Value(2));
  EXPECT_EQ(user["openedChests"].Size(), 0u);
  EXPECT_EQ(user["previousStepsChests"]["step1"].Size(), 9u);
}

// Five steps make a level; the last level is walked again.
TEST(LarkmereRules, TheFifthStepCompletesTheLevel) {
  const SlotMachine machine("lark", LarkMath(R"({"stepEndChance":1})"));
  Walker player;
  for (int step = 0; step < 5; ++step) {
    player.Spin(machine);
    ASSERT_TRUE(player.Pick(machine, "pick_0")) << step;
  }
  Value user = InitData(machine, player.saved)["user"];
  EXPECT_EQ(user["level"], Value(2));
  EXPECT_EQ(user["step"], Value(1));
  EXPECT_EQ(user["previousStepsChests"].Size(), 0u);
  for (int step = 0; step < 5; ++step) {
    player.Spin(machine);
    ASSERT_TRUE(player.Pick(machine, "pick_0")) << step;
  }
  user = InitData(machine, player.saved)["user"];
  EXPECT_EQ(user["level"], Value(2));
  EXPECT_EQ(user["step"], Value(1));
}

TEST(LarkmereRules, RefusesMathThatTheGameCannotShow) {
  for (const char* bad : {R"({"superFreespins":[[2,3],[2,3],[2,3],[2,3]]})",
                          R"({"superFreespins":[[1,3],[2,3],[2,3],[2,3],[2,3]]})", R"({"levelCost":[0, 7]})",
                          R"({"jackpots":[]})"})
    EXPECT_THROW(SlotMachine("lark", LarkMath(bad)), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace Backend
