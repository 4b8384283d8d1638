// A keypad without a mode table: views that follow the controls' models, driven by the phase tasks and the
// command delegates, beside the shared keypad of the test machine.
#include <functional>
#include <set>

#include "core/text.h"

#include "engine/render/label.h"
#include "slots/keypad/free_spins_wins.h"
#include "slots/keypad/installer.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/task_factory.h"
#include "slots/win_presentation/count_up.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Keypad {
namespace {

using Utils::FormattingTools::FormatCoins;

// The captions such as GO are what the tests tap and the node names such as Go are what they look
// up, so the two have to stay in step with the test bodies. Amount in Stake, Left in Autoplay and
// the labels in Panel are bound to their views by name in the same way.
constexpr std::string_view kPlainKeypad = R"(
Game:
  extends: test_video/test_video_game
  children:
    Plain:
      at: [0, 200]
      size: [1240, 90]
      Canvas: {sortingOrder: 400}
      Group:
      KeypadView:
      children:
        Go: {use: slots/Key, text: GO, at: [-560, 0], SpinButtonView: , onClick: SpinButtonView.Spin}
        Halt: {use: slots/Key, text: HALT, at: [-445, 0], StopSpinButtonView: , onClick: StopSpinButtonView.OnTouch}
        Pass: {use: slots/Key, text: PASS, at: [-330, 0], SkipWinPresentationButtonView: , onClick: SkipWinPresentationButtonView.OnTouch}
        Stake:
          size: [220, 80]
          at: [-160, 0]
          BetPerLineView: {totalBetSize: Amount, coinFormat: Commas, DecreaseBetButton: Less, IncreaseBetButton: More}
          children:
            Amount: {size: [90, 40], Label: {style: number, size: 20}}
            Less: {use: slots/Key, text: "-", size: [56, 60], at: [-80, 0], ButtonSwitch: {button: .}}
            More: {use: slots/Key, text: "+", size: [56, 60], at: [80, 0], ButtonSwitch: {button: .}}
        Autoplay:
          use: slots/Key
          text: AUTOPLAY
          at: [10, 0]
          ButtonSwitch: {button: .}
          AutoSpinWidgetView: {AutoSpinCounterView: Left, SelectionPanelAnimator: Menu, SpinsLeftText: Left}
          onClick: AutoSpinWidgetView.ToggleSpinSelectionPanel
          children:
            Left: {active: false, at: [0, 50], Label: {style: number, size: 20}}
            Menu: {Animator: {Closed: {on: {OpenAutoSpinPanel: Open}}, Open: {on: {CloseAutoSpinPanel: Closed}}}}
        Quick:
          use: slots/Key
          text: QUICK
          at: [125, 0]
          FastPlayButtonView: {enabledSprite: button_gold, disabledSprite: button_purple}
          onClick: FastPlayButtonView.OnTouch
        Table: {use: slots/Key, text: TABLE, at: [240, 0], ButtonSwitch: {button: .}, PaytableOpenButtonView: , onClick: PaytableOpenButtonView.OnTouch}
        Panel:
          size: [200, 80]
          at: [400, 0]
          WinPanelView: {goodLuckLabel: Luck, winCountupField: Amount, winLabel: Caption}
          children:
            Luck: {Label: {style: caption, text: LUCK}}
            Amount: {size: [180, 40], Label: {style: number, size: 24}, WinKeypadView: {coinFormat: Commas}}
            Caption: {active: false, at: [0, 30], Label: {style: caption, text: WON}}
        # A win field that wishes good luck while nothing is won.
        Tally:
          at: [400, 100]
          children:
            Luck: {Label: {style: caption, text: LUCK}}
            Amount: {size: [180, 40], Label: {style: number, size: 24}, WinKeypadView: {coinFormat: Commas, goodLuckLabel: ../Luck, winLabel: ../Won}}
            Won: {active: false, at: [0, 30], Label: {style: caption, text: WON}}
        Modes:
          at: [560, 0]
          KeypadModeSelectorView: {switchableElements: [{baseGameObject: Base, freeSpinsObject: Free}]}
          children: {Base: {Label: {style: caption, text: BASE}}, Free: {active: false, Label: {style: caption, text: FREE}}}
)";

