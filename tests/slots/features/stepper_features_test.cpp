/*
 * Plays a three-reel stepper machine to check two features that act on the result of a spin:
 * dimming of the tiles around a win, and the choice of a precog. The fixture writes a precog table
 * into the backend, then opens the machine, and each test forces outcomes from there. Intensities
 * are read back from the animators of the tiles, both in the visible window and on the rest of the
 * drum. Changing the bet is the way back to full intensity, so tests use it as a reset between
 * steps.
 */
#include <gtest/gtest.h>

#include "core/format.h"
#include "core/json.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/ui/picker.h"
#include "slots/bets/bet_model.h"
#include "slots/precog/precog_selection.h"
#include "slots/stepper/stepper_reels.h"
#include "slots/symbol_dimming/tasks.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using namespace GameFeatures;

// The stepper test machine, dimming all but its wins and choosing a precog once the result is known.
constexpr std::string_view kDimmingStepper = R"yaml(
Drum_$item: {repeat: &ids [WILD, SEVEN, BAR3, BAR2, BAR1, CHERRY], use: slots/DrumTile, picture: test_stepper/drum_$item, positions: 24}
Symbols:
  abstract: true
  symbolsSet: {type: GameSymbolsSet, symbols: [{repeat: *ids, id: $item, baseGame: 1}, {id: BLANK}]}
  gamePrefabMaps:
    - id: Base
      prefabs: {innerList: [{repeat: *ids, id: $item, prefab: Drum_$item}, {id: BLANK, prefab: slots/DrumBlank}]}
Flow:
  extends: slots/StepperFlow
  sequences:
    afterStop: ["DimAllSymbols(0.3)", "DimWinningSymbols(1)"]
  states:
    IDLE: {prepend: [{also: "WaitForChangeBetToDefaultDim(1)"}]}
    # Not in beforeStop, which may come before the win data has heard of the result.
    SPINNING: {before: {StopReelsSpin: SelectPrecog}}
Game:
  extends: test_stepper/test_stepper_game
  symbols: Symbols
  flow: Flow
  MasterInstaller:
    Win:
      HasPrecog: true
      PrecogAnimationConfiguration:
        animationConfigs: [{key: Tease, values: {parameterValue: 7}}, {key: Never, values: {parameterValue: 8}}]
)yaml";

// Any line win may tease, but never with the precog of weight 0.
constexpr std::string_view kPrecogs = R"([
  {"winType": {"combinations": [], "minTimesBet": 0, "minPayLines": 1},
   "precogSelectionWeights": {"Never": 0, "Tease": 2}, "winTypeSelectionWeight": 1}])";

class StepperFeaturesTest : public Testing::MachineTest {
 protected:
  // The table has to be in the backend's data before OpenYaml opens the machine that uses it.
  // Machines with another gameId keep their math unchanged.
  void SetUp() override {
    backend.EditData([](Backend::GameData& data) {
      for (Backend::Machine& machine : data.machines) {
        if (machine.gameId == "test_stepper")
          machine.math.Set("init", Core::Value::Map({{"precog", Core::ParseJson(kPrecogs)}}));
      }
    });
    OpenYaml(kDimmingStepper, "test_stepper");
  }

  // Dereferences the animator, so callers have to leave out tiles that have none, as DimmedCells
  // does.
  static float IntensityOf(ITileView& tile) {
    return tile.TileAnimator().Animator()->GetFloat(SymbolDimming::Tasks::INTENSITY_PARAMETER);
  }

  // The visible tiles that are not at full intensity, as "reel,row".
  std::set<std::string> DimmedCells() const {
    std::set<std::string> dimmed;
    auto& stopped = Get<IVisibleStoppedTilesModel>();
    for (int reel = 0; reel < stopped.GetNumReels(); ++reel) {
      const TileList tiles = stopped.GetTilesOnReel(reel);
      for (int row = 0; row < Core::Count(tiles); ++row) {
        // The animator is tested first because IntensityOf needs it. Any value other than exactly
        // 1 counts as dimmed, so 0.3 is in the set and a tile put back to 1 is not.
        if (tiles[row]->TileAnimator().Animator() && IntensityOf(*tiles[row]) != 1)
          dimmed.insert(Core::Format("{0},{1}", reel, row));
      }
    }
    return dimmed;
  }

