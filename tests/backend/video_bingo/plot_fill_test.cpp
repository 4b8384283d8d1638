#include <string>

#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's farm: level 1 costs 5 a sowing, its baskets ITEM1 and ITEM2 need 3 and ITEM3 needs 2; a
// basket pays 250, an extra crop 50 and the level 2500. Three levels in all.
class PlotFillMoves : public MetaGameMoves {
 protected:
  PlotFillMoves() : MetaGameMoves("plotfill_tlc") {}

  Testing::BackendAnswer Send(Value params) { return SendMove("MetaPlotFill", std::move(params), nullptr); }
  Value Post(Value params) { return PostMove("MetaPlotFill", std::move(params), nullptr); }
  Value SowOn(std::int32_t level) {
    return Post(Value::Map({{"sow", true},
                            {"isComplete", false},
                            {"saveData", true},
                            {"metaGameOption", "save"},
                            {"clientData", Value::Map({{"levelId", level}, {"isTap", true}})}}));
  }
  Value CompleteOn(std::int32_t level) {
    return Post(Value::Map({{"sow", false},
                            {"isComplete", true},
                            {"saveData", true},
                            {"metaGameOption", "click"},
                            {"clientData", Value::Map({{"levelId", level}, {"isTap", false}})}}));
  }
  static std::int32_t LevelOf(const Value& reply) {
    return reply["newGameState"]["miniGameState"]["currentLevel"]["id"].TryInt32().value_or(0);
  }
  static std::int32_t Held(const Value& reply) {
    return reply["newGameState"]["collectibles"]["1"].TryInt32().value_or(0);
  }
  // The crops in the baskets, summed.
  static std::int32_t Crops(const Value& reply) {
    std::int32_t crops = 0;
    for (const auto& [kind, basket] : reply["metaGameWins"]["currentLevelState"]["itemState"].Members())
      crops += basket["itemsColleced"].TryInt32().value_or(0);
    return crops;
  }
  std::int64_t Balance() { return backend.Balance(player.userId); }
  std::size_t Rows() { return backend.Ledger(player.userId).size(); }
};

// The engine carries the levels with their baskets; the opening names the current level and its empty
// baskets, and asks the level's cost for the bingo screens.
TEST_F(PlotFillMoves, OpeningShowsTheLevelAndItsEmptyBaskets) {
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["type"], Value("MetaPlotFill"));
  ASSERT_EQ(engine["levels"].Size(), 3u);
  EXPECT_EQ(engine["levels"][0]["itemBuckets"]["ITEM3"]["itemsRequired"], Value(2));

  const Value reply = Open();
  EXPECT_EQ(LevelOf(reply), 1);
  EXPECT_EQ(reply["metaGameWins"]["currentLevelState"]["itemState"]["ITEM1"],
            Value::Map({{"itemsColleced", 0}, {"itemsRequired", 3}}));
  EXPECT_FALSE(reply["metaGameWins"]["plotResult"].HasValue());
  EXPECT_EQ(reply["newGameState"]["collectiblesRequired"], Value(5));
}

// Sowings until the level is full: each spends five, grows five crops that either fill a basket or pay as
// extra, and its awards sum to what it books, one row each; the one that fills the last basket pays the
// level.
TEST_F(PlotFillMoves, SowingsFillTheBasketsAndPayEachAwardOnce) {
  Hold(100);
  Open();
  std::int64_t paid = 0;
  std::int32_t crops = 0;
  bool levelPaid = false;
  for (std::int32_t sowing = 1; sowing <= 12 && !levelPaid; ++sowing) {
    const std::int64_t before = Balance();
    const std::size_t rows = Rows();
    const Value reply = SowOn(1);
    ASSERT_EQ(Held(reply), 100 - 5 * sowing);
    const Value& result = reply["metaGameWins"]["plotResult"];
    ASSERT_EQ(result["plots"].Size(), 5u);
    std::int64_t extras = 0;
    for (const auto& [plot, kind] : result["plots"].Members()) {
      EXPECT_TRUE(kind == Value("ITEM1") || kind == Value("ITEM2") || kind == Value("ITEM3")) << plot;
    }
    const std::int32_t added = Crops(reply) - crops;
    crops = Crops(reply);
    extras = 5 - added;
    EXPECT_EQ(result["awards"]["EXTRA_ITEM"].TryInt64().value_or(0), 50 * extras);
    std::int64_t awards = 0;
    for (const auto& [kind, amount] : result["awards"].Members()) awards += amount.TryInt64().value_or(0);
    EXPECT_EQ(reply["totalPayout"], Value(awards));
    EXPECT_EQ(Balance(), before + awards);
    EXPECT_EQ(Rows(), rows + (awards > 0 ? 1 : 0));
    paid += awards;
    levelPaid = result["awards"]["LEVEL_COMPLETE"] == Value(2500);
    EXPECT_EQ(levelPaid, crops == 8);
    EXPECT_EQ(LevelOf(reply), 1);
  }
  ASSERT_TRUE(levelPaid);
  // Three baskets filled, each paid once, and the level.
  EXPECT_EQ(paid % 50, 0);
  EXPECT_GE(paid, 3 * 250 + 2500);

  // A full level sows nothing more; its completion opens level 2 with empty baskets, and sent again opens
  // nothing further.
  const std::int64_t before = Balance();
  EXPECT_FALSE(SowOn(1)["metaGameWins"]["plotResult"].HasValue());
  Value next = CompleteOn(1);
  EXPECT_EQ(LevelOf(next), 2);
  EXPECT_EQ(Crops(next), 0);
  EXPECT_EQ(next["metaGameWins"]["currentLevelState"]["itemState"].Size(), 4u);
  EXPECT_EQ(next["newGameState"]["collectiblesRequired"], Value(6));
  EXPECT_EQ(LevelOf(CompleteOn(1)), 2);
  EXPECT_EQ(LevelOf(CompleteOn(2)), 2);
  EXPECT_EQ(Balance(), before);
}

