// The zombie lanes' model, the loading of a reply's wave, and the level's rules for a throw, on plain nodes.
#include <gtest/gtest.h>

#include "core/runtime.h"
#include "engine/animation/clip_player.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "games/video_bingo/injection/view_mediator.h"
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

// Builds a small rule set whose numbers the tests below depend on. Tests pick waves and kinds by
// index as well as by id, so the order matters: waveInfo[0] ends after 3 kills, waveInfo[2] after
// 20, zombieList[0] is the one-hit normal and zombieList[2] the trap that breaks streaks. Each
// call returns a fresh object, so a test may change its copy without touching another's.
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

// Each pair is a streak and the killCount of the award it earns, with 0 for no award. The model
// takes the highest step that the streak has reached: 2 is below the first step and gives a null
// pointer, 4 falls back to the step of 3, and 6 to the step of 5.
TEST(ZombieModel, StreakAwardsKillCountsAndMilestones) {
  MetagameZombieModel model;
  model.zombieGameConfig = Config();
  const std::pair<std::int32_t, std::int32_t> awards[] = {{0, 0}, {2, 0}, {4, 3}, {6, 5}, {7, 7}};
  for (const auto& [streak, count] : awards) {
    model.currentStreakCount = streak;
    const KillStreakData* award = model.GetKillStreakAward();
    EXPECT_EQ(award != nullptr ? award->killCount : 0, count) << streak;
  }
  // A trap's kill is entered under its own kind but stays out of the wave's count and the total,
  // so these two kills move both counts to 1 and not 2.
  model.UpdateKillCount(ZombieType::TRAP);
  model.UpdateKillCount(ZombieType::NORMAL);
  EXPECT_EQ(model.zombiesKilledInWave, 1);
  EXPECT_EQ(model.totalZombiesKilled, 1);
  EXPECT_EQ(model.zombiesKilled[ZombieType::TRAP], 1);

  model.mileStoneData = {
      {.id = 1, .levelCompleteID = 5}, {.id = 2, .levelCompleteID = 10}, {.id = 3, .levelCompleteID = 15}};
  // The last milestone covers the levels after the previous one's end up to its own: with ends at
  // 5, 10 and 15, level 10 still belongs to the second and 11 to 15 to the last.
  for (std::int32_t level = 1; level <= 15; ++level)
    EXPECT_EQ(model.IsLastMileStone(level), level > 10) << level;

  // Without an index a zombie joins the queue behind the others; index 0 puts it in front, so the
  // granny added second comes out first.
  model.AddZombieToQueue(ZombieType::NORMAL);
  model.AddZombieToQueue(ZombieType::GRANNY, 0);
  EXPECT_EQ(model.GetNextInQueue(), ZombieType::GRANNY);
  EXPECT_EQ((SpawnId{.laneId = 1, .posId = 2}), (SpawnId{.laneId = 1, .posId = 2}));
}

// The queue gets what is left of the wave after taking off what is already accounted for. Of 5
// normals, 2 stand on the stage, which leaves 3. Of 4 traps, those that destroyed themselves are
// taken off: 1 leaves 3, and 4 leave none. The normals stay at 3 in both rows, so the
// self-destroyed count touches the traps alone.
TEST(ZombieModel, AReplyLoadsItsWaveStageAndQueue) {
  const Core::Runtime runtime;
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
    // The wave's rules are looked up by the reply's level id, here 3 with its total of 20, while
    // the longest streak of 7 comes from the configuration's kill streaks.
    EXPECT_EQ(model.currentWave.totalEnemiesToKill, 20);
    EXPECT_EQ(model.zombiesOnStage.size(), 2u);
    EXPECT_EQ(std::ranges::count(model.zombiesInQueue, ZombieType::NORMAL), 3);
    EXPECT_EQ(std::ranges::count(model.zombiesInQueue, ZombieType::TRAP), traps);
    EXPECT_EQ(model.maxKillStreakCount, 7);
  }
}

