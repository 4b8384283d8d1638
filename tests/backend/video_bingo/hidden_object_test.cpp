#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's map: level 1 needs 10 collectibles and pays 50 + 100 + 150 + 200 + 50 and 1000 for its five
// objects, level 2 needs 15.
class HiddenObjectMoves : public MetaGameMoves {
 protected:
  HiddenObjectMoves() : MetaGameMoves("hiddenobject_tlc") {}

  Value Post(bool complete, std::vector<std::int32_t> found, Value clientData) {
    Value unhide = Value::Array();
    for (std::int32_t id : found) unhide.Add(Value::Map({{"id", id}}));
    const Value params = Value::Map({{"type", "HiddenObject"},
                                     {"metaGameOption", "save"},
                                     {"isComplete", complete},
                                     {"objectUnhide", unhide},
                                     {"clientData", std::move(clientData)}});
    return PostState(Value::Map({{"miniGameState", params}}));
  }
  static Value Saved(std::int32_t level, std::vector<std::pair<std::int32_t, bool>> objects, double coolDown,
                     Value options = Value::Map()) {
    Value states = Value::Array();
    for (const auto& [id, hidden] : objects) states.Add(Value::Map({{"id", id}, {"isHidden", hidden}}));
    return Value::Map({{"objectsState", states},
                       {"levelId", level},
                       {"coolDownTime", coolDown},
                       {"levelDecorativeOptions", std::move(options)}});
  }
  // The collectibles of the state, -1 when it leaves them out: the game keeps a count that a reply leaves
  // out, so a kind spent to none must be sent as 0.
  static std::int64_t HeldIn(const Value& reply) {
    return reply["newGameState"]["collectibles"]["1"].TryInt64().value_or(-1);
  }
};

// A level opens once the collectibles reach its requirement, which the opening spends once.
TEST_F(HiddenObjectMoves, ALevelOpensWhenItsCollectiblesAreHeld) {
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["nodes"].Size(), 12u);
  EXPECT_EQ(engine["nodes"][0]["hiddenObjects"].Size(), 5u);
  Hold(9);
  Value reply = Open();
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("LOCKED"));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["currentLevel"]["id"], Value(1));
  Hold(12);
  reply = Open();
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("UNLOCKED"));
  EXPECT_EQ(HeldIn(reply), 2);
  EXPECT_EQ(HeldIn(Open()), 2);
  EXPECT_EQ(reply["newGameState"]["collectiblesRequired"], Value(10));
}

// A save keeps the unfound objects of the level, its cool-down and the decorations of completed levels, each
// within bounds, and the next opening brings them back in "metaGameWins"."clientData".
TEST_F(HiddenObjectMoves, ASaveComesBackWithTheRoomAsItWasLeft) {
  Hold(10);
  EXPECT_EQ(HeldIn(Open()), 0);
  Post(false, {1, 2, 3, 77}, Saved(1, {{4, true}, {5, true}, {99, true}}, 42.5, Value::Map({{"1", 2}})));
  const Value data = Open()["metaGameWins"]["clientData"];
  EXPECT_EQ(data["objectsState"], Value::Array({Value::Map({{"id", 4}, {"isHidden", true}}),
                                                Value::Map({{"id", 5}, {"isHidden", true}})}));
  EXPECT_EQ(data["coolDownTime"], Value(42.5));
  EXPECT_EQ(data["levelId"], Value(1));
  EXPECT_EQ(data["levelDecorativeOptions"], Value::Map());
  EXPECT_EQ(Open()["metaGameWins"]["status"]["1"], Value("INPROGRESS"));

  Post(false, {}, Saved(1, {}, 1e9));
  EXPECT_EQ(Open()["metaGameWins"]["clientData"]["coolDownTime"], Value(120.0));
}

// The completion pays once every object of the level is found, as one row with its decoration kept; the
// same completion again pays nothing, and the next level opens when its collectibles are held.
TEST_F(HiddenObjectMoves, ALevelIsPaidOnceWhenItsObjectsAreFound) {
  Hold(30);
  Open();
  const std::int64_t before = backend.Balance(player.userId);
  const std::size_t rows = backend.Ledger(player.userId).size();
  EXPECT_EQ(Post(true, {1, 2, 3}, Saved(1, {}, 0, Value::Map({{"1", 1}})))["totalPayout"], Value(0));
  Value reply = Post(true, {4, 5}, Saved(1, {}, 0, Value::Map({{"1", 1}, {"5", 2}, {"2", 7}})));
  EXPECT_EQ(reply["totalPayout"], Value(1550));
  EXPECT_EQ(backend.Balance(player.userId), before + 1550);
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("COMPLETED"));
  EXPECT_EQ(reply["metaGameWins"]["status"]["2"], Value("UNLOCKED"));
  EXPECT_EQ(reply["metaGameWins"]["clientData"]["levelDecorativeOptions"], Value::Map({{"1", 1}}));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["currentLevel"]["id"], Value(2));
  EXPECT_EQ(HeldIn(reply), 5);

  // Sent again, level 1's completion names its level, and finds nothing in level 2.
  reply = Post(true, {1, 2, 3, 4, 5}, Saved(1, {}, 0));
  EXPECT_EQ(reply["totalPayout"], Value(0));
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
  EXPECT_EQ(reply["metaGameWins"]["status"]["2"], Value("UNLOCKED"));
  EXPECT_EQ(Post(true, {1, 2, 3, 4, 5}, Saved(2, {}, 0))["totalPayout"], Value(1600));
  EXPECT_EQ(Open()["metaGameWins"]["clientData"]["levelDecorativeOptions"], Value::Map({{"1", 1}}));
}

}  // namespace
}  // namespace Backend
