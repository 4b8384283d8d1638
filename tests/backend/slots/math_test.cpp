/*
 * Checks slot machines built from small JSON maths whose results can be worked out by hand, from
 * pays and free spins to bonus rules, refused settings and the simulated return. The tests replace
 * members of one three-reel base and often spell its strips out letter by letter. Landings, where
 * given, fix the stops, so the seeded random numbers decide only what the rules draw. Wins are
 * then exact amounts at a default bet of 20, which is two coins of 10.
 */
#include <gtest/gtest.h>

#include "backend/slots/replies.h"
#include "backend/slots/simulator.h"
#include "core/json.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Three reels of three rows, with the given members added or replaced.
Value SmallMath(const std::string& changes) {
  Value math = ParseJson(R"({"reels":3, "baseBet":2, "coinValues":[10], "symbols":["W","S","A","B","X"],
    "wilds":{"W":1}, "lines":1, "pays":{"A":{"2":1,"3":10},"B":{"3":4}},
    "strips":{"BASEGAME":{"counts":{"A":1,"B":1,"X":2}}}})");
  const Value changed = ParseJson(changes);
  // A member is replaced whole, so a case that changes pays has to list again the pays it still
  // needs. A null for lines makes the machine pay by ways.
  for (const auto& [key, value] : changed.Members()) math.Set(key, value);
  return math;
}

// Each word is one strip, and each letter a symbol.
Value WithStrips(Value math, const std::string& words) {
  Value reels;
  // The first word is the leftmost reel. At stop 0 a three-letter word is also its window from top
  // to bottom, so XAX puts A on the middle line.
  for (const std::string& word : Core::Split(words, ' ')) {
    Value strip;
    for (const char letter : word) strip.Add(std::string(1, letter));
    reels.Add(strip);
  }
  math.Set("strips", Value::Map({{"BASEGAME", Value::Map({{"reels", reels}})}}));
  return math;
}

// The landings hold one array per spin, with one stop per reel. Saved state is empty and the seed
// fixed, so repeated calls play alike.
SlotSession PlayAt(const SlotMachine& machine, const std::string& landings) {
  Core::Random random(1);
  return machine.Play(machine.Math().DefaultBet(), random, {}, Value::Map({{"reels", ParseJson(landings)}}));
}

TEST(SlotMath, PaysLinesAndWays) {
  struct Case {
    const char* changes;
    const char* window;
    std::int64_t won;
    int cells;
  };
  // W has pays of its own here and the line takes the better reading: W W B is worth 6 as two
  // wilds against 4 as three B, but W W A is worth 10 as three A.
  const char* wildPays = R"({"pays":{"W":{"2":6,"3":7},"A":{"3":10},"B":{"3":4}}})";
  // Line wins run from the left, in coins of 10. AXB XWX BXA pays both diagonals, 100 and 40, over
  // five cells because they share the wild. Two wilds worth three multiply each other, so 100
  // becomes 900. By ways, AAX AWX XXA has 2 times 2 times 1 ways, so 400, and a wild worth three
  // beside an A counts as 3 + 1 ways. The scatter pays total bets: 3 times 20.
  const Case cases[] = {
      {"{}", "XAX XAX XAX", 100, 3},
      {"{}", "XAX XAX XBX", 10, 2},
      {"{}", "XBX XAX XAX", 0, 0},
      {"{}", "AXX AXX AXX", 0, 0},
      {"{}", "XWX XWX XBX", 40, 3},
      {R"({"stopRow":1})", "AXX AXX AXX", 100, 3},
      {R"({"lines":5})", "AXB XWX BXA", 140, 5},
      {R"({"wilds":{"W":3}})", "XWX XAX XWX", 900, 3},
      {wildPays, "XWX XWX XWX", 70, 3},
      {wildPays, "XWX XWX XBX", 60, 2},
      {wildPays, "XWX XWX XAX", 100, 3},
      {R"({"groups":{"ANY":["A","B"]},"pays":{"ANY":{"3":2},"A":{"3":10}}})", "XAX XBX XWX", 20, 3},
      {R"({"lines":null})", "AAX AWX XXA", 400, 5},
      {R"({"lines":null})", "AXB XXW BXX", 50, 4},
      {R"({"lines":null,"wilds":{"W":3}})", "AXX AWX XXA", 400, 4},
      {R"({"scatter":{"symbol":"S","pays":{"2":3}}})", "SXX XWX XXS", 60, 2}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.changes) + test.window);
    const SlotMachine machine("small", WithStrips(SmallMath(test.changes), test.window));
    const SlotSession session = PlayAt(machine, "[[0,0,0]]");
    EXPECT_EQ(session.Payout(), test.won);
    EXPECT_EQ(session.spins.front().WinningCells().Count(), test.cells);
  }
}

