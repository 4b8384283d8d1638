#include <functional>
#include <memory>
#include <set>
#include <string_view>

#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "games/fenwick_crown/coin_fountain.h"
#include "games/fenwick_crown/grid_model.h"
#include "games/fenwick_crown/minigame.h"
#include "games/fenwick_crown/register.h"
#include "games/fenwick_crown/tasks.h"
#include "plinth/flow/registry.h"
#include "slots/anticipation/tasks.h"
#include "slots/game_states/game_flow.h"
#include "slots/providers/providers.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Fenwick {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

void RegisterWithFenwick(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Fenwick::Register(registry);
}

class FenwickCrownTest : public Testing::MachineTest {
 protected:
  FenwickCrownTest() : MachineTest(&RegisterWithFenwick) {
    Open("fenwick_crown");
    frameSeconds = 0.05;
  }

  // Makes a task of the title's flow by its name, as the flow makes it once for each place that names it.
  template <class... Parameters>
  Core::Own<Sequences::ITask> Make(std::string_view name, Parameters... parameters) {
    const auto& declaration = Names().tasks.GetTaskType(name);
    EXPECT_EQ(declaration.Parameters.size(), sizeof...(Parameters)) << name;
    const auto task =
        Game().Create(declaration.Recipe, {Core::Argument(parameters)...}).template As<Sequences::ITask>();
    Game().Keep(task.template As<Core::Object>());
    return task;
  }

  // Starts a new task. The result counts its completions.
  template <class... Parameters>
  std::shared_ptr<int> Run(std::string_view name, Parameters... parameters) {
    return Execute(Make(name, parameters...));
  }

  std::shared_ptr<int> Execute(const Core::Own<Sequences::ITask>& task) {
    auto completions = std::make_shared<int>(0);
    task->Completed.Add(&owner, [completions] { ++*completions; });
    task->Execute();
    return completions;
  }

  bool Holds(std::string_view name) {
    return Game()
        .Create(Names().conditions.GetConditionType(name).Recipe)
        .As<Sequences::ICondition>()
        ->isMet();
  }

  // The door game's doors, while it is open.
  std::vector<Minigame::DoorController*> Doors() {
    Engine::Node* game = Engine::Scene::Current().Root().FindDescendant("DoorGame");
    if (game == nullptr) return {};
    std::vector<Minigame::DoorController*> doors;
    for (int index = 0; index < 5; ++index)
      doors.push_back(
          &game->FindDescendant("Door" + std::to_string(index))->Require<Minigame::DoorController>());
    return doors;
  }

  Core::Scope owner;

 private:
  const Plinth::Flow::Registry& Names() {
    return Get<Core::TypeRegistry>().Catalog<GameStates::SerializableConfig::KitFlowNames>();
  }
};

// The door game's prize is the spin's own win: the ledger and the balance agree, and the game credits nothing
// more. The tapped door shows the server's pick, the others the values that the player did not get.
TEST_F(FenwickCrownTest, TheDoorGameShowsTheServersDoorsAndItsPrizeIsPaidWithTheSpin) {
  std::vector<std::string> shown;
  const Core::Scope playing;
  BeforeFrame.Add(&playing, [&] {
    const std::vector<Minigame::DoorController*> doors = Doors();
    if (doors.empty()) return;
    if (doors[2]->Text().empty() && !Engine::Scene::Current()
                                         .Root()
                                         .FindDescendant("DoorGame")
                                         ->FindDescendant("Popup")
                                         ->ActiveInHierarchy())
      doors[2]->OnClicked.Raise(*doors[2]);
    shown.clear();
    for (const Minigame::DoorController* door : doors) shown.push_back(door->Text());
  });
  const std::int64_t before = LedgerBalance();
  backend.ForceOutcome("doorGame");
  ASSERT_TRUE(Play());

  const Minigame::MinigameData data = Get<Minigame::IMinigameDataProvider>().Data();
  ASSERT_GT(data.totalWin, 0);
  ASSERT_EQ(data.remaining.size(), 4u);
  const auto times = [](std::int32_t value) { return std::to_string(value) + "x"; };
  const std::int32_t extra = data.extraMultiplier;
  EXPECT_EQ(shown, (std::vector<std::string>{
                       times(data.remaining[0] / extra), times(data.remaining[1] / extra), times(data.pick),
                       times(data.remaining[2] / extra), times(data.remaining[3] / extra)}));
  const Testing::EvaluatedSession session = backend.LastSession();
  EXPECT_EQ(LedgerBalance() - before, session.payout - session.bet);
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_EQ(Get<IWinDataProvider>().TotalWin(), session.payout);
}

