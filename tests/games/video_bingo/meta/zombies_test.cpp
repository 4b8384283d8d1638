// The zombie lanes' model, the loading of a reply's wave, and the level's rules for a throw, on plain nodes.
#include <gtest/gtest.h>

#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "games/video_bingo/meta/zombies/views.h"
#include "games/video_bingo/meta/zombies/zombies.h"
#include "games/video_bingo/register.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/content.h"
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

// A lane with one spawn slot, its pooled zombie, egg and blast, and the float text.
class ZombieLane : public ::Testing::SceneTest {
 protected:
  ZombieLane() {
    CoroutineManager::Init(scene.CreateNode("Loader"));
    auto& types = container.Resolve<Core::TypeRegistry>();
    videobingo::Register(types);
    bundle = ::Testing::PackYaml(
        "Zombie: {size: [90, 120], ZombieView: {}}\n"
        "Egg: {size: [60, 72]}\n"
        "Blast: {size: 120}\n"
        "Float: {size: [200, 50], children: {Text: {Label: {text: \"\"}}}}\n",
        types);
    model.zombieGameConfig = Config();
    Engine::Node& holder = scene.CreateNode("Game");
    auto& pool = holder.Add<ObjectPoolManager>();
    pool.PoolObject("normal", *bundle->Load<Engine::Template>("Zombie"), 1);
    pool.PoolObject(MetagameShooterConstants::PREFAB_PUMPKIN, *bundle->Load<Engine::Template>("Egg"), 1);
    pool.PoolObject(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST, *bundle->Load<Engine::Template>("Blast"),
                    1);
    auto& cache = holder.Add<MetagameShooterReferenceCache>();
    cache.hitFloatText = bundle->Load<Engine::Template>("Float");
    cache.Init();
    assets->PooledAssets = &pool;
    assets->References = &cache;
    for (std::int32_t id : {0, 1}) {
      Engine::Node& node = scene.CreateNode(fmt::format("Lane{}", id));
      // Its mediator is made here, not looked up by a binder as the lane would on its start.
      node.SetActive(false);
      node.SetSize({1200, 140});
      auto& lane = node.Add<LaneView>();
      lane.laneId = id;
      Engine::Node& spawn = node.CreateChild("Spawn");
      spawn.SetLocalPosition({-100, 10, 0});
      lane.spawnPositions = {&spawn};
      lanes.push_back(&lane);
      auto& mediator = *mediators.emplace_back(Core::Make<LaneMediator>());
      mediator.Init(lane, model, *assets, spawnZombie, kill, health, hit, miss, complete, nullptr, &game);
      mediator.InjectViewSignals(pause, resume, reset, resetPosition, toggle);
      mediator.OnInit();
    }
    spawnZombie.Dispatch(model.AddZombieToStageList(ZombieType::NORMAL, {.laneId = 0, .posId = 0}));
    zombie = lanes[0]->ZombieAt({.laneId = 0, .posId = 0});
  }
  ~ZombieLane() override {
    for (auto& mediator : mediators) mediator->Cleanup();
    CoroutineManager::Cleanup();
  }

  ObjectPoolManager& Pool() { return *assets->PooledAssets; }
  std::int32_t InUse(const char* name) { return Pool().GetCountOfCurrentObjInUseOfType(name); }
  glm::vec2 ScreenOf(Engine::Node& node, Engine::Vec3 local) {
    return Engine::Input::Current().GetRenderer().WorldToScreen(node, node.LocalToWorld(local));
  }
  std::vector<Engine::Label*> Floats(LaneView& lane) {
    std::vector<Engine::Label*> labels;
    for (const auto& child : lane.GetNode().Children()) {
      if (child->Find("Text") != nullptr && child->Find("Text")->Get<Engine::Label>() != nullptr)
        labels.push_back(child->Find("Text")->Get<Engine::Label>());
    }
    return labels;
  }

