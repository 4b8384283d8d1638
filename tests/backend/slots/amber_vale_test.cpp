#include <gtest/gtest.h>

#include "backend/slots/replies.h"
#include "core/json.h"

namespace Backend {
namespace {
namespace amber {

using Core::ParseJson;
using Core::Value;

// Five reels of four rows on one line across the second row; a stop shows the row below the top. Stop 1
// shows gems in the lower three rows of every reel (fifteen, enough for respins), stop 4 on the first reel
// two gems and a minor jackpot symbol, stop 8 a plain losing window. The respins' strips hold no gem: what
// lands there is the rules' own draw.
Value AmberMath(const std::string& rules) {
  Value math = ParseJson(R"({"baseBet":40, "stopRow":1, "rows":4,
    "betZones":[{"suffix":"","baseBet":40,"coinValues":[10]},{"suffix":"_b","baseBet":50,"coinValues":[20]},
                {"suffix":"_c","baseBet":60,"coinValues":[30]},{"suffix":"_d","baseBet":70,"coinValues":[40]}],
    "defaultCoinValue":10,
    "symbols":["W","X","J1","J2","J3","M","A","K"], "wilds":{"W":1}, "lines":[[1,1,1,1,1]],
    "pays":{"A":{"3":10,"5":50}},
    "strips":{"BASEGAME":{"reels":[
      ["K","X","X","X","K","X","J1","X","K","A","K","A","K"],["K","X","X","X","K","A","K","A","K","A","K","A","K"],
      ["K","X","X","X","K","A","K","A","K","A","K","A","K"],["K","X","X","X","K","A","K","A","K","A","K","A","K"],
      ["K","X","X","X","K","A","K","A","K","A","K","A","K"]]},
      "RESPINS":{"reels":[["A","K","A","K"],["K","A","K","A"],["A","K","A","K"],["K","A","K","A"],["A","K","A","K"]]},
      "FEATURE":{"reels":[["A","K","A","K"],["A","K","A","K"],["A","K","A","K"],["A","K","A","K"],["A","K","A","K"]]}}})");
  Value settings = ParseJson(R"({"jackpotSymbols":["J1","J2","J3"], "needed":6, "respins":3,
    "prizes":[1], "prizeWeights":[1], "landChance":0, "jackpotChance":0,
    "jackpots":[{"seed":10,"contribution":0.5},{"seed":20,"contribution":0},{"seed":30,"contribution":0}],
    "barSizes":[3], "brickPrizes":[2], "prizeWeight":1, "emeraldWeight":0,
    "features":[{"state":"TALLOWBYSPINS","key":"tallowbyspins","strips":"FEATURE","spins":[2],"wildReel":2,"weight":0}],
    "emeraldLandChance":0, "magicChance":0, "upgrades":[1], "upgradeChance":1})");
  const Value changes = ParseJson(rules);
  for (const auto& [key, value] : changes.Members()) settings.Set(key, value);
  math.Set("rules", Value::Map({{"amberVale", settings}}));
  return math;
}

struct AmberPlayer {
  SlotSession Play(const SlotMachine& machine, const std::string& landings, std::int32_t zone = 0) {
    Core::Random random(seed++);
    const Bet bet{.baseBet = 40 + 10 * zone, .coinValue = 10 * (zone + 1)};
    SlotSession session = machine.Play(bet, random, saved, Value::Map({{"reels", ParseJson(landings)}}));
    saved = session.saved;
    return session;
  }