// With an extra multiplier the tapped door counts up from its share to the pick; a door for which the server
// sent no value stays blank; a second tap changes nothing.
TEST_F(FenwickCrownTest, TheTappedDoorCountsUpAndDoorsWithoutAValueStayBlank) {
  ASSERT_TRUE(Play());
  const SpinResultPtr result = Get<ISpinDataProvider>().CurrentSpinResult();
  result->GameSpecificValues.Set("bonus", Core::Value::Map({{"totalWin", 120},
                                                            {"pick", 30},
                                                            {"extraMultiplier", 3},
                                                            {"remaining", Core::Value::Array({15, 9})}}));
  Get<ISpinDataProvider>().SpinDataUpdated.Raise();
  EXPECT_TRUE(Holds("FenwickCrown.ShouldPlayMinigame"));

  const auto played = Run("FenwickCrown.PlayMinigame");
  ASSERT_TRUE(StepUntil([&] { return !Doors().empty(); }));
  StepSeconds(3);
  EXPECT_EQ(Engine::Scene::Current()
                .Root()
                .FindDescendant("DoorGame")
                ->FindDescendant("Count")
                ->Require<Engine::Label>()
                .text,
            "5");
  std::vector<Minigame::DoorController*> doors = Doors();
  doors[1]->OnClicked.Raise(*doors[1]);
  EXPECT_EQ(doors[1]->Text(), "10x");
  doors[3]->OnClicked.Raise(*doors[3]);
  EXPECT_EQ(doors[3]->Text(), "") << "a second tap opened another door";
  EXPECT_EQ(doors[0]->Text(), "5x");
  EXPECT_EQ(doors[2]->Text(), "3x");
  EXPECT_EQ(doors[4]->Text(), "");
  StepSeconds(2.5);
  EXPECT_EQ(doors[1]->Text(), "30x");
  ASSERT_TRUE(StepUntil([&] { return *played == 1; }));
  EXPECT_TRUE(Doors().empty());

  result->GameSpecificValues.Set("bonus", "none");
  Get<ISpinDataProvider>().SpinDataUpdated.Raise();
  EXPECT_FALSE(Holds("FenwickCrown.ShouldPlayMinigame"));
}