// The queue's order and the zombies' directions come from the run's random source, so a seed repeats them.
TEST(ZombieModel, TheRunsSeedRepeatsTheQueueAndTheDirections) {
  // Each call makes its own runtime and model, so nothing but the seed can carry a result from one
  // call to the next. The runtime has to live until the directions are drawn, since they use its
  // random source as the queue does.
  const auto play = [](std::uint64_t seed) {
    const Core::Runtime runtime(Core::RuntimeOptions{.seed = seed});
    MetagameZombieModel model;
    model.zombieGameConfig = Config();
    // Six of each of three kinds can be queued in about 17 million different orders, and twelve
    // directions follow, so two seeds are very unlikely to agree by chance. As both seeds are
    // fixed, the comparison gives the same answer on each run.
    model.zombiesRemaining = {{ZombieType::NORMAL, 6}, {ZombieType::SPEED, 6}, {ZombieType::TRAP, 6}};
    model.PopulateZombiesInQueue();
    std::vector<std::int32_t> seen;
    for (const ZombieType type : model.zombiesInQueue) seen.push_back(static_cast<std::int32_t>(type));
    for (std::int32_t lane = 0; lane < 12; ++lane)
      seen.push_back(model.AddZombieToStageList(ZombieType::NORMAL, {.laneId = lane}).direction);
    return seen;
  };
  EXPECT_EQ(play(7), play(7));
  EXPECT_NE(play(7), play(8));
}

// Owns the listeners that the fixtures register and keeps what the level's signals tell them. The
// lane fixture uses it as an owner alone and records its kills in a vector of its own.
struct Heard final : Core::Object {
  std::vector<std::string> texts;
  std::int32_t completions = 0;
};

// The level's rules for a throw, with the signals it fires.
class ZombieLevel : public ::Testing::SceneTest {
 protected:
  // Starts on the wave of 20 kills, because the longest streak test makes 13 (7, 2 and 4) and must
  // not end the wave halfway. The 20 eggs under id 1 let a test read the number of throws from
  // what is left.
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
  // Puts zombies straight into the model, past the queue and the spawn signal, filling three lanes
  // before it starts the next position: the fourth goes to lane 0, position 1. The numbering
  // starts over on each call, so the stage has to be empty first or two zombies would share a
  // slot.
  void Stage(std::int32_t count, ZombieType type = ZombieType::NORMAL) {
    for (std::int32_t i = 0; i < count; ++i)
      model.AddZombieToStageList(type, {.laneId = i % 3, .posId = i / 3});
  }
  void KillAll() {
    while (!model.zombiesOnStage.empty()) {
      // The id is copied because the killing throw takes the front zombie off the stage, and a
      // reference into its entry would no longer be valid for the checks that follow.
      const SpawnId id = model.zombiesOnStage.front().spawnId;
      // Three throws are enough for each kind in the configuration, the granny needing two. A
      // zombie that outlives them fails the assertion below, which leaves this method; without it
      // the outer loop would go on forever.
      for (std::int32_t throws = 0; throws < 3 && model.GetZombieOnStage(id) != nullptr; ++throws)
        mediator.OnZombieClicked(id);
      ASSERT_EQ(model.GetZombieOnStage(id), nullptr);
    }
  }

