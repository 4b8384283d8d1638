/*
 * Plays whole machines through their keypad and checks what the player can see and press, along
 * with the money. A test opens a game, often one varied by a few lines of YAML, forces the
 * backend's next outcome, and then taps keys or calls the models while stepping frames. Handlers
 * on BeforeFrame look at the keypad, or press a key, at a chosen frame. Many tests end by
 * comparing the balance with the bets and payouts, or with the backend's ledger, so that a wrongly
 * timed key cannot quietly cost or pay twice.
 */
#include <algorithm>
#include <optional>
#include <set>

#include "core/text.h"

#include "engine/render/label.h"
#include "host/game_activation.h"
#include "host/network_services.h"
#include "slots/keypad/free_spins_counter.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/keypad/win_box.h"
#include "slots/paytable/views.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Keypad {
namespace {

using Utils::FormattingTools::FormatCoins;

class KeypadTest : public Testing::MachineTest {
 protected:
  // Paths count from the Keypad node, and "." means that node itself.
  Engine::Node& Part(std::string_view path) const { return *Machine().Find("Keypad")->Find(path); }
  std::string TextOf(std::string_view path) const { return Part(path).Require<Engine::Label>().text; }
  // Compares whole texts: "2000" is not found inside a longer text.
  bool Shows(const std::string& text) const { return std::ranges::count(Texts(), text) > 0; }
  // A key must be in sight, with its parents active too, as well as interactable. A false answer
  // therefore does not tell a hidden key from a locked one.
  bool CanPress(std::string_view path) const {
    return Part(path).ActiveInHierarchy() && Part(path).Require<Engine::Button>().IsInteractable();
  }
  // Raises the click directly instead of touching the screen, so it can be used in the middle of a
  // frame and does nothing while the key is off.
  void PressIfPossible(std::string_view path) const {
    if (CanPress(path)) Part(path).Require<Engine::Button>().onClick.Raise();
  }
  void CountSpins() {
    Get<ISpinScheduler>().Started.Add(&owner, [this] { ++spins; });
  }