// Opens the plain keypad for each test and reads its controls by path. Tests change phases
// themselves through Run and RunDelegate, then look at the result through Shown and Available.
class PerControlKeypadTest : public Testing::MachineTest {
 protected:
  void SetUp() override { OpenYaml(kPlainKeypad); }

  // Paths start at Plain, so a part of the same name in the shared keypad cannot be picked up. The
  // node must exist, because the result of Find is dereferenced directly.
  Engine::Node& Part(std::string_view path) const { return *Machine().Find("Plain")->Find(path); }
  bool Shown(std::string_view path) const { return Part(path).ActiveSelf(); }
  // Taking taps is a state apart from being shown: a hidden key can still be interactable. The
  // node needs a Button, which Stake itself lacks but Stake/Less has.
  bool Available(std::string_view path) const {
    return Part(path).Require<Engine::Button>().IsInteractable();
  }

  // Executes the task without stepping a frame, so an expectation placed right after it also
  // demands that the task acts at once.
  template <class Task>
  void Run() {
    Game().Create<Task>()->Execute();
  }
  // Wraps a command delegate in a task, as a sequence would, and demands that it completes inside
  // Execute. The listener is added first, since a completion raised during Execute would otherwise
  // be missed. The type name in the message tells which of the many delegates failed.
  template <class Delegate>
  void RunDelegate() {
    bool completed = false;
    const auto task = Get<Sequences::TaskFactory>().CreateExecuteSyncTask<Delegate>();
    task->Completed.Add(&owner, [&] { completed = true; });
    task->Execute();
    EXPECT_TRUE(completed) << typeid(Delegate).name();
  }
};

TEST_F(PerControlKeypadTest, ThePhaseTasksSetEveryControl) {
  // One row of the table: the task to run and the state expected after it. The last flag covers
  // the bet, autoplay, fast play and paytable keys together.
  struct Phase {
    const char* name;
    std::function<void()> run;
    bool goShown, goAvailable, haltShown, haltAvailable, passShown, passAvailable, settings;
  };
  // The order of the rows matters, because each starts from the state the one before it left. Idle
  // comes a second time after win, to prove that GO returns once it was hidden. Free spins expects
  // GO shown but off only because autoplay left it so, and moving that row behind idle would make
  // GO available.
  const std::vector<Phase> phases = {
      {"idle", [&] { Run<SetKeypadIdleModeTask>(); }, true, true, false, false, false, false, true},
      {"spin", [&] { Run<SetKeypadSpinModeTask>(); }, true, false, true, true, false, false, false},
      {"win", [&] { Run<SetKeypadWinPresentationModeTask>(); }, false, false, false, false, true, true,
       false},
      {"idle", [&] { Run<SetKeypadIdleModeTask>(); }, true, true, false, false, false, false, true},
      {"autoplay", [&] { Run<SetKeypadAutoSpinModeTask>(); }, true, false, false, false, false, false, false},
      // Leaves the spin and skip buttons as they were, and hides the stop button without disabling it.
      {"free spins", [&] { Run<SetKeypadFreespinsModeTask>(); }, true, false, false, false, false, false,
       false},
  };
  for (const Phase& phase : phases) {
    phase.run();
    EXPECT_EQ(Shown("Go"), phase.goShown) << phase.name;
    EXPECT_EQ(Available("Go"), phase.goAvailable) << phase.name;
    EXPECT_EQ(Shown("Halt"), phase.haltShown) << phase.name;
    // Checked only while the key is shown. In the free spins row the stop button is hidden yet not
    // disabled, so the false in the table for its availability is not a claim about the key.
    if (phase.haltShown) EXPECT_EQ(Available("Halt"), phase.haltAvailable) << phase.name;
    EXPECT_EQ(Shown("Pass"), phase.passShown) << phase.name;
    if (phase.passShown) EXPECT_EQ(Available("Pass"), phase.passAvailable) << phase.name;
    // Less stands for both bet keys here. These four are available in the idle rows and off in the
    // other phases.
    for (const char* setting : {"Stake/Less", "Autoplay", "Quick", "Table"}) {
      EXPECT_EQ(Available(setting), phase.settings) << phase.name << " " << setting;
    }
  }
  // Relies on free spins being the last row above: that phase shows the free spins object of the
  // mode selector, and the idle task below swaps the base object back in.
  EXPECT_TRUE(Shown("Modes/Free") && !Shown("Modes/Base"));
  Run<SetKeypadIdleModeTask>();
  EXPECT_TRUE(Shown("Modes/Base") && !Shown("Modes/Free"));

  // Hiding and showing act on the root node of the keypad and not on the single controls.
  Run<HideKeypadTask>();
  EXPECT_FALSE(Machine().Find("Plain")->ActiveSelf());
  Run<ShowKeypadTask>();
  EXPECT_TRUE(Machine().Find("Plain")->ActiveSelf());
  // An open popup locks the keypad through its Group, with no frame stepped in between. The
  // release is checked only after half a second of frames, so an immediate unlock is not demanded.
  SetPopupOpen(true);
  EXPECT_FALSE(Machine().Find("Plain")->Require<Engine::Group>().blocksHits) << "locked while paused";
  SetPopupOpen(false);
  StepSeconds(0.5);
  EXPECT_TRUE(Machine().Find("Plain")->Require<Engine::Group>().blocksHits);
}