  // The mediator is declared after the model and the signals it is given, so it is destroyed
  // before them.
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

// The seventh kill reaches maxKillStreakCount, so the streak of 7 is paid without waiting for a
// miss and the count starts again from 0. Shorter streaks are settled by the throw that ends them.
TEST_F(ZombieLevel, SevenKillsPayTheLastStreakAtOnceAndAMissPaysTheStreakReached) {
  Stage(7);
  KillAll();
  EXPECT_EQ(model.streakCount, std::vector<std::int32_t>{7});
  EXPECT_EQ(heard->texts, std::vector<std::string>{"Lucky Hoop!\n+200 Tokens"});
  EXPECT_EQ(model.currentStreakCount, 0);
  EXPECT_EQ(collections.GetCollectiblesCount(), 13);

  Stage(2);
  KillAll();
  // A throw with no spawn id is a miss. Two kills lie below the first step of 3, so nothing is
  // paid, yet the streak is cleared: had the 2 been kept, the next 4 would make 6 and pay the step
  // of 5 instead of 3.
  mediator.OnZombieClicked(std::nullopt);
  Stage(4);
  KillAll();
  mediator.OnZombieClicked(std::nullopt);
  EXPECT_EQ(model.streakCount, (std::vector<std::int32_t>{7, 3}));
  EXPECT_EQ(heard->texts.back(), "Triple Hoop!\n+50 Tokens");
  EXPECT_EQ(model.currentStreakCount, 0);
}

TEST_F(ZombieLevel, AThrowWithoutEggsSpendsNothingAndAnotherEggServesWhenOneIsGone) {
  // The counts are set, not added to, so the fixture's 20 eggs are gone and a single one under id
  // 2 remains for the throw to fall back on.
  collections.UpdateCollectible({{1, 0}, {2, 1}});
  // A granny takes two hits, so she is still on the stage with 1 health after the only egg. A
  // normal zombie would be dead by then, and the second throw could not show that it does no harm.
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
  // The first wave needs 3 kills, so the last of the three staged zombies completes it.
  model.currentWave = model.zombieGameConfig->gamePlay.waveInfo[0];
  Stage(3);
  KillAll();
  EXPECT_EQ(heard->completions, 1);
  EXPECT_TRUE(mediator.IsWaveOver());
  EXPECT_TRUE(model.zombiesOnStage.empty());
  // Three throws took the 20 eggs to 17. The wave is over by now, so this tap must leave them at
  // 17.
  mediator.OnClick({10, 10});
  EXPECT_EQ(collections.GetCollectiblesCount(), 17);

  // A level loaded with its kills already at the total ends at once.
  model.zombiesKilledInWave = 3;
  // The queued zombie makes the clearing visible: starting a level that is already won must
  // complete it and also empty its queue. The completions then stand at 2, one for each ending.
  model.AddZombieToQueue(ZombieType::NORMAL);
  mediator.OnInitializeZombieLevel();
  EXPECT_EQ(heard->completions, 2);
  EXPECT_TRUE(model.zombiesInQueue.empty());
}

// Four kills followed by a trap pay the step of 3, as a miss would. Unlike a miss it leaves the
// streak at 1 and not 0, and the trap appears in the count of its own kind while the wave's count
// stays where it was.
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

// The test plays the lanes' mediators itself.
class LaneIdleMediator final : public VBSceneMediator {};

// The zombies' kinds, each paired with its mediator as the game's binder pairs them.
class ZombieBinder final : public injection::ViewMediatorBinder {
 public:
  // The lane view gets a mediator that does nothing, so the lane mediators which the fixture sets
  // up by hand are the only ones acting on a lane. The zombies get the game's own mediators, as
  // their behaviour is what the tests watch.
  void InstallViewMediatorBindings() override {
    BindViewMediator<LaneView, LaneIdleMediator>();
    BindViewMediator<ZombieNormalView, ZombieNormalMediator>();
    BindViewMediator<ZombieBlinkView, ZombieBlinkMediator>();
    BindViewMediator<ZombieTrapView, ZombieTrapMediator>();
  }
};

// Two lanes with one spawn slot each, between markers at -300 and 300; the pooled zombies of three kinds, the
// egg and the blast, and the float text.
class ZombieLane : public ::Testing::SceneTest {
 protected:
  // Builds the scene in the order its parts depend on each other: the view types are registered
  // before the templates that name them are packed, the container is started before the binder
  // uses it, the bindings are installed before a lane or pooled zombie is made, and the assets are
  // filled before the lane mediators start.
  ZombieLane() {
    CoroutineManager::Init(scene.CreateNode("Loader"));
    auto& types = container.Resolve<Core::TypeRegistry>();
    videobingo::Register(types);
    // Three kinds share one abstract body and differ in their view. Some sizes and times here
    // return as numbers in the tests: the body is 20 high, so five heights are the 100 points the
    // blinking zombie hides below its slot, and the dying clip lasts 0.3 seconds, during which a
    // dead zombie is still out of the pool.
    bundle = ::Testing::PackYaml(
        "Zombie:\n  abstract: true\n  params: {view: required}\n  size: [90, 20]\n"
        "  $view: {zombieAnim: Rig:Skeleton, body: Rig/Body, _MeterMarker: Meter, _MeterUnitObj: Unit}\n"
        "  children:\n    Rig: {Skeleton: {Die: {seconds: 0.3, Body.scale: [1, 0.1]}}, children: {Body: {at: "
        "[0, 60], "
        "size: [90, 120]}}}\n    Meter: {at: [0, 130]}\n"
        "Normal: {use: Zombie, view: ZombieNormalView}\n"
        "Blink: {use: Zombie, view: ZombieBlinkView}\n"
        "Trap: {use: Zombie, view: ZombieTrapView}\n"
        "Unit: {size: 10, Image: {}}\n"
        "Egg: {size: [60, 72]}\n"
        "Blast: {size: 120}\n"
        "PfHitFloatText: {size: [200, 50], children: {Text: {Label: {text: \"\"}}}}\n",
        types);
    model.zombieGameConfig = Config();
    // Added at the end so that the indices used just below still mean the normal zombie and the
    // trap.
    model.zombieGameConfig->zombieList.push_back({.id = 5, .name = "blink", .shootsToKill = 1});
    model.zombieGameConfig->zombieList[0].moveSpeed = 2;
    model.zombieGameConfig->zombieList[2].moveSpeed = 0;
    model.zombieGameConfig->zombieList[2].disappearTimerInSec = 2;
    // The container hands out the fixture's own model and assets, so a change made by a test is
    // the one the mediators see.
    round->BindInstance(model);
    round->BindInstance(*assets);
    round->Bind<UpdateZombieHealth>();
    round->Bind<KillZombie>();
    round->Bind<PauseViewSignal>();
    round->Bind<ResumeViewSignal>();
    round->Bind<ResetViewSignal>();
    round->Bind<ResetViewPositionSignal>();
    round->Bind<ToggleInteraction>();
    round->Start();
    game = &scene.CreateNode("Game");
    auto& binder = game->Add<ZombieBinder>();
    binder.Construct(*round);
    binder.InstallViewMediatorBindings();
    auto& pool = game->Add<ObjectPoolManager>();
    auto& cache = game->Add<MetagameShooterReferenceCache>();
    // Lane 0 stands at a height of 200 and lane 1 at 0, which lets a test tell a position in one
    // lane from the same position in the other.
    for (std::int32_t id : {0, 1}) {
      Engine::Node& node = game->CreateChild(fmt::format("Lane{}", id));
      node.SetSize({1200, 140});
      node.SetLocalPosition({0, 200.f - 200.f * static_cast<float>(id), 0});
      auto& lane = node.Add<LaneView>();
      lane.laneId = id;
      lane.leftMarker = &node.CreateChild("Left");
      lane.leftMarker->SetLocalPosition({-300, -60, 0});
      lane.rightMarker = &node.CreateChild("Right");
      lane.rightMarker->SetLocalPosition({300, -60, 0});
      Engine::Node& spawn = node.CreateChild("Spawn");
      spawn.SetLocalPosition({-100, -60, 0});
      lane.spawnPositions = {&spawn};
      lanes.push_back(&lane);
    }
    // The pool's names for the zombies match the names in the configuration. One object of each is
    // pooled, so the counts in use read as 0 or 1 and a kind placed again after its return is the
    // same object.
    pool.PoolObject("normal", *bundle->Load<Engine::Template>("Normal"), 1);
    pool.PoolObject("blink", *bundle->Load<Engine::Template>("Blink"), 1);
    pool.PoolObject("trap", *bundle->Load<Engine::Template>("Trap"), 1);
    pool.PoolObject(MetagameShooterConstants::PREFAB_PUMPKIN, *bundle->Load<Engine::Template>("Egg"), 1);
    pool.PoolObject(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST, *bundle->Load<Engine::Template>("Blast"),
                    1);
    // The float text is the single template in the cache, which leaves the other names free to
    // test a failed lookup.
    cache.Prefabs = {bundle->Load<Engine::Template>("PfHitFloatText")};
    cache.Init();
    assets->PooledAssets = &pool;
    assets->References = &cache;
    for (LaneView* lane : lanes) {
      auto& mediator = *mediators.emplace_back(Core::Make<LaneMediator>());
      // These mediators listen to the fixture's spawn, hit, miss and completion signals, which the
      // tests fire directly. The kill signal comes from the container instead, so that the
      // zombies' mediators and the lanes share one.
      mediator.Init(*lane, model, *assets, spawnZombie, Kill(), hit, miss, complete, nullptr, &gameModel);
      mediator.InjectViewSignals(round->Resolve<PauseViewSignal>(), round->Resolve<ResumeViewSignal>(),
                                 round->Resolve<ResetViewSignal>(), round->Resolve<ResetViewPositionSignal>(),
                                 round->Resolve<ToggleInteraction>());
      mediator.OnInit();
    }
    Kill().AddListener(heard.Get(),
                       [this](SpawnId id, bool selfDestruct) { kills.emplace_back(id, selfDestruct); });
  }
  // The scene belongs to the base class and would outlive this fixture's members. The mediators
  // and the game's nodes are therefore taken down here, while the signals, model and container
  // they refer to still exist, and the routines are ended last.
  ~ZombieLane() override {
    for (auto& mediator : mediators) mediator->Cleanup();
    game->DestroyNow();
    CoroutineManager::Cleanup();
  }

