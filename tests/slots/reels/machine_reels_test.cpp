/*
 * Checks the reels inside a complete machine: what they show after a slam, how symbol patterns are
 * matched, and how replacements and multiplier features change a spin. Most of the state is set by
 * hand through the models, by giving all reels one strip, forcing stops or firing a spin result.
 * Single tasks and conditions are then created from the game's container and run directly. That
 * keeps the expected picture small enough to work out from the strip and the stops.
 */
#include <gmock/gmock.h>

#include "slots/reels/conditions.h"
#include "slots/reels/reel_tasks.h"
#include "slots/spin/signals.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

namespace CoinPixie = Features::CoinPixie;
using ::testing::ElementsAre;

class MachineReelsTest : public Testing::MachineTest {
 protected:
  // Gives each of the five reels the same strip, so the symbol at a position depends on the stop
  // alone.
  void SetStrips(const std::vector<std::string>& strip) {
    Get<IReelsModel>().AddReelGridReelSymbols("BASEGAME",
                                              Reels::Models::ReelGridSet(5, ReelSymbolsProvider(strip)));
  }
};

TEST_F(MachineReelsTest, SlammedReelsShowWhatTheBackendEvaluated) {
  Open("test_video");
  SetBalance(100'000'000);
  int stops = 0;
  Get<ISpinScheduler>().Completed.Add(&owner, [&] {
    ++stops;
    EXPECT_EQ(Symbols(), Get<ISpinDataProvider>().GetReelGridSymbols());
  });
  BeforeFrame.Add(&owner, [&] {
    // Spins begun after an odd number of stops are slammed before each of their frames, the others
    // run out normally. Both kinds therefore follow each other, and the first spin, which is
    // photographed, is undisturbed.
    if (stops % 2 == 1) Get<ISpinScheduler>().RequestQuickStop();
  });
  ASSERT_TRUE(Play());
  Shot("machine_reels");

  frameSeconds = 0.25;
  while (stops < 200 && !HasFailure()) Play();
}

TEST_F(MachineReelsTest, PatternsAreMatchedAlongWinLinesAndPaylines) {
  Open("test_video");
  SetStrips({"H1", "L1", "L2", "L3", "L4", "H2", "H3", "H4"});
  // Reels 0 to 3 show H1, L1, L2 from the top. Reel 4 starts at the last symbol of the strip and
  // wraps round, showing H4, H1, L1.
  const std::vector<int> stops{0, 0, 0, 0, 7};
  Get<ISpinScheduler>().ForceReelStops(stops);
  Get<ISpinScheduler>().RestoreTilesModel(stops);
  Get<IPaylinesModel>().Populate({{0, 0, 0, 0, 0}});
  // Coordinates are reel and row. This line covers three reels of row 1, which is L1, L1, L1; the
  // full line below reads H1 five times, because it drops to row 1 on reel 4.
  const WinLineVO shortLine{.WinCoordinates = {{0, 1}, {1, 1}, {2, 1}}};
  const WinLineVO fullLine{.WinCoordinates = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}};
  // Sent after the tiles are restored, since the result takes its grid from the picture now on the
  // reels.
  Get<SkipSpinResultReceivedAnalyticsSignal>().Fire(std::make_shared<SpinResultVO>(SpinResultVO{
      .ReelStops = stops, .WinData = {.WinLines = {shortLine, fullLine}}, .ReelGridSymbols = Symbols()}));

  struct Case {
    const char* pattern;
    bool tilesOnPayline;
    bool tilesOnWinLine;
    bool resultOnWinLine;
  };
  // The payline reads H1, H1, H1, H1, H4, so the first pattern fails there on reel 4 and the
  // second one fits. The third fits only the short line, which the condition accepts and the
  // helper does not. The last shows that the condition honours an exclusion with an exclamation
  // mark, while the helper finds no match although no line starts with L4.
  const auto& helper = Get<Reels::Utils::SymbolCombinationHelper>();
  for (const Case& test :
       {Case{"H1-#-*-L4,H1-H1", false, true, true}, Case{"H1-F$-*-*-H4", true, false, false},
        Case{"L1-L1-L1-*-*", false, false, true}, Case{"!L4-*-*-*-*", false, false, true}}) {
    SCOPED_TRACE(test.pattern);
    EXPECT_EQ(helper.HasSymbolCombinationOnReels(test.pattern, false), test.tilesOnPayline);
    EXPECT_EQ(helper.HasSymbolCombinationOnReels(test.pattern, true), test.tilesOnWinLine);
    EXPECT_EQ(Game().Create<Reels::Conditions::HasSymbolCombinationOnWinCondition>(test.pattern)->isMet(),
              test.resultOnWinLine);
  }
  // Two parts for five reels are an error and not a mere mismatch.
  EXPECT_THROW(helper.HasSymbolCombinationsOnPayLines("H2-*"), std::out_of_range);
}

