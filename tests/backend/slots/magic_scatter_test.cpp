#include <gtest/gtest.h>

#include <map>

#include "backend/slots/replies.h"
#include "backend/slots/slot_machine.h"
#include "core/json.h"

namespace Backend {
namespace {
namespace magic {

using Core::ParseJson;
using Core::Value;

// Five reels of three rows on one line across the middle; a stop shows the row above it too. Stop 2 shows
// coins in every cell (fifteen, enough for respins), stop 6 a window without a coin. The respins' strips
// hold no coin: what lands there is the rules' own draw. Two zones: the second qualifies for every jackpot.
Value MagicMath(const std::string& rules) {
  Value math = ParseJson(R"({"baseBet":10, "stopRow":1,
    "betZones":[{"suffix":"","baseBet":10,"coinValues":[1]},{"suffix":"_b","baseBet":10,"coinValues":[10]}],
    "defaultCoinValue":1,
    "symbols":["W","X","A","K"], "wilds":{"W":1}, "lines":[[2,2,2,2,2]],
    "pays":{"A":{"3":10,"5":50}},
    "strips":{"BASEGAME":{"reels":[
      ["K","X","X","X","K","A","K","A","K"],["K","X","X","X","K","A","K","A","K"],["K","X","X","X","K","A","K","A","K"],
      ["K","X","X","X","K","A","K","A","K"],["K","X","X","X","K","A","K","A","K"]]},
      "RESPINS":{"reels":[["A","K","A","K"],["K","A","K","A"],["A","K","A","K"],["K","A","K","A"],["A","K","A","K"]]}}})");
  Value settings = ParseJson(R"({"coin":"X", "needed":6, "respins":3, "prizes":[2], "prizeWeights":[1],
    "landChance":0, "jackpotChance":0,
    "jackpots":[{"id":"MINI","key":"mini","seed":10,"zone":0,"contribution":0.5},
                {"id":"GRAND","key":"grand","seed":100,"zone":1,"contribution":0.1}]})");
  const Value changes = ParseJson(rules);
  for (const auto& [key, value] : changes.Members()) settings.Set(key, value);
  math.Set("rules", Value::Map({{"magicScatter", settings}}));
  return math;
}

SlotSession PlayAt(const SlotMachine& machine, const std::string& landings, std::int32_t coinValue = 1,
                   const Value& saved = {}, std::uint64_t seed = 1) {
  Core::Random random(seed);
  return machine.Play(Bet{.baseBet = 10, .coinValue = coinValue}, random, saved,
                      Value::Map({{"reels", ParseJson(landings)}}));
}

// Fifteen coins start respins that run out after three without a landing; every coin pays its prize once,
// as the feature win of the last respin, and nothing of it is a line win.
TEST(MagicScatterRules, RespinsPayEveryCoinOnceAsTheLastRespinsFeatureWin) {
  // A row more than the reels, so that the grid is not full.
  const SlotMachine machine("magic", MagicMath(R"({"lastRow":3})"));
  const SlotSession session = PlayAt(machine, "[[2,2,2,2,2]]");
  ASSERT_EQ(session.spins.size(), 4u);
  EXPECT_EQ(session.spins[0].nextState, "RESPINS");
  EXPECT_EQ(session.spins[0].values["respins"], Value(3));
  EXPECT_EQ(session.spins[0].values["lockedSymbols"].Size(), 15u);
  for (std::size_t spin = 1; spin < 4; ++spin) {
    EXPECT_EQ(session.spins[spin].state, "RESPINS");
    EXPECT_EQ(session.spins[spin].values["respins"], Value(static_cast<std::int64_t>(3 - spin)));
    EXPECT_EQ(session.spins[spin].values["lockedSymbols"].Size(), 15u);
  }
  EXPECT_EQ(session.spins.back().nextState, "BASEGAME");
  EXPECT_EQ(session.spins.back().values["respinsTotalWin"], Value(15 * 20));
  EXPECT_EQ(session.spins.back().featureWin, 15 * 20);
  std::int64_t paid = 0;
  for (const Spin& spin : session.spins) paid += spin.featureWin;
  EXPECT_EQ(paid, 15 * 20);
  EXPECT_TRUE(session.HasFeature("magicScatter"));
  EXPECT_FALSE(PlayAt(machine, "[[6,6,6,6,6]]").HasFeature("magicScatter"));
}

// A coin that lands resets the respins to three; the grid fills and its coins are all paid.
TEST(MagicScatterRules, ALandingBringsTheRespinsBackToThree) {
  const SlotMachine machine("magic", MagicMath(R"({"firstRow":-1, "lastRow":1, "baseRowOffset":-1,
      "landChance":1})"));
  const SlotSession session = PlayAt(machine, "[[2,2,2,2,2]]");
  // The window is full at once: one respin, which pays.
  ASSERT_EQ(session.spins.size(), 2u);
  EXPECT_EQ(session.spins[1].values["respins"], Value(0));
  // Grid rows are counted around the middle row: -1 to 1.
  std::map<std::int64_t, int> rows;
  for (const Value& entry : session.spins[1].values["lockedSymbols"].Items()) ++rows[entry["y"].ToInt64()];
  EXPECT_EQ(rows, (std::map<std::int64_t, int>{{-1, 5}, {0, 5}, {1, 5}}));
  // The trigger names its coins by the reels' rows.
  for (const Value& entry : session.spins[0].values["lockedSymbols"].Items())
    EXPECT_GE(entry["y"].ToInt64(), 0);
}

// The closed rows open at three and at five upgrades; only a full grid of all 25 cells pays the grand award,
// and only at a bet that qualifies for it. An upgraded coin pays double.
TEST(MagicScatterRules, UpgradesOpenRowsAndAFullGridPaysTheGrandAward) {
  const std::string rules = R"({"firstRow":-2, "lastRow":2, "baseRowOffset":-1, "landChance":1,
      "upgradeChance":1, "unlocks":[{"row":2,"upgrades":3},{"row":-2,"upgrades":5}], "grandAward":"GRAND"})";
  const SlotMachine machine("magic", MagicMath(rules));
  for (const std::int32_t coinValue : {1, 10}) {
    SCOPED_TRACE(coinValue);
    const SlotSession session = PlayAt(machine, "[[2,2,2,2,2]]", coinValue);
    const Spin& last = session.spins.back();
    EXPECT_EQ(last.nextState, "BASEGAME");
    EXPECT_EQ(last.values["lockedSymbols"].Size(), 25u);
    EXPECT_TRUE(session.HasFeature("rowUnlock"));
    std::int64_t coins = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, bool> upgraded;
    for (const Value& entry : last.values["upgradeSymbols"].Items())
      upgraded[{entry["x"].ToInt64(), entry["y"].ToInt64()}] = true;
    EXPECT_GE(upgraded.size(), 5u);
    for (const Value& entry : last.values["lockedSymbols"].Items()) {
      const std::int64_t prize = entry["prize"].ToInt64();
      const bool isUpgraded = upgraded.contains({entry["x"].ToInt64(), entry["y"].ToInt64()});
      EXPECT_EQ(prize, (isUpgraded ? 2 : 1) * 2 * 10 * coinValue);
      coins += prize;
    }
    // The bet fed the grand pot a tenth of itself before the round.
    const std::int64_t grand = coinValue == 10 ? 100 * 100 + 10 : 0;
    if (grand > 0) {
      EXPECT_EQ(last.values["grandJackpot"]["awarded"], Value(grand));
      EXPECT_TRUE(session.HasFeature("grandAward"));
      EXPECT_EQ(session.saved["magicScatterPots"]["grand"], Value(0));
    } else {
      EXPECT_FALSE(last.values.Contains("grandJackpot"));
    }
    EXPECT_EQ(last.featureWin, coins + grand);
    EXPECT_EQ(last.values["respinsTotalWin"], Value(coins + grand));
  }
}