// A reel all of one symbol, and wins of a symbol over enough cells, are named so that they can be forced.
TEST(SlotMath, MarksAFullReelAndAWideWin) {
  struct Case {
    const char* window;
    bool wildReel;
    bool wideWin;
  };
  // The wide win counts winning cells: AAX AXX AAX wins on 2 + 1 + 2 = 5 and just reaches
  // minCells.
  const Case cases[] = {{"XAX XAX XAX", false, false},
                        {"XBX WWW XAX", true, false},
                        // The wilds win as the symbol that they stand for.
                        {"WWX WWX WWX", false, true},
                        {"AAX AXX AAX", false, true},
                        {"AAX WWW AXX", true, true}};
  const Value math = SmallMath(R"({"lines":null,"rules":{"featureMarks":{"wildReel":{"fullReel":"W"},
                                                                        "wideWin":{"symbol":"A","minCells":5}}}})");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.window);
    const SlotMachine machine("small", WithStrips(math, test.window));
    const SlotSession session = PlayAt(machine, "[[0,0,0]]");
    EXPECT_EQ(session.HasFeature("wildReel"), test.wildReel);
    EXPECT_EQ(session.HasFeature("wideWin"), test.wideWin);
  }
}

TEST(SlotMath, CountsFreeSpinsThroughARetrigger) {
  const Value math = SmallMath(R"({"scatter":{"symbol":"S","pays":{"3":1},"freeSpins":{"3":2},
                                              "retrigger":{"3":1},"multiplier":3}})");
  // Stop 0 shows S on every reel, stop 3 puts A in the middle and stop 1 shows only X, so the
  // landings are a trigger, a win, a retrigger and a blank.
  const SlotMachine machine("small", WithStrips(math, "SXXXAX SXXXAX SXXXAX"));
  const Value data = SessionData(machine, PlayAt(machine, "[[0,0,0],[3,3,3],[0,0,0],[1,1,1]]"));

  Value seen;
  for (const Value& result : data["results"].Items()) {
    const Value& values = result["gameSpecificKeyValues"];
    seen.Add(Value::Array({result["nextGameState"], result["winData"]["winAmount"], values["freespins"],
                           values["freespinsRemaining"], values["runningTotalWin"], values["multiplier"]}));
  }
  // The trigger's 20 is neither multiplied nor part of the running total. The free spins pay three
  // times, 100 as 300 and 20 as 60. The retrigger adds a spin while using one up, so one still
  // remains.
  EXPECT_EQ(seen, ParseJson(R"([["FREESPINS",20,2,2,0,3], ["FREESPINS",300,2,1,300,3],
                                ["FREESPINS",60,3,1,360,3], ["BASEGAME",0,3,0,360,3]])"));
  EXPECT_EQ(data["gameSessionWin"], Value(380));
}

TEST(SlotMath, ATumbleDropsTheSurvivorsAndRunsOnUpTheStrip) {
  const Value math = SmallMath(R"({"dialect":"Partner","tumbling":true})");
  // The three A in the middle win 100 and go. B drops into their place, and the top cell takes the
  // symbol before stop 0, which wraps round to index 3.
  const SlotMachine machine("small", WithStrips(math, "BAXS BAXS BAXW"));
  const SlotSession session = PlayAt(machine, "[[0,0,0]]");
  ASSERT_GE(session.spins.size(), 2u);
  const std::vector<std::vector<std::string>> second{{"S", "B", "X"}, {"S", "B", "X"}, {"W", "B", "X"}};
  EXPECT_EQ(SymbolNames(machine.Math(), session.spins[1].grid), second);
  EXPECT_EQ(session.spins[1].stops[0], 3);
  // The dropped B add 40 to the first 100. The next drop brings S, S, W to the middle, which pays
  // nothing and ends the run.
  EXPECT_EQ(session.Payout(), 140);
  EXPECT_FALSE(session.spins.back().tumbles);
}

