#include <gtest/gtest.h>

#include "backend/slots/replies.h"
#include "core/json.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Five reels of three rows on one line across the middle. Stop 0 shows three baskets on every reel, stop 3
// a plain losing window, and stop 6 a wild in the middle of reel 1 over a line of A.
Value JourneyMath(const std::string& rules) {
  Value math = ParseJson(R"({"baseBet":10, "coinValues":[10, 20], "defaultCoinValue":10,
    "symbols":["W","Y","F","X","A","K"], "wilds":{"W":1,"Y":1}, "lines":1, "pays":{"A":{"3":10,"5":50}},
    "strips":{"BASEGAME":{"reels":[["F","F","F","K","A","K","A","A","A"],["F","F","F","A","K","A","K","W","K"],
      ["F","F","F","K","A","K","A","A","A"],["F","F","F","A","K","A","K","A","K"],
      ["F","F","F","K","A","K","A","A","A"]]}}})");
  Value settings = ParseJson(R"({"majorNodes":[2], "barSizes":[10], "freeSpins":[[3]],
    "majorBoosters":[{"EXTRA FREESPINS":2,"STICKY WILDS":1}], "buttons":3, "picks":1, "boosterChance":0,
    "tokenPrizes":[4], "boosters":[{"type":"EXTRA_FREESPINS","values":[2]}]})");
  const Value changes = ParseJson(rules);
  for (const auto& [key, value] : changes.Members()) settings.Set(key, value);
  math.Set("rules", Value::Map({{"marramPath", settings}}));
  return math;
}

struct Player {
  SlotSession Play(const SlotMachine& machine, const std::string& landings, std::int32_t coinValue = 10) {
    Core::Random random(seed++);
    SlotSession session =
        machine.Play({.baseBet = 10, .coinValue = coinValue}, random, saved,
                     landings.empty() ? Value() : Value::Map({{"reels", ParseJson(landings)}}));
    saved = session.saved;
    return session;
  }

  Value saved;
  std::uint64_t seed = 1;
};

const Value& Values(const SlotSession& session, std::size_t spin = 0) {
  return session.spins.at(spin).values;
}

// A new player starts on node 1; a full bar moves the journey on one node, pays the picked tokens apart from
// the spin's win, and the next init reply stands one above the node that the spin reported.
TEST(MarramPathRules, AFullBarReachesANodeAndTheInitStandsOneAbove) {
  const SlotMachine machine("journey", JourneyMath("{}"));
  Player player;
  const Value fresh = InitData(machine, player.saved)["user"];
  EXPECT_EQ(fresh["thesorRelJourneyNode"], Value(1));
  EXPECT_EQ(fresh["progressBar"], Value(0));
  EXPECT_EQ(fresh["journeyCompletedTimes"], Value(0));
  EXPECT_EQ(fresh["stickyWildsByBet"], Value::Map());

  const SlotSession node = player.Play(machine, "[[0,0,0,0,0]]");
  const Value& journey = Values(node)["sorrelsjourneyvalues"];
  EXPECT_EQ(journey["node"], Value(1));
  EXPECT_EQ(journey["progressBar"], Value(0));
  ASSERT_EQ(Values(node)["pickedPrizes"].Size(), 1u);
  EXPECT_EQ(Values(node)["availablePrizes"].Size(), 2u);
  // Four times the bar's average bet of 100.
  EXPECT_EQ(journey["progressBarCompletionPrize"], Value(400));
  EXPECT_EQ(node.spins.front().featureWin, 400);
  EXPECT_EQ(node.Payout(), node.TotalWin() + 400);
  EXPECT_TRUE(node.HasFeature("journeyNode"));
  EXPECT_EQ(Values(node)["averageBetValues"]["averageBetValueForProgressBarWin"], Value("100"));
  EXPECT_EQ(InitData(machine, player.saved)["user"]["thesorRelJourneyNode"], Value(2));

  // A losing spin adds nothing to the bar, and the bar never claims a node that it has not filled.
  const SlotSession loss = player.Play(machine, "[[3,3,3,3,3]]");
  EXPECT_EQ(Values(loss)["sorrelsjourneyvalues"]["node"], Value(1));
  EXPECT_FALSE(Values(loss).Contains("pickedPrizes"));
  EXPECT_EQ(loss.spins.front().featureWin, 0);
}

