/*
 * Plays the tile puzzle of "collection_tlc" against the backend and checks both the replies and
 * the player's balance. A test sets the tickets held with Hold, fetches with Open, which starts a
 * location once its tickets are there, and sends the puzzle's state with Post. Hold replaces the
 * count instead of adding to it, so the sums in a test start again from its latest Hold.
 */
#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's first locations: six tickets for 2,000, eight for 3,000.
class PuzzleMoves : public MetaGameMoves {
 protected:
  PuzzleMoves() : MetaGameMoves("collection_tlc") {}

  Value Post(bool complete, Value positions = Value::Array()) {
    // The status map claims locations 1 and 2 completed in every post, however far the test has
    // come. The replies must follow the backend's own record: after the first completion location
    // 2 is still UNLOCKED.
    return PostMove("TilePuzzle",
                    Value::Map({{"isComplete", complete},
                                {"tilePositions", positions},
                                {"status", Value::Map({{"1", "COMPLETED"}, {"2", "COMPLETED"}})}}));
  }
  static std::string Status(const Value& reply, const char* level) {
    return reply["metaGameWins"]["levelStatus"][level].TryText().value_or("");
  }
  std::int64_t Paid() { return backend.Balance(player.userId) - start; }
  // Read while the fixture is built, after the base class has set up the backend and player and
  // before the test makes a move, so Paid gives just what the test earned.
  std::int64_t start = backend.Balance(player.userId);
};

TEST_F(PuzzleMoves, TheFirstLocationWaitsForItsTicketsAndTakesThemOnce) {
  Hold(5);
  const Value waiting = Open();
  EXPECT_EQ(Status(waiting, "1"), "UNLOCKED");
  EXPECT_EQ(Status(waiting, "2"), "LOCKED");
  EXPECT_EQ(waiting["newGameState"]["miniGameState"]["engineName"].TryText(), "TilePuzzleMiniGame");
  EXPECT_EQ(waiting["newGameState"]["collectiblesRequired"].ToInt64(), 6);
  // Seven held less the six that the location takes leaves one; the second fetch finds it in
  // progress and takes nothing.
  Hold(7);
  const Value open = Open();
  EXPECT_EQ(Status(open, "1"), "INPROGRESS");
  EXPECT_EQ(open["newGameState"]["collectibles"]["1"].ToInt64(), 1);
  EXPECT_EQ(Open()["newGameState"]["collectibles"]["1"].ToInt64(), 1) << "the tickets are spent once";
}

TEST_F(PuzzleMoves, ASavedOrderComesBackAndAnOrderOfOtherPiecesIsNotKept) {
  Hold(6);
  Open();
  Post(false, Core::ParseJson("[1, 2, 0, 4, 5, 3]"));
  EXPECT_EQ(Open()["metaGameWins"]["tilePositions"], Core::ParseJson("[1, 2, 0, 4, 5, 3]"));
  // The first order is too short, the second repeats 1 and lacks 2, and the third names a 9
  // outside 0 to 5. After each, the last good order must still come back.
  for (const char* bad : {"[1, 2, 0]", "[1, 1, 0, 4, 5, 3]", "[1, 2, 0, 4, 5, 9]"}) {
    Post(false, Core::ParseJson(bad));
    EXPECT_EQ(Open()["metaGameWins"]["tilePositions"], Core::ParseJson("[1, 2, 0, 4, 5, 3]")) << bad;
  }
}

// A completion pays the location in progress once; the next location waits for its tickets, or starts at once
// with them held.
TEST_F(PuzzleMoves, ACompletionPaysTheLocationInProgressOnceAndOpensTheNext) {
  Hold(10);
  Open();
  const Value done = Post(true);
  EXPECT_EQ(done["metaGameWins"]["tokensEarned"].ToInt64(), 2000);
  EXPECT_EQ(Status(done, "1"), "COMPLETED");
  EXPECT_EQ(Status(done, "2"), "UNLOCKED") << "four tickets of eight";
  EXPECT_EQ(done["newGameState"]["collectiblesRequired"].ToInt64(), 8)
      << "the tickets of the current location";
  EXPECT_EQ(Paid(), 2000);
  EXPECT_EQ(Post(true)["metaGameWins"]["tokensEarned"].ToInt64(), 0) << "nothing is in progress";
  EXPECT_EQ(Paid(), 2000);
  // Location 2 takes eight of the 18 at the next fetch, and its completion passes the other ten to
  // location 3. The three awards, 2000, 3000 and 4000, make the 9000 at the end.
  Hold(18);
  const Value next = Post(true);
  EXPECT_EQ(next["metaGameWins"]["tokensEarned"].ToInt64(), 0) << "the next is taken by a fetch";
  EXPECT_EQ(Status(Open(), "2"), "INPROGRESS");
  const Value second = Post(true);
  EXPECT_EQ(second["metaGameWins"]["tokensEarned"].ToInt64(), 3000);
  EXPECT_EQ(Status(second, "3"), "INPROGRESS") << "ten tickets held for the third";
  EXPECT_EQ(second["newGameState"]["collectibles"]["1"].ToInt64(), 0);
  EXPECT_EQ(Post(true)["metaGameWins"]["tokensEarned"].ToInt64(), 4000);
  EXPECT_EQ(Paid(), 9000);
}

TEST_F(PuzzleMoves, ACompletionWithNothingInProgressPaysNothing) {
  // Two tickets are fewer than the six asked for, so the fetch starts nothing that could be
  // completed.
  Hold(2);
  Open();
  EXPECT_EQ(Post(true)["metaGameWins"]["tokensEarned"].ToInt64(), 0);
  EXPECT_EQ(Paid(), 0);
}

TEST_F(PuzzleMoves, TheEngineCarriesItsOwnIdAndTheLocations) {
  const Testing::BackendAnswer answer = player.Get("/videobingo/engineconfig");
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Value& engine = answer.json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["id"].TryText(), "TilePuzzleMiniGameEngine");
  EXPECT_EQ(engine["tileNodes"].Size(), 11u);
  EXPECT_EQ(engine["tileNodes"][0]["name"].TryText(), "Old Mill");
}

}  // namespace
}  // namespace Backend
