// The debug tools that steer, record and play a running machine.
#include <chrono>

#include "core/text.h"
#include "engine/device/clipboard.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/picker.h"
#include "slots/animation/wait_tasks.h"
#include "slots/anticipation/anticipation.h"
#include "slots/big_win/models.h"
#include "slots/debug/buttons.h"
#include "slots/debug/export_fsm.h"
#include "slots/debug/frame_tools.h"
#include "slots/debug/game_buttons.h"
#include "slots/debug/loaders.h"
#include "slots/debug/spin_catalogue.h"
#include "slots/debug/state_machine_panels.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/remote_config.h"
#include "support/engine/content.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using Debug::DebugSpin;

// The usual path through these tests is to open a game, put a debug component into its node tree,
// drive it with spins, taps or direct calls, and read the result from the models, the backend's
// last session or the screen. A component that must be there when the flow starts is written into
// the YAML the game is opened from. One that can join later is added with AddTool after Open.
// Play, Step, Tap, SetBalance and the backend come from the base fixture, so simulated frames pass
// only when a test asks for them.
class DebugToolsTest : public Testing::MachineTest {
 protected:
  // Set in the constructor, which runs before any test body, so the permission is already given
  // when a test opens its first game.
  DebugToolsTest() { backend.AllowDebugTools(); }

  // The last valid stop of each reel, as stops count from 0: a reel with 30 symbols gives 29. It
  // reads the reels model of the open machine, so a game must be open.
  std::vector<int> HighestStops() const {
    const auto& reels = Get<IReelsModel>();
    std::vector<int> highest;
    for (int reel = 0; reel < reels.GetNumberOfReels(); ++reel) {
      highest.push_back(reels.GetNumberOfSymbolsOnReel(reel) - 1);
    }
    return highest;
  }

  // The component of the template "Tool" of this text, made in the machine and started.
  template <class T>
  T& AddTool(const std::string& yaml) {
    tools = Testing::PackYaml(yaml, app.Types());
    // The text needs an entry called Tool. Further entries beside it, such as Line or Made in
    // later tests, are templates that Tool can refer to.
    Engine::Node& tool = tools->Load<Engine::Template>("Tool")->Instantiate(&Machine(), &Game());
    Step();
    return tool.Require<T>();
  }

  // A failed spin is reported with EXPECT, since ASSERT cannot be used in a function that returns
  // a value. The session must hold at least one spin, as front() is undefined on an empty list.
  std::vector<int> StopsOfAPlayedSpin() {
    EXPECT_TRUE(Play());
    return backend.LastSession().spins.front().stops;
  }

  // Held by the fixture and not by a local in AddTool, so the loaded templates outlive that call.
  // A second AddTool in the same test replaces the bundle.
  Core::Own<Engine::Bundle> tools;
};

// No space follows the comma: {1, 2} gives "1,2". The tests compare this text exactly with
// catalogue values and labels, and also paste it into a YAML list.
std::string Joined(const std::vector<int>& numbers) {
  std::vector<std::string> texts;
  for (const int number : numbers) texts.push_back(std::to_string(number));
  return Core::Join(texts, ",");
}

