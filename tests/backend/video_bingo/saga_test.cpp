#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's map: node 1's sub-nodes ask for 2, 2 and 3 collectibles and pay 100, 150 and 200; the node
// pays 1000. Node 2 asks for 2, 2 and 3 as well.
class SagaMoves : public MetaGameMoves {
 protected:
  SagaMoves() : MetaGameMoves("saga_tlc") {}

  Value Report(std::int32_t node, std::int32_t subNode, bool isNode) {
    const Value params = Value::Map({{"type", "MetaSaga"},
                                     {"metaGameOption", "save"},
                                     {"isComplete", isNode},
                                     {"isSubLevelComplete", !isNode},
                                     {"clientData", Value::Map({{"completedNodeId", node},
                                                                {"completedSubNodeId", subNode},
                                                                {"isNodeComplete", isNode}})}});
    return PostState(Value::Map({{"miniGameState", params}}));
  }
  static const Value& ParamsOf(const Value& reply) { return reply["newGameState"]["miniGameState"]; }
};

// The current sub-node is UNLOCKED once its collectibles are held, and reported it spends them and pays its
// award, which "levelAward" adds up; a report of another sub-node or node, or the same one again, pays
// nothing.
TEST_F(SagaMoves, ASubNodeIsPaidOnceWhenItsCollectiblesAreHeld) {
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["nodes"].Size(), 12u);
  EXPECT_EQ(engine["nodes"][0]["subNodes"].Size(), 3u);
  Hold(1);
  Value reply = Open();
  EXPECT_EQ(ParamsOf(reply)["subLevelStatus"]["1"], Value("LOCKED"));
  EXPECT_EQ(ParamsOf(reply)["currentSubLevel"]["id"], Value(1));
  EXPECT_EQ(Report(1, 1, false)["totalPayout"], Value(0));
  Hold(5);
  EXPECT_EQ(ParamsOf(Open())["subLevelStatus"]["1"], Value("UNLOCKED"));
  const std::size_t rows = backend.Ledger(player.userId).size();
  EXPECT_EQ(Report(1, 2, false)["totalPayout"], Value(0));
  EXPECT_EQ(Report(2, 1, false)["totalPayout"], Value(0));
  reply = Report(1, 1, false);
  EXPECT_EQ(reply["totalPayout"], Value(100));
  EXPECT_EQ(reply["metaGameWins"]["clientData"]["isNodeComplete"], Value(false));
  EXPECT_EQ(ParamsOf(reply)["subLevelStatus"],
            Value::Map({{"1", "COMPLETED"}, {"2", "UNLOCKED"}, {"3", "LOCKED"}}));
  EXPECT_EQ(ParamsOf(reply)["currentSubLevel"]["id"], Value(2));
  EXPECT_EQ(ParamsOf(reply)["levelAward"]["1"], Value(100));
  EXPECT_EQ(reply["newGameState"]["collectibles"]["1"], Value(3));
  EXPECT_EQ(Report(1, 1, false)["totalPayout"], Value(0));
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
}

// The report of sub-node 3 leaves the node UNLOCKED so that its completion follows; the node's report pays
// the node's award once and moves the map on, and a node report before its sub-nodes are done pays nothing.
TEST_F(SagaMoves, TheNodeFollowsItsThirdSubNodeAndIsPaidOnce) {
  Hold(20);
  EXPECT_EQ(Report(1, 0, true)["totalPayout"], Value(0));
  EXPECT_EQ(Report(1, 1, false)["totalPayout"], Value(100));
  EXPECT_EQ(Report(1, 2, false)["totalPayout"], Value(150));
  Value reply = Report(1, 3, false);
  EXPECT_EQ(reply["totalPayout"], Value(200));
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("UNLOCKED"));
  EXPECT_EQ(ParamsOf(reply)["levelAward"]["1"], Value(450));
  const std::int64_t before = backend.Balance(player.userId);
  reply = Report(1, 3, true);
  EXPECT_EQ(reply["totalPayout"], Value(1000));
  EXPECT_EQ(reply["metaGameWins"]["clientData"]["isNodeComplete"], Value(true));
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"], Value("COMPLETED"));
  EXPECT_EQ(reply["metaGameWins"]["status"]["2"], Value("LOCKED"));
  EXPECT_EQ(ParamsOf(reply)["currentLevel"]["id"], Value(2));
  EXPECT_EQ(ParamsOf(reply)["subLevelStatus"]["1"], Value("UNLOCKED"));
  EXPECT_EQ(backend.Balance(player.userId), before + 1000);
  EXPECT_EQ(Report(1, 3, true)["totalPayout"], Value(0));
  EXPECT_EQ(Report(2, 3, true)["totalPayout"], Value(0));
  EXPECT_EQ(backend.Balance(player.userId), before + 1000);
}

// Every node completed completes the map, and a report after it pays nothing.
TEST_F(SagaMoves, TheLastNodeCompletesTheMap) {
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  std::int64_t paid = 0;
  std::int64_t expected = 0;
  for (const Value& node : engine["nodes"].Items()) {
    const std::int32_t id = node["id"].TryInt32().value_or(0);
    expected += node["award"].TryInt64().value_or(0);
    for (const Value& sub : node["subNodes"].Items()) {
      Hold(sub["collectiblesRequired"].TryInt32().value_or(0));
      expected += sub["award"].TryInt64().value_or(0);
      paid += Report(id, sub["id"].TryInt32().value_or(0), false)["totalPayout"].TryInt64().value_or(0);
    }
    paid += Report(id, 3, true)["totalPayout"].TryInt64().value_or(0);
  }
  EXPECT_EQ(paid, expected);
  const Value reply = Open();
  EXPECT_EQ(reply["metaGameCompletionTriggered"], Value(true));
  EXPECT_EQ(reply["metaGameWins"]["status"]["12"], Value("COMPLETED"));
  Hold(50);
  EXPECT_EQ(Report(12, 3, true)["totalPayout"], Value(0));
}

}  // namespace
}  // namespace Backend