TEST_F(PerControlKeypadTest, ItsButtonsSpinStopAndSkip) {
  SetBalance(1'000'000);
  // Plays one big win from the tap on GO until the game is idle, and returns how long the
  // presentation took. Both calls take the same path except for the two extra taps of a hurried
  // player, so their times can be compared.
  const auto secondsOfABigWin = [&](bool hurried) {
    const std::int64_t before = Balance();
    backend.ForceOutcome("bigWin");
    // The previous call ended in win presentation mode, which hides GO, so the second round needs
    // idle mode before it can tap the key.
    Run<SetKeypadIdleModeTask>();
    EXPECT_EQ(Part("Stake/Amount").Require<Engine::Label>().text, FormatCoins(TotalBet()));
    Tap("GO");
    EXPECT_EQ(State(), "SPINNING");
    // Spin mode is what shows and enables HALT, so it has to be set before the tap below. The
    // three frames let the spin get under way first.
    Run<SetKeypadSpinModeTask>();
    Step(3);
    if (hurried) {
      Tap("HALT");
      EXPECT_FALSE(Available("Halt")) << "a pressed stop button waits for the next phase";
    }
    StepUntilState("WIN_INTRO");
    // PASS is shown and enabled by this phase. Both kinds of run then wait the same second, so the
    // tap comes one second into the presentation.
    Run<SetKeypadWinPresentationModeTask>();
    StepSeconds(1);
    if (hurried) {
      Tap("PASS");
      EXPECT_FALSE(Available("Pass"));
    }
    // Starts at 1 to include the second stepped above, so 120 more frames give 1 + 120 *
    // frameSeconds. Time before WIN_INTRO is left out, which means the result measures the effect
    // of PASS and not that of HALT. The limit of 60 ends the loop if the game does not become
    // idle.
    double seconds = 1;
    for (; !IsIdle() && seconds < 60; seconds += frameSeconds) Step();
    // Hurrying must not change the money: the stake is taken once and the payout added once. With
    // 1,000,000 before, a bet of 100 and a payout of 2,500, the balance has to be 1,002,400.
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
    return seconds;
  };
  const double unhurried = secondsOfABigWin(false);
  // A presentation of 20 seconds has to shrink to less than 10. The fixed first second counts in
  // both times, so the normal one must last over 2 seconds for this to hold at all.
  EXPECT_LT(secondsOfABigWin(true), unhurried / 2);
  StepSeconds(0.3);
  Shot("keypad_per_control");
}