// The resolver counts like an odometer whose first reel turns fastest: a reel past its highest
// stop goes back to 0 and the next reel steps.
TEST_F(DebugToolsTest, TheResolverForcesOneCombinationOfStopsAfterAnotherUntilAllHaveBeenSent) {
  Open("test_video");
  const std::vector<int> highest = HighestStops();
  // The highest stops can be read only from an open machine, so the game is opened once for them
  // and then again with the tool inside.
  Leave();
  const auto openWith = [&](const std::vector<int>& initial) -> Debug::DebugSpinsResolver& {
    // In the machine from the start, so that it hears of a spin request before the flow does.
    OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Tool: {DebugSpinsResolver: {forceStops: true, reelsForceStopInitial: [)" +
             Joined(initial) + "]}}");
    SetBalance(1'000'000);
    return Machine().Find("Tool")->Require<Debug::DebugSpinsResolver>();
  };

  // One short of the end on the last reel, so that the next step carries through all the others.
  // With 30 symbols on each of five reels, the three spins would be 29,29,29,29,28, then
  // 0,0,0,0,29, then 1,0,0,0,29.
  std::vector<int> initial = highest;
  --initial.back();
  auto& resolver = openWith(initial);
  EXPECT_EQ(StopsOfAPlayedSpin(), initial);
  std::vector<int> carried(highest.size(), 0);
  carried.back() = highest.back();
  EXPECT_EQ(StopsOfAPlayedSpin(), carried) << "the lower reels wrap, and the last one steps";
  carried.front() = 1;
  EXPECT_EQ(StopsOfAPlayedSpin(), carried);

  const auto& catalogue = resolver.Catalogue();
  ASSERT_EQ(catalogue.size(), 1);
  EXPECT_EQ(catalogue[0].gameMode, "BASEGAME");
  EXPECT_EQ(catalogue[0].spins.front().value, Joined(initial));
  // More spins give tiers the chance to come up again. The loop below then shows that a repeated
  // tier adds no second entry.
  for (int spin = 0; spin < 10; ++spin) Play();
  for (const DebugSpin& spin : catalogue[0].spins) {
    EXPECT_EQ(std::ranges::count(catalogue[0].spins, spin.tier, &DebugSpin::tier), 1) << "each tier once";
  }

  Leave();
  // Starting on the very last combination leaves one spin to force. Forcing is still on after it
  // and is dropped only when the next spin finds nothing left.
  auto& exhausted = openWith(highest);
  EXPECT_EQ(StopsOfAPlayedSpin(), highest);
  EXPECT_TRUE(Get<RemoteConfigVO>().IsForcedReels());
  // This relies on the unforced spin not landing on all zeros by itself.
  EXPECT_NE(StopsOfAPlayedSpin(), std::vector<int>(highest.size(), 0)) << "after the last, it stops forcing";
  EXPECT_FALSE(exhausted.forceStops);
  EXPECT_FALSE(Get<RemoteConfigVO>().IsForcedReels());
  // The count has already wrapped to all zeros and treats that combination as spent. Turning
  // forcing on again therefore steps first and sends 1 on the first reel.
  exhausted.forceStops = true;
  carried.assign(highest.size(), 0);
  carried.front() = 1;
  EXPECT_EQ(StopsOfAPlayedSpin(), carried) << "and starts again after 0,0,0,0,0";
}

// With a highest value of 1, each of the five digits is 0 or 1, which makes 2 to the power 5, or
// 32, combinations for one set of stops. Spins 0 to 31 therefore share the same stops, and spin 32
// is the first to step them. The first digit turns fastest, so spin 2 sends 0,1,0,0,0.
TEST_F(DebugToolsTest, ReplacementDigitsRunThroughAllTheirValuesBeforeTheStopsStep) {
  // The partner's dialect is the one with replacements.
  OpenYaml(R"(
Game:
  extends: test_tumble/test_tumble_game
  children:
    Tool: {DebugSpinsResolver: {forceStops: true, useReplacements: true, replacementMaxValue: 1}}
)",
           "test_tumble");
  SetBalance(1'000'000);
  // Longer frames mean fewer steps for 34 complete spins.
  frameSeconds = 0.1;
  std::vector<std::string> sent;
  for (int spin = 0; spin < 34; ++spin) {
    ASSERT_TRUE(Play());
    sent.push_back(Get<RemoteConfigVO>().forcedReelStops);
  }
  // The value closes the list of stops itself and opens the replacement list without closing it,
  // so it fits only where the surrounding text supplies the outer brackets.
  EXPECT_EQ(sent[0], R"(0,0,0,0,0],"replacement":[0,0,0,0,0)");
  EXPECT_EQ(sent[1], R"(0,0,0,0,0],"replacement":[1,0,0,0,0)");
  EXPECT_EQ(sent[2], R"(0,0,0,0,0],"replacement":[0,1,0,0,0)");
  EXPECT_EQ(sent[31], R"(0,0,0,0,0],"replacement":[1,1,1,1,1)");
  EXPECT_EQ(sent[32], R"(1,0,0,0,0],"replacement":[0,0,0,0,0)");
  EXPECT_EQ(sent[33], R"(1,0,0,0,0],"replacement":[1,0,0,0,0)");
}