  KillZombie& Kill() { return round->Resolve<KillZombie>(); }
  // Places a zombie of the kind in lane 0's slot, walking the given way.
  ZombieView& Place(ZombieType type, std::int32_t direction = -1) {
    // The model draws a random direction for a new zombie, so it is overwritten before the signal
    // passes the entry to the lane. The view is then looked up in the lane by the same slot.
    ZombieOnStage& stage = model.AddZombieToStageList(type, {.laneId = 0, .posId = 0});
    stage.direction = direction;
    spawnZombie.Dispatch(stage);
    ZombieView* view = lanes[0]->ZombieAt({.laneId = 0, .posId = 0});
    EXPECT_NE(view, nullptr);
    return *view;
  }
  ZombieMediator& MediatorOf(ZombieView& view) { return *dynamic_cast<ZombieMediator*>(view.Mediator()); }
  float LaneX(ZombieView& view) { return lanes[0]->GetNode().WorldToLocal(view.GetNode().Position()).x; }
  float LaneY(ZombieView& view) { return lanes[0]->GetNode().WorldToLocal(view.GetNode().Position()).y; }
  ObjectPoolManager& Pool() { return *assets->PooledAssets; }
  std::int32_t InUse(const char* name) { return Pool().GetCountOfCurrentObjInUseOfType(name); }
  // Goes from a node's own coordinates through the world to the screen, since a throw carries the
  // screen position of the tap.
  glm::vec2 ScreenOf(Engine::Node& node, Engine::Vec3 local) {
    return Engine::Input::Current().GetRenderer().WorldToScreen(node, node.LocalToWorld(local));
  }
  // Recognises a float text by its shape, a direct child of the lane that has a labelled node
  // called Text. None of the other templates has one, so zombies, eggs and blasts are passed over.
  std::vector<Engine::Label*> Floats(LaneView& lane) {
    std::vector<Engine::Label*> labels;
    for (const auto& child : lane.GetNode().Children()) {
      if (child->Find("Text") != nullptr && child->Find("Text")->Get<Engine::Label>() != nullptr)
        labels.push_back(child->Find("Text")->Get<Engine::Label>());
    }
    return labels;
  }