  Core::Own<Engine::Bundle> bundle;
  ConfigModel config;
  PlayerModel player;
  GameModel game{config, player};
  MetagameZombieModel model;
  Core::Own<MetagameAssets> assets = Core::Make<MetagameAssets>();
  SpawnZombie spawnZombie;
  KillZombie kill;
  UpdateZombieHealth health;
  PlayZombieHitAnimation hit;
  PlayMissAnimation miss;
  OnLevelComplete complete;
  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal reset;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  std::vector<LaneView*> lanes;
  std::vector<Core::Own<LaneMediator>> mediators;
  ZombieView* zombie = nullptr;
};

TEST_F(ZombieLane, AThrowsEggFallsFromTheTopOntoTheZombieThenBlastsAndTellsTheAward) {
  struct Row {
    std::int32_t award;
    ENUM_GAME_STATE state;
    const char* text;
    Engine::Color color;
  };
  const Row rows[] = {{40, ENUM_GAME_STATE::META_GAME, "+40", {0, 1, 0, 1}},
                      {0, ENUM_GAME_STATE::META_GAME, "0", {1, 0, 0, 1}},
                      {MetagameShooterConstants::DAMAGE_HIT, ENUM_GAME_STATE::META_GAME, nullptr, {}},
                      {40, ENUM_GAME_STATE::AUTO_OPEN_META_GAME, nullptr, {}}};
  LaneView& lane = *lanes[0];
  ASSERT_NE(zombie, nullptr);
  for (const Row& row : rows) {
    game.gameState = row.state;
    const glm::vec2 tap = ScreenOf(lane.GetNode(), {200, -40, 0});
    hit.Dispatch(ClickData{.spawnId = SpawnId{.laneId = 0, .posId = 0}, .location = tap}, row.award);
    ASSERT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 1) << row.award;
    Engine::Node* egg = nullptr;
    for (const auto& child : lane.GetNode().Children())
      if (child->ActiveSelf() && child->name.find("Egg") != std::string::npos) egg = child.Get();
    ASSERT_NE(egg, nullptr);
    const float start = egg->LocalPosition().y;
    EXPECT_GT(start, 70.f);
    EXPECT_NEAR(egg->LocalPosition().x, 200.f, 1.f);
    StepSeconds(0.15);
    EXPECT_LT(egg->LocalPosition().y, start);
    EXPECT_GT(egg->LocalPosition().y, 10.f);
    EXPECT_FALSE(zombie->IsPaused());
    // It lands on the walking line of the slot, and the blast there holds the zombie still for a moment.
    StepSeconds(0.2);
    EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 0);
    EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST), 1);
    EXPECT_TRUE(zombie->IsPaused());
    EXPECT_TRUE(Floats(lane).empty());
    StepSeconds(0.35);
    EXPECT_FALSE(zombie->IsPaused());
    const std::vector<Engine::Label*> floats = Floats(lane);
    if (row.text == nullptr) {
      EXPECT_TRUE(floats.empty()) << row.award;
    } else {
      ASSERT_EQ(floats.size(), 1u);
      EXPECT_EQ(floats[0]->text, row.text);
      EXPECT_EQ(floats[0]->color.g, row.color.g);
      EXPECT_EQ(floats[0]->color.r, row.color.r);
    }
    StepSeconds(2);
    EXPECT_TRUE(Floats(lane).empty());
    EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST), 0);
  }
}

TEST_F(ZombieLane, AMissFallsOnlyInLaneOneWhereverItWasThrownAndSaysMiss) {
  const glm::vec2 tap = ScreenOf(lanes[0]->GetNode(), {300, 0, 0});
  miss.Dispatch(ClickData{.spawnId = std::nullopt, .location = tap});
  EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 1);
  StepSeconds(0.4);
  EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 0);
  EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST), 0);
  EXPECT_TRUE(Floats(*lanes[0]).empty());
  const std::vector<Engine::Label*> floats = Floats(*lanes[1]);
  ASSERT_EQ(floats.size(), 1u);
  EXPECT_EQ(floats[0]->text, "Miss");
  EXPECT_EQ(floats[0]->color.g, 0.f);
  StepSeconds(2);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::shooter
