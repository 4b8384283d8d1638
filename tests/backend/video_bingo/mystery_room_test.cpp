#include <string>

#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's rooms: five items each; level 1 costs 10 (2 a find) and pays 200, 200, 300, 300, 500 and
// 5000, level 2 costs 15 (3 a find) and pays 7500; three levels in all.
class MysteryMoves : public MetaGameMoves {
 protected:
  MysteryMoves() : MetaGameMoves("mystery_tlc") {}

  Testing::BackendAnswer Send(Value params) { return SendMove("MetaMystery", std::move(params)); }
  Value Post(Value params) { return PostMove("MetaMystery", std::move(params)); }
  static Value ClientData(bool nodeComplete, bool introComplete = true, std::int32_t level = 1) {
    return Value::Map({{"levelId", level},
                       {"itemsState", Value::Array()},
                       {"characterName", "Ada+Quill"},
                       {"isIntroComplete", introComplete},
                       {"isOutroComplete", false},
                       {"isNodeComplete", nodeComplete},
                       {"SkipCountForLevel", 1},
                       {"HintCountForLevel", 2}});
  }
  Value Find(std::initializer_list<std::int32_t> found, std::int32_t level = 1) {
    Value items = Value::Array();
    for (std::int32_t id : found) items.Add(id);
    return Post(Value::Map({{"isComplete", false},
                            {"isSubLevelComplete", true},
                            {"itemsFound", items},
                            {"clientData", ClientData(false, true, level)}}));
  }
  Value Complete(std::int32_t level = 1) {
    return Post(Value::Map({{"isComplete", true},
                            {"isSubLevelComplete", false},
                            {"itemsFound", Value::Array()},
                            {"clientData", ClientData(true, false, level)}}));
  }
  static const Value& Items(const Value& reply) {
    return reply["newGameState"]["miniGameState"]["subLevelStatus"];
  }
  // The collectibles of the state, -1 when it leaves them out: the game keeps a count that a reply leaves
  // out, so a kind spent to none must be sent as 0.
  static std::int64_t HeldIn(const Value& reply) {
    return reply["newGameState"]["collectibles"]["1"].TryInt64().value_or(-1);
  }
  std::int64_t Balance() { return backend.Balance(player.userId); }
  std::size_t Rows() { return backend.Ledger(player.userId).size(); }
};

// The engine names the levels with their items; the room names every item by id, open while the
// collectibles pay for a find; the current level is always there, and a new player is told the game.
TEST_F(MysteryMoves, OpeningNamesEveryItemOfTheRoomAndItsLevel) {
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["type"], Value("MetaMystery"));
  EXPECT_EQ(engine["nodes"].Size(), 3u);
  EXPECT_EQ(engine["nodes"][0]["mysteryItems"][4]["name"], Value("Ink Pen"));

  Hold(1);
  Value reply = Open();
  EXPECT_EQ(
      Items(reply),
      Value::Map({{"1", "LOCKED"}, {"2", "LOCKED"}, {"3", "LOCKED"}, {"4", "LOCKED"}, {"5", "LOCKED"}}));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["currentLevel"]["id"], Value(1));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["isTlcFTUE"], Value(true));
  EXPECT_EQ(reply["newGameState"]["collectiblesRequired"], Value(10));
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("UNLOCKED"));

  Hold(2);
  EXPECT_EQ(Items(Open())["3"], Value("UNLOCKED"));
  const Value state = player.Get("/videobingo/initialstate").json["result"]["miniGameState"];
  EXPECT_EQ(state["subLevelStatus"].Size(), 5u);
  EXPECT_EQ(state["currentLevel"]["roomId"], Value(1));
}

