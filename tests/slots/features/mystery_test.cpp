/*
 * Runs a video machine on which placeholder symbols land under mirror overlays and are then
 * revealed as drawn symbols. Two YAML texts describe it: one for the base game, and one that
 * reuses its symbols and module for free spins with a single big mirror over the middle. Tests
 * force an outcome and compare the symbols that landed, the cells in the reveal model, the
 * overlays' animator states and the final grid. Two tests also press stop and skip at fixed
 * periods, to show that the payout does not depend on timing.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/value_mapping.h"
#include "engine/render/label.h"
#include "slots/mystery/decorator.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/wilds/game_value_condition.h"
#include "slots/win_presentation/scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using namespace GameFeatures::Mystery;

// The video test machine with mystery symbols: rand1 to rand3 on its strips, and BIG, which fills a reel.
constexpr std::string_view kMysteryMachine = R"yaml(
pictures:
  big_crown: {size: [150, 400], emoji: 👑, blur: true}
  big_crown_3x3: {size: [480, 410], svg: '<rect width="480" height="410" rx="36" fill="down(#ffd23a,#c46a0a)"/><emoji x="240" y="205" size="300">👑</emoji>'}
BigTile: {use: slots/Tile, picture: big_crown, rows: 3}
Symbols:
  extends: slots/PlainSymbols
  abstract: true
  symbolsSet:
    type: GameSymbolsSet
    symbols:
      - {repeat: [WILD, SCATTER, H1, H2, H3, H4, L1, L2, L3, L4, rand1, rand2, rand3], id: $item, baseGame: 1, poolSize: 8}
      - {id: BIG, tileHeight: 3, poolSize: 4}
  gamePrefabMaps:
    - id: Base
      prefabs:
        innerList:
          - {repeat: [WILD, SCATTER, H1, H2, H3, H4, L1, L2, L3, L4], id: $item, prefab: slots/PlainTile_$item, audio: slots/symbol_win}
          - {repeat: [rand1, rand2, rand3], id: $item, prefab: slots/MysteryTile}
          - {id: BIG, prefab: BigTile}
MysteryModule:
  type: MysteryInstaller
  config:
    SmallMirrorPrefab: slots/MysteryMirror
    BigMirrorPrefab: slots/BigMysteryMirror
    MultiplierPrefab: slots/MysteryMultiplier
    RevealToWinSounds: [{AudioClip: slots/mystery_reveal_win}]
    RevealToNoWinSounds: [{AudioClip: slots/mystery_reveal, Volume: 0.8}]
Flow:
  extends: slots/BaseFlow
  sequences:
    beforeSpin: [{InitMysteryTileDecorator: [true, BASEGAME]}]
    afterStop: [RevealMysteryTiles]
Game:
  extends: test_video/test_video_game
  game: test_mystery
  symbols: Symbols
  flow: Flow
  MasterInstaller:
    Reels: {HasCustomSymbolIdModifier: true, CustomSymbolIdModifierStrategy: MysteryFeature}
    Mystery: MysteryModule
)yaml";

class MysteryTest : public Testing::MachineTest {
 protected:
  void SetUp() override { OpenYaml(kMysteryMachine, "test_mystery"); }

  // The overlays of this kind on the tiles at rest, by reel.
  template <class Overlay>
  std::vector<std::vector<Overlay*>> OverlaysOnTiles() const {
    std::vector<std::vector<Overlay*>> byReel;
    auto& tiles = Get<IVisibleStoppedTilesModel>();
    for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
      // Added before the tiles are searched, so a reel without overlays keeps an empty entry and
      // the outer index remains the reel number.
      byReel.emplace_back();
      for (const auto& tile : tiles.GetTilesOnReel(reel)) {
        for (Overlay* overlay : tile->TileNode().template GetAllInChildren<Overlay>())
          byReel.back().push_back(overlay);
      }
    }
    return byReel;
  }

  // The reveal model is asked by the tile's own index, not by its row on screen, so the row is
  // first translated through the tile at rest there.
  bool IsMysteryCell(int reel, int row) const {
    const auto tiles = Get<IVisibleStoppedTilesModel>().GetTilesOnReel(reel);
    return Get<IMysteryRevealModel>().Contains(GameModeEnum::BASEGAME, reel, Core::At(tiles, row)->Index());
  }

  // The animator has to sit on the overlay's own node.
  std::string StateOf(const Engine::Component& overlay) const {
    return std::string(overlay.GetNode().Require<Engine::Animator>().CurrentState().name);
  }

  std::string ValueOf(const char* key) const {
    return Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues[key].ToText();
  }
};

TEST_F(MysteryTest, ThePlaceholdersBecomeTheDrawnSymbolsUnderMirrorsThatAreRevealed) {
  backend.ForceOutcome("mystery");
  Spin();
  // Waits for both the flow and the reels, so that the picture 0.9 s later is taken during the
  // spin.
  ASSERT_TRUE(StepUntil([this] { return State() == "SPINNING" && Get<ISpinScheduler>().IsSpinning(); }));
  StepSeconds(0.9);
  Shot("mystery_covered");
  ASSERT_TRUE(StepUntilIdle());
  Shot("mystery_revealed");

  const auto& session = backend.LastSession();
  EXPECT_EQ(Symbols(), session.spins.at(0).grid);
  int covered = 0;
  const auto mirrors = OverlaysOnTiles<MysteryTileView>();
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) {
      // The backend keeps both views of a stop: landed has the placeholders as they came off the
      // strips, grid has what they became.
      const std::string& landed = session.spins[0].landed[reel][row];
      EXPECT_EQ(IsMysteryCell(reel, row), landed.starts_with("rand")) << reel << "," << row;
      // The result stores the drawn symbol under a capitalised key: "rand2" loses its first letter
      // and becomes "R" + "and2" = "Rand2".
      if (IsMysteryCell(reel, row))
        EXPECT_EQ(Symbols()[reel][row], ValueOf(("R" + landed.substr(1)).c_str()));
    }
    for (const MysteryTileView* mirror : mirrors[reel]) {
      EXPECT_EQ(StateOf(*mirror), "Revealed");
      ++covered;
    }
  }
  int cells = 0;
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) cells += IsMysteryCell(reel, row) ? 1 : 0;
  }
  // Without a single mystery cell the comparisons above would pass and show nothing.
  EXPECT_GT(cells, 0);
  // One mirror for each mystery cell: a missing mirror, or one left over on another tile, breaks
  // the equality.
  EXPECT_EQ(covered, cells);
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(MysteryTest, TheFirstReelShowsTheSpinsMultiplier) {
  // Creates a new condition for each question, so the answer reflects the result that is current
  // at that moment.
  const auto has = [this](const char* name) {
    return Game().Create<GameFeatures::General::HasGameSpecificValueCondition>(name)->isMet();
  };
  EXPECT_FALSE(has("multiplier")) << "before the first result";
  backend.ForceOutcome("mysteryMultiplier");
  ASSERT_TRUE(Play());
  Shot("mystery_multiplier");
  const std::string times = "x" + ValueOf("multiplier");
  const auto multipliers = OverlaysOnTiles<MultiplierTileView>();
  // Stops here if the overlay is missing; the loop below would pass on an empty list.
  ASSERT_FALSE(multipliers[0].empty());
  for (const MultiplierTileView* multiplier : multipliers[0]) {
    // The state name carries the bare number and the label carries the "x": a multiplier of 3
    // needs the state "Shown3" and the text "x3".
    EXPECT_EQ(StateOf(*multiplier), "Shown" + times.substr(1));
    EXPECT_EQ(multiplier->GetNode().FindDescendant("Times")->Require<Engine::Label>().text, times);
  }
  for (int reel = 1; reel < 5; ++reel) EXPECT_TRUE(multipliers[reel].empty()) << reel;
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_TRUE(has("multiplier"));

  // The next spin without one takes the overlays back into their pool.
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  EXPECT_FALSE(has("multiplier"));
  // The loss still has other values, so the missing multiplier is not just a result without any.
  EXPECT_TRUE(has("Rand1"));
  // An overlay may still be attached to a tile, but then it has to be hidden.
  for (const auto& onReel : OverlaysOnTiles<MultiplierTileView>()) {
    for (const MultiplierTileView* multiplier : onReel) EXPECT_EQ(StateOf(*multiplier), "Hidden");
  }
}

TEST_F(MysteryTest, PaysExactlyWheneverStopAndSkipArePressed) {
  frameSeconds = 0.1;
  const int everyFrame = 1;
  PressStopAndSkipEvery(everyFrame);
  // Eight rounds of three outcomes make 24 spins, with both buttons pressed throughout.
  for (int i = 0; i < 8; ++i) {
    for (const char* outcome : {"mystery", "mysteryMultiplier", "win"}) {
      const std::int64_t before = Balance();
      backend.ForceOutcome(outcome);
      ASSERT_TRUE(Play()) << outcome;
      // Checked after each spin, so the failing outcome is named. From 1000, a bet of 20 and a
      // payout of 50 must leave 1030.
      ASSERT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout) << outcome;
      ASSERT_EQ(Symbols(), backend.LastSession().spins.at(0).grid) << outcome;
    }
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

// In free spins the middle 3 × 3 area of the test machine is one mystery symbol, under one big mirror.
constexpr std::string_view kMysteryRound = R"yaml(
BigMirror:
  use: slots/BigMysteryMirror
  big: big_crown_3x3
  BigMirrorView: {_symbolMapping: [{symbol: BIG, mapping: 1}]}
Flow:
  extends: slots/FreeSpinsFlow
  sequences:
    beforeSpin:
      - InitMysteryTileDecorator(true, FREESPINS) if NextRoundFreespins
      - InitMysteryTileDecorator(true, BASEGAME) if not NextRoundFreespins
    afterStop: [RevealMysteryTiles]
    celebrate: [ShowWinBigSymbol if IsThisRoundFreeSpins, ShowCurrentWinTierTask if HasWinMoreTimesBet(0)]
Game:
  extends: slots/FreeSpinsMachine
  game: test_mystery
  title: Mystery
  symbols: Symbols
  flow: Flow
  MasterInstaller:
    Reels: {HasCustomSymbolIdModifier: true, CustomSymbolIdModifierStrategy: MysteryFeature}
    Mystery: {extends: MysteryModule, config: {BigMirrorPrefab: BigMirror}}
)yaml";

class MysteryRoundTest : public Testing::MachineTest {
 protected:
  void SetUp() override {
    // Keeps the first text up to its flow, which means the pictures, tiles, symbols and module,
    // and leaves Flow and Game to the second text. This relies on "Flow:" not occurring earlier;
    // if it were not found, the whole first text would be kept and both keys defined twice.
    const std::string_view symbols = kMysteryMachine.substr(0, kMysteryMachine.find("Flow:"));
    OpenYaml(std::string(symbols) + std::string(kMysteryRound), "test_mystery");
  }
};

// The middle reel holds BIG, one tall tile that the mirror turns into the big symbol, or three of another.
TEST_F(MysteryRoundTest, OneBigMirrorCoversTheMiddleOfEachFreeSpin) {
  // Each reveal: how it began, and whether the mirror lay on the middle of its area.
  std::vector<std::string> reveals;
  int bigWins = 0;
  // The state in which each mirror was last seen. It turns a look at each frame into a record of
  // changes.
  std::map<const BigMirrorView*, std::string> last;
  const auto watch = [&] {
    for (const BigMirrorView* mirror : Machine().GetAllInChildren<BigMirrorView>()) {
      const std::string state(mirror->GetNode().Require<Engine::Animator>().CurrentState().name);
      // Stores the new state and compares it with the old one, so a state that lasts many frames
      // counts once. A mirror seen for the first time has an empty old state and counts as
      // changed.
      if (std::exchange(last[mirror], state) == state) continue;
      if (state == "Winning") ++bigWins;
      // The prefix covers both "Revealing" and "RevealingBig".
      if (!state.starts_with("Revealing")) continue;
      const TileList middle = Get<IVisibleStoppedTilesModel>().GetTilesOnReel(2);
      // The area's middle is row 1 of reel 2. A mirror anchored elsewhere gets a suffix that
      // matches no expected entry, so the final comparison also checks the position.
      const bool isCentred = Core::HasIndex(middle, 1) && middle[1] == mirror->AnchorTileView;
      reveals.push_back(state + (isCentred ? "" : " off centre"));
    }
  };
  BeforeFrame.Add(&owner, watch);
  frameSeconds = 0.1;
  backend.ForceOutcome("freeSpins");
  ASSERT_TRUE(Play());
  EXPECT_EQ(Balance(), LedgerBalance());
  // A copy, because the next spin replaces the backend's last session while its stops are still
  // needed.
  auto session = backend.LastSession();

  // The same round, with the middle reels stopped where the area's middle row is the window's.
  Core::Value stops = Core::ToValue(session.spins.front().stops);
  Core::Value bonusStops = Core::Value::Array();
  // Starts at 1 because entry 0 is the spin that triggered the round, whose stops are passed
  // separately.
  for (int spin = 1; spin < Core::Count(session.spins); ++spin) {
    // The three middle reels stay at stop 0 while the outer ones move on: the third free spin gets
    // 3, 0, 0, 0, 6.
    for (const int stop : {spin, 0, 0, 0, 2 * spin}) bonusStops.Add(stop);
  }
  // Drops what the first round recorded, so that the lists at the end describe the second round
  // alone.
  reveals.clear();
  bigWins = 0;
  backend.ForceOutcome(Core::Value::Map({{"stops", stops}, {"bonusStops", bonusStops}}));
  Spin();
  // Short frames from here on, to catch the moment at which the big reveal begins; the long ones
  // return after the picture.
  frameSeconds = 1.0 / 60;
  bool hidden = false;
  ASSERT_TRUE(StepUntil([&] {
    // Looks again right after the step instead of waiting for the next frame's handler. The
    // handler then finds the state unchanged and does not record it twice.
    watch();
    if (reveals.empty() || reveals.back() != "RevealingBig") return false;
    // Stays true only if each tile at rest on reels 1 to 3 has its hide flag set when the reveal
    // starts.
    hidden = true;
    for (int reel = 1; reel <= 3; ++reel) {
      for (const auto& tile : Get<IVisibleStoppedTilesModel>().GetTilesOnReel(reel))
        hidden &= tile->TileAnimator().Animator()->GetBool("HideBool");
    }
    return true;
  }));
  EXPECT_TRUE(hidden) << "The big symbol hides the tiles of its area";
  StepSeconds(0.5);
  Shot("mystery_big_symbol");
  frameSeconds = 0.1;
  ASSERT_TRUE(StepUntilIdle());

  session = backend.LastSession();
  // Built from the backend's session: one reveal for each free spin, big when the middle cell
  // holds BIG. The triggering spin adds none.
  std::vector<std::string> expected;
  for (const auto& spin : session.spins) {
    if (spin.state == "FREESPINS")
      expected.push_back(spin.grid[2][1] == "BIG" ? "RevealingBig" : "Revealing");
  }
  EXPECT_EQ(reveals, expected);
  // Each big reveal must be followed by exactly one winning animation in total count, even with
  // presses of neither button.
  EXPECT_EQ(bigWins, std::ranges::count(expected, "RevealingBig"));
  EXPECT_EQ(Symbols(), session.spins.back().grid);
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(MysteryRoundTest, PaysExactlyWheneverStopAndSkipArePressed) {
  frameSeconds = 0.05;
  // Handed over before it is set: each turn of the loop writes the next period into it, inside
  // SCOPED_TRACE, which also prints it if a check fails. No frame is stepped while it is 0.
  int period = 0;
  PressStopAndSkipEvery(period);
  for (const int each : {1, 4, 19}) {
    SCOPED_TRACE(period = each);
    const std::int64_t before = Balance();
    backend.ForceOutcome("freeSpins");
    ASSERT_TRUE(Play());
    ASSERT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
    // The grid of the last spin is compared, since a session here has many.
    ASSERT_EQ(Symbols(), backend.LastSession().spins.back().grid);
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

}  // namespace
}  // namespace Qor::Slots
