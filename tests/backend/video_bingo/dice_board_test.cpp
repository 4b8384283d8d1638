#include <string>

#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's trail: 16 tiles on level 1, whose buckets need five cherry and five mint candies; a roll
// costs two collectibles; a full bucket pays 1000, each candy beyond it 50 and the level 5000.
class DiceBoardMoves : public MetaGameMoves {
 protected:
  DiceBoardMoves() : MetaGameMoves("diceboard_tlc") {}

  Testing::BackendAnswer Send(Value params) { return SendMove("DiceBoard", std::move(params)); }
  Value Post(Value params) { return PostMove("DiceBoard", std::move(params)); }
  // Forged statistics, which the backend does not take.
  static Value ClientData(bool isTap, std::int32_t level = 1) {
    return Value::Map({{"levelId", level},
                       {"isTap", isTap},
                       {"tapsPL", 99},
                       {"movedPL", 99},
                       {"coinsPL", 99},
                       {"candysPL", Value::Map({{"CANDY1", 99}})}});
  }
  Value Roll(std::int32_t level = 1) {
    return Post(Value::Map({{"isComplete", false},
                            {"isSubLevelComplete", true},
                            {"ack", false},
                            {"saveData", true},
                            {"clientData", ClientData(true, level)}}));
  }
  Value Ack() {
    return Post(Value::Map({{"isComplete", false},
                            {"isSubLevelComplete", true},
                            {"ack", true},
                            {"saveData", true},
                            {"clientData", ClientData(true)}}));
  }
  Value Complete(std::int32_t level = 1) {
    return Post(Value::Map({{"isComplete", true},
                            {"isSubLevelComplete", false},
                            {"saveData", true},
                            {"clientData", ClientData(false, level)}}));
  }
  static const Value& Wins(const Value& reply) { return reply["metaGameWins"]; }
  static std::int32_t Level(const Value& reply) {
    return reply["newGameState"]["miniGameState"]["currentLevel"]["id"].TryInt32().value_or(0);
  }
  std::int64_t Balance() { return backend.Balance(player.userId); }
  std::size_t Rows() { return backend.Ledger(player.userId).size(); }
};

// The engine gives each level its board, buckets and tiles by position; at rest the board shows no roll.
TEST_F(DiceBoardMoves, OpeningShowsTheBoardAtRest) {
  Hold(5);
  const Value reply = Open();
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["levels"][0]["boardId"].ToInt64(), 1);
  EXPECT_EQ(engine["levels"][0]["tiles"]["3"]["tileType"].TryText(), "TOKEN");
  EXPECT_EQ(engine["levels"][0]["itemBuckets"]["CANDY1"]["itemsRequired"].ToInt64(), 5);
  EXPECT_FALSE(Wins(reply)["diceResult"].HasValue());
  EXPECT_EQ(Wins(reply)["diceState"]["rollCount"].ToInt64(), 2);
  EXPECT_EQ(Wins(reply)["currentLevelState"]["startPosition"].ToInt64(), 1);
  EXPECT_EQ(Wins(reply)["currentLevelState"]["itemState"]["CANDY2"]["itemsColleced"].ToInt64(), 0);
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["clientData"]["isTap"], Value(false));
}

// A roll walks the die's face from where the walker stands, on round the loop, pays once, and is sent again
// to a fetch and to a roll posted again until its confirmation, which shows the walker where it went; after
// that no fetch shows it again.
TEST_F(DiceBoardMoves, ARollIsPaidOnceAndShownUntilConfirmed) {
  Hold(3);
  const std::int64_t before = Balance();
  const Value roll = Roll();
  const Value& result = Wins(roll)["diceResult"];
  ASSERT_TRUE(result.IsMap()) << Core::ToJson(roll);
  const std::int64_t face = result["diceNumber"].ToInt64();
  EXPECT_GE(face, 1);
  EXPECT_LE(face, 6);
  EXPECT_EQ(result["fromPosition"].ToInt64(), 1);
  EXPECT_EQ(result["toPosition"].ToInt64(), 1 + face);
  EXPECT_EQ(Wins(roll)["currentLevelState"]["startPosition"].ToInt64(), 1)
      << "the walker starts where it stood";
  EXPECT_EQ(roll["newGameState"]["miniGameState"]["clientData"]["isTap"], Value(true));
  EXPECT_EQ(Wins(roll)["clientData"]["tapsPL"].ToInt64(), 1) << "the backend keeps the statistics";
  EXPECT_EQ(Wins(roll)["clientData"]["movedPL"].ToInt64(), face);
  EXPECT_EQ(roll["newGameState"]["collectibles"]["1"].ToInt64(), 1);
  const std::int64_t payout = roll["totalPayout"].ToInt64();
  EXPECT_EQ(Balance(), before + payout);
  const std::size_t rows = Rows();

  EXPECT_EQ(Wins(Open())["diceResult"], result) << "a fetch replays the roll that waits";
  EXPECT_EQ(Wins(Roll())["diceResult"], result) << "a roll posted again gets the same roll";
  EXPECT_EQ(Balance(), before + payout);
  EXPECT_EQ(Rows(), rows);

  const Value ack = Ack();
  EXPECT_EQ(Wins(ack)["currentLevelState"]["startPosition"].ToInt64(), 1 + face);
  const Value rest = Open();
  EXPECT_FALSE(Wins(rest)["diceResult"].HasValue()) << "a confirmed roll is not shown again";
  EXPECT_EQ(Wins(rest)["currentLevelState"]["startPosition"].ToInt64(), 1 + face);
  EXPECT_EQ(Wins(rest)["diceState"]["rollCount"].ToInt64(), 0);
  const Value none = Roll();
  EXPECT_FALSE(Wins(none)["diceResult"].HasValue()) << "one collectible pays for no roll";
  EXPECT_EQ(Balance(), before + payout);
}

