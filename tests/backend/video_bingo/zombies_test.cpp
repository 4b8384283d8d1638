#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// The first wave of the content: four normal zombies at 100 each, streaks of 3 (500), 5 and 7.
class ZombieMoves : public MetaGameMoves {
 protected:
  ZombieMoves() : MetaGameMoves("zombies_tlc") {}

  // A save of `kills` normal zombies and `streaks`, the device holding `left` collectibles.
  Value Save(std::int32_t kills, std::vector<std::int32_t> streaks, std::int32_t left, bool complete,
             std::int32_t wave = 1, std::int32_t claimedBalance = 0) {
    Value params = Value::Map(
        {{"type", "Zombie"},
         {"metaGameOption", "save"},
         {"isComplete", complete},
         {"collectibleCount", left},
         {"streakCount", 0},
         {"clientData",
          Value::Map({{"zombiesOnStage", Value::Array()}, {"selfDestructZombies", 0}, {"waveId", wave}})}});
    Value killCount = Value::Array();
    if (kills > 0) killCount.Add(Value::Map({{"id", 1}, {"count", kills}}));
    params.Set("killCount", killCount);
    Value streakList = Value::Array();
    for (std::int32_t streak : streaks) streakList.Add(streak);
    params.Set("killStreakCount", streakList);
    const Value state = Value::Map({{"tokenBalance", claimedBalance},
                                    {"collectibles", Value::Map({{"1", 999}})},
                                    {"miniGameState", params}});
    return PostState(state);
  }
  // The collectibles of the state, -1 when it leaves them out: the game keeps a count that a reply leaves
  // out, so a kind spent to none must be sent as 0.
  static std::int64_t Held(const Value& reply) {
    return reply["newGameState"]["collectibles"]["1"].TryInt64().value_or(-1);
  }
};

TEST_F(ZombieMoves, OpeningShowsTheFirstWaveWithItsEnemies) {
  Hold(10);
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["type"], Value("Zombie"));
  EXPECT_EQ(engine["gamePlay"]["miniGameLevelsList"].Size(), 3u);
  EXPECT_EQ(engine["enemyList"][5]["disapperTimerInSec"], Value(4));
  const Value wins = Open()["metaGameWins"];
  EXPECT_EQ(wins["remainingEnemies"]["id"], Value(1));
  EXPECT_EQ(wins["remainingEnemies"]["levelEnemies"][0]["count"], Value(4));
  EXPECT_EQ(wins["levelProgress"]["required"], Value(4));
  EXPECT_EQ(wins["totalProgress"]["required"], Value(16));
  EXPECT_EQ(wins["collectibleCount"], Value(10));
  const Value state = player.Get("/videobingo/initialstate").json["result"]["miniGameState"];
  EXPECT_EQ(state["remainingEnemies"]["id"], Value(1));
}

// Four kills on five throws with a streak of three complete the wave: 4 x 100 + 500 in one row; the same
// completion sent again spends nothing, pays nothing and leaves the next wave as it is.
TEST_F(ZombieMoves, AWaveIsPaidOnceAndItsCompletionAgainChangesNothing) {
  Hold(10);
  Open();
  const std::int64_t before = backend.Balance(player.userId);
  const std::size_t rows = backend.Ledger(player.userId).size();
  const Value reply = Save(4, {3}, 5, true, 1, 999999999);
  EXPECT_EQ(reply["totalPayout"], Value(900));
  EXPECT_EQ(backend.Balance(player.userId), before + 900);
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
  EXPECT_EQ(reply["newGameState"]["tokenBalance"].ToInt64(), before + 900);
  EXPECT_EQ(Held(reply), 5);
  EXPECT_EQ(reply["metaGameWins"]["remainingEnemies"]["id"], Value(2));
  EXPECT_EQ(reply["metaGameWins"]["totalProgress"]["completed"], Value(4));

  const Value again = Save(4, {3}, 5, true, 1);
  EXPECT_EQ(again["totalPayout"], Value(0));
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
  EXPECT_EQ(again["metaGameWins"]["remainingEnemies"]["id"], Value(2));
  EXPECT_EQ(again["metaGameWins"]["levelProgress"]["completed"], Value(0));
  EXPECT_EQ(Open()["metaGameWins"]["remainingEnemies"]["id"], Value(2));
}

struct Claim {
  const char* what;
  std::int32_t held;
  std::int32_t kills;
  std::vector<std::int32_t> streaks;
  std::int32_t left;
  bool complete;
  std::int64_t paid;
  std::int32_t wave;
  std::int64_t heldAfter;
};

// Claims beyond what the record allows are cut to it.
TEST_F(ZombieMoves, KillsAndStreaksAreBoundByTheThrowsAndTheWave) {
  const Claim claims[] = {
      {"more kills than throws", 10, 4, {}, 8, false, 200, 1, 8},
      {"a device that says it holds more", 3, 2, {}, 50, false, 0, 1, 3},
      {"more kills than the wave has", 20, 9, {}, 10, true, 400, 2, 10},
      {"a streak of no configured length", 10, 3, {4}, 7, false, 300, 1, 7},
      {"streaks of more kills than were made", 10, 3, {3, 3}, 7, false, 800, 1, 7},
      {"a completion with kills missing", 10, 2, {}, 8, true, 200, 1, 8},
      {"every collectible thrown", 5, 2, {}, 0, false, 200, 1, 0},
  };
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    backend.With([&](Services& services) {
      BingoTable table(services, player.userId);
      table.Player().meta = Value::Map();
      table.Save();
    });
    Hold(claim.held);
    Open();
    const std::int64_t before = backend.Balance(player.userId);
    const Value reply = Save(claim.kills, claim.streaks, claim.left, claim.complete);
    EXPECT_EQ(reply["totalPayout"].ToInt64(), claim.paid);
    EXPECT_EQ(backend.Balance(player.userId), before + claim.paid);
    EXPECT_EQ(reply["metaGameWins"]["remainingEnemies"]["id"], Value(claim.wave));
    EXPECT_EQ(Held(reply), claim.heldAfter);
  }
}

// A save that brings the wave's kills to its total completes it, as the device's completion would.
TEST_F(ZombieMoves, ASaveWithTheWaveKilledCompletesIt) {
  Hold(10);
  Open();
  const Value reply = Save(4, {}, 6, false);
  EXPECT_EQ(reply["totalPayout"], Value(400));
  EXPECT_EQ(reply["metaGameWins"]["remainingEnemies"]["id"], Value(2));
}

}  // namespace
}  // namespace Backend