// Plays a round to get a result, then runs the count-up task on its own and watches the field
// frame by frame.
TEST_F(PerControlKeypadTest, ItsWinFieldFollowsTheCountUp) {
  backend.ForceOutcome("win");
  Play();
  // A reference to the live label, so each later read of its text sees what the view has written
  // since.
  auto& field = Part("Panel/Amount").Require<Engine::Label>();
  std::vector<std::string> shown;
  bool counted = false;
  // The task runs on over many frames, hence the flag set by its completion and the loop that
  // steps until then.
  const auto countUp =
      Get<Sequences::TaskFactory>()
          .CreateExecuteAsyncTask<WinPresentation::Features::WinCountUp::TriggerWinCountUp>();
  countUp->Completed.Add(&owner, [&] { counted = true; });
  countUp->Execute();
  // The text is read before each step, so whatever the last step writes is not collected; the
  // final amount is checked apart, below. 1200 frames is the limit for a count-up that does not
  // complete.
  for (int frame = 0; !counted && frame < 1200; ++frame) {
    // Keeps only changes: the texts 0, 0, 120, 120, 300 leave three entries.
    if (shown.empty() || shown.back() != field.text) shown.push_back(field.text);
    Step();
  }
  EXPECT_TRUE(counted);
  // At least four different texts in a row show that the field really counts, where a jump
  // straight to the payout would give only one or two.
  EXPECT_GT(shown.size(), 3);
  EXPECT_EQ(field.text, FormatCoins(backend.LastSession().payout));
  // The second field follows the same count-up without being named by the task. A win above zero
  // replaces its good luck label with the won label.
  EXPECT_TRUE(!Shown("Tally/Luck") && Shown("Tally/Won"));
  EXPECT_EQ(Part("Tally/Amount").Require<Engine::Label>().text, field.text);

  // Setting the model by hand, with no task and no frame, proves that the view listens to the
  // model itself. Zero counts as nothing won.
  Get<WinPresentation::Features::CountUp::IWinCountUpModel>().SetCurrentCountUpWinAmount(0);
  EXPECT_TRUE(Shown("Tally/Luck") && !Shown("Tally/Won"));
}

TEST_F(PerControlKeypadTest, ItsAutoplayButtonCountsDownAndCanBeCancelled) {
  SetBalance(1'000'000);
  Tap("AUTOPLAY");
  Part("Autoplay").Require<AutoSpinWidgetView>().RequestAutospins(5);
  EXPECT_TRUE(Shown("Autoplay/Left"));
  // A request for 5 reads 4 at once, because the first spin is already taken off the count.
  EXPECT_EQ(Part("Autoplay/Left").Require<Engine::Label>().text, "4");
  StepUntil([&] { return Get<IAutoSpinModel>().SpinsLeft() == 2; }, 60);
  EXPECT_EQ(Part("Autoplay/Left").Require<Engine::Label>().text, "2");
  Part("Autoplay").Require<AutoSpinWidgetView>().RequestStopAutoSpin();
  EXPECT_FALSE(Shown("Autoplay/Left")) << "cancelled, the counter hides at once";
  EXPECT_FALSE(Get<IAutoSpinModel>().IsAutoSpins());
  // A spin under way when autoplay is cancelled still has to finish before the other keys are
  // tried.
  StepUntilIdle();

  Tap("QUICK");
  EXPECT_TRUE(Get<IFastplayModel>().IsEnabled());
  Tap("TABLE");
  EXPECT_TRUE(Get<GameFeatures::Paytable::IPaytableExecutor>().IsShowing());
}