  // Counts every round the scheduler starts once CountSpins has been called, whether by the
  // player, by autoplay or as a free spin.
  int spins = 0;
};

TEST_F(KeypadTest, SpinsAndShowsTheWin) {
  Open("test_video");
  const std::int64_t before = Balance();
  EXPECT_EQ(TextOf("Bet/Meter/Value"), FormatCoins(TotalBet()));
  backend.ForceOutcome("win");
  Tap("SPIN");
  EXPECT_TRUE(CanPress("Stop"));
  for (const char* key : {"Spin", "Pays", "Bet/BetUp", "Auto/AutoStart"}) EXPECT_FALSE(CanPress(key)) << key;
  StepUntilIdle();

  EXPECT_EQ(TextOf("WinBox/Value"), FormatCoins(backend.LastSession().payout));
  EXPECT_TRUE(Part("WinBox/Caption").ActiveSelf());
  // The balance was read before the spin, so it must have changed by exactly one bet and one
  // payout.
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  EXPECT_TRUE(CanPress("Spin"));
  StepSeconds(0.2);
  Shot("keypad_win");

  // A loss writes no amount, and the box's caption goes with it.
  backend.ForceOutcome("loss");
  Tap("SPIN");
  StepUntilIdle();
  EXPECT_EQ(TextOf("WinBox/Value"), "");
  EXPECT_FALSE(Part("WinBox/Caption").ActiveSelf());
}

// Plays one round for each frame at which the stop key might be pressed, and demands the same
// money, the same symbols and the same keys at the end of each.
TEST_F(KeypadTest, StopMayBePressedOnAnyFrame) {
  Open("test_video");
  SetBalance(1'000'000);
  frameSeconds = 1.0 / 30;
  int frame = 0;
  int stopAt = -1;
  // The count starts again at 0 for each round. With stopAt at -1 no frame matches, so the first
  // round runs its full length and sets the range for the others.
  BeforeFrame.Add(&owner, [&] {
    if (frame++ == stopAt) PressIfPossible("Stop");
  });
  const auto framesOfSpin = [&](const char* outcome) {
    const std::int64_t before = Balance();
    backend.ForceOutcome(outcome);
    frame = 0;
    EXPECT_TRUE(Play());
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout) << stopAt;
    EXPECT_EQ(Symbols(), backend.LastSession().spins.back().grid) << stopAt;
    EXPECT_TRUE(CanPress("Spin") && !CanPress("Stop")) << stopAt;
    return frame;
  };
  const int unhurried = framesOfSpin("loss");
  stopAt = 0;
  EXPECT_LT(framesOfSpin("loss"), unhurried);
  // Goes up to and including the length of a full losing round. Frames at which the key is not
  // pressable are tried too, and there the press simply does nothing.
  for (; stopAt <= unhurried; ++stopAt) framesOfSpin("win");
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(KeypadTest, OffersSkipOnlyWhileAWinIsPresented) {
  Open("test_stepper");
  int framesWithSkip = 0;
  // Adds 1 for each frame in which the key can be pressed, so that 0 means it was not offered even
  // for a moment.
  BeforeFrame.Add(&owner, [&] { framesWithSkip += CanPress("Skip"); });
  backend.ForceOutcome("loss");
  Play();
  EXPECT_EQ(framesWithSkip, 0);
  backend.ForceOutcome("win");
  Play();
  EXPECT_GT(framesWithSkip, 0);
  EXPECT_FALSE(CanPress("Skip"));
}

TEST_F(KeypadTest, StepsTheBetWithinItsBounds) {
  Open("test_video");
  Get<IBetModel>().SetCurrentCoinValue(100);
  Get<IBetModel>().SetLevelBets(5'000, 0);
  Tap("BetUp");
  EXPECT_EQ(TextOf("Bet/Meter/Value"), "5,000");
  EXPECT_FALSE(CanPress("Bet/BetUp"));
  // Nine tries need not match the number of steps: once the lowest bet is reached the key is off
  // and the remaining presses do nothing.
  for (int step = 0; step < 9; ++step) PressIfPossible("Bet/BetDown");
  EXPECT_EQ(TotalBet(), 100);
  EXPECT_FALSE(CanPress("Bet/BetDown"));

  // Raising the level moves the upper bound, so the key must work again and then go off at the new
  // top.
  Get<IBetModel>().SetLevelBets(1'000'000, 0);
  for (int step = 0; step < 9; ++step) PressIfPossible("Bet/BetUp");
  EXPECT_FALSE(CanPress("Bet/BetUp"));
}

TEST_F(KeypadTest, AutoplayRunsOutOrIsStopped) {
  Open("test_video");
  SetBalance(1'000'000);
  CountSpins();
  std::int64_t expected = Balance();
  Get<IAutoSpinModel>().AutoSpinsUpdated.Add(&owner, [&] { backend.ForceOutcome("win"); });
  // Keeps a second account of the balance, round by round, to compare with the real one at the
  // end.
  Get<ISpinScheduler>().Completed.Add(&owner, [&] { expected += backend.LastSession().payout - TotalBet(); });
  Tap("AUTO");
  StepSeconds(0.3);
  Shot("keypad_autoplay_menu");
  Tap("10");
  // The first of the ten rounds is taken off as soon as the count is chosen.
  EXPECT_EQ(TextOf("AutoStop/Left"), "9");
  StepSeconds(0.5);
  Shot("keypad_autoplay");
  StepUntil([&] { return CanPress("Spin"); }, 300);
  EXPECT_EQ(spins, 10);

  Tap("AUTO");
  StepSeconds(0.3);
  Tap("Count2");
  Tap("STOP AUTO");
  StepUntil([&] { return CanPress("Spin"); });
  // Stopping lets the round under way finish and starts no other: 10 from the first run and 1 from
  // this one.
  EXPECT_EQ(spins, 11);
  EXPECT_TRUE(CanPress("Auto/AutoStart"));
  EXPECT_EQ(Balance(), expected);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A game that ends autoplay, before a feature that waits for the player, turns STOP AUTO back into AUTO as
// the player's own stop does; where the mode hides both, both stay hidden.
TEST_F(KeypadTest, AutoplayEndedByTheGameTakesItsStopKeyAway) {
  Open("test_video");
  SetBalance(1'000'000);
  CountSpins();
  IAutoSpinModel& autoplay = Get<IAutoSpinModel>();
  Tap("AUTO");
  StepSeconds(0.3);
  Tap("10");
  StepSeconds(0.2);
  ASSERT_TRUE(Part("AutoStop").ActiveInHierarchy());
  autoplay.CancelAutoSpins();
  EXPECT_FALSE(Part("AutoStop").ActiveInHierarchy());
  EXPECT_FALSE(Shows("STOP AUTO"));
  EXPECT_TRUE(Part("Auto/AutoStart").ActiveInHierarchy());
  // The key is back in sight at once but stays locked until the round under way has ended.
  EXPECT_FALSE(CanPress("Auto/AutoStart"));
  StepUntil([&] { return CanPress("Spin"); }, 300);
  EXPECT_EQ(spins, 1);
  EXPECT_TRUE(CanPress("Auto/AutoStart"));

  Tap("AUTO");
  StepSeconds(0.3);
  Tap("10");
  // This mode hides both keys. Ending autoplay under it must not bring AUTO back, as it did above.
  Get<IGlobalKeypadExecutor>().SetMode("FREESPINS_IDLE");
  autoplay.CancelAutoSpins();
  EXPECT_FALSE(Part("AutoStop").ActiveInHierarchy());
  EXPECT_FALSE(Part("Auto/AutoStart").ActiveInHierarchy());
  StepUntil([&] { return CanPress("Spin"); }, 300);
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(KeypadTest, AutoplayStopsTheReelsSoonerWhereTheGamesMetadataAsksForIt) {
  // Both passes open the same game, with HasFasterAutoSpins set. Only the metadata differs, and it
  // has to be set before the game is opened.
  const auto openWith = [&](bool faster) {
    Host().Resolve<Modules::Games::IGameActivationService>().SetGamesMetadata(
        Core::Value::Map({{"test_video", Core::Value::Map({{"hasNewAutospinConfig", faster}})}}));
    OpenYaml(R"(
QuickFlow:
  type: GameFlow
  extends: slots/BaseFlow
  sequences: {beforeStop: [SetAutoSpinConfigTask if IsFastSpinEnabledCondition]}
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Reels:
      HasFasterAutoSpins: true
      reelConfigVo:
        additionalAnimationConfigs:
          - {key: AUTO_SPIN, values: [{repeat: 5, use: slots/ReelMotion, stopDelaySeconds: $(i*0.02)}]}
    StateMachine: {SerializableStateMachine: QuickFlow}
)");
    SetBalance(1'000'000);
  };
  // From the start of the next spin to the stop of its reels.
  const auto framesToStop = [&] {
    backend.ForceOutcome("loss");
    int frames = 0;
    bool started = false;
    bool stopped = false;
    // The handlers below refer to this lambda's locals, so they are tied to a scope that ends with
    // it and not to the fixture's owner.
    Core::Scope watching{&owner};
    Get<ISpinScheduler>().Started.Add(&watching, [&] { started = true; });
    // A round that was already under way may complete first. It is ignored, because started is
    // still false then.
    Get<ISpinScheduler>().Completed.Add(&watching, [&] { stopped = started; });
    // In autoplay the machine is not idle and brings the next round itself.
    if (IsIdle()) Spin();
    for (; !stopped && frames < 2000; ++frames) {
      Step();
      // Takes back the loop's own increment until the round has started: 0 goes to -1 and returns
      // to 0, so the wait is not counted.
      frames -= started ? 0 : 1;
    }
    return frames;
  };
  for (const bool faster : {false, true}) {
    openWith(faster);
    const int alone = framesToStop();
    StepUntilIdle();
    Get<IAutoSpinModel>().RequestAutoSpins(3);
    // Begins the autoplay, after which framesToStop measures a round without having to ask for
    // one.
    Spin();
    const int inAutoplay = framesToStop();
    Get<IAutoSpinModel>().CancelAutoSpins();
    StepUntilIdle();
    if (faster) {
      EXPECT_LT(inAutoplay, alone - 30);
    } else {
      EXPECT_NEAR(inAutoplay, alone, 2);
    }
    Leave();
  }
}

TEST_F(KeypadTest, TheBackendChoosesTheAutoplayCounts) {
  using Qor::Services::NetworkServices::INetworkFeatureConfig;
  // Answers for one key with a single count, 7, and has nothing to say about the others.
  struct Counts final : Core::Object, INetworkFeatureConfig {
    std::string GetConfigValueString(std::string_view key) const override {
      return key == "casino.games.autospins.config" ? R"({"autospinCounts": [7]})" : "";
    }
    bool TryGetConfigValueAsBool(std::string_view, bool&) const override { return false; }
    bool TryGetConfigValueAsString(std::string_view, std::string&) const override { return false; }
  };
  // The usual configuration is replaced before the game is opened. After 7 is chosen, 6 are left,
  // the first round having been taken off already.
  Host().Unbind<INetworkFeatureConfig>();
  Host().Bind<Counts>().As<INetworkFeatureConfig>();
  Open("test_video");
  Tap("AUTO");
  StepSeconds(0.3);
  Tap("7");
  EXPECT_EQ(Get<IAutoSpinModel>().SpinsLeft(), 6);
}

TEST_F(KeypadTest, APressElsewhereClosesTheAutoplayMenu) {
  Open("test_video");
  Tap("AUTO");
  StepUntil([&] { return Shows("AUTO SPINS"); });
  Tap("WinBox");
  StepUntil([&] { return !Shows("AUTO SPINS"); });
}

TEST_F(KeypadTest, CountsFreeSpinsAndTheirWins) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller: {Flow: {freeSpinsRetriggerConfigVo: {hasRetriggerFeature: true}}}
)");
  backend.ForceOutcome("freeSpins");
  CountSpins();
  Spin();
  // The eighth start is the paid spin and seven free ones, hence total - 7 on the counter: out of
  // 10 it would show 3.
  StepUntil([&] { return spins == 8; }, 300);
  StepSeconds(0.3);
  Shot("keypad_free_spins");
  EXPECT_TRUE(Shows("FREE SPINS"));
  const int total = Get<IFreeSpinsModel>().TotalFreeSpins();
  EXPECT_EQ(TextOf("FreeSpinsCounter/Value"), Core::ToText(total - 7));
  EXPECT_EQ(TextOf("FreeSpinsCounter/RoundTotal/Value"),
            FormatCoins(Get<IFreeSpinsModel>().LastSpinRunningTotalWin()));

  int completed = 0;
  const auto countup = Game().Create<RemainingFreeSpinsRetriggerCountupTask>();
  countup->Completed.Add(&owner, [&] { ++completed; });
  countup->Execute();
  // The second run takes over from the first, which must report its completion at that moment, or
  // whatever waits for it would wait on. The second reports within the next two frames.
  countup->Execute();
  EXPECT_EQ(completed, 1) << "a superseded count-up completes";
  Step(2);
  EXPECT_EQ(completed, 2);

  StepUntilIdle();
  EXPECT_FALSE(Shows("FREE SPINS"));
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The task flag is set in both passes. What differs is whether the flow's afterStop holds
// UpdateFreeSpinsCount or is empty.
TEST_F(KeypadTest, AGameMayCountItsFreeSpinsOnlyWhenItsFlowSaysSo) {
  for (const bool counting : {false, true}) {
    OpenYaml(std::string(R"(
Flow:
  type: GameFlow
  extends: slots/BaseFlow
  sequences:
    beforeSpin: [SetSpinDataProviderCurrentReelGrid(BASEGAME), also: WaitForWinDataProviderUpdated]
    afterStop: [)") +
             (counting ? "UpdateFreeSpinsCount" : "") + R"(]
Game:
  extends: test_video/test_video_game
  flow: Flow
  MasterInstaller: {Communications: {shouldUpdateFreeSpinsFromTask: true}}
)");
    // A set of the different texts seen while the counter is shown: a counter that stands still
    // leaves one, however many frames it lasts.
    std::set<std::string> counts;
    BeforeFrame.Add(&owner, [&] {
      if (Part("FreeSpinsCounter").ActiveSelf()) counts.insert(TextOf("FreeSpinsCounter/Value"));
    });
    backend.ForceOutcome("freeSpins");
    ASSERT_TRUE(Play());
    if (counting) {
      EXPECT_GE(counts.size(), 7) << "a count for each spin";
    } else {
      EXPECT_LE(counts.size(), 1) << "the counter waits for the flow";
    }
    EXPECT_EQ(Balance(), LedgerBalance());
    Leave();
  }
}

TEST_F(KeypadTest, RefusesAnUnknownModeAndTouchesWhilePaused) {
  Open("test_video");
  // Mode names are matched exactly, so small letters are refused, and a refused name must leave
  // the keys as they were.
  EXPECT_THROW(Get<IGlobalKeypadExecutor>().SetMode("idle"), std::invalid_argument);
  EXPECT_TRUE(CanPress("Spin"));
  SetPopupOpen(true);
  // While a popup is open the whole keypad stops taking touches through its group, without a
  // change to the single keys.
  EXPECT_FALSE(Part(".").Require<Engine::Group>().blocksHits);
  SetPopupOpen(false);
  EXPECT_TRUE(Tap("SPIN"));
}

TEST_F(KeypadTest, AutoplayCanLockTheButtonsOfAKeypadWithoutModes) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller: {UserInterface: {keypadConfigurationVo: {autoplayLocksSpinButtons: true}}}
  children:
    Keypad:
      children:
        PlainSpin: {use: slots/Key, SpinButtonView: {}}
        PlainSkip: {use: slots/Key, SkipWinPresentationButtonView: {}}
)");
  Game().Create<SetKeypadWinPresentationModeTask>()->Execute();
  EXPECT_TRUE(CanPress("PlainSkip"));
  EXPECT_FALSE(Part("PlainSpin").ActiveSelf());

  // Idle mode under autoplay brings the spin key back in sight but locked. After autoplay is
  // cancelled the mode is set once more before the key is expected to work.
  Get<IAutoSpinModel>().RequestAutoSpins(3);
  Game().Create<SetKeypadIdleModeTask>()->Execute();
  EXPECT_TRUE(Part("PlainSpin").ActiveSelf());
  EXPECT_FALSE(CanPress("PlainSpin"));
  Get<IAutoSpinModel>().CancelAutoSpins();
  Game().Create<SetKeypadIdleModeTask>()->Execute();
  EXPECT_TRUE(CanPress("PlainSpin"));
}

TEST_F(KeypadTest, PagesThroughThePaytable) {
  Open("test_video");
  Tap("PAYS");
  Step(2);
  Shot("paytable");
  EXPECT_TRUE(Shows("2000") && Shows("1 / 2"));
  EXPECT_FALSE(CanPress("Spin"));
  Tap("Forward");
  // Already on the last page, so a further step must leave 2 / 2 standing.
  Get<GameFeatures::Paytable::IPaytableExecutor>().PageForward();
  EXPECT_TRUE(Shows("2 / 2"));
  Tap("ClosePaytable");
  EXPECT_TRUE(CanPress("Spin"));
}

TEST_F(KeypadTest, ASteppersPaytableClosesWhenItsCameraIsBack) {
  Open("test_stepper");
  Tap("PAYS");
  Step(2);
  Shot("paytable_stepper");
  Get<GameFeatures::Paytable::IPaytableExecutor>().ClosePaytable();
  // Closing has been asked for, but the key stays off until the camera has returned.
  EXPECT_FALSE(CanPress("Spin"));
  StepUntil([&] { return CanPress("Spin"); }, 1);
}

TEST_F(KeypadTest, APaytableTurnsItsPagesAtASwipeAndFillsInItsDynamicTexts) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children: {Paytable: {PaytableView: {dynamicPaytableTexts: [{id: rules, textField: Frame/PageRules}]}}}
)");
  // Given before the paytable is first shown, the text must still be there when it opens. An id
  // that no text field has, like other below, is passed over.
  Get<GameFeatures::Paytable::IPaytableDynamicTextResolver>().ResolveDynamicText("rules",
                                                                                 "THE BEST WIN PAYS");
  Get<GameFeatures::Paytable::IPaytableDynamicTextResolver>().ResolveDynamicText("other", "NOWHERE");
  Tap("PAYS");
  Step(2);
  // Dragging from right to left turns to the next page, and from left to right goes back.
  robot.Drag({300, 0}, {-300, 0});
  Step(2);
  EXPECT_TRUE(Shows("2 / 2"));
  EXPECT_TRUE(Shows("THE BEST WIN PAYS"));
  robot.Drag({-300, 0}, {300, 0});
  Step(2);
  EXPECT_TRUE(Shows("1 / 2"));
  Get<GameFeatures::Paytable::IPaytableExecutor>().ClosePaytable();
  StepSeconds(1);
  // The paytable has had a second to close. If this drag still reached it, it would open on page
  // 2.
  robot.Drag({300, 0}, {-300, 0});
  Get<GameFeatures::Paytable::IPaytableExecutor>().ShowPaytable();
  Step(2);
  EXPECT_TRUE(Shows("1 / 2")) << "a swipe while it is closed turns nothing";
}

