/*
 * Checks features that put something on or over symbols: sticky wilds, flying tokens, mystery
 * mirrors and revealing scatters, and the object pool as well. Each test switches on its feature
 * in the YAML of a small game, then either plays a forced spin or calls the feature's controller,
 * model or tasks directly. Results are read from the feature's model, from callbacks and from the
 * number of views under the machine. That number also shows whether views are gone once a
 * presentation has ended.
 */
#include <gtest/gtest.h>

#include "slots/common_features/pooling.h"
#include "slots/flying_tokens/flying_tokens.h"
#include "slots/mystery/decorator.h"
#include "slots/revealing_scatters/views.h"
#include "slots/wilds/sticky_wilds.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using namespace GameFeatures;

class SymbolFeaturesTest : public Testing::MachineTest {
 protected:
  // Counts the components of one type below the machine, so tests can follow views that are made
  // and removed while the game runs.
  template <class View>
  std::size_t CountOf() const {
    return Machine().GetAllInChildren<View>().size();
  }
};

TEST_F(SymbolFeaturesTest, WildsStickAndSendTokens) {
  // H1 is configured as the wild that sticks. StickAllPresentWilds stands twice in the sequence,
  // so its second run meets cells that already have an overlay.
  OpenYaml(R"(
Flow:
  extends: slots/BaseFlow
  sequences:
    afterStop:
      - StickAllPresentWilds
      - StickAllPresentWilds
      - SpawnTokensForSymbolsOnReel: [H1, 0.5, 4, WinBox]
Game:
  extends: test_video/test_video_game
  flow: Flow
  MasterInstaller:
    Win:
      HasStickyWilds: true
      StickyWildsConfig: {symbolId: H1, stickyWildPrefab: slots/StickyWild}
      HasFlyingTokens: true
      FlyingTokenConfig: {use: slots/FlyingTokens}
)");
  backend.ForceOutcome(Core::Value::Map({{"symbol", "H1"}, {"count", 3}}));
  Spin();
  // Tokens vanish on arrival, so the test stops while at least ten are in flight together and runs
  // to idle only after the picture is taken.
  ASSERT_TRUE(StepUntil([this] { return CountOf<FlyingTokens::FlyingTokenView>() > 9; }));
  Shot("sticky_wilds");
  ASSERT_TRUE(StepUntilIdle());

  const SymbolGrid grid = Symbols();
  auto& stickies = Get<StickyWilds::IStickyWildsModel>();
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(stickies.ContainsWildAt({reel, row}), grid[reel][row] == "H1");
  }
  EXPECT_EQ(Balance(), LedgerBalance());

  // The overlays stay for the next spin. Only those over a wild that has landed again give way to it.
  backend.ForceOutcome(Core::Value::Map({{"symbol", "H1"}, {"count", 3}}));
  ASSERT_TRUE(Play());
  // The second spin's grid, while the model holds overlays from both spins. A cell that is in the
  // model but not H1 here was stuck by the first spin.
  const SymbolGrid next = Symbols();
  int hidden = 0;
  int kept = 0;
  // Run by hand because the flow above does not contain it. It switches overlays off without
  // taking them out of the model, so ContainsWildAt still finds them below.
  Game().Create<StickyWilds::HideStickyWildsIfWildUnderneathTask>()->Execute();
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) {
      if (!stickies.ContainsWildAt({reel, row})) continue;
      const bool wildUnderneath = next[reel][row] == "H1";
      EXPECT_EQ(stickies.GetWildAtCoord({reel, row}).ActiveSelf(), !wildUnderneath) << reel << "," << row;
      (wildUnderneath ? hidden : kept) += 1;
    }
  }
  // Both kinds have to occur, otherwise one side of the comparison above would never have been
  // tried.
  EXPECT_GT(hidden, 0);
  EXPECT_GT(kept, 0) << "a wild of the first spin that the second did not land again";
  // Has to come before the removal: it makes the hidden overlays active again, which only works
  // while the model still holds them.
  Game().Create<StickyWilds::ShowAllStickyWildsTask>()->Execute();
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) {
      if (stickies.ContainsWildAt({reel, row}))
        EXPECT_TRUE(stickies.GetWildAtCoord({reel, row}).ActiveSelf());
    }
  }
  Game().Create<StickyWilds::RemoveStickyWildsTask>()->Execute();
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(stickies.ContainsWildAt({reel, row}));
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Leaving the game ends the tokens in flight: they go with their host, and the runs that sent them never end.
TEST_F(SymbolFeaturesTest, DisposedTokensGoWithTheirHostAndReportNothing) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Win:
      HasFlyingTokens: true
      FlyingTokenConfig: {use: slots/FlyingTokens}
)");
  auto& tokens = Get<FlyingTokens::FlyingTokenController>();
  const auto owner = Core::Make<Core::Object>();
  int runs = 0;
  tokens.SpawnTokensFrom({{0, 0}, {200, 0}}, 0.5f, 3, FlyingTokens::Destination::WinBox,
                         {owner.Get(), [&runs] { ++runs; }});
  // Two frames are enough for one token from each of the two start positions, and too few for
  // either to arrive.
  Step(2);
  ASSERT_EQ(CountOf<FlyingTokens::FlyingTokenView>(), 2u);
  tokens.Dispose();
  // Gives a callback that survived Dispose time to show itself in runs.
  StepSeconds(2);
  EXPECT_EQ(CountOf<FlyingTokens::FlyingTokenView>(), 0u);
  EXPECT_EQ(CountOf<FlyingTokens::FlyingTokenHost>(), 0u);
  EXPECT_EQ(runs, 0);

  // A new run finds a new host, and ends once its last token has arrived.
  tokens.SpawnTokensFrom({{0, 0}}, 0.5f, 0, FlyingTokens::Destination::BalanceBox,
                         {owner.Get(), [&runs] { ++runs; }});
  // The disposed run never counted, so runs can only reach 1 through this new one.
  ASSERT_TRUE(StepUntil([&runs] { return runs == 1; }, 5));
  EXPECT_EQ(CountOf<FlyingTokens::FlyingTokenView>(), 0u);
}