TEST_F(MachineReelsTest, ReplacementsAreShownInTheOrderTheirSpinsWereParsed) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Reels:
      HasSymbolSubstitution: true
      substitutionInstallerConfigVo: {substitutionList: [{name: WILD, substitutionName: WILD_X3, multiplier: 3}]})");
  SetStrips({"R", "WILD"});
  // Joins the first two strip positions: the replaceable R and the WILD that a substitution may
  // change.
  const auto shown = [this](int reel) {
    return Get<IReelsModel>().GetSymbolOnReel(reel, 0) + " " + Get<IReelsModel>().GetSymbolOnReel(reel, 1);
  };
  auto& parsed = Get<Slots::Symbols::ISubstitutionModel>();
  Get<Slots::Symbols::IReelsReplacementModel>().SetReelSymbolReplacements({"R"});
  // Two spins are parsed before either is shown. Each list gives one symbol per reel, so R becomes
  // H1 on reel 0 and H2 on reel 1 for the first spin, then L1 and L2 for the second.
  parsed.SetReelReplacements({"H1", "H2"});
  parsed.SetReelReplacements({"L1", "L2"});
  parsed.SetSpinSubstitutions({{.Name = "WILD", .ReelIndex = 1, .Multiplier = 3}});
  // Parsing alone must leave the strips as they are; they change only when the task runs.
  EXPECT_EQ(shown(1), "R WILD");

  const auto task = Game().Create<Reels::Tasks::SetReelReplacementsTask>();
  task->Execute();
  EXPECT_EQ(shown(0), "H1 WILD");
  EXPECT_EQ(shown(1), "H2 WILD_X3");
  task->Execute();
  EXPECT_EQ(shown(1), "L2 WILD_X3");
}

// A substitution is chosen by its reel and its multiplier alone, from the free spins' own list while they
// last.
TEST_F(MachineReelsTest, FreeSpinsShowTheirOwnSubstitutes) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Reels:
      HasSymbolSubstitution: true
      substitutionInstallerConfigVo:
        substitutionList: [{name: WILD, substitutionName: WILD_X3, multiplier: 3}]
        freespinsSubstitutionList: [{name: WILD, substitutionName: WILD_F3, multiplier: 3}])");
  SetStrips({"L1", "WILD"});
  const auto shown = [this](int reel) { return Get<IReelsModel>().GetSymbolOnReel(reel, 1); };
  auto& parsed = Get<Slots::Symbols::ISubstitutionModel>();
  // Both lists hold the same name and multiplier, so only the game state can decide between them.
  // The strips are not set again for the second pass, which must therefore turn the free spins'
  // substitute on reel 2 into the base game's.
  for (const auto& [state, substitute] : {std::pair{"FREESPINS", "WILD_F3"}, {"BASEGAME", "WILD_X3"}}) {
    SCOPED_TRACE(state);
    Get<SpinResultReceivedSignal>().Fire(
        std::make_shared<SpinResultVO>(SpinResultVO{.GameState = state, .NextGameState = state}));
    parsed.SetReelReplacements({});
    parsed.SetSpinSubstitutions({{.Name = "WILD", .ReelIndex = 2, .Multiplier = 3}});
    Game().Create<Reels::Tasks::SetReelReplacementsTask>()->Execute();
    EXPECT_EQ(shown(1), "WILD");
    EXPECT_EQ(shown(2), substitute);
  }
}

// A free-token feature that awards a multiplier to every spin, and whose presentation the test ends.
struct AlwaysTriple final : Core::Object,
                            CoinPixie::ICoinPixieAwardModel,
                            CoinPixie::ICoinPixieTokenMultiplierPresenter,
                            CoinPixie::ICoinPixieAnalyticsService {
  bool HasCPXinSpinResult() const override { return true; }
  bool IsCPXTokenAwardAvailable() override { return false; }
  const std::vector<std::int64_t>& TokenAwardList() const override { return noTokens; }
  bool IsCPXMultiplierAwardAvailable() override { return true; }
  std::int32_t MultiplierValue() const override { return 3; }

  void RegisterView(CoinPixie::ICoinPixieTokenMultipierView&) override {}
  void CoinPixieMultiplierEventHandler(const CoinPixie::CoinPixieAwardMultipierSignal&) override {}
  // Only noted, not finished: the task has to wait until the test raises the matching completion
  // event.
  void ExecuteCoinPixieMultiplierEntrySequence() override { log.push_back("entry"); }
  void ExecuteCoinPixieExitSequence() override { log.push_back("exit"); }
  void ExecuteMultiplierSlamSequence() override {}

  // Logs the last amount alone, the win after multiplication.
  void FireGloamCofferMultiplierShown(std::int64_t, std::int64_t, int, std::int64_t gained) override {
    log.push_back(std::to_string(gained));
  }
  void FireGloamCofferRandomAwardShown(std::int64_t, std::int64_t, const std::vector<std::int64_t>&,
                                       std::int64_t) override {}

  std::vector<std::int64_t> noTokens;
  std::vector<std::string> log;
};

TEST_F(MachineReelsTest, TheReelsSpinOnUntilAMultiplierHasBeenPresented) {
  Open("test_video");
  Play();
  // Needs the result of the spin just played. The amount still fits 32 bits, but three times as
  // much, 6,000,000,000, does not, so the sum must be carried in 64 bits.
  Get<ISpinDataProvider>().CurrentSpinResult()->WinData.TotalWin = 2'000'000'000;
  Game().DeclareSignal<CoinPixie::CoinPixieAwardMultipierSignal>();
  const auto feature = Core::Make<AlwaysTriple>();
  // One object plays all three collaborators of the task, so their calls land in a single log and
  // their order can be checked.
  const auto task = Game().Create<Reels::Tasks::StopReelsSpinTask>(feature, feature, feature);
  task->Completed.Add(&owner, [&] { feature->log.push_back("stopped"); });

  Get<ISpinScheduler>().Start();
  task->Execute();
  StepSeconds(3);
  feature->EntryPresenterSequenceComplete.Raise();
  StepSeconds(3);
  // The entry is over but the exit is not, so the reels must still be turning after three more
  // seconds.
  EXPECT_TRUE(Get<ISpinScheduler>().IsSpinning());
  feature->ExitPresenterSequenceComplete.Raise();
  StepSeconds(3);
  EXPECT_THAT(feature->log, ElementsAre("entry", "6000000000", "exit", "stopped"));
}

}  // namespace
}  // namespace Qor::Slots