  // Builds the set that DimmedCells should return when only the given coordinates are lit. With
  // {0,1} lit, a reel 0 of three rows contributes "0,0" and "0,2".
  std::set<std::string> CellsWithout(const std::vector<GridCoord>& lit) const {
    std::set<std::string> cells;
    auto& stopped = Get<IVisibleStoppedTilesModel>();
    for (int reel = 0; reel < stopped.GetNumReels(); ++reel) {
      const TileList tiles = stopped.GetTilesOnReel(reel);
      for (int row = 0; row < Core::Count(tiles); ++row) {
        const bool isLit = std::ranges::count(lit, GridCoord{reel, row}) > 0;
        // The same animator test as in DimmedCells, so a tile without one is missing from both
        // sets and cannot make them differ.
        if (!isLit && tiles[row]->TileAnimator().Animator()) cells.insert(Core::Format("{0},{1}", reel, row));
      }
    }
    return cells;
  }
};

TEST_F(StepperFeaturesTest, AllButTheWinIsDimmedUntilTheBetChanges) {
  backend.ForceOutcome("win");
  ASSERT_TRUE(Play());
  Shot("dimmed_stepper");
  const std::vector<GridCoord> winning = Get<IWinDataProvider>().GetWinningCoordinates();
  // With no winning coordinates the comparison below would accept a window that is dimmed
  // completely.
  ASSERT_FALSE(winning.empty());
  EXPECT_EQ(DimmedCells(), CellsWithout(winning));
  for (const auto& tile : Get<IVisibleStoppedTilesModel>().GetTilesForCoords(winning))
    EXPECT_EQ(IntensityOf(*tile), 1);

  // Off the window too: every tile of the drums.
  Get<IBetModel>().SetCurrentCoinValue(Get<IBetModel>().CurrentCoinValue() == 100 ? 200 : 100);
  // The coin value goes from 100 to 200, or from anything else to 100, so it is a real change each
  // time. No frame is stepped before this check: the tiles are restored within the call.
  EXPECT_TRUE(DimmedCells().empty());
  // DimmedCells looks at the window only, so the rest of each drum is checked here.
  for (int reel = 0; reel < 3; ++reel) {
    for (const auto& tile : Get<Reels::Stepper::IReelTilesProvider>().GetTilesOnReel(reel)) {
      if (tile->TileAnimator().Animator()) EXPECT_EQ(IntensityOf(*tile), 1);
    }
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Ids match exactly, so an id written after a space never matches; the potential-win reel is dimmed whole.
TEST_F(StepperFeaturesTest, SymbolsAreDimmedByIdOnTheWholeDrumOrInTheWindow) {
  using namespace SymbolDimming::Tasks;
  // A loss runs afterStop too and leaves the tiles at 0.3. The bet change that follows brings them
  // back to 1, the starting point for the tasks below.
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  Get<IBetModel>().SetCurrentCoinValue(Get<IBetModel>().CurrentCoinValue() == 100 ? 200 : 100);
  auto& drums = Get<Reels::Stepper::IReelTilesProvider>();
  auto& window = Get<IVisibleStoppedTilesModel>();
  // Each tile of the drum as "symbol intensity", and whether it is in the window.
  const auto intensities = [&](int reel) {
    // Multisets, because a drum can hold the same symbol at the same intensity many times and the
    // count matters at the end of the test.
    std::multiset<std::string> inWindow;
    std::multiset<std::string> outside;
    const TileList visible = window.GetTilesOnReel(reel);
    for (const auto& tile : drums.GetTilesOnReel(reel)) {
      if (!tile->TileAnimator().Animator()) continue;
      // Looks for this very tile in the window, since comparing symbols would confuse it with its
      // equals elsewhere on the drum.
      const bool shown = std::ranges::count(visible, tile) > 0;
      (shown ? inWindow : outside).insert(tile->SymbolId() + " " + Core::ToText(IntensityOf(*tile)));
    }
    return std::pair{inWindow, outside};
  };

  Game()
      .Create<DimSymbolsWithIdsTask>(DimSymbolConfigVO{.symbolIds = "SEVEN, BAR1,CHERRY", .intensity = 0.25f})
      ->Execute();
  int dimmedCount = 0;
  for (int reel = 0; reel < 3; ++reel) {
    for (const auto& cells : {intensities(reel).first, intensities(reel).second}) {
      for (const std::string& cell : cells) {
        // The list splits at its commas into "SEVEN", " BAR1" and "CHERRY", so BAR1 has to stay at
        // 1 although it is written there.
        const bool dimmed = cell.starts_with("SEVEN ") || cell.starts_with("CHERRY ");
        EXPECT_TRUE(cell.ends_with(dimmed ? " 0.25" : " 1")) << cell;
        dimmedCount += dimmed;
      }
    }
  }
  // Without this count the loop would also pass on drums that hold neither symbol.
  EXPECT_GT(dimmedCount, 3);

  // Brings the SEVEN and CHERRY tiles back from 0.25 before the next task is tried.
  Get<IBetModel>().SetCurrentCoinValue(Get<IBetModel>().CurrentCoinValue() == 100 ? 200 : 100);
  // Reel 7 lies beyond the three drums and must not dim a whole drum; 1 then names the middle one.
  for (const int potential : {7, 1}) {
    Game()
        .Create<DimPotentialWinSymbolsTask>(DimSymbolConfigVO{.symbolIds = "BAR1", .intensity = 0.5f},
                                            potential)
        ->Execute();
  }
  for (int reel = 0; reel < 3; ++reel) {
    const auto [inWindow, outside] = intensities(reel);
    // Comparing the two tests checks both directions: a BAR1 in the window has to be at 0.5, and
    // "BAR1 1" fails because only the first test holds. Outside the window the same is expected of
    // reel 1 alone.
    for (const std::string& cell : inWindow) EXPECT_EQ(cell.starts_with("BAR1 "), cell == "BAR1 0.5") << cell;
    for (const std::string& cell : outside)
      EXPECT_EQ(cell == "BAR1 0.5", reel == 1 && cell.starts_with("BAR1 ")) << reel << " " << cell;
  }
  EXPECT_GT(intensities(1).second.count("BAR1 0.5"), 0u) << "the drum holds bars outside the window";
}

TEST_F(StepperFeaturesTest, APrecogIsChosenOnlyForAnOutcomeThatAllowsIt) {
  auto& precogs = Get<Precog::IPrecogModel>();
  // Makes a new condition at each call, so the answer reflects the precog selected at that moment.
  const auto holds = [this](const char* name) {
    return Game().Create<Precog::HasThisPrecogCondition>(name)->isMet();
  };
  backend.ForceOutcome("win");
  ASSERT_TRUE(Play());
  // Never has weight 0 and Tease weight 2, so the draw can only end on Tease and the test needs no
  // fixed seed.
  EXPECT_EQ(precogs.SelectedPrecog(), "Tease");
  EXPECT_TRUE(holds("Tease"));
  EXPECT_TRUE(Get<Reels::Stepper::IReelsContainerStepperExecutor>().PrecogIsDecided());
  // Asking by name does not get round a weight of 0. The call with 0 as its first number comes
  // back empty even for Tease.
  EXPECT_EQ(precogs.SelectPrecog(0.5f, 0.5f, "Never"), "");
  EXPECT_EQ(precogs.SelectPrecog(0.5f, 0.5f, "Tease"), "Tease");
  EXPECT_EQ(precogs.SelectPrecog(0, 0.5f, "Tease"), "");

  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  // The loss has no winning line, which the entry's minPayLines of 1 asks for, so the earlier
  // Tease must be cleared as well. An empty name then counts as the selected one.
  EXPECT_EQ(precogs.SelectedPrecog(), "");
  EXPECT_FALSE(holds("Tease"));
  EXPECT_TRUE(holds(""));
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The debug panel's list offers the game's precogs; the one chosen there wins over the dice from the next
// spin on.
TEST_F(StepperFeaturesTest, ThePrecogChosenOnTheDebugPanelDecidesTheNextSpins) {
  Engine::Node* list = Machine().Find("Debug/DebugTools/Precog");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->ActiveSelf());
  auto& picker = list->Require<Engine::Picker>();
  // The order follows animationConfigs in the YAML, not the weights, where Never comes first.
  // Index 0 is the empty entry that leaves the choice to the draw.
  EXPECT_EQ(picker.options, (std::vector<std::string>{"", "Tease", "Never"}));
  auto& precogs = Get<Precog::IPrecogModel>();

  picker.value = 2;  // weighed 0 for every win, so never shown
  backend.ForceOutcome("win");
  ASSERT_TRUE(Play());
  // Never is refused for its weight, and the selection stays empty instead of falling back to
  // Tease.
  EXPECT_EQ(precogs.SelectedPrecog(), "");

  picker.value = 0;  // the dice again
  backend.ForceOutcome("win");
  ASSERT_TRUE(Play());
  EXPECT_EQ(precogs.SelectedPrecog(), "Tease");
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The draw has a generator of its own, so choosing a precog leaves the game's shared one alone.
TEST_F(StepperFeaturesTest, ChoosingAPrecogDrawsNothingFromTheSharedGenerator) {
  const auto select = Game().Create<Precog::SelectPrecogTask>();
  // A copy of the generator's state, taken after the task is made so that only its three runs are
  // measured. No frame is stepped in between, as other code could draw from the generator then.
  const Core::Random before = Core::SharedRandom();
  for (int i = 0; i < 3; ++i) select->Execute();
  Core::Random expected = before;
  // Equal next bits mean the shared generator has not moved on. The copy is drawn from in the same
  // way, so both sides advance once.
  EXPECT_EQ(Core::SharedRandom().NextBits(), expected.NextBits());
}

}  // namespace
}  // namespace Qor::Slots