TEST_F(SymbolFeaturesTest, MysteryMirrorsAreRevealedBeforeTheWin) {
  OpenYaml(R"(
Flow:
  extends: slots/BaseFlow
  sequences:
    beforeSpin: [{InitMysteryTileDecorator: [true, BASEGAME]}]
    afterStop: [RevealMysteryTiles]
Game:
  extends: test_video/test_video_game
  flow: Flow
  MasterInstaller:
    Mystery:
      type: MysteryInstaller
      config: {SmallMirrorPrefab: slots/MysteryMirror, BigMirrorPoolSize: 0, MultiplierPoolSize: 0}
)");
  Mystery::IMysteryRevealModel::IndexesByReel positions;
  // The keys count reels from 1 and the tile model counts from 0, so "reel2" is the reel read as 1
  // below. The empty list leaves reel1 without mirrors.
  positions["reel1"] = {};
  // Sixty indexes in a row, so that each tile the reel stops on has a mirror whatever the loss
  // shows.
  for (int index = 0; index < 60; ++index) positions["reel2"].push_back(index);
  // Populated before Play, because InitMysteryTileDecorator runs in beforeSpin.
  Get<Mystery::IMysteryRevealModel>().Populate(positions, GameStates::GameModeEnum::BASEGAME);
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());

  for (const auto& tile : Get<IVisibleStoppedTilesModel>().GetTilesOnReel(1)) {
    const auto* mirror = tile->TileNode().GetInChildren<Mystery::MysteryTileView>();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetNode().Require<Engine::Animator>().CurrentState().name, "Revealed");
  }
}

TEST_F(SymbolFeaturesTest, ScattersRevealAnAwardThatAddsUp) {
  OpenYaml(R"(
Flow:
  extends: slots/BaseFlow
  sequences: {afterStop: [RevealScatterSymbols]}
Game:
  extends: test_video/test_video_game
  flow: Flow
  RevealingScatterContainerView:
  MasterInstaller:
    Win: {HasRevealingScatters: true, RevealingScatterConfigVo: {use: slots/RevealingScatters}}
)");
  using namespace RevealingScatter;
  int spins = 0;
  int reveals = 0;
  // Attached before the spin so that no reveal is missed. Only awards of the Spins type are added
  // up, while every reveal is counted.
  Get<IRevealingScatterContainerPM>().RevealScatter.Add(&Machine(), [&](int, ScatterInfo info) {
    ++reveals;
    if (info.AwardType == ScatterAwardType::Spins) spins += info.AwardAmount;
  });
  backend.ForceOutcome("freeSpins");
  Spin();
  ASSERT_TRUE(StepUntil([&] { return reveals == 3; }));
  Shot("revealing_scatters");
  ASSERT_TRUE(StepUntil([this] { return CountOf<RevealingScatterView>() == 0; }));
  // The single reveals have to add up to the eight spins of the round.
  EXPECT_EQ(spins, 8);

  // Two scatters cannot share out an award: the presentation ends at once.
  auto& executor = Get<IRevealingScatterExecutor>();
  int ends = 0;
  // Attached once the first presentation is over, so it counts only the one started below.
  executor.Completed.Add(&Machine(), [&] { ++ends; });
  executor.ShowScattersFromPosition({Get<IVisibleStoppedTilesModel>().GetTileForCoord({0, 0}),
                                     Get<IVisibleStoppedTilesModel>().GetTileForCoord({1, 0})},
                                    8, 1);
  // No frame is stepped after the call: completion comes from within it, and no further scatter is
  // revealed.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(reveals, 3);
  EXPECT_TRUE(TakeError("needs three scatters"));
}

TEST_F(SymbolFeaturesTest, PoolsHandOutTheOldestAndGrowWhenDry) {
  OpenYaml(R"(
Chip: {PoolableObjectView: {objectId: chip}}
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Common:
      type: CommonFeaturesInstaller
      HasPooling: true
      poolConfigVo: {PoolableItemConfigs: [{Id: chip, Prefab: Chip, poolInitialSize: 2}, {Id: none, Prefab: Chip}]}
  children:
    Pools: {PoolManager: {poolParent: .}}
)");
  using namespace CommonModules::Pooling;
  auto& pools = Get<IPoolManager>();
  // With A and B in the pool, A is taken and returned and goes behind B. The next calls give B,
  // then A, and the fourth finds the pool empty and makes it grow.
  PoolableObjectView* first = pools.GetFromPool("chip");
  first->SendToPool();
  EXPECT_NE(pools.GetFromPool("chip"), first);
  EXPECT_EQ(pools.GetFromPool("chip"), first);
  EXPECT_NE(pools.GetFromPool("chip"), nullptr);
  // The two of the start and two more: the dry pool grew by two although one object was asked for.
  EXPECT_EQ(CountOf<PoolableObjectView>(), 4u);

  // The id in the call decides where the object goes, not the pool it came from. The none pool has
  // no poolInitialSize, so it starts empty and gives null when dry instead of growing.
  pools.ReturnToPool("none", *first);
  EXPECT_EQ(pools.GetFromPool("none"), first);
  EXPECT_EQ(pools.GetFromPool("none"), nullptr);
}

}  // namespace
}  // namespace Qor::Slots