// A jackpot coin is worth its pot and its seed times the bet at a qualifying bet, and nothing below; the
// pot of a jackpot paid starts again, and a jackpot is drawn once a round.
TEST(MagicScatterRules, AJackpotCoinPaysItsValueOnlyAtAQualifyingBet) {
  const SlotMachine machine("magic", MagicMath(R"({"jackpotChance":1,
      "jackpots":[{"id":"MINI","key":"mini","seed":10,"zone":0,"contribution":0.5},
                  {"id":"GRAND","key":"grand","seed":100,"zone":1,"minimumBet":100,"contribution":0.1}]})"));
  for (const std::int32_t coinValue : {1, 10}) {
    SCOPED_TRACE(coinValue);
    const Value saved = ParseJson(R"({"magicScatterPots":{"mini":40,"grand":7}})");
    const SlotSession session = PlayAt(machine, "[[2,2,2,2,2]]", coinValue, saved);
    const Spin& last = session.spins.back();
    std::map<std::string, std::int64_t> jackpots;
    std::int64_t total = 0;
    for (const Value& entry : last.values["lockedSymbols"].Items()) {
      if (entry["jp"].ToText() != "NONE") {
        EXPECT_FALSE(jackpots.contains(entry["jp"].ToText()));
        jackpots[entry["jp"].ToText()] = entry["prize"].ToInt64();
      }
      total += entry["prize"].ToInt64();
    }
    const std::int64_t bet = 10 * coinValue;
    ASSERT_EQ(jackpots.size(), 2u);
    EXPECT_EQ(jackpots["MINI"], 40 + bet / 2 + 10 * bet);
    EXPECT_EQ(jackpots["GRAND"], coinValue == 10 ? 7 + bet / 10 + 100 * bet : 0);
    EXPECT_EQ(last.featureWin, total);
    EXPECT_EQ(session.saved["magicScatterPots"]["mini"], Value(0));
    EXPECT_EQ(session.saved["magicScatterPots"]["grand"], Value(coinValue == 10 ? 0 : 7 + bet / 10));
    EXPECT_EQ(session.spins[0].values["jackpots"]["miniPot"], Value(40 + bet / 2));
  }
}

// The init carries each pot's seed and the player's pots; a title whose jackpots have no pots adds nothing.
TEST(MagicScatterRules, TheInitGivesSeedsAndPotsOnlyForJackpotsWithPots) {
  const SlotMachine machine("magic", MagicMath("{}"));
  const Value init = InitData(machine, ParseJson(R"({"magicScatterPots":{"grand":12}})"));
  EXPECT_EQ(init["jackpots"]["grand"]["seed"], Value(100));
  EXPECT_EQ(init["user"]["grandPot"], Value(12));
  EXPECT_EQ(init["user"]["miniPot"], Value(0));
  const SlotMachine fixed("fixed", MagicMath(R"({"jackpots":[{"id":"MINI","seed":10}]})"));
  EXPECT_FALSE(InitData(fixed, Value()).Contains("jackpots"));
}

}  // namespace magic
}  // namespace
}  // namespace Backend
