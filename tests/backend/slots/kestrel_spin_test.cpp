#include <gtest/gtest.h>

#include "backend/slots/slot_machine.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// Five reels of three rows on one line across the middle. Stop 1 shows a full stack of B (each strip's cells
// 0 to 2), stop 4 a plain window, and stop 7 three gifts across reels 0 to 2.
Value KestrelMath(const std::string& gifts = "{}") {
  Value math = ParseJson(R"({"baseBet":10, "coinValues":[10, 20], "defaultCoinValue":10, "stopRow":1,
    "symbols":["W","G","B","A","K"], "wilds":{"W":1}, "lines":1, "pays":{"A":{"3":10,"5":50}},
    "strips":{"BASEGAME":{"reels":[["B","B","B","K","A","K","K","G","K"],["B","B","B","A","K","A","K","G","K"],
      ["B","B","B","K","A","K","A","G","A"],["B","B","B","A","K","A","K","A","K"],
      ["B","B","B","K","A","K","A","A","A"]]}}})");
  Value settings = ParseJson(R"({"symbol":"G", "needed":3, "picks":[6,6],
    "kinds":["STAR","PRIZE","FOUL","FAKE_FOUL","BALLOON_BONUS","DJ_BONUS"], "weights":[1,1,1,1,1,1],
    "prizes":[5], "multipliers":[3], "records":[0,4], "balloons":5, "turntables":4, "presents":3,
    "starLevels":[5,50,100,500]})");
  const Value changes = ParseJson(gifts);
  for (const auto& [key, value] : changes.Members()) settings.Set(key, value);
  math.Set("rules", Value::Map({{"kestrelRespins", ParseJson(R"({"stacks":["B"], "respins":3})")},
                                {"kestrelGifts", settings}}));
  return math;
}

SlotSession Play(const SlotMachine& machine, const std::string& landings, std::uint64_t seed = 1) {
  Core::Random random(seed);
  return machine.Play({.baseBet = 10, .coinValue = 10}, random, {},
                      Value::Map({{"reels", ParseJson(landings)}}));
}

// The first reel's stack starts the run; every respin keeps the stops of the first reel and of each reel
// that took a stack, counts down, and reports the run's win so far; a stack sets the count back to three.
TEST(KestrelSpinRules, ARespinRunHoldsTheFirstReelAndEveryReelThatTakesAStack) {
  const SlotMachine machine("kestrel", KestrelMath());
  const SlotSession run = Play(machine, "[[1,4,4,4,4],[0,1,4,4,4],[0,0,4,4,4],[0,0,4,4,4],[0,0,4,4,4]]");
  ASSERT_GE(run.spins.size(), 5u);
  EXPECT_EQ(run.spins[0].nextState, "");
  EXPECT_EQ(run.spins[0].values["respinsRemaining"], Value(3));
  EXPECT_FALSE(run.spins[0].values.Contains("respinStack"));
  EXPECT_EQ(run.spins[1].state, "RESPIN");
  // The forced stops of reel 0 are not used: it stays where the trigger left it.
  for (std::size_t spin = 1; spin < run.spins.size(); ++spin) EXPECT_EQ(run.spins[spin].stops[0], 1) << spin;
  EXPECT_EQ(run.spins[1].values["respinStack"]["reel"], Value(1));
  EXPECT_EQ(run.spins[1].values["respinsRemaining"], Value(3));
  for (std::size_t spin = 2; spin < run.spins.size(); ++spin) EXPECT_EQ(run.spins[spin].stops[1], 1) << spin;
  EXPECT_EQ(run.spins[2].values["respinsRemaining"], Value(2));
  std::int64_t running = 0;
  for (std::size_t spin = 1; spin < run.spins.size(); ++spin) {
    running += run.spins[spin].TotalWin();
    EXPECT_EQ(run.spins[spin].values["runningTotalWin"], Value(running)) << spin;
  }
  EXPECT_EQ(run.spins.back().values["respinsRemaining"], Value(0));
  EXPECT_TRUE(run.HasFeature("respins"));
  EXPECT_EQ(run.Payout(), run.TotalWin());
}