TEST(SlotMath, DealsStacksAndKeepsScattersApart) {
  const Value math = SmallMath(R"({"scatter":{"symbol":"S"},
    "strips":{"BASEGAME":{"counts":{"S":[3,3,0],"A":4,"X":6},"stacks":{"A":4}}}})");
  const SlotMachine machine("small", math);
  const auto& reels = machine.Math().Strips(kBaseGame).reels;
  // Counts are dealt into an order that must depend on the maths alone, not on the machine's name.
  EXPECT_EQ(reels, SlotMachine("again", math).Math().Strips(kBaseGame).reels);
  EXPECT_EQ(reels[2].size(), 10u);
  EXPECT_FALSE(std::ranges::search_n(reels[0], 4, machine.Math().IdOf("A")).empty());
  // Thirteen stops cover the whole first reel, including the windows that wrap round its end.
  for (int stop = 0; stop < 13; ++stop) {
    const Grid window = machine.Math().Window(machine.Math().Strips(kBaseGame), {stop});
    EXPECT_LE(machine.Math().FindScatters(window).CountOn(0), 1);
  }
}

// The classic wheel numbers its slices from 0 and pays in line bets; the variant from 1, in total bets.
TEST(SlotMath, SpinsThePrizeWheelAsEachTitleReadsIt) {
  for (const bool oneBased : {false, true}) {
    SCOPED_TRACE(oneBased);
    const std::string rule = oneBased ? R"({"symbol":"S","slices":[3,5],"oneBased":true,"timesBet":true})"
                                      : R"({"symbol":"S","slices":[3,5]})";
    const Value math = SmallMath(R"({"rules":{"prizeWheel":)" + rule + "}}");
    const SlotMachine machine("small", WithStrips(math, "XSX XSX XSX"));
    for (int seed = 1; seed <= 8; ++seed) {
      Core::Random random(seed);
      const SlotSession session = machine.Play(machine.Math().DefaultBet(), random, {},
                                               Value::Map({{"reels", ParseJson("[[0,0,0]]")}}));
      const Spin& spin = session.spins.front();
      ASSERT_TRUE(session.HasFeature("wheel"));
      const Value& values = spin.values;
      const std::int64_t slice = oneBased ? values["wheelTrigger"]["wheelPrizeIndex"].ToInt64() - 1
                                          : values["prizes"][0]["id"].ToInt64();
      ASSERT_TRUE(slice == 0 || slice == 1) << Core::ToJson(values);
      // The line bet is 10 and the total bet 20, so slice 0 pays 30 or 60 and slice 1 pays 50 or
      // 100.
      const std::int64_t prize = (slice == 0 ? 3 : 5) * (oneBased ? 20 : 10);
      EXPECT_EQ(spin.featureWin, prize);
      EXPECT_EQ(oneBased ? values["wheelTrigger"]["wheelPrizeWin"] : values["totalWin"], Value(prize));
      EXPECT_EQ(values.Contains("prizes"), !oneBased);
      EXPECT_EQ(values.Contains("wheelTrigger"), oneBased);
    }
  }
}

// A hot spin lands on a strip set that names its hot reels, which the game reads from the grid id.
TEST(SlotMath, LandsAHotSpinOnAStripSetThatNamesItsHotReels) {
  // W is counted on the middle reel alone, which is reel 2 when counted from 1 as in the id.
  const char* strips =
      R"({"BASEGAME":{"counts":{"A":1,"B":1,"X":2}},"HOT_2":{"counts":{"W":[0,4,0],"A":2,"X":2}}})";
  const auto math = [&](const std::string& sets) {
    Value changed = SmallMath(R"({"rules":{"hotReels":{"chance":1,"sets":)" + sets + "}}}");
    changed.Set("strips", ParseJson(strips));
    return changed;
  };
  const SlotMachine machine("small", math(R"({"HOT_2":1})"));
  Core::Random random(3);
  const SlotSession session = machine.Play(machine.Math().DefaultBet(), random, {});
  EXPECT_EQ(session.spins.front().strips->id, "HOT_2");
  EXPECT_TRUE(session.HasFeature("hotReels"));
  // The constructor itself must throw, before a spin is played.
  for (const char* sets : {R"({"HOT_4":1})", R"({"HOT_0":1})", R"({"HOT":1})", R"({"HOT_22":1})", "{}"})
    EXPECT_THROW(SlotMachine("small", math(sets)), std::exception) << sets;
}