  Value saved;
  std::uint64_t seed = 1;
};

const Value& AmberValues(const SlotSession& session, std::size_t spin = 0) {
  return session.spins.at(spin).values;
}

// A new player's init carries every key that the game reads, the pots at zero and the spins of each feature.
TEST(AmberValeRules, TheInitGivesTheUserRecordSeedsAndFeatureSpins) {
  const SlotMachine machine("amber", AmberMath("{}"));
  const Value init = InitData(machine, Value());
  EXPECT_EQ(init["user"]["grandPot"], Value(0));
  EXPECT_EQ(init["user"]["brickRoadStep"], Value(0));
  EXPECT_EQ(init["jackpots"]["major"]["seed"], Value(20));
  EXPECT_EQ(init["emeraldsRequiredForRespin"], Value(6));
  EXPECT_EQ(init["spinsForTallowbyFeature"], ParseJson("[2]"));
  EXPECT_EQ(init["spinsForMajorFeature"], ParseJson("[]"));
  EXPECT_EQ(init["betZones"].Size(), 4u);
}

// Fifteen gems start respins that run out after three without a landing; their total is paid once, as the
// feature win of the last respin, at the prizes times the total bet; nothing of it is a line win.
TEST(AmberValeRules, RespinsPayTheirGemsOnceAsTheLastRespinsFeatureWin) {
  const SlotMachine machine("amber", AmberMath("{}"));
  AmberPlayer player;
  const SlotSession session = player.Play(machine, "[[1,1,1,1,1]]");
  ASSERT_EQ(session.spins.size(), 4u);
  EXPECT_EQ(session.spins[0].nextState, "RESPINS");
  EXPECT_EQ(AmberValues(session)["lockedSymbols"].Size(), 15u);
  EXPECT_EQ(AmberValues(session)["lockedSymbols"][0]["jp"], Value("NONE"));
  EXPECT_EQ(AmberValues(session, 1)["respins"], Value(2));
  EXPECT_EQ(AmberValues(session, 3)["respins"], Value(0));
  EXPECT_EQ(session.spins[3].nextState, "BASEGAME");
  // 15 gems of once the bet of 400.
  EXPECT_EQ(AmberValues(session, 3)["respinsTotalWin"], Value(6000));
  EXPECT_EQ(session.spins[3].featureWin, 6000);
  EXPECT_EQ(session.spins[1].featureWin + session.spins[2].featureWin, 0);
  EXPECT_EQ(session.TotalWin(), 0);
  EXPECT_TRUE(session.HasFeature("lockAndSpin"));
  // A trigger's gems fill the bar only short of full: the milestone waits for a spin that starts nothing.
  EXPECT_EQ(AmberValues(session)["brickRoadValues"]["progressBar"], Value(2));
}

// Every landing sets the respins back to three, and a full grid ends them.
TEST(AmberValeRules, ALandingSetsTheRespinsBackToThree) {
  const SlotMachine machine("amber", AmberMath(R"({"landChance":0.1})"));
  AmberPlayer player;
  int landings = 0;
  for (int round = 0; round < 5; ++round) {
    const SlotSession session = player.Play(machine, "[[1,1,1,1,1]]");
    std::size_t locked = 15;
    std::int64_t left = 3;
    for (std::size_t spin = 1; spin < session.spins.size(); ++spin) {
      const Value& values = AmberValues(session, spin);
      const bool landed = values["lockedSymbols"].Size() > locked;
      landings += landed ? 1 : 0;
      locked = values["lockedSymbols"].Size();
      left = locked == 20 ? 0 : landed ? 3 : left - 1;
      EXPECT_EQ(values["respins"], Value(left));
    }
    EXPECT_EQ(left, 0);
  }
  EXPECT_GT(landings, 0);

  const SlotMachine full("amber", AmberMath(R"({"landChance":1})"));
  const SlotSession session = player.Play(full, "[[1,1,1,1,1]]");
  ASSERT_EQ(session.spins.size(), 2u);
  EXPECT_EQ(AmberValues(session, 1)["lockedSymbols"].Size(), 20u);
  EXPECT_EQ(AmberValues(session, 1)["respinsTotalWin"], Value(8000));
}

// A jackpot piece pays its seed times the bet and the pot that the replies reported, only at a zone that
// qualifies for it; the pot starts again at zero.
TEST(AmberValeRules, AQualifiedJackpotPaysItsSeedAndTheReportedPot) {
  const SlotMachine machine("amber", AmberMath(R"({"landChance":1, "jackpotChance":1, "needed":3})"));
  AmberPlayer unqualified;
  const SlotSession none = unqualified.Play(machine, "[[4,0,8,8,8]]", 0);
  ASSERT_EQ(none.spins.front().nextState, "RESPINS");
  EXPECT_FALSE(none.HasFeature("amberJackpot"));
  // 19 gems of 400 each; the minor piece pays nothing at zone 0.
  EXPECT_EQ(AmberValues(none, 1)["respinsTotalWin"], Value(19 * 400));

  AmberPlayer qualified;
  const SlotSession won = qualified.Play(machine, "[[4,0,8,8,8]]", 1);
  const std::int64_t bet = 50 * 20;
  // Half of the bet went into the minor pot, which the last respin still reports.
  EXPECT_EQ(AmberValues(won, 1)["jackpots"]["minorPot"], Value(bet / 2));
  EXPECT_EQ(AmberValues(won, 1)["jackpot"]["type"], Value("minor"));
  EXPECT_EQ(AmberValues(won, 1)["jackpot"]["amount"], Value(10 * bet + bet / 2));
  EXPECT_EQ(won.spins[1].featureWin, 19 * bet + 10 * bet + bet / 2);
  EXPECT_TRUE(won.HasFeature("minorJackpot"));
  EXPECT_EQ(InitData(machine, qualified.saved)["user"]["minorPot"], Value(0));
}

// Three gems fill the bar: the heroine moves one brick, and the prize is twice the bar's average bet, paid
// as a feature win; a brick that starts a character feature pays its spins' lines, whose running total is
// what the game credits at its end.
TEST(AmberValeRules, AFullBarPaysItsPrizeOrStartsACharacterFeature) {
  const SlotMachine machine("amber", AmberMath("{}"));
  AmberPlayer player;
  const SlotSession milestone = player.Play(machine, "[[4,8,8,8,8]]");
  const Value& road = AmberValues(milestone)["brickRoadValues"];
  EXPECT_EQ(road["brickRoadStep"], Value(1));
  EXPECT_EQ(road["progressBar"], Value(0));
  EXPECT_EQ(road["progressBarCompletionPrize"], Value(800));
  EXPECT_EQ(milestone.spins.front().featureWin, 800);
  EXPECT_EQ(AmberValues(milestone)["averageBetValues"]["averageBetValueForProgressBarWin"], Value(400));
  EXPECT_EQ(InitData(machine, player.saved)["user"]["brickRoadStep"], Value(1));

  const SlotMachine characters("amber", AmberMath(R"({"prizeWeight":0, "features":[
    {"state":"TALLOWBYSPINS","key":"tallowbyspins","strips":"FEATURE","spins":[2],"wildReel":2,"weight":1}]})"));
  AmberPlayer hero;
  const SlotSession feature = hero.Play(characters, "[[4,8,8,8,8]]");
  ASSERT_EQ(feature.spins.size(), 3u);
  EXPECT_EQ(feature.spins.front().nextState, "TALLOWBYSPINS");
  EXPECT_EQ(feature.spins.front().featureWin, 0);
  EXPECT_EQ(AmberValues(feature)["tallowbyspins"], Value(2));
  std::int64_t lines = 0;
  for (std::size_t spin = 1; spin < 3; ++spin) {
    EXPECT_EQ(feature.spins[spin].grid.at[2][0], 0) << "the middle reel is wild";
    lines += feature.spins[spin].TotalWin();
  }
  EXPECT_EQ(AmberValues(feature, 2)["tallowbyspinsRemaining"], Value(0));
  EXPECT_EQ(AmberValues(feature, 2)["runningTotalWin"], Value(lines));
  EXPECT_TRUE(feature.HasFeature("tallowbyspins"));
}

