/*
 * Runs the race of "race_tlc" through its cycle and checks positions, awards and balance. A level
 * waits until Pick names a racer; from then on a fetch with Open feeds the drinks held, moving one
 * racer one cell for each, and pays what the run earned. Once every racer has finished, Complete
 * moves on to the next level. Which racer gets which drink is not fixed, so the tests compare sums
 * and work out places from the reply.
 */
#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The content's first level: four racers on eight cells, coin 500, places 3000, 1500 and 500, level 5000.
class RaceMoves : public MetaGameMoves {
 protected:
  RaceMoves() : MetaGameMoves("race_tlc") {}

  Testing::BackendAnswer Send(Value params) {
    params.Set("type", "Race");
    params.Set("metaGameOption", "save");
    // The balance and the 999 collectibles are claims of the device that the backend must not
    // adopt. With five drinks held, a pick sent with this state still feeds five.
    const Value state = Value::Map(
        {{"tokenBalance", 999999999}, {"collectibles", Value::Map({{"1", 999}})}, {"miniGameState", params}});
    return SendState(state);
  }
  Value Pick(std::int32_t charId, std::int32_t level = 1) {
    const Testing::BackendAnswer answer = Send(
        Value::Map({{"isComplete", false},
                    {"selectedCharId", std::to_string(charId)},
                    {"clientData", Value::Map({{"completedNodeId", level}, {"isNodeComplete", false}})}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  // Names racer 1 whichever was picked: the test that picks racer 2 completes its level with this
  // too, so the id here does not have to match the pick.
  Value Complete(std::int32_t level = 1) {
    const Testing::BackendAnswer answer = Send(
        Value::Map({{"isComplete", true},
                    {"selectedCharId", "1"},
                    {"clientData", Value::Map({{"completedNodeId", level}, {"isNodeComplete", true}})}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  Value Leave() {
    // Racer 0 stands for no pick here, and the message has no clientData. It is answered with 200,
    // while a 0 sent as a pick for a waiting level is refused with 400.
    const Testing::BackendAnswer answer = Send(Value::Map({{"isComplete", false}, {"selectedCharId", "0"}}));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  // The result refers into the reply. Bind it to a reference only if the reply is a named
  // variable; from a temporary, use it within the same expression or copy it.
  static const Value& Params(const Value& reply) { return reply["newGameState"]["miniGameState"]; }
  std::int64_t Paid() { return backend.Balance(player.userId) - start; }

  std::int64_t start = backend.Balance(player.userId);
};

TEST_F(RaceMoves, ALevelWaitsForItsPickWithEveryRacerAtTheStart) {
  Hold(5);
  const Value reply = Open();
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"].TryText(), "LOCKED");
  EXPECT_EQ(reply["metaGameWins"]["status"]["2"].TryText(), "LOCKED");
  const Value& params = Params(reply);
  EXPECT_EQ(params["currentLevel"]["id"].ToInt64(), 1);
  EXPECT_EQ(params["currentLevel"]["winReward"]["1"]["winAmount"].ToInt64(), 3000);
  for (const char* id : {"1", "2", "3", "4"}) {
    EXPECT_EQ(params["trackInfo"][id]["fromposition"].ToInt64(), 0) << id;
    EXPECT_EQ(params["trackInfo"][id]["toposition"].ToInt64(), 0) << id;
    EXPECT_EQ(params["charCollectibles"][id].ToInt64(), 0) << id;
  }
  EXPECT_FALSE(params["awards"].HasValue());
  EXPECT_EQ(reply["newGameState"]["collectibles"]["1"].ToInt64(), 5) << "nothing is fed before the pick";
}

TEST_F(RaceMoves, APickFeedsTheDrinksHeldOneCellADrinkAndIsTakenOnce) {
  Hold(5);
  Open();
  const Value reply = Pick(3);
  const Value& params = Params(reply);
  EXPECT_EQ(params["selectedCharId"].TryText(), "3");
  EXPECT_EQ(reply["metaGameWins"]["status"]["1"].TryText(), "INPROGRESS");
  // The split among the racers is left open, so only the totals are checked. All start from cell
  // 0, so the end positions alone add up to the cells moved: five drinks, five cells.
  std::int64_t moved = 0;
  std::int64_t fed = 0;
  for (const char* id : {"1", "2", "3", "4"}) {
    const Value& track = params["trackInfo"][id];
    EXPECT_EQ(track["toposition"].ToInt64() - track["fromposition"].ToInt64(),
              params["charCollectibles"][id].ToInt64());
    moved += track["toposition"].ToInt64();
    fed += params["charCollectibles"][id].ToInt64();
  }
  EXPECT_EQ(moved, 5);
  EXPECT_EQ(fed, 5);
  EXPECT_EQ(reply["newGameState"]["collectibles"]["1"].ToInt64(), 0) << "the game is told that none are left";
  // A second pick, or one of another racer, changes nothing.
  EXPECT_EQ(Params(Pick(1))["selectedCharId"].TryText(), "3");
}

TEST_F(RaceMoves, APickOfNoRacerOfTheLevelIsRefused) {
  Open();
  // The level's racers have the ids 1 to 4, so these lie just below, just above and under zero.
  for (std::int32_t charId : {0, 5, -1}) {
    const Testing::BackendAnswer answer =
        Send(Value::Map({{"isComplete", false},
                         {"selectedCharId", std::to_string(charId)},
                         {"clientData", Value::Map({{"completedNodeId", 1}, {"isNodeComplete", false}})}}));
    EXPECT_EQ(answer.status, 400) << charId;
  }
}

// Thirty-two drinks take all four racers over eight cells; places follow the cells each had to run.
TEST_F(RaceMoves, ARunThatFinishesTheLevelPaysItsAwardsOnceAndTheCompletionOpensTheNext) {
  Open();
  Pick(2);
  // The drinks come after the pick, so the fetch below runs the whole level. Four racers over
  // eight cells use 32 of the 40, and the eight left over are paid at 50 each, 400 in all.
  Hold(40);
  const Value run = Open();
  const Value& params = Params(run);
  for (const char* id : {"1", "2", "3", "4"}) EXPECT_EQ(params["trackInfo"][id]["toposition"].ToInt64(), 8);
  for (const char* place : {"1", "2", "3", "4"})
    EXPECT_TRUE(params["winnerInfo"][place]["charId"].IsNumber());
  const Value& awards = params["awards"];
  EXPECT_EQ(awards["LEVEL_COMPLETE"].ToInt64(), 5000);
  EXPECT_EQ(awards["EXTRA_ITEM"].ToInt64(), 8 * 50);
  std::int64_t place = 0;
  for (std::int64_t p = 1; p <= 4; ++p) {
    if (params["winnerInfo"][std::to_string(p)]["charId"].ToInt64() == 2) place = p;
  }
  // Indexed by the place of racer 2, the one picked: fourth place earns nothing, and index 0 only
  // fills the slot before first place.
  const std::int64_t prizes[] = {0, 3000, 1500, 500, 0};
  EXPECT_EQ(awards["POSITION"].ToInt64(), prizes[place]);
  // Summed over whatever awards the reply lists, since the place varies. A first place gives 5000
  // + 400 + 3000 = 8400 before any coin.
  std::int64_t total = 0;
  for (const auto& [kind, amount] : awards.Members()) total += amount.ToInt64();
  EXPECT_EQ(run["totalPayout"].ToInt64(), total);
  EXPECT_EQ(Paid(), total);

  // Fetched again, as after a lost reply, the run comes back unpaid.
  EXPECT_EQ(Params(Open())["awards"], awards);
  EXPECT_EQ(Paid(), total);

  const Value next = Complete();
  EXPECT_EQ(next["metaGameWins"]["status"]["1"].TryText(), "COMPLETED");
  EXPECT_EQ(next["metaGameWins"]["status"]["2"].TryText(), "LOCKED");
  EXPECT_EQ(Params(next)["currentLevel"]["id"].ToInt64(), 2);
  // The completion sent again completes nothing more.
  EXPECT_EQ(Params(Complete())["currentLevel"]["id"].ToInt64(), 2);
  EXPECT_EQ(Paid(), total);
}

TEST_F(RaceMoves, ACompletionBeforeEveryRacerHasFinishedIsNotHonoured) {
  Open();
  Pick(1);
  // Three drinks cannot bring four racers over eight cells, so the completion leaves level 1
  // current.
  Hold(3);
  Open();
  EXPECT_EQ(Params(Complete())["currentLevel"]["id"].ToInt64(), 1);
}

TEST_F(RaceMoves, TheCoinIsTakenByTheRacerOfItsRowThatRunsOverItsCell) {
  Open();
  Pick(1);
  // One drink at a time, until the coin's row has passed its cell.
  for (std::int32_t i = 0; i < 32; ++i) {
    Hold(1);
    // Copied, not referenced, because the reply it comes from is gone after this statement.
    const Value before = Params(Open());
    Leave();
    const Value& coin = before["coinInfo"];
    const std::string row = std::to_string(coin["previousPosition"]["row"].ToInt64());
    const Value& track = before["trackInfo"][row];
    // The starting cell is excluded and the end cell included, so a coin in column 3 is taken by
    // the move from 2 to 3 and not by the one from 3 to 4.
    const bool passed = track["fromposition"].ToInt64() < coin["previousPosition"]["col"].ToInt64() &&
                        track["toposition"].ToInt64() >= coin["previousPosition"]["col"].ToInt64();
    EXPECT_EQ(before["awards"]["TOKEN"].HasValue(), passed) << i;
    if (passed) {
      EXPECT_EQ(before["awards"]["TOKEN"].ToInt64(), 500);
      return;
    }
    // A coin that was not taken stays where it is.
    EXPECT_EQ(coin["previousPosition"], coin["nextposition"]);
  }
  // Reached only if no pass returned above; without it a coin that is never awarded would go
  // unnoticed.
  ADD_FAILURE() << "the coin was never taken";
}

TEST_F(RaceMoves, AfterTheLastLevelTheGameIsComplete) {
  // Cells in the track of each level. Times four racers, that takes 32, 40, 48, 56 and 64 drinks,
  // just enough for all to finish, without which the completion would not be honoured.
  std::int32_t cells[] = {8, 10, 12, 14, 16};
  for (std::int32_t level = 1; level <= 5; ++level) {
    Open();
    Pick(1, level);
    Hold(cells[level - 1] * 4);
    Open();
    Complete(level);
  }
  const Value done = Open();
  EXPECT_TRUE(done["metaGameCompletionTriggered"].ToBool());
  EXPECT_EQ(done["metaGameWins"]["status"]["5"].TryText(), "COMPLETED");
}

}  // namespace
}  // namespace Backend