TEST_F(DebugToolsTest, ALocalSpinFromTheCatalogueReplaysTheReplyItRecorded) {
  Open("test_video");
  SetBalance(1'000'000);
  auto& resolver = AddTool<Debug::DebugLocalSpinsResolver>("Tool: {DebugLocalSpinsResolver: }");
  // The second loss falls in the same tier as the first and is not recorded again, which is why
  // three spins leave two entries.
  for (const char* outcome : {"loss", "loss", "win"}) {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }
  // Grid and payout are taken now, while the win is still the latest spin.
  const SymbolGrid won = Symbols();
  const std::int64_t payout = backend.LastSession().payout;
  ASSERT_EQ(resolver.Catalogue().size(), 1);
  const std::vector<DebugSpin>& spins = resolver.Catalogue()[0].spins;
  ASSERT_EQ(spins.size(), 2) << "one loss, and the win";
  EXPECT_EQ(spins[0].tier, -1);
  EXPECT_NE(spins[1].tier, -1);

  // The backend is told to lose, so the winning grid and payout can come only from the recording.
  Get<Debug::IForceReelPM>().ForceLocalSpin(spins[1].value);
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  EXPECT_EQ(Symbols(), won);
  EXPECT_EQ(Get<IWinDataProvider>().TotalWin(), payout);
}

TEST_F(DebugToolsTest, TheTapSimulatorPlaysUntilTheTokensRunOutOrTheGamePauses) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Simulate:
      use: GreenButton
      at: [0, 200]
      DebugUserSpinTapSimulator:
        buttonTextField: Text
        spinButton: Keypad/Spin
        skipButton: Keypad/Skip
        stopButton: Keypad/Stop
        MaxSecBetweenSpinTap: 0.3
        MaxSecBetweenSkipTap: 0.3
        MaxSecBetweenStopTap: 0.3
      onClick: DebugUserSpinTapSimulator.ToggleSimulation
)");
  auto& simulator = Machine().Find("Simulate")->Require<Debug::DebugUserSpinTapSimulator>();
  int spins = 0;
  Get<ISpinScheduler>().Started.Add(&owner, [&] { ++spins; });
  // Losses keep the balance from being refilled. Three bets of money then allow exactly three
  // spins, and the fourth outcome is spare in case the simulator plays one too many.
  for (int spin = 0; spin < 4; ++spin) backend.ForceOutcome("loss");
  SetBalance(3 * TotalBet());
  simulator.ToggleSimulation();
  EXPECT_TRUE(robot.ShowsText("STOP TAP SIMULATION"));
  StepUntil([&] { return !simulator.IsSimulating(); }, 120);
  EXPECT_EQ(spins, 3);
  EXPECT_TRUE(robot.ShowsText("START TAP SIMULATION"));

  // With plenty of money, running out of tokens can no longer end the simulation, so only the
  // popup can.
  SetBalance(1'000'000);
  StepUntilIdle();
  simulator.ToggleSimulation();
  // Waits for a new spin, to be sure the simulator is really playing when the popup opens.
  StepUntil([&] { return spins > 3; }, 30);
  SetPopupOpen(true);
  EXPECT_FALSE(simulator.IsSimulating());
  EXPECT_TRUE(robot.ShowsText("START TAP SIMULATION"));
  SetPopupOpen(false);
  StepUntilIdle();
  // The count is taken once the machine has come to rest. Closing the popup must not resume the
  // simulation, so five more seconds may add no spin.
  const int afterPause = spins;
  StepSeconds(5);
  EXPECT_EQ(spins, afterPause);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Several tools share one machine here, and the parts run in order: anticipation, big win, dark