TEST_F(KeypadTest, APaytableThatCannotBeFilledLeavesTheSpinButtonOn) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Paytable: {PaytableView: {paytableViewSymbols: [{Id: NONE}]}}
    Keypad: {children: {PlainSpin: {use: slots/Key, SpinButtonView: {}}}}
)");
  auto& paytable = Get<GameFeatures::Paytable::IPaytableExecutor>();
  // NONE has no entry to fill the page from, so showing fails halfway. The paytable must then
  // count as closed and the spin key must not stay locked, or the player could not go on.
  EXPECT_THROW(paytable.ShowPaytable(), std::out_of_range);
  EXPECT_FALSE(paytable.IsShowing());
  EXPECT_TRUE(CanPress("PlainSpin"));
}

TEST_F(KeypadTest, TheWinBoxCountsUpWithTheCelebration) {
  Open("test_video");
  std::vector<std::int64_t> shown;
  BeforeFrame.Add(&owner, [&] {
    const std::string text = Core::Replace(TextOf("WinBox/Value"), ",", "");
    if (text.empty()) return;
    // Notes a value only when it changes, so a box that jumped straight to the win would leave a
    // single entry instead of more than ten.
    if (shown.empty() || shown.back() != Core::ParseInt64(text)) shown.push_back(Core::ParseInt64(text));
  });
  backend.ForceOutcome("bigWin");
  Play();
  EXPECT_GT(shown.size(), 10);
  // Sorted means the amount was not seen to fall back at any frame, and the last entry must be the
  // payout itself.
  EXPECT_TRUE(std::ranges::is_sorted(shown));
  EXPECT_EQ(shown.back(), backend.LastSession().payout);

  // Outside free spins there is no running total: the box keeps the win.
  int completed = 0;
  const auto total = Game().Create<ShowBonusCummulativeWinAmountTask>();
  total->Completed.Add(&owner, [&] { ++completed; });
  total->Execute();
  EXPECT_EQ(completed, 1);
  // The task reports the missing total as an error, yet still completes and leaves the box alone.
  EXPECT_TRUE(TakeError("no runningTotalWin"));
  EXPECT_EQ(Core::Replace(TextOf("WinBox/Value"), ",", ""), Core::ToText(backend.LastSession().payout));
}