// A wild that pays a line carries the number of lines it pays in; the wild reel of a character feature
// carries its counts as dummies, and a wild in no paying line carries nothing.
TEST(AmberValeRules, WildsInPayingLinesCarryTheirLineCounts) {
  Value math = AmberMath(R"({"prizeWeight":0, "features":[
    {"state":"TALLOWBYSPINS","key":"tallowbyspins","strips":"FEATURE","spins":[2],"wildReel":2,"weight":1}]})");
  Value strips = math["strips"];
  Value base = strips["BASEGAME"];
  Value reels = base["reels"];
  reels.Set(1, ParseJson(R"(["K","X","X","X","K","A","K","W","K","A","K","A","K"])"));
  math.Set("strips", strips.Set("BASEGAME", base.Set("reels", reels)));
  const SlotMachine machine("amber", math);
  AmberPlayer player;
  const SlotSession line = player.Play(machine, "[[9,7,9,9,9]]");
  ASSERT_GT(line.TotalWin(), 0);
  const Value& paid = AmberValues(line);
  EXPECT_EQ(paid["subsymbols"], ParseJson(R"([{"x":1,"y":1,"subsymbolvalue":1}])"));
  EXPECT_EQ(paid["subsymboltotalvalue"], Value(1));
  EXPECT_FALSE(paid["dummysubsymbols"].HasValue());
  const SlotSession plain = player.Play(machine, "[[8,7,8,8,8]]");
  EXPECT_FALSE(AmberValues(plain)["subsymbols"].HasValue()) << "the wild pays no line";

  const SlotSession feature = player.Play(machine, "[[4,8,8,8,8],[0,0,0,0,0],[1,1,1,1,1]]");
  ASSERT_EQ(feature.spins.size(), 3u);
  EXPECT_EQ(AmberValues(feature, 1)["dummysubsymbols"],
            ParseJson(R"([{"x":2,"y":1,"dummysubsymbolvalue":1}])"));
  EXPECT_FALSE(AmberValues(feature, 1)["subsymbols"].HasValue());
  EXPECT_FALSE(AmberValues(feature, 2)["dummysubsymbols"].HasValue());
}