// overlay, then the parser of typed coordinates.
TEST_F(DebugToolsTest, ButtonsShowTheAnticipationTheBigWinAndTheDarkOverlay) {
  OpenYaml(R"(
Game:
  extends: slots/FreeSpinsMachine
  game: test_video
  symbols: slots/PlainSymbols
  MasterInstaller:
    Win:
      HasAllWinningSymbols: true
      BigWinInstallerConfigVo: {bigWinVO: {bigWinTiers: [{name: BIG, value: 10, bigWinTierSetTime: [1]}]}}
  children:
    Tools:
      Canvas: {sortingOrder: 500}
      children:
        AniticipationInputField: {use: InputField, at: [0, 200]}
        WinCountUpText: {Label: {text: "123456"}}
        Anticipation: {DebugAnticipationButtons: }
        BigWin: {DebugBigWin: }
        Marks: {use: slots/DarkOverlay}
        Alt: {DebugDarkOverlayAlt: }
        HideMarks: {DebugHideOverlayButton: {darkOverlay: Marks}}
        ShowWins: {DebugShowDarkOverlayButton: {darkOverlay: Marks}}
)");
  const Engine::Node& tools = *Machine().Find("Tools");
  std::vector<Engine::Vec2> shown;
  Get<GameFeatures::Anticipation::IAnticipationPresentationModel>().OnShowRequested.Add(
      &owner, [&](Engine::Vec2 centre) { shown.push_back(centre); });
  // The node is looked up by this exact name, so the odd spelling must match the YAML above.
  auto& field = tools.Find("AniticipationInputField")->Require<Engine::InputField>();
  auto& anticipation = tools.Find("Anticipation")->Require<Debug::DebugAnticipationButtons>();
  // The three inputs are an empty field, a reel in range and one past the end. The 9 is cut to 4,
  // the last of five reels, and written back to the field. The growing x values show that the
  // empty field stands for a reel to the left of reel 2.
  for (const char* typed : {"", "2", "9"}) {
    field.SetText(typed);
    anticipation.TriggerShow();
  }
  EXPECT_EQ(field.Text(), "4") << "past the last reel, it is the last reel";
  ASSERT_EQ(shown.size(), 3);
  EXPECT_LT(shown[0].x, shown[1].x);
  EXPECT_LT(shown[1].x, shown[2].x);
  // Text that is no number throws before anything is requested, so the list stays at three.
  field.SetText("two");
  EXPECT_ANY_THROW(anticipation.TriggerShow());
  EXPECT_EQ(shown.size(), 3);
  anticipation.TriggerHide();

  int celebrations = 0;
  Get<WinPresentation::Features::BigWin::IBigWinPresentationModel>().AnimationRequested.Add(
      &owner, [&] { ++celebrations; });
  // The amount is the text of the WinCountUpText label. It becomes the total win and lies far
  // above the tier's value of 10, so one celebration is requested.
  tools.Find("BigWin")->Require<Debug::DebugBigWin>().Trigger();
  EXPECT_EQ(Get<IWinDataProvider>().TotalWin(), 123456);
  EXPECT_EQ(celebrations, 1);
  // Gives the celebration time to end before a real spin is played.
  StepSeconds(30);

  int darkened = 0;
  using WinPresentation::Features::AllWinningSymbols::IAllWinningSymbolsPM;
  // The listener is added before the spin, so the count covers the spin and the button together:
  // the two make one request.
  Get<IAllWinningSymbolsPM>().ShowRequested.Add(&owner, [&] { ++darkened; });
  backend.ForceOutcome("win");
  Play();
  tools.Find("ShowWins")->Require<Debug::DebugShowDarkOverlayButton>().ShowCoordinates();
  EXPECT_EQ(darkened, 1);

  // This tool is given no overlay in the YAML and lights the one bound in the machine's container,
  // not Marks.
  tools.Find("Alt")->Require<Debug::DebugDarkOverlayAlt>().Show();
  // A cast to a reference throws if the bound view is of another class, so a wrong binding ends
  // the test here.
  auto& machineOverlay = dynamic_cast<VisualComponents::MaskableDarkOverlayView&>(
      Get<VisualComponents::IMaskableDarkOverlayView>());
  EXPECT_TRUE(machineOverlay.DarkOverlayCamera->ActiveSelf());
  machineOverlay.Hide();
  auto& marks = tools.Find("Marks")->Require<VisualComponents::MaskableDarkOverlayView>();
  // Shown first, so that the check after Hide proves a change and not just the starting state.
  marks.Show({{0, 0}});
  tools.Find("HideMarks")->Require<Debug::DebugHideOverlayButton>().Hide();
  EXPECT_FALSE(marks.DarkOverlayCamera->ActiveSelf());

  using Debug::DebugShowDarkOverlayButton;
  // Points are separated by bars and their coordinates by commas. A part without two numbers, like
  // the 7, is dropped. When no point is left, as with "5", the result is a fixed diagonal of
  // three.
  EXPECT_EQ(DebugShowDarkOverlayButton::ParseInput("1,2|3.5,4|7"),
            (std::vector<Engine::Vec2>{{1, 2}, {3.5f, 4}}));
  EXPECT_EQ(DebugShowDarkOverlayButton::ParseInput("5"), (std::vector<Engine::Vec2>{{0, 0}, {1, 1}, {2, 2}}));
}