// The 3D wheel's prizes: the money wheel and an envelope credit are paid as the game's own credits, and an
// envelope of wilds turns its reel wild before the spin is evaluated and pays nothing itself.
TEST(SlotMath, PaysTheMoneyWheelAndTheEnvelopeAsTheGameCreditsThem) {
  // Both prizes hang on S, so one landing triggers them together. Each list has a single entry,
  // which leaves wildChance to decide the outcome.
  const char* rule =
      R"({"rules":{"zel3dPrizes":{"wheelSymbol":"S","envelopeSymbol":"S","wild":"W","wheelPrizes":[3],
                          "envelopeMultipliers":[2],"wildChance":%s,"wildReel":1}}})";
  for (const bool wilds : {false, true}) {
    SCOPED_TRACE(wilds);
    const std::string settings = Core::Replace(rule, "%s", wilds ? "1" : "0");
    const SlotMachine machine("small", WithStrips(SmallMath(settings), "XSX XSX XSX"));
    const SlotSession session = PlayAt(machine, "[[0,0,0]]");
    const Spin& spin = session.spins.front();
    EXPECT_EQ(spin.values["moneyWheel"]["payout"], Value(3 * 20)) << Core::ToJson(spin.values);
    EXPECT_EQ(spin.values["moneyWheel"]["result"]["index"], Value(0));
    EXPECT_EQ(spin.values["envelope"]["result"]["wildBonus"], Value(wilds));
    EXPECT_EQ(spin.values["envelope"]["payout"], Value(wilds ? 0 : 2 * 20));
    EXPECT_EQ(spin.featureWin, 3 * 20 + (wilds ? 0 : 2 * 20));
    EXPECT_EQ(session.HasFeature("envelopeWilds"), wilds);
    EXPECT_EQ(session.HasFeature("envelopeCredit"), !wilds);
    EXPECT_EQ(spin.grid.Find(machine.Math().IdOf("W")).CountOn(1), wilds ? 3 : 0);
  }
}

TEST(SlotMath, RefusesMathThatCannotBePlayed) {
  // Among the refused settings are rows for two reels out of three, pays for an unknown symbol, a
  // line through row 3 where rows end at 2, a default coin value not on offer and a strip of two
  // symbols for three rows.
  for (const char* changes :
       {R"({"reels":9})", R"({"rows":[3,3]})", R"({"pays":{"Q":{"3":1}}})", R"({"lines":[[0,1,3]]})",
        R"({"lines":50})", R"({"tumbling":true})", R"({"dialect":"Partner","coinValues":[1,2]})",
        R"({"defaultCoinValue":3})", R"({"rules":{"none":{}}})", R"({"wild":"W"})",
        R"({"strips":{"BASEGAME":{"counts":{"A":2}}}})",
        R"({"jackpots":[{"tier":"t","symbol":"X","size":3}]})"}) {
    EXPECT_THROW(SlotMachine("small", SmallMath(changes)), std::invalid_argument) << changes;
  }
}

TEST(SlotSimulator, MeasuresAReturnThatCanBeWorkedOut) {
  // Each strip holds one A, one B and two X, so the middle line has 4 times 4 times 4 results,
  // whatever order the symbols are dealt in.
  const SlotMachine machine("small", SmallMath("{}"));
  const Simulation result = Simulate(machine, machine.Math().DefaultBet(), 40'000, 1);
  // Of 64 lines, AAA pays 10, AA and another pays 1 in three of them, and BBB pays 4; the bet is 2.
  EXPECT_NEAR(result.Return(), 17.0 / 64 / 2, 2 * result.margin);
  // Bounds the margin itself, since a wide one would let the check above pass for almost any
  // return.
  EXPECT_LT(result.margin, 0.01);
  EXPECT_NEAR(result.hitRate, 5.0 / 64, 0.005);
}

}  // namespace
}  // namespace Backend