// A find spends its cost and pays its item once; the same find sent again, an item the collectibles do not
// pay for and an id that the room does not have find nothing and pay nothing.
TEST_F(MysteryMoves, AFindIsPaidOnceWithinTheCollectiblesHeld) {
  Hold(5);
  Open();
  const std::int64_t before = Balance();
  const std::size_t rows = Rows();
  Value reply = Find({2, 0, 9});
  EXPECT_EQ(reply["totalPayout"], Value(200));
  EXPECT_EQ(Balance(), before + 200);
  EXPECT_EQ(Rows(), rows + 1);
  EXPECT_EQ(HeldIn(reply), 3);
  EXPECT_EQ(Items(reply)["2"], Value("COMPLETED"));
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("INPROGRESS"));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["isTlcFTUE"], Value(false));

  reply = Find({2});
  EXPECT_EQ(reply["totalPayout"], Value(0));
  EXPECT_EQ(HeldIn(reply), 3);

  reply = Find({2, 3, 4});
  EXPECT_EQ(reply["totalPayout"], Value(300));
  EXPECT_EQ(Items(reply)["4"], Value("LOCKED"));
  EXPECT_EQ(HeldIn(reply), 1);
  EXPECT_EQ(Balance(), before + 500);
  EXPECT_EQ(Rows(), rows + 2);

  // The find that spends the last collectible leaves the kind at 0, and every item locked.
  Hold(2);
  reply = Find({4});
  EXPECT_EQ(HeldIn(reply), 0);
  EXPECT_EQ(Items(reply)["5"], Value("LOCKED"));
  EXPECT_EQ(HeldIn(Open()), 0);
}

// The completion pays the level only once every item is found, opens the next room, and sends back the
// move's client data; sent again it pays nothing. The last level's completion ends the game, whose state
// still names its level and every item.
TEST_F(MysteryMoves, ALevelIsPaidOnceWhenItsRoomIsFoundAndTheGameEnds) {
  Hold(100);
  Open();
  EXPECT_EQ(Complete()["totalPayout"], Value(0));
  Find({1, 2, 3, 4, 5});
  const std::int64_t before = Balance();
  Value reply = Complete();
  EXPECT_EQ(reply["totalPayout"], Value(5000));
  EXPECT_EQ(Balance(), before + 5000);
  EXPECT_EQ(reply["metaGameWins"]["clientData"]["isNodeComplete"], Value(true));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["clientData"]["characterName"], Value("Ada+Quill"));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["currentLevel"]["id"], Value(2));
  EXPECT_EQ(Items(reply)["1"], Value("UNLOCKED"));
  EXPECT_EQ(reply["metaGameWins"]["status"],
            Value::Map({{"1", "COMPLETED"}, {"2", "UNLOCKED"}, {"3", "LOCKED"}}));
  EXPECT_EQ(Complete()["totalPayout"], Value(0));
  // Level 1's finds sent again name their level and find nothing in level 2.
  EXPECT_EQ(Find({1, 2, 3, 4, 5})["totalPayout"], Value(0));
  EXPECT_EQ(Items(Open())["1"], Value("UNLOCKED"));
  EXPECT_EQ(Balance(), before + 5000);

  Find({1, 2, 3, 4, 5}, 2);
  Complete(2);
  Find({1, 2, 3, 4, 5}, 3);
  reply = Complete(3);
  EXPECT_EQ(reply["totalPayout"], Value(10000));
  EXPECT_EQ(reply["metaGameCompletionTriggered"], Value(true));
  reply = Open();
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["currentLevel"]["id"], Value(3));
  EXPECT_EQ(Items(reply)["5"], Value("COMPLETED"));
  EXPECT_EQ(reply["metaGameWins"]["metaGameCompletionTriggered"], Value(true));
  const std::int64_t done = Balance();
  Find({1}, 3);
  Complete(3);
  EXPECT_EQ(Balance(), done);
}

// The client's record is kept as it came, within a bound, and anything else is refused.
TEST_F(MysteryMoves, ClientDataIsKeptOpaqueAndBounded) {
  Hold(4);
  Open();
  Value data = ClientData(false);
  data.Set("characterName", "O%27Brien'; DROP TABLE players; --");
  Post(Value::Map({{"isComplete", false}, {"isSubLevelComplete", false}, {"clientData", data}}));
  EXPECT_EQ(Open()["newGameState"]["miniGameState"]["clientData"], data);

  data.Set("characterName", std::string(5000, 'x'));
  EXPECT_EQ(Send(Value::Map({{"clientData", data}})).status, 413);
  EXPECT_EQ(Send(Value::Map({{"clientData", "text"}})).status, 400);
  EXPECT_EQ(Open()["newGameState"]["miniGameState"]["clientData"]["characterName"],
            Value("O%27Brien'; DROP TABLE players; --"));
}

}  // namespace
}  // namespace Backend
