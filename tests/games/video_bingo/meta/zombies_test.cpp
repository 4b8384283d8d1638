// The zombie lanes' model, the loading of a reply's wave, and the level's rules for a throw, on plain nodes.
#include <gtest/gtest.h>

#include "games/video_bingo/meta/zombies/views.h"
#include "games/video_bingo/meta/zombies/zombies.h"
#include "games/video_bingo/round/caller.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::meta::shooter {
namespace {

std::shared_ptr<VBZombieMiniGameEngine> Config() {
  auto engine = std::make_shared<VBZombieMiniGameEngine>();
  engine->zombieList = {{.id = 1, .name = "normal", .shootsToKill = 1, .awardPoint = 25},
                        {.id = 3, .name = "granny", .shootsToKill = 2, .awardPoint = 40},
                        {.id = 6, .name = "trap", .cancelSquashStreak = true, .shootsToKill = 1}};
  engine->gamePlay.waveInfo = {
      {.id = 1, .totalEnemiesToKill = 3, .maxSpawnCount = 3, .spawnIntervalInSec = 1},
      {.id = 2, .totalEnemiesToKill = 8, .maxSpawnCount = 3, .spawnIntervalInSec = 1},
      {.id = 3, .totalEnemiesToKill = 20, .maxSpawnCount = 3, .spawnIntervalInSec = 1}};
  engine->gamePlay.killStreaks = {{.id = 1, .killCount = 3, .award = 50},
                                  {.id = 2, .killCount = 5, .award = 100},
                                  {.id = 3, .killCount = 7, .award = 200}};
  return engine;
}

TEST(ZombieModel, StreakAwardsKillCountsAndMilestones) {
  MetagameZombieModel model;
  model.zombieGameConfig = Config();
  const std::pair<std::int32_t, std::int32_t> awards[] = {{0, 0}, {2, 0}, {4, 3}, {6, 5}, {7, 7}};
  for (const auto& [streak, count] : awards) {
    model.currentStreakCount = streak;
    const KillStreakData* award = model.GetKillStreakAward();
    EXPECT_EQ(award != nullptr ? award->killCount : 0, count) << streak;
  }
  model.UpdateKillCount(ZombieType::TRAP);
  model.UpdateKillCount(ZombieType::NORMAL);
  EXPECT_EQ(model.zombiesKilledInWave, 1);
  EXPECT_EQ(model.totalZombiesKilled, 1);
  EXPECT_EQ(model.zombiesKilled[ZombieType::TRAP], 1);

  model.mileStoneData = {
      {.id = 1, .levelCompleteID = 5}, {.id = 2, .levelCompleteID = 10}, {.id = 3, .levelCompleteID = 15}};
  for (std::int32_t level = 1; level <= 15; ++level)
    EXPECT_EQ(model.IsLastMileStone(level), level > 10) << level;

  model.AddZombieToQueue(ZombieType::NORMAL);
  model.AddZombieToQueue(ZombieType::GRANNY, 0);
  EXPECT_EQ(model.GetNextInQueue(), ZombieType::GRANNY);
  EXPECT_EQ((SpawnId{.laneId = 1, .posId = 2}), (SpawnId{.laneId = 1, .posId = 2}));
}

TEST(ZombieModel, AReplyLoadsItsWaveStageAndQueue) {
  for (const auto& [selfDestruct, traps] : {std::pair{1, 3}, std::pair{4, 0}}) {
    MetagameZombieModel model;
    model.zombieGameConfig = Config();
    ZombieWaveData wave;
    wave.remainingEnemies.levelId = 3;
    wave.remainingEnemies.levelEnemies = {{.count = 5, .enemyID = 1}, {.count = 4, .enemyID = 6}};
    wave.clientData.selfDestructZombies = selfDestruct;
    wave.clientData.zombiesOnStage = {{.type = ZombieType::NORMAL, .spawnId = {0, 0}, .health = 1},
                                      {.type = ZombieType::NORMAL, .spawnId = {1, 0}, .health = 1}};
    MetagameZombieSpinResultCommand::LoadWave(model, wave);
    EXPECT_EQ(model.CurrentLevel(), 3);
    EXPECT_EQ(model.currentWave.totalEnemiesToKill, 20);
    EXPECT_EQ(model.zombiesOnStage.size(), 2u);
    EXPECT_EQ(std::ranges::count(model.zombiesInQueue, ZombieType::NORMAL), 3);
    EXPECT_EQ(std::ranges::count(model.zombiesInQueue, ZombieType::TRAP), traps);
    EXPECT_EQ(model.maxKillStreakCount, 7);
  }
}

struct Heard final : Core::Object {
  std::vector<std::string> texts;
  std::int32_t completions = 0;
};

// The level's rules for a throw, with the signals it fires.
class ZombieLevel : public ::Testing::SceneTest {
 protected:
  ZombieLevel() {
    model.zombieGameConfig = Config();
    model.maxKillStreakCount = 7;
    model.currentWave = model.zombieGameConfig->gamePlay.waveInfo[2];
    collections.UpdateCollectible({{1, 20}});
    auto& view = scene.CreateNode("Level").Add<ZombieLevelView>();
    mediator.Init(view, model, collections, show, click, kill, ready, complete, shot, shotComplete, spawn,
                  health, zombieClick, streak);
    streak.AddListener(heard.Get(), [this](std::string text) { heard->texts.push_back(text); });
    complete.AddListener(heard.Get(), [this] { ++heard->completions; });
  }
  void Stage(std::int32_t count, ZombieType type = ZombieType::NORMAL) {
    for (std::int32_t i = 0; i < count; ++i)
      model.AddZombieToStageList(type, {.laneId = i % 3, .posId = i / 3});
  }
  void KillAll() {
    while (!model.zombiesOnStage.empty()) {
      const SpawnId id = model.zombiesOnStage.front().spawnId;
      for (std::int32_t throws = 0; throws < 3 && model.GetZombieOnStage(id) != nullptr; ++throws)
        mediator.OnZombieClicked(id);
      ASSERT_EQ(model.GetZombieOnStage(id), nullptr);
    }
  }