TEST_F(KeypadTest, SkipMayBePressedOnAnyFrameOfAPresentation) {
  Open("test_video");
  SetBalance(1'000'000);
  frameSeconds = 0.1;
  int framesWithSkip = 0;
  int skipAt = -1;
  BeforeFrame.Add(&owner, [&] {
    // Counts the frames on which the key can be pressed and presses it on the one numbered skipAt.
    // At -1 it only counts.
    if (CanPress("Skip") && framesWithSkip++ == skipAt) PressIfPossible("Skip");
  });
  for (const char* outcome : {"win", "bigWin"}) {
    skipAt = -1;
    std::optional<int> unhurried;
    do {
      framesWithSkip = 0;
      const std::int64_t before = Balance();
      backend.ForceOutcome(outcome);
      ASSERT_TRUE(Play()) << outcome << " " << skipAt;
      const std::int64_t payout = backend.LastSession().payout;
      EXPECT_EQ(Balance(), before - TotalBet() + payout) << outcome << " " << skipAt;
      EXPECT_EQ(TextOf("WinBox/Value"), FormatCoins(payout)) << outcome << " " << skipAt;
      // The first pass skips nothing, and its count sets how far the loop below it goes. It has to
      // be set before the loop's condition is read.
      if (!unhurried) unhurried = framesWithSkip;
      if (skipAt == 0) EXPECT_LT(framesWithSkip, *unhurried) << outcome;
      // Goes through -1, 0, 1, 2 and 3 one by one and then in fours, 7, 11 and so on: the first
      // frames are tried closely, the rest by sample.
      skipAt += skipAt < 3 ? 1 : 4;
    } while (skipAt < *unhurried);
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(KeypadTest, AStopKeyThatTakesATapAnywhereStopsTheReels) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children: {Keypad: {children: {Stop: {StopButton: {tapAnyWhereToStop: true}}}}}
)");
  backend.ForceOutcome("loss");
  Spin();
  StepUntil([&] { return CanPress("Stop") && Get<ISpinScheduler>().IsSpinning(); });
  // Called on the spot: the tap and the frames after it are measured in the first round. The limit
  // of 600 ends the loop even if the reels do not stop.
  const int framesToStop = [&] {
    robot.TapAt({0, 100});
    int frames = 0;
    for (; Get<ISpinScheduler>().IsSpinning() && frames < 600; ++frames) Step();
    return frames;
  }();
  StepUntilIdle();
  backend.ForceOutcome("loss");
  Spin();
  Step(5);
  // The same spot is tapped again with the key disabled, so the tap must have no effect and this
  // round runs its full length.
  Part("Stop").Require<StopButton>().Disable();
  robot.TapAt({0, 100});
  int unhurried = 0;
  for (; Get<ISpinScheduler>().IsSpinning() && unhurried < 600; ++unhurried) Step();
  EXPECT_LT(framesToStop, unhurried / 2) << "a tap stops the reels only while the stop key takes taps";
}