// A trigger's scatters lead its win lines, fly to the middle reel and celebrate; the session is credited
// once.
TEST_F(FenwickCrownTest, FreeSpinsBeginWithTheScattersFlightAndAreCreditedOnce) {
  bool flew = false;
  std::set<int> flightLayers;
  const std::function<void(const Engine::Node&)> collectLayers = [&](const Engine::Node& node) {
    flightLayers.insert(node.layer);
    for (const Core::Own<Engine::Node>& child : node.Children()) collectLayers(*child);
  };
  const Core::Scope watching;
  BeforeFrame.Add(&watching, [&] {
    if (const Engine::Node* orb = Engine::Scene::Current().Root().FindDescendant("OrbFlyer")) {
      flew = true;
      collectLayers(*orb);
    }
  });
  const std::int64_t before = LedgerBalance();
  backend.ForceOutcome("scatterReveal");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(flew);
  EXPECT_EQ(flightLayers, std::set<int>{29}) << "a flying scatter, or a part of it, left the flights' layer";
  EXPECT_EQ(Engine::Scene::Current().Root().FindDescendant("OrbFlyer"), nullptr);
  const Testing::EvaluatedSession session = backend.LastSession();
  EXPECT_EQ(LedgerBalance() - before, session.payout - session.bet);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The reveals' flights and celebrations play the title's own clips, under its own ids and under the kit's
// scatter-sound ids alike, without asking for a sound that nobody registered.
TEST_F(FenwickCrownTest, TheRevealsPlaySoundsThatTheTitleRegisters) {
  backend.ForceOutcome("scatterReveal");
  ASSERT_TRUE(Play());
  const Audio::IAudioClipModel& clips = Get<Audio::IAudioClipModel>();
  for (const char* id : {"BigWin", "StartRevealing", "Revealed", "ShiftIntoPlace", "JackpotWin"}) {
    EXPECT_TRUE(clips.GetAudioClip(id)->AssetName().starts_with("fc_")) << id;
  }
  EXPECT_THAT(notes, Not(Contains(HasSubstr("No sound registered"))));
}

// Without a win line there is nothing to fly: the reveal ends at once. The huge win, which flies nothing,
// plays its celebration to its end.
TEST_F(FenwickCrownTest, ARevealWithoutAWinLineEndsAtOnceAndAHugeWinStillCelebrates) {
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  for (const char* task : {"Fenwick-RevealScatterSymbols", "Fenwick-RevealScatterSymbolsForJackpotWin"}) {
    EXPECT_EQ(*Run(task), 1) << task;
    EXPECT_TRUE(TakeError("needs a win line")) << task;
  }
  const auto huge = Run("Fenwick-RevealScatterSymbolsForHugeWin");
  EXPECT_EQ(*huge, 0);
  ASSERT_NE(Engine::Scene::Current().Root().FindDescendant("HugeWinCelebration"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return *huge == 1; }, 6));
  Step();
  EXPECT_EQ(Engine::Scene::Current().Root().FindDescendant("HugeWinCelebration"), nullptr);
}

// A line of a symbol that has no flying picture flies nothing, and the celebration still comes and ends the
// reveal, which shows the line's tiles again.
TEST_F(FenwickCrownTest, ARevealOfSymbolsWithoutPicturesStillCelebratesAndEnds) {
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"symbol", "H1"}}));
  ASSERT_TRUE(Play());
  const WinLineVO line = Get<IWinDataProvider>().GetWinLines().front();
  ASSERT_TRUE(line.SymbolID.starts_with("H") || line.SymbolID.starts_with("L")) << line.SymbolID;
  // A spin without the free spins' values has nothing to reveal.
  EXPECT_EQ(*Run("Fenwick-RevealScatterSymbols"), 1);
  EXPECT_TRUE(TakeError("holds no freespins"));

  const SpinResultPtr result = Get<ISpinDataProvider>().CurrentSpinResult();
  result->GameSpecificValues.Set("freespins", 10);
  result->GameSpecificValues.Set("multiplier", 2);
  const auto revealed = Run("Fenwick-RevealScatterSymbols");
  const TileList tiles = Get<IVisibleStoppedTilesModel>().GetTilesForCoords(line.WinCoordinates);
  for (const Core::Ref<ITileView>& tile : tiles) EXPECT_FALSE(tile->TileNode().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return *revealed == 1; }, 6));
  for (const Core::Ref<ITileView>& tile : tiles) EXPECT_TRUE(tile->TileNode().ActiveSelf());
  EXPECT_EQ(Engine::Scene::Current().Root().FindDescendant("BigWinCelebration"), nullptr);
}