// Collectibles spent to none stay in the state at 0: the device keeps the count of a kind that a reply leaves
// out, and would offer a roll that nothing pays for.
TEST_F(DiceBoardMoves, CollectiblesSpentToNoneStayInTheStateAtNone) {
  Hold(2);
  const Value roll = Roll();
  ASSERT_TRUE(Wins(roll)["diceResult"].IsMap());
  EXPECT_EQ(roll["newGameState"]["collectibles"]["1"], Value(0));
  Ack();
  EXPECT_EQ(Open()["newGameState"]["collectibles"]["1"], Value(0));
}

// Rolled to its end, level 1 pays its buckets, the candies beyond them and itself, each roll its own row, and
// the walk wraps from the last tile to the first; its completion opens level 2 once, and a completion sent
// again for level 1 does nothing there.
TEST_F(DiceBoardMoves, ALevelRolledToItsEndPaysEveryAwardOnceAndOpensTheNext) {
  Hold(400);
  std::int64_t paid = 0;
  std::int64_t buckets = 0;
  bool wrapped = false;
  bool complete = false;
  Value full;
  for (int i = 0; i < 150 && !complete; ++i) {
    const Value roll = Roll();
    const Value& result = Wins(roll)["diceResult"];
    ASSERT_TRUE(result.IsMap()) << Core::ToJson(roll);
    wrapped = wrapped || result["toPosition"].ToInt64() < result["fromPosition"].ToInt64();
    paid += roll["totalPayout"].ToInt64();
    buckets += result["awards"]["BUCKET"].TryInt64().value_or(0);
    complete = result["awards"]["LEVEL_COMPLETE"].HasValue();
    full = Ack();
  }
  ASSERT_TRUE(complete);
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(buckets, 2000) << "each of the two buckets pays once";
  EXPECT_EQ(Wins(full)["currentLevelState"]["itemState"]["CANDY1"]["itemStatus"].TryText(), "COMPLETED");
  EXPECT_EQ(Wins(full)["diceState"]["rollCount"].ToInt64(), 0) << "a full level takes no roll";
  const std::int64_t balance = Balance();
  EXPECT_EQ(Level(Complete()), 2);
  EXPECT_EQ(Level(Complete(1)), 2) << "a completion sent again opens nothing more";
  EXPECT_EQ(Balance(), balance) << "the level was paid with the roll that completed it";
  const Value next = Open();
  EXPECT_EQ(Wins(next)["currentLevelState"]["startPosition"].ToInt64(), 1);
  EXPECT_EQ(Wins(next)["clientData"]["tapsPL"].ToInt64(), 0) << "a new level's statistics start again";
  EXPECT_GT(paid, 5000 + 2000);
}

// A level whose completion never came in is completed by the next fetch, unless a roll still waits.
TEST_F(DiceBoardMoves, AFullLevelLeftUncompletedOpensTheNextOnTheNextFetch) {
  Hold(400);
  for (int i = 0; i < 150; ++i) {
    const Value roll = Roll();
    if (Wins(roll)["diceResult"]["awards"]["LEVEL_COMPLETE"].HasValue()) break;
    Ack();
  }
  EXPECT_EQ(Level(Open()), 1) << "the completing roll waits for its confirmation";
  Ack();
  EXPECT_EQ(Level(Open()), 2);
}

// Forged and oversized posts are refused; a roll that names another level is not thrown.
TEST_F(DiceBoardMoves, ForgedPostsAreRefused) {
  Hold(10);
  const std::size_t rows = Rows();
  Value params = Value::Map({{"isSubLevelComplete", true}, {"clientData", "tap"}});
  EXPECT_EQ(Send(params).status, 400);
  Value big = ClientData(true);
  big.Set("candysPL", Value::Map({{"CANDY1", std::string(5000, 'x')}}));
  EXPECT_EQ(Send(Value::Map({{"isSubLevelComplete", true}, {"clientData", big}})).status, 413);
  EXPECT_FALSE(Wins(Roll(2))["diceResult"].HasValue());
  EXPECT_EQ(Rows(), rows);
}

}  // namespace
}  // namespace Backend