TEST_F(DebugToolsTest, ButtonsChooseTheKeypadsModeAndOpenThePaytable) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Tools:
      Canvas: {sortingLayer: UI, sortingOrder: 500}
      children:
        Modes: {size: [200, 60], at: [0, 250], Image: , Picker: , DebugSetKeypadMode: {modesDropdown: .}}
        Pays: {use: GreenButton, at: [-300, 100], TriggerPayTableMessages: {textField: Text}, onClick: TriggerPayTableMessages.ToggleShowHidePayTable}
        Open: {use: GreenButton, text: OPEN, at: [300, 100], DebugPaytableButton: , onClick: DebugPaytableButton.OnTouch}
)");
  // The YAML gives the picker no options, so the ones found here were filled in by the tool on the
  // same node.
  const auto& picker = Machine().Find("Tools/Modes")->Require<Engine::Picker>();
  ASSERT_GE(picker.options.size(), 3);
  EXPECT_EQ(picker.options[0], "IDLE");
  EXPECT_EQ(picker.options[2], "SPINNING");
  // The mode is chosen by its place in the options, so 2 means SPINNING, as checked above. In that
  // mode the stop key replaces the spin key.
  Machine().Find("Tools/Modes")->Require<Debug::DebugSetKeypadMode>().SelectMode(2);
  EXPECT_TRUE(Machine().Find("Keypad/Stop")->ActiveSelf());
  EXPECT_FALSE(Machine().Find("Keypad/Spin")->ActiveSelf());
  // Puts the keypad back to its resting mode before the paytable buttons are tried.
  Get<Keypad::IGlobalKeypadExecutor>().SetMode("IDLE");

  auto& paytable = Get<GameFeatures::Paytable::IPaytableExecutor>();
  // A button is tapped by the text it shows, so each later tap also depends on the label having
  // changed after the one before.
  EXPECT_TRUE(Tap("Show PayTables"));
  EXPECT_TRUE(paytable.IsShowing());
  EXPECT_TRUE(robot.ShowsText("Hide PayTables"));
  EXPECT_TRUE(Tap("Hide PayTables"));
  EXPECT_FALSE(paytable.IsShowing());
  EXPECT_TRUE(robot.ShowsText("Show PayTables"));
  EXPECT_TRUE(Tap("OPEN"));
  EXPECT_TRUE(paytable.IsShowing());
  EXPECT_TRUE(robot.ShowsText("Hide PayTables")) << "the label follows an opening from elsewhere";
  paytable.ClosePaytable();
  // The label may need some frames to follow a closing that did not come from its own button,
  // hence the wait.
  EXPECT_TRUE(StepUntil([&] { return robot.ShowsText("Show PayTables"); }, 2));
}

TEST_F(DebugToolsTest, TheIntegrationPanelRemovesItselfAsShipped) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Integration: {DebugIntegration: }
    Coordinates: {DebugWinCoordsButton: }
    WinCoordsText: {Label: {text: "1,2,x"}}
)");
  // The node is still found, and only the component is gone. Get answers null for a missing
  // component, which is why it is used here in place of Require.
  EXPECT_EQ(Machine().Find("Integration")->Get<Debug::DebugIntegration>(), nullptr);
  auto& coordinates = Machine().Find("Coordinates")->Require<Debug::DebugWinCoordsButton>();
  // One part that is no number rejects the whole text. The second text has a space after the
  // comma, which is accepted: the last call passes by not throwing.
  EXPECT_ANY_THROW(coordinates.ShowWinCoords());
  Machine().Find("WinCoordsText")->Require<Engine::Label>().text = "1, 2";
  coordinates.ShowWinCoords();
}