TEST_F(FenwickCrownTest, AFountainOfNoCoinsEndsAtOnceAndASkipEndsARunningOne) {
  EXPECT_EQ(*Run("Fenwick-CoinSpawnTask", Quantity::None), 1);
  Step();
  EXPECT_EQ(Engine::Scene::Current().Root().FindDescendant("CoinFountain"), nullptr);

  const auto fountain = Run("Fenwick-CoinSpawnTask", Quantity::Huge);
  StepSeconds(0.5);
  EXPECT_EQ(*fountain, 0);
  ASSERT_NE(Engine::Scene::Current().Root().FindDescendant("CoinFountain"), nullptr);
  Get<WinSequence::IWinSequenceModel>().SkipEvent.Raise(WinSequence::Skip::SkipWinSequenceBehaviour{});
  EXPECT_EQ(*fountain, 1);
  Step();
  EXPECT_EQ(Engine::Scene::Current().Root().FindDescendant("CoinFountain"), nullptr);
  StepSeconds(3);
  EXPECT_EQ(*fountain, 1) << "the fountain finished after the skip";

  // Left alone, a fountain ends once its last coin has left.
  const auto small = Run("Fenwick-CoinSpawnTask", Quantity::Small);
  ASSERT_TRUE(StepUntil([&] { return *small == 1; }, 5));
}

// A tier without an animation completes at once; a new tier ends the one that shows.
TEST_F(FenwickCrownTest, WinTiersEndAtTheirEndStateOrWithTheNext) {
  EXPECT_EQ(*Run("FenwickCrown.ShowWinTier", WinTiers::WinTier::Huge), 1);
  const auto big = Run("FenwickCrown.ShowWinTier", WinTiers::WinTier::Big);
  EXPECT_EQ(*big, 0);
  const auto jackpot = Run("FenwickCrown.ShowWinTier", WinTiers::WinTier::Jackpot);
  EXPECT_EQ(*big, 1);
  ASSERT_TRUE(StepUntil([&] { return *jackpot == 1; }, 5));
}

// Twenty lines spread their hues; showing every line twice is harmless.
TEST_F(FenwickCrownTest, PaylinesShowAllAndColourEachLine) {
  Engine::Node& paylines = *Machine().FindDescendant("Paylines");
  auto& view = paylines.Require<FenwickPaylinesHighlightView>();
  const auto shows = [&](const char* line) { return paylines.Find(line)->ActiveSelf(); };
  EXPECT_EQ(*Run("Fenwick-ShowAllPaylines"), 1);
  EXPECT_EQ(*Run("Fenwick-ShowAllPaylines"), 1);
  EXPECT_TRUE(shows("Line19"));
  const struct {
    const char* id;
    float hue;
  } kHues[] = {{"Line 4", 0.68f}, {"3", 0.425f}, {"Line 10", 0.95f}, {"Line 12", 0.04f}};
  for (const auto& [id, hue] : kHues) {
    EXPECT_NEAR(view.CalculateColorHue({.PaylineID = id}), hue, 1e-5) << id;
  }
  view.HideAll();
  EXPECT_FALSE(shows("Line3"));
  const WinLineVO line{.PaylineID = "3", .WinValue = 1200};
  EXPECT_NEAR(view.ShowWinline(line, CoinFormat::Commas, true), 0.425f, 1e-5);
  EXPECT_TRUE(shows("Line3"));
  view.HidePayline("3");
  EXPECT_FALSE(shows("Line3"));
}

// Authored stops replace the server's reel by reel, as far as both go.
TEST_F(FenwickCrownTest, SetReelStopsOverridesOnlyTheStopsItNames) {
  ASSERT_TRUE(Play());
  const SpinResultPtr result = Get<ISpinDataProvider>().CurrentSpinResult();
  const std::vector<std::int32_t> before = result->ReelStops;
  EXPECT_EQ(*Run("FenwickCrown.SetReelStops", std::string("3,,7, 12")), 1);
  EXPECT_EQ(result->ReelStops[0], 3);
  EXPECT_EQ(result->ReelStops[1], 7);
  EXPECT_EQ(result->ReelStops[2], 12);
  EXPECT_EQ(result->ReelStops[3], before[3]);
  EXPECT_EQ(result->ReelStops[4], before[4]);
}

