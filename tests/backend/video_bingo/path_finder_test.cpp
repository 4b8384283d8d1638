#include "backend/video_bingo/meta/path_finder.h"
#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/round.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's map: node 1 asks for 3 collectibles and pays 1500, node 2 asks for 4; twelve nodes in all.
class PathFinderMoves : public MetaGameMoves {
 protected:
  PathFinderMoves() : MetaGameMoves("pathfinder_tlc") {}

  Value Post(bool complete) {
    const Value params =
        Value::Map({{"type", "MetaPathFinder"}, {"metaGameOption", "save"}, {"isComplete", complete}});
    return PostState(Value::Map({{"miniGameState", params}}));
  }
  static Value StatusOf(const Value& reply, std::int32_t node) {
    return reply["metaGameWins"]["status"][std::to_string(node)];
  }
};

// The rounds of this cohort are played as the path finder, and its engine lists the twelve nodes.
TEST_F(PathFinderMoves, TheCohortPlaysThePathFinderRounds) {
  const Value config = player.Get("/videobingo/engineconfig").json["result"];
  EXPECT_EQ(config["clientConfig"]["gameType"], Value("PathFinder"));
  EXPECT_EQ(config["miniGameEngines"][0]["nodes"].Size(), 12u);
  EXPECT_EQ(config["miniGameEngines"][0]["nodes"][0]["collectiblesRequired"], Value(3));
}

// A node is UNLOCKED once the collectibles held reach its requirement; its completion spends them and pays
// its award once, and a completion while the node is LOCKED, or sent again, pays nothing.
TEST_F(PathFinderMoves, ANodeIsPaidOnceWhenItsCollectiblesAreHeld) {
  Hold(2);
  EXPECT_EQ(StatusOf(Open(), 1), Value("LOCKED"));
  EXPECT_EQ(Post(true)["totalPayout"], Value(0));
  Hold(5);
  EXPECT_EQ(StatusOf(Open(), 1), Value("UNLOCKED"));
  const std::int64_t before = backend.Balance(player.userId);
  const std::size_t rows = backend.Ledger(player.userId).size();
  Value reply = Post(true);
  EXPECT_EQ(reply["totalPayout"], Value(1500));
  EXPECT_EQ(backend.Balance(player.userId), before + 1500);
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
  EXPECT_EQ(StatusOf(reply, 1), Value("COMPLETED"));
  EXPECT_EQ(StatusOf(reply, 2), Value("LOCKED"));
  EXPECT_EQ(reply["newGameState"]["miniGameState"]["currentLevel"]["id"], Value(2));
  EXPECT_EQ(reply["newGameState"]["collectibles"]["1"], Value(2));
  EXPECT_EQ(reply["newGameState"]["collectiblesRequired"], Value(4));
  EXPECT_EQ(Post(true)["totalPayout"], Value(0));
  EXPECT_EQ(Post(false)["totalPayout"], Value(0));
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
}

// The last node's completion completes the map: every node COMPLETED, and nothing more is paid.
TEST_F(PathFinderMoves, TheLastNodeCompletesTheMap) {
  std::int64_t paid = 0;
  for (std::int32_t node = 1; node <= 12; ++node) {
    Hold(2 + node);
    paid += Post(true)["totalPayout"].TryInt64().value_or(0);
  }
  EXPECT_EQ(paid, 3 * (1500 + 3000 + 4500 + 6000));
  const Value reply = Open();
  EXPECT_EQ(reply["metaGameCompletionTriggered"], Value(true));
  EXPECT_EQ(StatusOf(reply, 12), Value("COMPLETED"));
  Hold(50);
  EXPECT_EQ(Post(true)["totalPayout"], Value(0));
}

// A card's row counts when the called numbers (and the free centre) join its last column to its first,
// turning up or down on the way; the round's count of paths is bounded by those rows.
TEST_F(PathFinderMoves, PathsAreCountedFromTheCalledNumbers) {
  BingoRound round;
  round.id = "r1";
  BingoCard card;
  for (std::int32_t cell = 0; cell < 25; ++cell) card.numbers.push_back(cell == 12 ? 0 : cell + 1);
  card.collectibles.assign(25, 0);
  round.cards = {card};
  // Row 0 straight across; row 4 climbs to row 3 half-way and goes on there.
  for (std::int32_t number : {1, 2, 3, 4, 5, 25, 24, 19, 18, 17, 16})
    round.balls.push_back({"normal", number, 0});
  EXPECT_EQ(PathRowsJoined(round), 2);
  round.balls.pop_back();
  EXPECT_EQ(PathRowsJoined(round), 1);

  round.balls.push_back({"normal", 16, 0});
  backend.With([&](Services& services) {
    BingoTable table(services, player.userId);
    table.Player().round = round;
    table.Save();
  });
  const auto collect = [&](int count) {
    return player.Put("/videobingo/collectible",
                      Value::Map({{"id", 1}, {"count", count}, {"gameVersion", "1"}}));
  };
  EXPECT_EQ(collect(3).status, 409);
  EXPECT_EQ(collect(2).json["result"]["collectibles"], Value::Map({{"1", 2}}));
  EXPECT_EQ(collect(1).status, 409);
}

}  // namespace
}  // namespace Backend