TEST_F(KeypadTest, FastPlayQuickensTheNextSpins) {
  Open("test_video");
  const auto framesOfASpin = [&] {
    backend.ForceOutcome("loss");
    Spin();
    int frames = 0;
    // Counts on from the request to the start of the reels, and the next loop carries the same
    // count on until they stop.
    for (; !Get<ISpinScheduler>().IsSpinning() && frames < 60; ++frames) Step();
    for (; Get<ISpinScheduler>().IsSpinning() && frames < 2000; ++frames) Step();
    StepUntilIdle();
    return frames;
  };
  const int normal = framesOfASpin();
  const auto& key = Part("Fast").Require<Engine::Image>();
  // Remembered to show that the key changes its picture when switched on and returns to this very
  // one when switched off.
  const Engine::Sprite* off = key.sprite.Get();
  Tap("Fast");
  EXPECT_TRUE(Get<IFastplayModel>().IsEnabled());
  EXPECT_NE(key.sprite.Get(), off);
  StepSeconds(0.2);
  Shot("keypad_fast_play");
  EXPECT_LT(framesOfASpin(), normal);
  Tap("Fast");
  EXPECT_EQ(key.sprite.Get(), off);
  EXPECT_NEAR(framesOfASpin(), normal, 2);
}

TEST_F(KeypadTest, ControllersAndAnimatorStatesDriveSingleElements) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Driver:
      KeyPadElementController: {elementId: SPIN_BUTTON}
      Animator:
        Free: {on: {Lock: Locked}}
        Locked: {behaviours: [{AnimationStateKeyPadController: {elementId: BET_BOX, onStateEnter: DISABLED, onStateExit: ENABLED}}], on: {Free: Free}}
)");
  auto& controller = Machine().Find("Driver")->Require<KeyPadElementController>();
  controller.Hide();
  EXPECT_FALSE(Part("Spin").ActiveSelf());
  controller.Disable();
  EXPECT_TRUE(Part("Spin").ActiveSelf()) << "a button that is disabled stays in sight";
  EXPECT_FALSE(CanPress("Spin"));
  controller.SetState(KeypadElementState::ENABLED);
  EXPECT_TRUE(CanPress("Spin"));
  // 7 is no state the element knows, so it must be refused rather than taken for one of the
  // others.
  EXPECT_THROW(controller.SetState(static_cast<KeypadElementState>(7)), std::out_of_range);

  auto& animator = Machine().Find("Driver")->Require<Engine::Animator>();
  EXPECT_TRUE(CanPress("Bet/BetDown"));
  // Entering Locked disables BET_BOX, to which the bet keys belong, and leaving it enables them
  // again. Each trigger is given two frames to take effect.
  animator.SetTrigger("Lock");
  Step(2);
  EXPECT_FALSE(CanPress("Bet/BetDown"));
  animator.SetTrigger("Free");
  Step(2);
  EXPECT_TRUE(CanPress("Bet/BetDown"));
}

}  // namespace
}  // namespace Qor::Slots::Keypad