  Core::Own<Engine::Bundle> bundle;
  Core::Own<Core::Container> round = Core::Make<Core::Container>();
  ConfigModel config;
  PlayerModel player;
  // Built from the two models above it, which must be declared first because members are
  // constructed in order of declaration.
  GameModel gameModel{config, player};
  MetagameZombieModel model;
  Core::Own<MetagameAssets> assets = Core::Make<MetagameAssets>();
  SpawnZombie spawnZombie;
  PlayZombieHitAnimation hit;
  PlayMissAnimation miss;
  OnLevelComplete complete;
  Engine::Node* game = nullptr;
  std::vector<LaneView*> lanes;
  std::vector<Core::Own<LaneMediator>> mediators;
  Core::Own<Heard> heard = Core::Make<Heard>();
  std::vector<std::pair<SpawnId, bool>> kills;
};

TEST_F(ZombieLane, TheCacheFindsItsTemplatesByNameAndReportsAMissingOne) {
  EXPECT_EQ(&assets->References->GetPrefabByName("PfHitFloatText"),
            bundle->Load<Engine::Template>("PfHitFloatText").Get());
  try {
    // Caught by hand because the message itself is checked, with the name that was asked for in
    // it. Both failed lookups throw and also log an error, which is collected at the end.
    assets->References->GetPrefabByName(MetagameShooterConstants::PREFAB_NOTIFY_TEXT);
    ADD_FAILURE() << "no exception";
  } catch (const LogException& error) {
    EXPECT_STREQ(error.what(),
                 "[MetagameShooterReferenceCache]: Prefab with id PfTextPopup could not be found");
  }
  EXPECT_THROW(assets->References->GetSpriteByName("zl_egg"), LogException);
  EXPECT_TRUE(TakeError("Prefab with id PfTextPopup could not be found"));
  EXPECT_TRUE(TakeError("Sprite with id zl_egg could not be found"));
}

TEST_F(ZombieLane, AZombieWalksAtItsKindsSpeedAndTurnsAtAMarkerStillSteppingTheOldWay) {
  ZombieView& zombie = Place(ZombieType::NORMAL, 1);
  ZombieMediator& mediator = MediatorOf(zombie);
  EXPECT_EQ(zombie.Type(), ZombieType::NORMAL);
  EXPECT_EQ(zombie.Movement(), MovementType::WALKING);
  // Facing away from its art's own direction, the skeleton is turned about the vertical axis.
  EXPECT_FLOAT_EQ(zombie.zombieAnim->GetNode().LocalEuler().y, 180.f);
  const float start = LaneX(zombie);
  StepSeconds(1);
  // A speed of 2 is one unit, a hundred points, a second.
  EXPECT_NEAR(LaneX(zombie) - start, 100.f, 5.f);

  // Just past the right marker it turns this frame, and still steps right.
  zombie.GetNode().SetLocalPosition(zombie.GetNode().Parent()->WorldToLocal(
      lanes[0]->GetNode().LocalToWorld(Engine::Vec3(300.5f, -60, 0))));
  // The speed is 100 points a second, so a step of 0.1 seconds is 10 points. The first takes the
  // zombie from 300.5 to 310.5 although its direction has already changed to -1; the second brings
  // it back to 300.5.
  const float before = LaneX(zombie);
  mediator.UpdateMovement(0.1f);
  EXPECT_EQ(mediator.direction(), -1);
  EXPECT_NEAR(LaneX(zombie) - before, 10.f, 0.01f);
  EXPECT_FLOAT_EQ(zombie.zombieAnim->GetNode().LocalEuler().y, 0.f);
  mediator.UpdateMovement(0.1f);
  EXPECT_NEAR(LaneX(zombie) - before, 0.f, 0.01f);

  // A blast holds it still.
  mediator.PauseMovements();
  const float paused = LaneX(zombie);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(LaneX(zombie), paused);
}

TEST_F(ZombieLane, TheMeterShowsTheHitsLeftAndADeadZombieFreesItsSlotThenGoesBackToThePool) {
  // Set before the zombie is placed, so that its meter has three units.
  model.zombieGameConfig->zombieList[0].shootsToKill = 3;
  ZombieView& zombie = Place(ZombieType::NORMAL);
  // The template names no meter sprites. Two separate ones are given here, so that the check below
  // can tell a full unit from an empty one by which sprite it shows.
  zombie._BitFull = Engine::Sprite::Target(1, 1);
  zombie._BitEmpty = Engine::Sprite::Target(2, 2);
  zombie.Reset();
  StepSeconds(0.05);
  auto& health = round->Resolve<UpdateZombieHealth>();
  health.Dispatch({.laneId = 0, .posId = 0}, 1);
  ASSERT_EQ(zombie.meterUnits.size(), 3u);
  EXPECT_EQ(zombie._MeterMarker->ChildCount(), 3);
  const auto shown = [&] {
    std::vector<bool> full;
    for (const auto& unit : zombie.meterUnits) full.push_back(unit->sprite == zombie._BitFull);
    return full;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  // Another zombie's health, or a health of at least the units, changes nothing.
  health.Dispatch({.laneId = 1, .posId = 0}, 0);
  health.Dispatch({.laneId = 0, .posId = 0}, 3);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(kills.empty());

  // At zero health the kill is told and the slot is free at once, but the object stays in use
  // until its 0.3 second dying clip is over. A new zombie can thus take the slot while the old one
  // is still falling.
  health.Dispatch({.laneId = 0, .posId = 0}, 0);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_FALSE(kills[0].second);
  EXPECT_EQ(lanes[0]->ZombieAt({.laneId = 0, .posId = 0}), nullptr);
  EXPECT_FALSE(MediatorOf(zombie).IsMoving());
  EXPECT_EQ(InUse("normal"), 1);
  StepSeconds(0.5);
  EXPECT_EQ(InUse("normal"), 0);
  EXPECT_EQ(zombie._MeterMarker->ChildCount(), 0);
}

TEST_F(ZombieLane, TheBlinkingZombiePopsUpInsideTheMarkersAndSinksAgainWithoutWalking) {
  ZombieView& zombie = Place(ZombieType::BLINK);
  auto& blink = dynamic_cast<ZombieBlinkMediator&>(MediatorOf(zombie));
  EXPECT_EQ(zombie.Movement(), MovementType::TELEPORT);
  // It starts hidden, five of its own heights below its slot.
  EXPECT_NEAR(LaneY(zombie), -60.f - 100.f, 0.01f);
  StepSeconds(0.05);
  EXPECT_EQ(blink.State(), ZombieBlinkState::POPIN);
  const float x = LaneX(zombie);
  // The place is drawn at random between the markers at -300 and 300 with 40 points kept clear at
  // each end, so the test checks a range and then that the zombie holds the same x.
  EXPECT_GE(x, -260.f);
  EXPECT_LE(x, 260.f);
  StepSeconds(0.8);
  EXPECT_EQ(blink.State(), ZombieBlinkState::STAY);
  EXPECT_NEAR(LaneY(zombie), -60.f, 0.5f);
  EXPECT_FLOAT_EQ(LaneX(zombie), x);
  ASSERT_TRUE(StepUntil([&] { return blink.State() == ZombieBlinkState::HIDE; }, 4));
  EXPECT_NEAR(LaneY(zombie), -160.f, 0.5f);
  // Waits for the next rise so that the wave ends in the middle of a movement, which is the case
  // where a running pop could go on moving a pooled object.
  ASSERT_TRUE(StepUntil([&] { return blink.State() == ZombieBlinkState::POPIN; }, 3));
  // A wave's end sends it back to the pool at once, and its pop stops with it.
  complete.Dispatch();
  EXPECT_EQ(InUse("blink"), 0);
  EXPECT_FALSE(blink.IsBusy());
}

TEST_F(ZombieLane, ATrapLeavesByItselfOnceItsTimeIsUpOrHidesAndComesBackOutOfSelfDestructMode) {
  // Without its panel animation it shows and hides at once.
  ZombieView& trap = Place(ZombieType::TRAP);
  auto& mediator = dynamic_cast<ZombieTrapMediator&>(MediatorOf(trap));
  EXPECT_TRUE(mediator.IsVisible());
  // The trap's time is set to 2 seconds: nothing has happened at 1.9, and at 2.1 it is reported as
  // killed with the self-destruct flag, which tells this ending from a player's hit.
  StepSeconds(1.9);
  EXPECT_TRUE(kills.empty());
  StepSeconds(0.2);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_TRUE(kills[0].second);
  EXPECT_EQ(lanes[0]->ZombieAt({.laneId = 0, .posId = 0}), nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(InUse("trap"), 0);

  // With its panel it takes a second to pop out, walking on; out of self-destruct mode it stays on the stage,
  // hidden and still for three to four seconds, then pops in again.
  model.zombiesOnStage.clear();
  auto& panel = trap.GetNode().Add<Engine::ClipPlayer>();
  panel.AddClip("PopIn", Core::Make<Engine::AnimationClip>());
  panel.AddClip("PopOut", Core::Make<Engine::AnimationClip>());
  auto& view = dynamic_cast<ZombieTrapView&>(trap);
  view.panelAnim = &panel;
  view.selfDestructMode = false;
  // The pool holds one trap, so this brings back the object whose view and mediator are already
  // held above, now with a panel and self-destruct turned off.
  Place(ZombieType::TRAP);
  EXPECT_FALSE(mediator.IsVisible());
  StepSeconds(1.1);
  EXPECT_TRUE(mediator.IsVisible());
  ASSERT_TRUE(StepUntil([&] { return !mediator.IsVisible(); }, 4));
  // After 2.5 seconds it is still short of the shortest hiding time of 3. The wait that follows
  // reaches 5.5, past the longest of 4. The kill count stays at the 1 from the first half, since
  // hiding is not a death.
  StepSeconds(2.5);
  EXPECT_FALSE(mediator.IsVisible());
  ASSERT_TRUE(StepUntil([&] { return mediator.IsVisible(); }, 3));
  EXPECT_EQ(kills.size(), 1u);
  EXPECT_EQ(InUse("trap"), 1);
}

TEST_F(ZombieLane, AThrowsEggFallsFromTheTopOntoTheZombieThenBlastsAndTellsTheAward) {
  struct Row {
    std::int32_t award;
    ENUM_GAME_STATE state;
    const char* text;
    Engine::Color color;
  };
  // A null text means that no float text may appear. An award is shown in green with a plus sign
  // and a zero in red; a hit that only damages, or one in the automatic opening state, shows the
  // blast and nothing more.
  const Row rows[] = {{40, ENUM_GAME_STATE::META_GAME, "+40", {0, 1, 0, 1}},
                      {0, ENUM_GAME_STATE::META_GAME, "0", {1, 0, 0, 1}},
                      {MetagameShooterConstants::DAMAGE_HIT, ENUM_GAME_STATE::META_GAME, nullptr, {}},
                      {40, ENUM_GAME_STATE::AUTO_OPEN_META_GAME, nullptr, {}}};
  LaneView& lane = *lanes[0];
  ZombieMediator& zombie = MediatorOf(Place(ZombieType::NORMAL));
  for (const Row& row : rows) {
    gameModel.gameState = row.state;
    // The tap is at x 200 while the zombie starts at -100 and walks left, so an egg found at 200
    // follows the tap and not the zombie.
    const glm::vec2 tap = ScreenOf(lane.GetNode(), {200, -40, 0});
    hit.Dispatch(ClickData{.spawnId = SpawnId{.laneId = 0, .posId = 0}, .location = tap}, row.award);
    ASSERT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 1) << row.award;
    Engine::Node* egg = nullptr;
    for (const auto& child : lane.GetNode().Children())
      if (child->ActiveSelf() && child->name.find("Egg") != std::string::npos) egg = child.Get();
    ASSERT_NE(egg, nullptr);
    const float start = egg->LocalPosition().y;
    // Half of the lane's height of 140 is 70, and the egg has to start above that, well over the
    // tap's own height of -40.
    EXPECT_GT(start, 70.f);
    EXPECT_NEAR(egg->LocalPosition().x, 200.f, 1.f);
    StepSeconds(0.15);
    EXPECT_LT(egg->LocalPosition().y, start);
    EXPECT_GT(egg->LocalPosition().y, LaneMediator::HIT_DROP_Y);
    EXPECT_FALSE(zombie.IsPaused());
    // It lands at the lane's hit height, and the blast there holds the zombie still for a moment.
    StepSeconds(0.2);
    EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 0);
    EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST), 1);
    EXPECT_TRUE(zombie.IsPaused());
    EXPECT_TRUE(Floats(lane).empty());
    StepSeconds(0.35);
    EXPECT_FALSE(zombie.IsPaused());
    const std::vector<Engine::Label*> floats = Floats(lane);
    if (row.text == nullptr) {
      EXPECT_TRUE(floats.empty()) << row.award;
    } else {
      ASSERT_EQ(floats.size(), 1u);
      EXPECT_EQ(floats[0]->text, row.text);
      EXPECT_EQ(floats[0]->color.g, row.color.g);
      EXPECT_EQ(floats[0]->color.r, row.color.r);
    }
    // Lets the text and the blast run out before the next row, whose counts of objects in use
    // start from none.
    StepSeconds(2);
    EXPECT_TRUE(Floats(lane).empty());
    EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST), 0);
  }
}