TEST(KestrelSpinRules, ARunEndsOnceEveryReelIsHeld) {
  const SlotMachine machine("kestrel", KestrelMath());
  const SlotSession run = Play(machine, "[[1,4,4,4,4],[0,1,4,4,4],[0,0,1,4,4],[0,0,0,1,4],[0,0,0,0,1]]");
  ASSERT_EQ(run.spins.size(), 5u);
  EXPECT_EQ(run.spins.back().values["respinStack"]["reel"], Value(4));
  EXPECT_EQ(run.spins.back().values["respinsRemaining"], Value(0));
}

// The round's win is the boxes' payouts and the star levels reached at the base bet, paid as a feature win.
TEST(KestrelSpinRules, TheGiftsPayTheirBoxesAndStarsAsAFeatureWin) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const SlotMachine machine("kestrel", KestrelMath());
    const SlotSession round = Play(machine, "[[7,7,7,4,4]]", seed);
    const Value& picks = round.spins[0].values["picks"];
    ASSERT_EQ(picks["pickOrder"].Size(), 6u);
    std::int64_t boxes = 0;
    int stars = 0;
    for (const Value& pick : picks["pickOrder"].Items()) {
      const auto& [kind, data] = *pick.Members().begin();
      if (kind == "STAR") stars = data["count"].ToInt32();
      if (kind == "PRIZE" || kind == "FOUL") boxes += data["tokens"].ToInt64();
      if (kind == "FOUL") EXPECT_EQ(data["tokens_missed"].Size(), 1u);
      if (kind == "FAKE_FOUL") EXPECT_EQ(data["missedTokens"].Size(), 2u);
      if (kind == "BALLOON_BONUS") {
        EXPECT_EQ(data["rounds"][0]["tokens_missed"].Size(), 4u);
        EXPECT_EQ(data["rounds"][1]["multipliers_missed"].Size(), 4u);
        boxes += data["rounds"][0]["tokens"].ToInt64() * data["rounds"][1]["multiplier"].ToInt64();
      }
      if (kind == "DJ_BONUS") {
        ASSERT_EQ(data["rounds"].Size(), 3u);
        for (const Value& stage : data["rounds"].Items()) {
          EXPECT_EQ(stage["tokens_missed"].Size(), 3u);
          boxes += stage["tokens"].ToInt64();
        }
      }
    }
    const std::int64_t starPrizes[] = {0, 5, 55, 155, 655};
    const std::int64_t total = boxes + starPrizes[stars / 3] * 10;
    EXPECT_EQ(picks["totalWin"], Value(total)) << seed;
    EXPECT_EQ(round.spins[0].featureWin, total);
    EXPECT_EQ(round.Payout(), round.TotalWin() + total);
    EXPECT_TRUE(round.HasFeature("gifts"));
  }
}

TEST(KestrelSpinRules, ARoundMayBeOnlyPrizesOrEmpty) {
  const SlotMachine prizes("kestrel", KestrelMath(R"({"onlyPrizesChance":1})"));
  const SlotSession onlyPrizes = Play(prizes, "[[7,7,7,4,4]]");
  for (const Value& pick : onlyPrizes.spins[0].values["picks"]["pickOrder"].Items())
    EXPECT_TRUE(pick.Contains("PRIZE"));
  EXPECT_TRUE(onlyPrizes.HasFeature("giftsPrizes"));

  const SlotMachine empty("kestrel", KestrelMath(R"({"emptyChance":1})"));
  const SlotSession nothing = Play(empty, "[[7,7,7,4,4]]");
  EXPECT_EQ(nothing.spins[0].values["picks"]["pickOrder"].Size(), 0u);
  EXPECT_EQ(nothing.spins[0].values["picks"]["totalWin"], Value(0));
  EXPECT_TRUE(nothing.HasFeature("giftsEmpty"));
}

// Twelve stars at most: a round that draws only stars turns the rest into other boxes.
TEST(KestrelSpinRules, ARoundHoldsAtMostTwelveStars) {
  const SlotMachine machine("kestrel", KestrelMath(R"({"picks":[15,15], "weights":[1000,1,0,0,0,0]})"));
  const SlotSession round = Play(machine, "[[7,7,7,4,4]]");
  int stars = 0;
  for (const Value& pick : round.spins[0].values["picks"]["pickOrder"].Items())
    stars += pick.Contains("STAR");
  EXPECT_EQ(stars, 12);
  EXPECT_TRUE(round.HasFeature("giftsStars"));
}

}  // namespace
}  // namespace Backend