// Showing and enabling are separate commands, so each is run alone and its own effect checked. A
// command that did the work of its neighbour, or left its task incomplete, could break the
// sequences that combine them.
TEST_F(PerControlKeypadTest, CommandDelegatesRunAsTasks) {
  RunDelegate<ShowStopButton>();
  RunDelegate<EnableStopButton>();
  EXPECT_TRUE(Shown("Halt") && Available("Halt"));
  RunDelegate<DisableStopButton>();
  EXPECT_FALSE(Available("Halt"));
  RunDelegate<HideStopButton>();
  EXPECT_FALSE(Shown("Halt"));

  RunDelegate<ShowSkipButton>();
  RunDelegate<EnableSkipButton>();
  EXPECT_TRUE(Shown("Pass") && Available("Pass"));
  RunDelegate<DisableSkipButton>();
  EXPECT_FALSE(Available("Pass"));
  RunDelegate<HideSkipButton>();
  EXPECT_FALSE(Shown("Pass"));

  // The other way round from the stop and skip buttons: GO is taken away first and then brought
  // back, and so stays usable afterwards.
  RunDelegate<DisableSpinButton>();
  EXPECT_FALSE(Available("Go"));
  RunDelegate<HideSpinButton>();
  EXPECT_FALSE(Shown("Go"));
  RunDelegate<ShowSpinButton>();
  RunDelegate<EnableSpinButton>();
  EXPECT_TRUE(Shown("Go") && Available("Go"));

  // The good luck label and the amount share the panel, and showing one hides the other. The
  // caption below is switched on its own.
  RunDelegate<ShowGoodLuckMessage>();
  EXPECT_TRUE(Shown("Panel/Luck") && !Shown("Panel/Amount"));
  RunDelegate<HideGoodLuckMessage>();
  EXPECT_TRUE(!Shown("Panel/Luck") && Shown("Panel/Amount"));
  RunDelegate<ShowWinLabelMessage>();
  EXPECT_TRUE(Shown("Panel/Caption"));
  RunDelegate<HideWinLabelMessage>();
  EXPECT_FALSE(Shown("Panel/Caption"));
  RunDelegate<HideWinPanel>();
  EXPECT_FALSE(Shown("Panel"));
  RunDelegate<ShowWinPanel>();
  EXPECT_TRUE(Shown("Panel"));

  // Without autoplay the show command leaves the counter hidden. Once three spins are requested
  // the counter is hidden first, so that the show after it has something to prove. The cancel at
  // the end keeps the request from outliving this step.
  RunDelegate<ShowAutoSpinCounter>();
  EXPECT_FALSE(Shown("Autoplay/Left")) << "only during autoplay";
  Get<IAutoSpinModel>().RequestAutoSpins(3);
  RunDelegate<HideAutoSpinCounter>();
  EXPECT_FALSE(Shown("Autoplay/Left"));
  RunDelegate<ShowAutoSpinCounter>();
  EXPECT_TRUE(Shown("Autoplay/Left"));
  Get<IAutoSpinModel>().CancelAutoSpins();

  // This pair works on the image of the shared keypad, since the plain one has only good luck
  // labels.
  const Engine::Node& luck = *Machine().Find("Keypad/WinBox/GoodLuck");
  RunDelegate<HideGoodLuckImage>();
  EXPECT_FALSE(luck.ActiveSelf());
  RunDelegate<ShowGoodLuckImage>();
  EXPECT_TRUE(luck.ActiveSelf());
}

// The counting total follows the plain count-up, not a tier's celebration.
constexpr std::string_view kFreeSpinsKeypad = R"(
CountingFlow:
  type: GameFlow
  extends: slots/BaseFlow
  sequences: {celebrate: [TriggerWinCountup if HasWin]}
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    UserInterface: {keypadConfigurationVo: {freespinsTotalWinMode: COUNTUP}}
    StateMachine: {SerializableStateMachine: CountingFlow}
  children:
    FreeKeypad:
      at: [0, 200]
      size: [1000, 80]
      Canvas: {sortingOrder: 400}
      FreeSpinsKeypadView: {freeSpinsSpinButton: FsSpin, freeSpinsRemaining: Counter}
      children:
        FsSpin: {use: slots/Key, text: FS SPIN, at: [-420, 0]}
        Counter: {active: false, at: [-420, 0], Label: {style: number, size: 24}, RemainingFreeSpinsView: }
        Played: {at: [-300, 0], Label: {style: number, size: 24}, RemainingFreeSpinsView: {reverseOrder: false}}
        Times: {at: [-200, 0], Label: {style: number, size: 24}, FreeSpinsMultiplierView: }
        AllWin: {active: false, at: [-100, 0], Label: {style: number, size: 24}, AllWinMultiplierView: {multiplierText: .}}
        Both: {use: slots/Key, text: BOTH, at: [40, 0], FreeSpinsButtonView: , onClick: FreeSpinsButtonView.OnTouch}
        Total: {size: [240, 40], at: [260, 0], Label: {style: number, size: 24}, FreeSpinsTotalWinView: {format: Commas}}
)";