TEST_F(DebugToolsTest, FrameToolsAndSmallButtonsChangeWhatTheySay) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Panel:
      Canvas: {sortingOrder: 500}
      ToggleDebugVisibility:
      children:
        Rate: {at: [0, 250], Label: {text: ""}, FPSCounter: {updateInterval: 0.1}}
        Slow: {FramerateThrotler: {ProbabilityXFrame: 1, MinMsAdded: 2, MaxMsAdded: 3}}
        Balance: {at: [0, 200], Label: {text: ""}, DebugContainerTopBarBalance: {balanceText: .}}
        Bet: {DebugModifyBetButton: }
        Speed: {DebugToggleTimeSpeed: }
)");
  const Engine::Node& panel = *Machine().Find("Panel");
  // Measured on the real clock, because simulated time would not show a frame being held. Ten
  // frames of at least 2 ms each make the 20 ms expected below.
  const auto started = std::chrono::steady_clock::now();
  Step(10);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(20))
      << "each frame was held";
  // Stops the delays, so that the remaining steps of the test run at full speed.
  panel.Find("Slow")->Require<Debug::FramerateThrotler>().ProbabilityXFrame = 0;
  // Three update intervals of 0.1 seconds, enough for the counter to write its text.
  StepSeconds(0.3);
  const std::string rate = panel.Find("Rate")->Require<Engine::Label>().text;
  // The ending " FPS " is five characters long, so a longer text has something in front of it.
  EXPECT_TRUE(rate.ends_with(" FPS ") && rate.size() > 5) << rate;

  SetBalance(12345);
  EXPECT_EQ(panel.Find("Balance")->Require<Engine::Label>().text, "12345");

  auto& bets = Get<IBetModel>();
  auto& bet = panel.Find("Bet")->Require<Debug::DebugModifyBetButton>();
  const std::vector<std::int32_t> values = bets.AvailableCoinValues();
  // Starts at the lowest value, so that the decrease has nowhere to go. The later at(1) throws if
  // the game offers a single coin value.
  bets.SetCurrentCoinValue(values.front());
  bet.DecreaseBet();
  EXPECT_EQ(bets.CurrentCoinValue(), values.front()) << "nothing below the lowest";
  bet.IncreaseBet();
  EXPECT_EQ(bets.CurrentCoinValue(), values.at(1));

  panel.Find("Speed")->Require<Debug::DebugToggleTimeSpeed>().ChangeTimeSpeed(2);
  EXPECT_EQ(Core::Runtime::Current().timeScale, 2);
  // The time scale belongs to the current runtime and not to this tool, so it is set back to 1
  // before more steps are taken.
  panel.Find("Speed")->Require<Debug::DebugToggleTimeSpeed>().ChangeTimeSpeed(1);

  const auto& canvas = panel.Require<Engine::Canvas>();
  ASSERT_TRUE(canvas.Enabled());
  robot.Drag({300, 0}, {-300, 0});
  Step(2);
  EXPECT_FALSE(canvas.Enabled()) << "a swipe to the left hides it";
  // The same swipe again must leave the panel hidden, which shows that the direction decides and
  // that a swipe is no toggle.
  robot.Drag({300, 0}, {-300, 0});
  Step(2);
  EXPECT_FALSE(canvas.Enabled());
  robot.Drag({-300, 0}, {300, 0});
  Step(2);
  EXPECT_TRUE(canvas.Enabled()) << "and one to the right shows it";
}

// A wrong number of stops is only noted, while text that is no number throws.
TEST_F(DebugToolsTest, TypedStopsMoveEveryReelOrNone) {
  Open("test_video");
  auto& force = AddTool<Debug::DebugForceReels>(R"(
Tool:
  DebugForceReels: {reelStopsString: Field}
  children: {Field: {InputField: }}
)");
  auto& field = Machine().Find("Tool/Field")->Require<Engine::InputField>();
  const auto before = Get<IReelsModel>().GetNumberOfReels();
  field.SetText("1, 2");
  // Old notes are dropped, so the line searched for can come only from the call below.
  notes.clear();
  force.ForceReels();
  EXPECT_TRUE(std::ranges::any_of(notes, [](const std::string& line) {
    return line.find("2 stops for 5 reels: nothing is moved") != std::string::npos;
  }));
  field.SetText("1,x");
  EXPECT_ANY_THROW(force.ForceReels());
  // The parentheses make this a count and a value: five reels give "1,1,1,1,1". The call passes by
  // not throwing.
  field.SetText(Joined(std::vector(static_cast<std::size_t>(before), 1)));
  force.ForceReels();
}

// Every machine's panel: its simulator presses the machine's own keys, and with no precog feature there is no
// precog list.
TEST_F(DebugToolsTest, EveryMachinesPanelSimulatesItsKeysAndOffersNoPrecogWithoutThatFeature) {
  Open("test_video");
  Engine::Node& panel = *Machine().Find("Debug");
  // The node exists in every panel and is merely inactive, so Find succeeds either way.
  EXPECT_FALSE(panel.Find("DebugTools/Precog")->ActiveSelf());
  auto& simulator = panel.Require<Debug::DebugUserSpinTapSimulator>();
  // Pointers are compared, so the simulator must hold the very components on the machine's keypad
  // and not others of the same kind.
  EXPECT_EQ(simulator.spinButton.Get(), Machine().Find("Keypad/Spin")->Get<Keypad::SpinButton>());
  EXPECT_EQ(simulator.stopButton.Get(), Machine().Find("Keypad/Stop")->Get<Keypad::StopButton>());
  EXPECT_EQ(simulator.skipButton.Get(),
            Machine().Find("Keypad/Skip")->Get<Keypad::SkipWinPresentationButton>());
}