// A sowing that the collectibles do not pay for, or that names another level, sows and pays nothing; client
// data that is no record or too large is refused.
TEST_F(PlotFillMoves, ASowingThatCannotBePaidOrNamesAnotherLevelSowsNothing) {
  Hold(4);
  Open();
  const std::int64_t before = Balance();
  Value reply = SowOn(1);
  EXPECT_FALSE(reply["metaGameWins"]["plotResult"].HasValue());
  EXPECT_EQ(Held(reply), 4);
  Hold(10);
  reply = SowOn(2);
  EXPECT_FALSE(reply["metaGameWins"]["plotResult"].HasValue());
  EXPECT_EQ(Held(reply), 10);
  EXPECT_EQ(Balance(), before);

  EXPECT_EQ(Send(Value::Map({{"sow", true}, {"clientData", "levelId=1"}})).status, 400);
  EXPECT_EQ(Send(Value::Map({{"sow", true},
                             {"clientData", Value::Map({{"levelId", 1}, {"pad", std::string(2000, 'x')}})}}))
                .status,
            413);
  EXPECT_EQ(Balance(), before);
}

// Collectibles spent to none stay in the state at 0: the device keeps the count of a kind that a reply leaves
// out, and would offer a sowing that nothing pays for.
TEST_F(PlotFillMoves, CollectiblesSpentToNoneStayInTheStateAtNone) {
  Hold(5);
  Open();
  const Value reply = SowOn(1);
  ASSERT_TRUE(reply["metaGameWins"]["plotResult"].HasValue());
  EXPECT_EQ(reply["newGameState"]["collectibles"]["1"], Value(0));
  EXPECT_EQ(Open()["newGameState"]["collectibles"]["1"], Value(0));
}

// A fetch after a sowing whose reply was lost gets that sowing again, unpaid; the next post settles it, and a
// save that finds the level full opens the next.
TEST_F(PlotFillMoves, ALostSowingIsSentAgainUnpaidUntilSettled) {
  Hold(100);
  Open();
  const Value sown = SowOn(1);
  const std::int64_t balance = Balance();
  const std::size_t rows = Rows();
  const Value again = Open();
  EXPECT_EQ(again["metaGameWins"]["plotResult"], sown["metaGameWins"]["plotResult"]);
  EXPECT_EQ(Held(again), Held(sown));
  EXPECT_EQ(Balance(), balance);
  EXPECT_EQ(Rows(), rows);

  Post(Value::Map(
      {{"metaGameOption", "click"}, {"clientData", Value::Map({{"levelId", -1}, {"isTap", false}})}}));
  EXPECT_FALSE(Open()["metaGameWins"]["plotResult"].HasValue());

  while (Crops(Open()) < 8) ASSERT_TRUE(SowOn(1)["metaGameWins"]["plotResult"].HasValue());
  Post(Value::Map({{"metaGameOption", "click"}}));
  EXPECT_EQ(LevelOf(Open()), 2);
}

// The last level's completion completes the game, which then sows nothing.
TEST_F(PlotFillMoves, TheLastLevelsCompletionCompletesTheGame) {
  Hold(1000);
  Open();
  for (std::int32_t level = 1; level <= 3; ++level) {
    for (std::int32_t sowing = 0; sowing < 40; ++sowing) {
      const Value reply = SowOn(level);
      if (reply["metaGameWins"]["plotResult"]["awards"]["LEVEL_COMPLETE"].HasValue()) break;
    }
    const Value done = CompleteOn(level);
    EXPECT_EQ(done["metaGameCompletionTriggered"], Value(level == 3)) << level;
    EXPECT_EQ(done["metaGameWins"]["metaGameCompletionTriggered"], Value(level == 3));
  }
  const std::int64_t before = Balance();
  EXPECT_FALSE(SowOn(3)["metaGameWins"]["plotResult"].HasValue());
  EXPECT_EQ(Balance(), before);
}

}  // namespace
}  // namespace Backend