// Reel 0 has no reel before it, so a range from 0 starts with the stop of reel 0 for reel 1. A handler plays
// once and goes; one that never fired is dropped when the sounds are scheduled again.
TEST_F(FenwickCrownTest, AnticipationSoundsListenOnceToEachReelBeforeTheirOwn) {
  using GameFeatures::Anticipation::ReelEvent;
  IReelsGridStateModel& reels = Get<IReelsGridStateModel>();
  const auto listeners = [&](int reel) { return reels.GetReelSpinEvents(reel).SpinCompleted.Count(); };
  std::vector<std::size_t> before;
  for (int reel = 0; reel < 5; ++reel) before.push_back(listeners(reel));
  const auto task =
      Make("FenwickCrown.SchedulePlayAnticipationSound", 0, 9, ReelEvent::STOP, std::string("Tick"));
  EXPECT_EQ(*Execute(task), 1);
  EXPECT_EQ(*Execute(task), 1);
  for (int reel = 0; reel < 4; ++reel) EXPECT_EQ(listeners(reel), before[reel] + 1) << reel;
  EXPECT_EQ(listeners(4), before[4]) << "reel 4 has no reel after it to anticipate";
  reels.GetReelSpinEvents(0).SpinCompleted.Raise(0);
  EXPECT_EQ(listeners(0), before[0]);
  EXPECT_EQ(listeners(1), before[1] + 1);
}

// Copies of every door fly to one point, the first staying alone for a while; then the doors show again. A
// move started during another ends that one first, and a symbol without a flying picture moves no copy.
TEST_F(FenwickCrownTest, TileCopiesFlyToTheTargetAndAnotherMoveEndsTheFirst) {
  const Core::Scope tapping;
  BeforeFrame.Add(&tapping, [&] {
    for (Minigame::DoorController* door : Doors()) {
      if (door->Text().empty()) door->OnClicked.Raise(*door);
    }
  });
  backend.ForceOutcome("doorGame");
  ASSERT_TRUE(Play());
  const std::size_t doors = Get<IVisibleStoppedTilesModel>().GetTilesWithSymbolID("DOOR").size();
  ASSERT_GE(doors, 3u);
  Engine::Node& target = *Machine().FindDescendant("DoorTarget");
  const auto copies = [&](bool activeOnly) {
    int count = 0;
    for (int index = 0; index < target.ChildCount(); ++index) {
      const Engine::Node& child = target.Child(index);
      if (!child.IsBeingDestroyed() && (!activeOnly || child.ActiveSelf())) ++count;
    }
    return count;
  };

  const auto moved = Run("FenwickCrown.MoveAllTilesWithID", std::string("DOOR"), 0.5f, 1.0f);
  StepSeconds(0.25);
  EXPECT_EQ(copies(false), static_cast<int>(doors));
  StepSeconds(0.5);
  EXPECT_EQ(copies(true), 1) << "only the first copy stays";
  EXPECT_EQ(*moved, 0);
  ASSERT_TRUE(StepUntil([&] { return *moved == 1; }, 2));
  Step();
  EXPECT_EQ(copies(false), 0);

  const auto first = Run("FenwickCrown.MoveAllTilesWithID", std::string("DOOR"), 0.5f, 0.5f);
  StepSeconds(0.1);
  const auto second = Run("FenwickCrown.MoveAllTilesWithID", std::string("DOOR"), 0.5f, 0.5f);
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(*second, 0);
  ASSERT_TRUE(StepUntil([&] { return *second == 1; }, 3));
  EXPECT_EQ(*first, 1);

  const std::string plain = Get<IVisibleStoppedTilesModel>().GetTileForCoord({0, 0})->SymbolId();
  if (plain != "DOOR" && plain != "WILD" && plain != "SCATTER") {
    const auto nothing = Run("FenwickCrown.MoveAllTilesWithID", plain, 0.2f, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return *nothing == 1; }, 2));
    EXPECT_EQ(copies(false), 0);
  }
  EXPECT_EQ(*Run("FenwickCrown.MoveAllTilesWithID", std::string("NONE"), 0.2f, 0.2f), 1);
}