TEST_F(DebugToolsTest, ThePanelFollowsTheFlowLogsItsStatesAndCopiesTheLastStops) {
  Open("test_video");
  // Line, Choice and Entry are templates the panel copies for its rows and buttons, and Tool is
  // the panel itself. A single dot refers to the node the component sits on.
  auto& panel = AddTool<Debug::DebugFSMPanel>(R"(
Line: {Label: , DebugTaskInfoButton: {textField: .}}
Choice: {use: GreenButton, ForceReelButtonView: {button: ., textField: Text}}
Entry:
  ForceCustomReelButtonView: {button: Force, inputField: Stops}
  children: {Stops: {InputField: }, Force: {use: GreenButton}}
Tool:
  DebugFSMPanel:
    {currentStateText: State, currentReelStops: Stops, taskInfoButtonPrefab: Line, executingTasksContainer: Running,
     executedTaskContainer: Executed, forceReelsButtonView: Choices}
  children:
    State: {Label: }
    Stops: {Label: }
    Running: {}
    Executed: {}
    Choices: {ForceReelsDebugView: {buttonPrefab: Choice, customButtonPrefab: Entry, buttonsContainer: .}}
)");
  EXPECT_EQ(Machine().Find("Tool/State")->Require<Engine::Label>().text, "State: IDLE");
  EXPECT_FALSE(Machine().Find("Tool/Running")->Children().empty());
  const std::vector<int> stops = StopsOfAPlayedSpin();
  // Gives the panel frames in which to read the finished spin and update its labels.
  Step(2);
  EXPECT_EQ(Machine().Find("Tool/Stops")->Require<Engine::Label>().text, "Stops: " + Joined(stops));
  // The first spin keeps the log since the start; it shows each state once, between rules.
  EXPECT_NE(panel.ExecutedTasksLog().find("-------------------------------\nSTATE: IDLE\n"),
            std::string::npos);
  // The stops go into the custom entry that was made under Choices, so they can be changed and
  // forced again. Reading its Value shows that they arrived.
  panel.CopyReelStops();
  EXPECT_EQ(Machine().Find("Tool/Choices")->GetInChildren<Debug::ForceCustomReelButtonView>()->Value(),
            Joined(stops));
  panel.CopyExecutedTaskLogToClipboard();
  EXPECT_EQ(Engine::Clipboard::Text(), panel.ExecutedTasksLog());
}

TEST_F(DebugToolsTest, TheExportWritesALegendAndAClusterForEachStateThatHasTasks) {
  Open("test_video");
  auto& flow = Get<GameStates::GameFlowFSMWithoutEnum>();
  Debug::FlowGraphExport graph;
  const std::string text = graph.Export(flow);
  EXPECT_TRUE(text.starts_with(
      "strict graph StateMachine {\nrankdir=LR\nnodesep=0.1\nranksep=0\nLegend [shape=none"));
  EXPECT_NE(text.find("label=\"SPINNING : \""), std::string::npos);
  EXPECT_NE(text.find("_Start -- "), std::string::npos);
  EXPECT_NE(text.find("color=lightgrey"), std::string::npos);
  // Node ids are plain identifiers, so that a viewer reads the text.
  EXPECT_EQ(text.find("::"), std::string::npos);
  // The legend is a table of tags and ends with the ten characters searched for here. After it no
  // angle bracket may remain, as a template's type name in a node would bring one.
  EXPECT_EQ(text.find('<', text.find("</TABLE>>]") + 10), std::string::npos);
  // A second export by the same object gives the same text, so nothing is carried over from the
  // first.
  EXPECT_EQ(graph.Export(flow), text);
}