// Opens a keypad made of free spins views, with a flow whose celebration is only the plain
// count-up, run if there is a win. Part and TextOf take paths below FreeKeypad.
class FreeSpinsKeypadTest : public Testing::MachineTest {
 protected:
  void SetUp() override { OpenYaml(kFreeSpinsKeypad); }

  Engine::Node& Part(std::string_view path) const { return *Machine().Find("FreeKeypad")->Find(path); }
  const std::string& TextOf(std::string_view path) const { return Part(path).Require<Engine::Label>().text; }
};

TEST_F(FreeSpinsKeypadTest, ItsViewsFollowARoundOfFreeSpins) {
  backend.ForceOutcome("freeSpins");
  std::vector<std::int64_t> totals;
  std::set<std::string> remaining;
  std::set<std::string> multipliers;
  bool spinButtonWasRefused = false;
  // Play runs the whole round in one call, so what the views show along the way can only be
  // sampled from a listener on each frame.
  BeforeFrame.Add(&owner, [&] {
    // Frames outside the free spins are skipped, otherwise texts left from the base game would end
    // up in the sets.
    if (!Get<IFreeSpinsModel>().IsInFreespins()) return;
    // The total is written with commas, so 1,500 becomes 1500 before it is parsed. An empty field
    // is passed over, and a value equal to the last one is not stored again.
    const std::string total = Core::Replace(TextOf("Total"), ",", "");
    if (!total.empty() && (totals.empty() || totals.back() != Core::ParseInt64(total))) {
      totals.push_back(Core::ParseInt64(total));
    }
    remaining.insert(TextOf("Played"));
    multipliers.insert(TextOf("Times"));
    // Once set, the flag stays set, so a single frame with the button off is enough.
    spinButtonWasRefused |= !Part("FsSpin").Require<Engine::Button>().IsInteractable();
  });
  ASSERT_TRUE(Play());
  const int spins = Get<IFreeSpinsModel>().TotalFreeSpins();
  // Played counts up with each spin, so the set grows by one text a spin. One may be missing: 10
  // spins need at least 9 different texts.
  EXPECT_GE(remaining.size(), spins - 1) << "a count for each spin";
  EXPECT_TRUE(spinButtonWasRefused) << "the spin button is off while the reels turn";
  // The total has to run on through the round. Totals of 0, 50, 120 pass, while a restart for each
  // spin, such as 0, 50, 0, 70, fails.
  EXPECT_TRUE(std::ranges::is_sorted(totals));
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back(), Get<IFreeSpinsModel>().LastSpinRunningTotalWin());
  EXPECT_GT(totals.size(), 3) << "it counts up with each win";
  // Comparing the whole set means that no sampled frame may show another text, not even an empty
  // one.
  EXPECT_EQ(multipliers, std::set<std::string>{"2"}) << "the multiplier of the results";
  EXPECT_EQ(Balance(), LedgerBalance());
  Shot("keypad_free_spins_views");
}