// The fountain uses its spouts in turn, and keeps coins that have landed for the next.
TEST_F(FenwickCrownTest, TheFountainSpoutsInTurnAndReusesItsCoins) {
  FenwickCoinSpawnView& fountain = Get<FenwickCoinSpawnView::Factory>().Create();
  auto& spawner = *fountain.GetNode().GetInChildren<FCCoinSpawner>();
  int spawned = 0;
  spawner.CoinsSpawned.Add(&owner, [&] { ++spawned; });
  spawner.SpawnCoins(5);
  std::vector<Engine::Vec3> starts;
  for (int frame = 0; frame < 40 && starts.size() < 5; ++frame) {
    if (spawner.TakeCoins().size() > starts.size()) starts.push_back(spawner.TakeCoins().back()->Position());
    Step();
  }
  ASSERT_EQ(starts.size(), 5u);
  const Engine::Node& spouts = *fountain.GetNode().FindDescendant("Spawner");
  const auto spout = [&](int index) { return spouts.Find("Spout" + std::to_string(index))->Position(); };
  for (const auto& [coin, point] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}}) {
    EXPECT_NEAR(glm::distance(starts[coin], spout(point)), 0, 2) << coin;
  }
  ASSERT_TRUE(StepUntil([&] { return spawned == 1; }, 3));
  StepSeconds(1.2);
  EXPECT_EQ(spawner.PooledCoins(), 5);
  spawner.SpawnCoins(2);
  StepSeconds(0.05);
  EXPECT_EQ(spawner.PooledCoins(), 4) << "a pooled coin came back";

  // The chip's picture stands in on the coins that are out, those in the pool and those made later, until
  // the coin's own comes back.
  const auto pictures = [&] {
    std::set<const Engine::Sprite*> shown;
    for (const auto& coin : spawner.TakeCoins())
      shown.insert(coin->GetInChildren<Engine::Image>(Engine::Inactive::Include)->sprite.Get());
    return shown;
  };
  const std::set<const Engine::Sprite*> own = pictures();
  ASSERT_EQ(own.size(), 1u);
  spawner.ReplaceCoinTexture();
  const std::set<const Engine::Sprite*> chip = pictures();
  ASSERT_EQ(chip.size(), 1u);
  EXPECT_NE(chip, own);
  spawner.SpawnCoins(6);
  StepSeconds(2.5);
  EXPECT_EQ(pictures(), chip) << "a coin from the pool or a new one kept the coin's own picture";
  spawner.RevertCoinTexture();
  EXPECT_EQ(pictures(), own);
  spawner.RevertCoinTexture();
  EXPECT_EQ(pictures(), own);
  fountain.GetNode().Destroy();
}

// Three awards: the multiplier first or second, and two shares of the spins that sum to them.
TEST(FenwickScatterAwards, TheMultiplierComesFirstOrSecondAndTheSpinsShareTheAward) {
  Core::Random random(11);
  std::set<int> places;
  for (int draw = 0; draw < 200; ++draw) {
    const std::vector<ScatterInfo> awards = GenerateScatterInfo(random, 20, 3);
    ASSERT_EQ(awards.size(), 3u);
    int spins = 0;
    for (int place = 0; place < 3; ++place) {
      if (awards[place].AwardType == ScatterAwardType::Multipler) {
        places.insert(place);
        EXPECT_EQ(awards[place].AwardAmount, 3);
        continue;
      }
      spins += awards[place].AwardAmount;
    }
    EXPECT_EQ(spins, 20);
    const auto first = std::ranges::find(awards, ScatterAwardType::Spins, &ScatterInfo::AwardType);
    EXPECT_GE(first->AwardAmount, 3);
    EXPECT_LE(first->AwardAmount, 13);
  }
  EXPECT_EQ(places, (std::set<int>{0, 1}));
  // Too few spins to share from three up: half each.
  const std::vector<ScatterInfo> few = GenerateScatterInfo(random, 5, 2);
  EXPECT_EQ(few[few[0].AwardType == ScatterAwardType::Spins ? 0 : 1].AwardAmount + few[2].AwardAmount, 5);
}