// Two waits in a row, and a third of the first's length after them: each wait is named with its seconds.
TEST_F(DebugToolsTest, TheExportNamesEachWaitWithItsSeconds) {
  Open("test_video");
  // The smallest state the export can read. It reports no running or executed tasks, so the graph
  // can come only from its task sequence.
  struct OneState final : Core::Object, GameStates::IFlowState {
    void OnEntry() override {}
    void OnExit() override {}
    Sequences::TaskList GetRunningTasks() const override { return {}; }
    Sequences::TaskList GetExecutedTasks() const override { return {}; }
    std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const override { return {sequence}; }
    Core::Own<Sequences::TaskSequence> sequence = Core::Make<Sequences::TaskSequence>();
  };
  struct OneStateMachine final : GameStates::IGameStateMachine {
    std::string GetCurrentState() const override { return state->Name; }
    Sequences::TaskList GetCurrentRunningTasks() const override { return {}; }
    Sequences::TaskList GetExecutedTasks() const override { return {}; }
    std::vector<Core::Ref<GameStates::IFlowState>> GetSequenceStates() const override { return {state}; }
    Core::Own<OneState> state = Core::Make<OneState>();
  };
  OneStateMachine machine;
  machine.state->Name = "WAIT";
  // The waits need a ticker, which is the reason a game is opened for a machine made by hand.
  auto& ticker = Get<Animation::ITicker>();
  // The second argument of AddTask is the task to wait for, so the chain runs 0.5, then 2, then
  // 0.5 seconds.
  const auto half = machine.state->sequence->AddTask(Core::Make<Animation::WaitForSecondsTask>(0.5f, ticker));
  const auto two =
      machine.state->sequence->AddTask(Core::Make<Animation::WaitForSecondsTask>(2.0f, ticker), half);
  machine.state->sequence->AddTask(Core::Make<Animation::WaitForSecondsTask>(0.5f, ticker), two);

  const std::string text = Debug::FlowGraphExport().Export(machine);
  // A node's id is the state's name, a 0, an underscore and the task with its seconds. The point
  // in 0.5 becomes an underscore to keep the id a plain identifier, while 2.0 is written as 2.
  EXPECT_NE(text.find("WAIT0_Start -- WAIT0_WaitForSecondsTask0_5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("WAIT0_WaitForSecondsTask0_5 -- WAIT0_WaitForSecondsTask2\n"), std::string::npos);
  // The third wait has the same name as the first and so shares its node. The edge leads back to
  // it, and no new node appears.
  EXPECT_NE(text.find("WAIT0_WaitForSecondsTask2 -- WAIT0_WaitForSecondsTask0_5\n"), std::string::npos);
  EXPECT_NE(text.find("WAIT0_WaitForSecondsTask2 [label=\"WaitForSecondsTask2\""), std::string::npos);
}

// Namespaces are cut off. For a template the name is that of its first argument: a vector of
// EmptyTask is called EmptyTask, and its allocator argument is ignored.
TEST_F(DebugToolsTest, TaskNamesAreTheClassOrItsFirstArgument) {
  EXPECT_EQ(Debug::TaskName(typeid(Plinth::Flow::EmptyTask)), "EmptyTask");
  EXPECT_EQ(Debug::TaskName(typeid(std::vector<Plinth::Flow::EmptyTask>)), "EmptyTask");
}

TEST_F(DebugToolsTest, AFailedDownloadSaysWhyAndOffersTheLoadButtonsAgain) {
  Open("test_video");
  // The bundle is asked for on the local host, where nothing is expected to serve it, so the
  // failure needs no outside network.
  auto& loader = AddTool<Debug::LoadAssetBundleDebug>(
      R"(Tool: {LoadAssetBundleDebug: {BundleURL: "http://127.0.0.1:9/none.bundle"}})");
  ASSERT_TRUE(Tap("Classic Create"));
  // The download ends some frames after the tap, so the console is read only once loading is over.
  EXPECT_TRUE(StepUntil([&] { return !loader.IsLoading(); }));
  EXPECT_TRUE(loader.Console().starts_with("WWW download had an error:")) << loader.Console();
  EXPECT_TRUE(StepUntil([&] { return robot.ShowsText("Classic Create"); }));
  EXPECT_EQ(loader.Instance(), nullptr);
}

TEST_F(DebugToolsTest, TheTemplateLoaderMakesAndDestroysItsTemplate) {
  Open("test_video");
  auto& loader = AddTool<Debug::LoadPrefabDebug>(R"(
Made: {Label: {text: MADE}}
Tool: {LoadPrefabDebug: {gamePrefab: Made}}
)");
  ASSERT_TRUE(Tap("Create"));
  // Creation is spread over frames, so both signs are awaited: the instance, and the button having
  // turned to Destroy.
  EXPECT_TRUE(StepUntil([&] { return loader.Instance() != nullptr && robot.ShowsText("Destroy"); }));
  ASSERT_TRUE(Tap("Destroy"));
  // The text must leave the screen as well, which shows that the node was destroyed and not just
  // forgotten by the loader.
  EXPECT_TRUE(StepUntil([&] { return loader.Instance() == nullptr && !robot.ShowsText("MADE"); }));
}

}  // namespace
}  // namespace Qor::Slots