// Both lanes hear the miss, but a single egg may leave the pool. The tap is made in lane 0 to show
// that lane 1 answers all the same, keeping the tap's x of 300 and ignoring its height.
TEST_F(ZombieLane, AMissFallsOnlyInLaneOneWhereverItWasThrownAndSaysMissAtItsOwnHeight) {
  const glm::vec2 tap = ScreenOf(lanes[0]->GetNode(), {300, 0, 0});
  miss.Dispatch(ClickData{.spawnId = std::nullopt, .location = tap});
  EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN), 1);
  ASSERT_TRUE(StepUntil([&] { return InUse(MetagameShooterConstants::PREFAB_PUMPKIN) == 0; }, 0.5));
  EXPECT_EQ(InUse(MetagameShooterConstants::PREFAB_PUMPKIN_BLAST), 0);
  EXPECT_TRUE(Floats(*lanes[0]).empty());
  const std::vector<Engine::Label*> floats = Floats(*lanes[1]);
  ASSERT_EQ(floats.size(), 1u);
  EXPECT_EQ(floats[0]->text, "Miss");
  EXPECT_EQ(floats[0]->color.g, 0.f);
  // Lane 1 stands 200 below lane 0, so the tap lies at lane 1's y of 200; the text starts at its own height
  // and rises a unit over its second.
  Engine::Node& text = *floats[0]->GetNode().Parent();
  const Engine::Vec3 at = lanes[1]->GetNode().WorldToLocal(text.Position());
  EXPECT_NEAR(at.x, 300.f, 1.f);
  EXPECT_NEAR(at.y, MetagameShooterConstants::PUMPKIN_MISS_POSITION_Y, 2.f);
  StepSeconds(0.5);
  // One unit is 100 points, so half of the second raises the text by 50. After 0.6 seconds more
  // its time is over and it is gone.
  EXPECT_NEAR(lanes[1]->GetNode().WorldToLocal(text.Position()).y, at.y + 50.f, 3.f);
  StepSeconds(0.6);
  EXPECT_TRUE(Floats(*lanes[1]).empty());
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::shooter