TEST_F(FreeSpinsKeypadTest, ItsButtonAndItsCountersFollowTheirCommands) {
  auto& factory = Get<Sequences::TaskFactory>();
  // The delegate type appears in no parameter and cannot be deduced, which is why the calls spell
  // out run.operator()<...>().
  const auto run = [&]<class Delegate>() { factory.CreateExecuteSyncTask<Delegate>()->Execute(); };
  Game().Create<HideFreeSpinsKeypadTask>()->Execute();
  EXPECT_FALSE(Machine().Find("FreeKeypad")->ActiveSelf());
  Game().Create<ShowFreespinsKeypadTask>()->Execute();
  EXPECT_TRUE(Machine().Find("FreeKeypad")->ActiveSelf());
  // The counter and the button sit at the same position, so each swap must show one and hide the
  // other.
  run.operator()<SwapFSButtonWithFSCounter>();
  EXPECT_TRUE(Part("Counter").ActiveSelf() && !Part("FsSpin").ActiveSelf());
  run.operator()<SwapFSCounterWithFSButton>();
  EXPECT_TRUE(!Part("Counter").ActiveSelf() && Part("FsSpin").ActiveSelf());

  // The button skips once a presentation has begun, and stops the reels once a spin has.
  int skips = 0;
  // Counts the requests to abort a presentation. That number tells the two meanings of a tap on
  // BOTH apart: the first tap raises it to 1 and the second must leave it there.
  Get<WinPresentation::System::AbortWinPresentationRequestedSignal>().Event.Add(&owner, [&] { ++skips; });
  run.operator()<FreeSpinsNotifyWinPresentationStart>();
  Game().Create<EnableSkipWinPresentationButtonTask>()->Execute();
  Tap("BOTH");
  EXPECT_EQ(skips, 1);
  // Switches the same key from skipping to stopping. The forced loss brings no win of its own into
  // the check.
  run.operator()<FreeSpinsNotifySpinStart>();
  backend.ForceOutcome("loss");
  Spin();
  Step(3);
  Game().Create<EnableStopButtonTask>()->Execute();
  Tap("BOTH");
  EXPECT_EQ(skips, 1);
  int frames = 0;
  // Counts the frames from the tap until the reels rest. The limit of 600 only ends the loop, and
  // the real demand is fewer than 30.
  for (; Get<ISpinScheduler>().IsSpinning() && frames < 600; ++frames) Step();
  EXPECT_LT(frames, 30) << "the reels stopped at the tap";
  StepUntilIdle();

  // The latest result is the forced loss above, which carries no multiplier, so the command has
  // nothing to show.
  Game().Create<ShowAllWinMultiplierTask>()->Execute();
  EXPECT_FALSE(Part("AllWin").ActiveSelf()) << "a result without a multiplier shows none";
}

// Builds keys with four child images, one for each look, which start inactive and are switched by
// the ButtonSwitch. Nine has a key for each button of the normal form, and NineFree has one key
// and four labels that start with the text 9.
class NineSliceKeypadTest : public Testing::MachineTest {
 protected:
  void SetUp() override {
    OpenYaml(R"(
SwitchKey:
  params: {text: ""}
  use: slots/Key
  text: $text
  ButtonSwitch: {button: ., buttonUp: Up, buttonDown: Down, buttonHighlight: Highlight, buttonDisabled: Off}
  children:
    $item: {repeat: [Up, Down, Highlight, Off], active: false, size: 10, at: [0, 30], Image: }
Game:
  extends: test_video/test_video_game
  children:
    Nine:
      at: [0, 200]
      Canvas: {sortingOrder: 400}
      NineSliceNormalKeypadView: {spinButton: Spin9, payTableButton: Pays9, autospinButton: Auto9, betIncrease: More9, betDecrease: Less9}
      children:
        $(item)9: {repeat: [Spin, Pays, Auto, More, Less], use: SwitchKey, text: $item, at: [$(i*120-240), 0]}
    NineFree:
      at: [0, 100]
      Canvas: {sortingOrder: 400}
      NineSliceFreespinsKeypadView: {spinButton: FreeSpin9, userBalance: Balance, freeSpins: Count, totalWin: Total, winText: Win}
      children:
        FreeSpin9: {use: SwitchKey, text: SPIN}
        $item: {repeat: [Balance, Count, Total, Win], at: [$(i*120-300), 40], Label: {text: "9"}}
)");
  }

  // The look that each key of a keypad shows.
  std::string Looks(std::string_view keypad, std::initializer_list<const char*> keys) const {
    std::vector<std::string> looks;
    for (const char* key : keys) {
      // Joins the names of the active images, so a key that shows two looks at once reads UpDown
      // and one that shows none reads as empty. Either fails a comparison with a single look.
      std::string shown;
      for (const char* look : {"Up", "Down", "Highlight", "Off"}) {
        if (Machine().Find(keypad)->Find(key)->Find(look)->ActiveSelf()) shown += look;
      }
      looks.push_back(shown);
    }
    return Core::Join(looks, " ");
  }
};