// The castle's emerald spins pay their gems at the level's average bet; a magic symbol adds to the prizes of
// the locked gems, and a gem that lands with it is listed at its upgraded prize.
TEST(AmberValeRules, EmeraldSpinsPayUpgradedGemsAtTheLevelsAverageBet) {
  const SlotMachine machine("amber", AmberMath(R"({"prizeWeight":0, "emeraldWeight":1, "features":[],
    "emeraldLandChance":0.5, "magicChance":1})"));
  AmberPlayer player;
  const SlotSession session = player.Play(machine, "[[4,8,8,8,8]]");
  ASSERT_EQ(session.spins.front().nextState, "EMERALDSPINS");
  // Each cell's prize as the game keeps it: a new gem at its listed prize, a locked one raised by the magic.
  std::map<std::pair<std::int64_t, std::int64_t>, double> gems;
  bool upgraded = false;
  for (std::size_t spin = 1; spin < session.spins.size(); ++spin) {
    const Value& values = AmberValues(session, spin);
    std::map<std::pair<std::int64_t, std::int64_t>, double> fresh;
    for (const Value& entry : values["emeraldSymbols"].Items())
      fresh[{entry["x"].ToInt64(), entry["y"].ToInt64()}] = entry["prize"].ToDouble();
    for (const Value& entry : values["emeraldMagicSymbols"].Items()) {
      upgraded = true;
      const auto cell = std::pair{entry["x"].ToInt64(), entry["y"].ToInt64()};
      if (!fresh.contains(cell)) gems.at(cell) += entry["prize"].ToDouble();
    }
    for (const auto& [cell, prize] : fresh) gems[cell] = prize;
  }
  ASSERT_TRUE(upgraded);
  double total = 0;
  for (const auto& [cell, prize] : gems) total += prize * 400;
  const Value& last = AmberValues(session, session.spins.size() - 1);
  EXPECT_EQ(session.spins.back().nextState, "BASEGAME");
  EXPECT_EQ(last["emeraldspins"], Value(0));
  EXPECT_EQ(last["emeraldspinsTotalWin"], Value(static_cast<std::int64_t>(total)));
  EXPECT_EQ(session.spins.back().featureWin, static_cast<std::int64_t>(total));
  EXPECT_EQ(session.TotalWin(), 0);
  EXPECT_TRUE(session.HasFeature("emeraldSpins"));
  EXPECT_TRUE(session.HasFeature("emeraldUpgrade"));
}

}  // namespace amber
}  // namespace
}  // namespace Backend