  MetagameZombieModel model;
  CollectionsModel collections;
  ShowZombieLevel show;
  OnClickSignal click;
  KillZombie kill;
  OnLevelReady ready;
  OnLevelComplete complete;
  PumpkinShot shot;
  OnPumpkinShotComplete shotComplete;
  SpawnZombie spawn;
  UpdateZombieHealth health;
  OnZombieClick zombieClick;
  PlayKillStreakAnimation streak;
  ZombieLevelMediator mediator;
  Core::Own<Heard> heard = Core::Make<Heard>();
};

TEST_F(ZombieLevel, SevenKillsPayTheLastStreakAtOnceAndAMissPaysTheStreakReached) {
  Stage(7);
  KillAll();
  EXPECT_EQ(model.streakCount, std::vector<std::int32_t>{7});
  EXPECT_EQ(heard->texts, std::vector<std::string>{"Lucky Hoop!\n+200 Tokens"});
  EXPECT_EQ(model.currentStreakCount, 0);
  EXPECT_EQ(collections.GetCollectiblesCount(), 13);

  Stage(2);
  KillAll();
  mediator.OnZombieClicked(std::nullopt);
  Stage(4);
  KillAll();
  mediator.OnZombieClicked(std::nullopt);
  EXPECT_EQ(model.streakCount, (std::vector<std::int32_t>{7, 3}));
  EXPECT_EQ(heard->texts.back(), "Triple Hoop!\n+50 Tokens");
  EXPECT_EQ(model.currentStreakCount, 0);
}

TEST_F(ZombieLevel, AThrowWithoutEggsSpendsNothingAndAnotherEggServesWhenOneIsGone) {
  collections.UpdateCollectible({{1, 0}, {2, 1}});
  Stage(1, ZombieType::GRANNY);
  const SpawnId id = model.zombiesOnStage.front().spawnId;
  mediator.OnZombieClicked(id);
  EXPECT_EQ(collections.GetCollectiblesCountForId(2), 0);
  EXPECT_EQ(model.GetZombieOnStage(id)->health, 1);
  mediator.OnZombieClicked(id);
  EXPECT_EQ(model.GetZombieOnStage(id)->health, 1);
  EXPECT_EQ(collections.GetCollectiblesCount(), 0);
}

TEST_F(ZombieLevel, AWaveEndsAtItsTotalAndTapsUntilTheNextThrowNothing) {
  model.currentWave = model.zombieGameConfig->gamePlay.waveInfo[0];
  Stage(3);
  KillAll();
  EXPECT_EQ(heard->completions, 1);
  EXPECT_TRUE(mediator.IsWaveOver());
  EXPECT_TRUE(model.zombiesOnStage.empty());
  mediator.OnClick({10, 10});
  EXPECT_EQ(collections.GetCollectiblesCount(), 17);

  // A level loaded with its kills already at the total ends at once.
  model.zombiesKilledInWave = 3;
  model.AddZombieToQueue(ZombieType::NORMAL);
  mediator.OnInitializeZombieLevel();
  EXPECT_EQ(heard->completions, 2);
  EXPECT_TRUE(model.zombiesInQueue.empty());
}

TEST_F(ZombieLevel, AStreakBreakerPaysTheStreakAndItsKillCountsForNothing) {
  Stage(4);
  KillAll();
  Stage(1, ZombieType::TRAP);
  const std::int32_t before = model.zombiesKilledInWave;
  mediator.OnZombieClicked(model.zombiesOnStage.front().spawnId);
  EXPECT_EQ(model.streakCount, std::vector<std::int32_t>{3});
  EXPECT_EQ(model.currentStreakCount, 1);
  EXPECT_EQ(model.zombiesKilledInWave, before);
  EXPECT_EQ(model.zombiesKilled[ZombieType::TRAP], 1);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::shooter