struct FakeTile final : Core::Object, IFenwickTileView {
  explicit FakeTile(std::string id) : id(std::move(id)) {}
  int Index() const override { return 0; }
  const std::string& SymbolId() const override { return id; }
  const Tiles::ReelSymbolInfoVO& Info() const override { return info; }
  float Position() const override { return 0; }
  void SetPosition(float) override {}
  Engine::Vec2 GlobalPosition() const override { return {}; }
  void Visible(bool) override {}
  void VisibleChild(bool) override {}
  void Remove() override {}
  int ReelTileCount() const override { return 3; }
  void SetReelTileCount(int) override {}
  ITileAnimator* TileAnimator() override { return nullptr; }

  std::string id;
  Tiles::ReelSymbolInfoVO info;
};

TEST_F(FenwickCrownTest, TheTitlesGridModelNeedsItsReelsRegistered) {
  FenwickVisibleStoppedTilesModel model;
  model.Init(Get<IReelsModel>());
  EXPECT_THROW(model.GetTileForCoord({0, 0}), Reels::Models::VisibleStoppedTilesModelNotAvailableException);
  const auto tall = Core::Make<FakeTile>("H1");
  const auto low = Core::Make<FakeTile>("L1");
  model.RegisterReelInStopPosition(0, {*tall, *tall, *low});
  EXPECT_THROW(model.GetTileForCoord({1, 0}), Reels::Models::VisibleStoppedTilesModelNotAvailableException);
  EXPECT_THROW(model.GetTileForCoord({0, 3}), Reels::Models::NoTileForGridCoords);
  EXPECT_THROW(model.RegisterReelInStopPosition(5, {}), Reels::Models::InvalidReelIndexException);
  EXPECT_EQ(model.GetTileForCoord({0, 2}).Get(), low.Get());
  EXPECT_EQ(model.GetTilesWithSymbolIDOnReel(0, "H1").size(), 1u);
  EXPECT_TRUE(model.GetTilesWithSymbolIDOnReel(1, "H1").empty());
  EXPECT_TRUE(model.GetTilesWithSymbolIDOnReel(9, "H1").empty());
  EXPECT_EQ(model.GetCoordsForTilesWithSymbolID("H1"), (std::vector<Engine::Vec2>{{0, 0}, {0, 1}}));
  model.SaveVisibleTiles();
  model.Dispose();
  EXPECT_TRUE(model.GetTilesOnReel(0).empty());
  model.RestoreSavedVisibleTiles();
  EXPECT_EQ(model.GetTilesOnReel(0).size(), 3u);
}

TEST_F(FenwickCrownTest, ATileCountsItsPositionInTileHeights) {
  auto& tile = Machine().CreateChild("Tile").Add<FenwickTileView>();
  tile.Init(4, {.heightMultiplier = 2}, "H1");
  tile.SetTileHeight(1);
  EXPECT_FLOAT_EQ(tile.Position(), 1);
  tile.SetTileHeight(142);
  tile.SetPosition(-1);
  EXPECT_FLOAT_EQ(tile.Position(), -1);
  EXPECT_FLOAT_EQ(tile.TilesToScreen(3), 142 * 2);
  EXPECT_FLOAT_EQ(tile.ScreenToTiles(284), 3);
}

}  // namespace
}  // namespace Qor::Slots::Fenwick