TEST_F(NineSliceKeypadTest, KeysShowTheLookOfTheirState) {
  // Deduced as an initializer list of C strings, the type that Looks takes. The order here is the
  // order of the looks in the expected texts.
  const auto keys = {"Spin9", "Pays9", "Auto9", "More9", "Less9"};
  EXPECT_EQ(Looks("Nine", keys), "Up Up Up Up Up");
  Game().Create<SetKeypadSpinModeTask>()->Execute();
  EXPECT_EQ(Looks("Nine", keys), "Down Up Up Up Up") << "a spin button that is off keeps its pressed look";
  EXPECT_FALSE(Machine().Find("Nine/Spin9")->Require<Engine::Button>().IsInteractable());
  // This form is given no stop button. The command to hide it is what brings the spin key back up
  // after a spin.
  Get<IKeypadExecutor>().HideStopButton();
  EXPECT_EQ(Looks("Nine", keys), "Up Up Up Up Up");
  auto& view = Machine().Find("Nine")->Require<NineSliceNormalKeypadView>();
  // Switching off the whole keypad shows the exception again: the spin key goes Down while the
  // other four go Off.
  view.DisableKeypad();
  EXPECT_EQ(Looks("Nine", keys), "Down Off Off Off Off");
  view.OnKeypadEnable();
  EXPECT_EQ(Looks("Nine", keys), "Up Up Up Up Up");

  auto& pays = Machine().Find("Nine/Pays9")->Require<ButtonSwitch>();
  // A requested look is taken only if it fits the state of the key, so the calls below change the
  // state first and then ask for a look.
  pays.ShowDisabled();
  EXPECT_EQ(Looks("Nine", {"Pays9"}), "Up") << "a key that takes taps has no disabled look";
  pays.SetDisabledState(true);
  pays.ShowHighlight();
  EXPECT_EQ(Looks("Nine", {"Pays9"}), "Off") << "nor one that does not a highlight";
  pays.SetDisabledState(false);
  pays.ShowHighlight();
  EXPECT_EQ(Looks("Nine", {"Pays9"}), "Highlight");
}

TEST_F(NineSliceKeypadTest, TheFreeSpinsFormEmptiesItsTextsButTheBalance) {
  // Returns a copy of the text, so a value read earlier does not change with the label.
  const auto text = [&](const char* name) {
    return Machine().Find("NineFree")->Find(name)->Require<Engine::Label>().text;
  };
  // Each label was opened with a 9, so what is left of it shows which texts the view emptied. The
  // joined texts are empty only if the three are.
  EXPECT_EQ(text("Balance"), "9");
  EXPECT_EQ(text("Count") + text("Total") + text("Win"), "");
  auto& view = Machine().Find("NineFree")->Require<NineSliceFreespinsKeypadView>();
  // Puts a text back first, so that the empty label afterwards is the work of DisableKeypad and
  // not of the opening.
  view.winText.SetText("100");
  view.DisableKeypad();
  EXPECT_EQ(text("Win"), "");
  EXPECT_EQ(Looks("NineFree", {"FreeSpin9"}), "Down");
  view.EnableKeypad();
  EXPECT_EQ(Looks("NineFree", {"FreeSpin9"}), "Up");
}

// Every display writes through a text field: a rich label breaks its lines, a plain one shows the text as
// written, and a field without a label keeps the text for whoever reads it.
TEST_F(NineSliceKeypadTest, ATextFieldBreaksLinesOnlyInARichLabel) {
  // A raw string: it holds a backslash followed by the letter n, not a line break. Turning that
  // pair into a break is what is under test.
  const std::string written = R"(BIG\nWIN)";
  Engine::Node& node = Machine().CreateChild("Field");
  auto& label = node.Add<Engine::Label>();
  TextFieldWrapper field(node);
  field.SetText(written);
  EXPECT_EQ(label.text, "BIG\nWIN");
  EXPECT_EQ(field.Text(), "BIG\nWIN");
  // The same text is written again after the change, since the field decides about line breaks
  // when it writes.
  label.richText = false;
  field.SetText(written);
  EXPECT_EQ(label.text, written);

  // This node gets no label, so the text can only come back from the field itself, with the
  // backslash pair left as it was.
  TextFieldWrapper bare(Machine().CreateChild("Bare"));
  bare.SetText(written);
  EXPECT_EQ(bare.Text(), written);
}

}  // namespace
}  // namespace Qor::Slots::Keypad