// The major node starts the free spins of its level with the boosters won on the way, and they pay at the
// average coin value of the stretch, wins with a wild times the granted multiplier.
TEST(MarramPathRules, AMajorNodeStartsFreeSpinsWithTheBoostersWon) {
  const SlotMachine machine(
      "journey",
      JourneyMath(
          R"({"boosterChance":1, "boosters":[{"type":"WILD_PAYS_NX","values":[3]}], "freeSpinWildsMost":0})"));
  Player player;
  player.Play(machine, "[[0,0,0,0,0]]", 10);
  // The first node's booster counts toward the second, where the free spins begin.
  const SlotSession major = player.Play(machine, "[[0,0,0,0,0],[6,6,6,6,6],[3,3,3,3,3],[3,3,3,3,3]]", 20);
  ASSERT_TRUE(major.HasFeature("majorNode"));
  const Value data = SessionData(machine, major);
  const Value& trigger = data["results"][0]["gameSpecificKeyValues"];
  EXPECT_EQ(trigger["freespins"], Value(3));
  EXPECT_EQ(trigger["freespinsWildPayNX"], Value(3));
  EXPECT_EQ(trigger["freespinsExtraCount"], Value(0));
  EXPECT_EQ(trigger["nonTokenPrizesWonFromLastMajorNode"].Size(), 2u);
  ASSERT_EQ(major.spins.size(), 4u);
  // The wild line of five A pays 50 coins at the stretch's average coin value of 15, three times.
  EXPECT_EQ(major.spins[1].TotalWin(), 50 * 15 * 3);
  EXPECT_EQ(major.spins[2].TotalWin(), 0);
  // The stretch starts again after it.
  EXPECT_EQ(InitData(machine, player.saved)["user"]["persistedNonTokenWonPrizes"].Size(), 0u);
  EXPECT_EQ(InitData(machine, player.saved)["user"]["persistedPastNonTokenWonPrizes"].Size(), 1u);
}

// Sticky wilds belong to the coin value they landed at: they stay for their spins there, and another coin
// value has its own.
TEST(MarramPathRules, StickyWildsStayForTheirSpinsAtTheirOwnBet) {
  const SlotMachine machine(
      "journey",
      JourneyMath(R"({"stickyChance":1, "stickySpins":[2], "stickyMost":1, "stickyOver":["A","K"]})"));
  Player player;
  const SlotSession landed = player.Play(machine, "[[3,3,3,3,3]]");
  ASSERT_EQ(Values(landed)["stickyWilds"].Size(), 1u);
  const Value wild = Values(landed)["stickyWilds"][0];
  EXPECT_EQ(landed.spins.front().grid.at[wild["x"].ToInt32()][wild["y"].ToInt32()], machine.Math().IdOf("Y"));
  EXPECT_EQ(InitData(machine, player.saved)["user"]["stickyWildsByBet"]["10"].Size(), 1u);

  player.Play(machine, "[[3,3,3,3,3]]", 20);
  EXPECT_EQ(InitData(machine, player.saved)["user"]["stickyWildsByBet"]["20"].Size(), 1u);
  EXPECT_EQ(InitData(machine, player.saved)["user"]["stickyWildsByBet"]["10"][0]["value"], Value(2));

  // Back at 10 it covers its cell for two more spins, and then it is gone.
  const Value first = Values(player.Play(machine, "[[3,3,3,3,3]]", 10))["stickyWilds"];
  EXPECT_EQ(first.Size(), 0u);
  EXPECT_EQ(InitData(machine, player.saved)["user"]["stickyWildsByBet"]["10"][0]["value"], Value(1));
  const SlotSession last = player.Play(machine, "[[3,3,3,3,3]]", 10);
  EXPECT_EQ(last.spins.front().grid.at[wild["x"].ToInt32()][wild["y"].ToInt32()], machine.Math().IdOf("Y"));
}

}  // namespace
}  // namespace Backend
