// The kit's small tasks and components, as content uses them on a running machine.
#include <gmock/gmock.h>

#include <set>

#include "slots/audio/tasks.h"
#include "slots/balance/balance_display.h"
#include "slots/debug/precog_override.h"
#include "slots/global_values/global_values.h"
#include "slots/message_display/message_display.h"
#include "slots/sequences/task_factory.h"
#include "slots/spin/remote_config.h"
#include "slots/utils/formatting_tools.h"
#include "support/engine/content.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

class AuthoredPartsTest : public Testing::MachineTest {
 protected:
  // Names the clips of all sources that are playing, looped or not, in the order in which the
  // sources are found below the machine.
  std::vector<std::string> Sounding() const {
    std::vector<std::string> clips;
    for (const auto* source : Machine().GetAllInChildren<Engine::SoundSource>()) {
      if (source->IsPlaying() && source->Clip()) clips.push_back(source->Clip()->AssetName());
    }
    return clips;
  }
};

TEST_F(AuthoredPartsTest, AFlowPlaysLoopsAndFadesTheMusic) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    General: {AudioConfiguration: {audios: {Hum: coins, Theme: {AudioClip: fanfare, Volume: 0.5}}}}
  AnimationDrivenAudioPlayer:
  flow:
    type: GameFlow
    extends: slots/BaseFlow
    sequences:
      afterLoad: [PlayAudioClipLoop(Hum)]
      afterStop:
        - StopAudioClipLoop(Hum)
        - FadeBackgroundMusic: [0.5, 0.2, [0, 0.5]]
)");
  const auto& sources = Get<Audio::IAudioSources>();
  Machine().Require<Audio::AnimationDrivenAudioPlayer>().PlayMusic("Theme");
  StepSeconds(3);
  EXPECT_THAT(Sounding(), IsSupersetOf({"coins", "fanfare"}));
  // The track is configured at 0.5 and the player's multiplier starts at the same value, so the
  // source ends up at 0.5 * 0.5.
  EXPECT_FLOAT_EQ(sources.AnimationDrivenSoundMusic().Volume(), 0.25f);

  // Fixes the level that the fade starts from, which the expected end value depends on.
  sources.Music().SetVolume(1);
  backend.ForceOutcome("loss");
  Play();
  EXPECT_THAT(Sounding(), testing::Not(Contains("coins")));
  // The fade goes from 1 towards 0.2, but its curve stops at 0.5, so half of the way is covered: 1
  // - 0.8 * 0.5 = 0.6.
  EXPECT_FLOAT_EQ(sources.Music().Volume(), 0.6f) << "the curve ends half way";
}

TEST_F(AuthoredPartsTest, AFlowChimesOnlyForAScatterWin) {
  OpenYaml(R"(
sounds:
  chime: {tempo: 120, marimba: c6/2, volume: 0.5}
Game:
  extends: slots/FreeSpinsMachine
  game: test_video
  symbols: slots/PlainSymbols
  MasterInstaller:
    General: {AudioConfiguration: {audios: {Chime: chime}}}
  AnimationDrivenAudioPlayer:
  flow:
    type: GameFlow
    extends: slots/FreeSpinsFlow
    sequences:
      afterWin: [PlayAnimationDrivenAudio(Chime) if HasScatterWinLine]
)");
  SetBalance(1'000'000);
  bool chimed = false;
  // Sampled before every frame and never reset, so a chime that starts and ends within a round is
  // still noticed.
  BeforeFrame.Add(&owner,
                  [&] { chimed |= Get<Audio::IAudioSources>().AnimationDrivenSoundEffects().IsPlaying(); });
  // Two of these outcomes win without scatters. They show that the condition looks for a scatter
  // line and that a win alone is not enough.
  for (const char* outcome : {"win", "bigWin", "loss"}) {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }
  EXPECT_FALSE(chimed);
  backend.ForceOutcome("freeSpins");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(chimed) << "the scatters that start free spins pay as a line of their own";
}

TEST_F(AuthoredPartsTest, AFlowWaitsForAGameEventThatAButtonSends) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Bell: {use: GreenButton, text: RING, at: [0, 250], GameEventEmitter: {eventID: Bell}, onClick: GameEventEmitter.Execute}
  flow:
    type: GameFlow
    extends: slots/BaseFlow
    sequences: {afterStop: [WaitForGameEvent(Bell)]}
)");
  // Sent while nothing is waiting. The event is not stored, so the wait that starts after the
  // reels stop needs a second tap.
  Tap("RING");
  backend.ForceOutcome("loss");
  Spin();
  // The wait has no time limit that would let the round finish within ten seconds; the state stays
  // as it was until the event comes.
  StepSeconds(10);
  EXPECT_EQ(State(), "SPINNING") << "an event before the wait is lost";
  Tap("RING");
  EXPECT_TRUE(StepUntilIdle(2));
}

TEST_F(AuthoredPartsTest, SoundsAreFoundByEnumeratorAndBySymbol) {
  using Keypad::UserInteractionSFX;
  Open("test_video");
  const auto click = Engine::SoundClip::Silent("click", 100);
  // Only entries named after an enumerator are taken over by GetValues. The Unknown entry has a
  // clip in the map, yet looking it up later still gives the empty placeholder and a note.
  const Audio::AudioClipMap map{{{"Unknown", click}, {"FastplayOn", nullptr}, {"FastplayOff", click}}};
  auto& clips = Get<Audio::IAudioClipModel>();
  clips.RegisterPair(Audio::AudioSet(map.GetValues<UserInteractionSFX>()).pairs);
  EXPECT_EQ(clips.GetAudioClip(UserInteractionSFX::FastplayOff), click);
  EXPECT_EQ(clips.GetAudioClip("Unknown")->AssetName(), "Empty");
  EXPECT_THAT(notes.back(), testing::HasSubstr("No sound registered for ID Unknown"));

  backend.ForceOutcome("win");
  Play();
  // A won round comes first so that there are win lines to sound, and the pause gives the round
  // time to finish its own sounds before the task runs.
  StepSeconds(10);
  Game().Create<Audio::Tasks::PlayAllWinLineSfxTask>("", false, false, true)->Execute();
  StepSeconds(0.1);
  EXPECT_TRUE(Get<Audio::IAudioSources>().SymbolsSFX().IsPlaying());
}

TEST_F(AuthoredPartsTest, ALoopStartsInStepWithAnother) {
  // Needs no machine: the wrapper works on a sound source attached to a bare node of the scene.
  Audio::AudioSourceWrapper source(scene.CreateNode("Loop").Add<Engine::SoundSource>());
  Audio::SilentAudioSource reference;
  reference.SetTime(7.3f);
  source.PlayLoopSynced(Engine::SoundClip::Silent("bar", 2 * 44100), reference);
  // The clip has 2 * 44100 samples, two seconds at 44.1 kHz. The reference stands at 7.3 seconds,
  // which is three full passes and 1.3 seconds into the fourth, so the new loop starts there.
  EXPECT_NEAR(source.Time(), 1.3f, 0.001f);
  // A missing clip is reported as an error and does not crash.
  source.PlayLoop(nullptr);
  EXPECT_TRUE(TakeError("PlayLoop received 'null' clip"));
}

TEST_F(AuthoredPartsTest, MessagesAndConditionsFollowARoundOfFreeSpins) {
  OpenYaml(R"yaml(
Game:
  extends: test_video/test_video_game
  children:
    Bar: {Label: , MessageDisplayView: {id: Round, textObject: .}}
  flow:
    type: GameFlow
    extends: slots/BaseFlow
    sequences:
      afterStop:
        - DisplayMessage: {id: Round, message: "Won {0}", arguments: [FREESPINS_AWARDED]}
          if: NextRoundEnterFreespins
        - DisplayMessage: {id: Round, message: "{1} of {0}", arguments: [FREESPINS_TOTAL, FREESPINS_CURRENT]}
          if: IsFreeSpins and NextRoundLastFreespins
        - DisplayMessage: {id: Round, message: Over}
          if: NextRoundExitFreespins and PreviousRoundFreespins
)yaml");
  const auto& bar = Machine().FindDescendant("Bar")->Require<Engine::Label>();
  // Starts with the empty text that the bar has at first, so back() is valid from the first frame
  // and the empty text is not recorded twice.
  std::vector<std::string> shown{""};
  // Listens in the draw phase, so a text that is replaced before it is drawn does not count.
  // Repeats in a row collapse into one entry.
  runtime.On(Core::Phase::Draw).Add(&owner, [&] {
    if (bar.text != shown.back()) shown.push_back(bar.text);
  });
  frameSeconds = 0.1;
  backend.ForceOutcome("freeSpins");
  Play();

  // The session's first spin is the one that won the free spins, so it is not one of them.
  const std::string total = std::to_string(backend.LastSession().spins.size() - 1);
  // The second message puts argument 1, the current spin, before argument 0, the total. It is
  // shown on the last free spin, where the two are equal.
  EXPECT_THAT(shown, ElementsAre("", "Won 8", total + " of " + total, "Over"));
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(AuthoredPartsTest, AMessageBarShowsTheIconsThatItHas) {
  OpenYaml(R"(
Icon: {Label: {text: crown}}
Game:
  extends: test_video/test_video_game
  children:
    Bar:
      MessageDisplayView:
        {id: Line, textObject: Normal, normalModeContainer: Normal, iconsModeContainer: Icons,
         iconsModeTextObject: Icons, iconContainers: [Slot], iconPrefabs: [{id: H1, prefab: Icon}]}
      children:
        Normal: {Label: }
        Icons: {Label: , children: {Slot: {at: [0, 0]}}}
)");
  auto& messages = Get<MessageDisplay::IMessageDisplayExecutor>();
  // The view has a prefab for H1 and none for L1. The missing icon is logged, while the text and
  // the other icon are still shown.
  messages.ShowWithIcons("pays", "Line", {"L1", "H1"});
  EXPECT_THAT(Texts(), IsSupersetOf({"pays", "crown"}));
  EXPECT_TRUE(TakeError("cannot show 'L1'"));
  // The C++ literal holds a backslash followed by an n, two characters, as they would come from
  // content. The view must turn them into a break, which reads back as a space here.
  messages.Show("good\\nluck", "Line");
  EXPECT_THAT(Texts(), Contains("good luck"));
  // A message without icons switches the view back to its normal container, so the icon of the
  // message before disappears.
  EXPECT_FALSE(robot.ShowsText("crown"));
  messages.Clear("Other");
  EXPECT_TRUE(TakeError("There is no message view 'Other' - cannot clear"));
}

TEST_F(AuthoredPartsTest, DebugControlsSteerTheGame) {
  // Comes before the machine is opened, since the debug controls are part of what is loaded.
  backend.AllowDebugTools();
  OpenYaml(R"(
Choice: {use: GreenButton, ForceReelButtonView: {button: ., textField: Text}}
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Communications: {debugSpins: [{label: TOP, reelValue: "0,0,0,0,0"}]}
  children:
    Panel:
      Canvas: {sortingOrder: 500}
      children:
        List: {size: [220, 200], VerticalLayout: , ForceReelsDebugView: {buttonPrefab: Choice, buttonsContainer: .}}
        Pause:
          use: RedButton
          at: [300, 0]
          InternalPauseResume: {buttonTextField: Text}
          onClick: InternalPauseResume.TogglePauseResume
        Mark:
          use: BlueButton
          text: MARK
          at: [-300, 0]
          GlobalValueSetter: {valueType: Int, valueID: marks, intValue: 3}
          onClick: GlobalValueSetter.Execute
)");
  Tap("TOP");
  Play();
  // The configured text "0,0,0,0,0" must reach the backend as five stops of zero.
  EXPECT_EQ(backend.LastSession().spins.front().stops, std::vector(5, 0));
  // This choice is not in the configured list; the view adds it. It ends the forcing that TOP
  // began.
  Tap("RANDOM");
  EXPECT_FALSE(Get<RemoteConfigVO>().IsForcedReels());
  Tap("MARK");
  EXPECT_EQ(Get<GlobalValues::IGlobalValuesReader>().GetInt("marks"), 3);
  // The button has no text in the YAML. The component writes it and changes it to RESUME while the
  // game is paused, so each label can be tapped in turn.
  Tap("PAUSE");
  EXPECT_TRUE(Get<GameIntegration::Model::IGamePauseModel>().IsPaused());
  Tap("RESUME");
  EXPECT_FALSE(Get<GameIntegration::Model::IGamePauseModel>().IsPaused());
}

TEST_F(AuthoredPartsTest, ThePrecogOverrideFollowsItsPickerUntilThatIsGone) {
  // Installed before the template is created, so the picker's component finds the overrider in the
  // container that Instantiate is given.
  Debug::InstallPrecogOverride(container);
  bundle = Testing::PackYaml(R"(
Choice: {size: 100, Image: , Picker: {options: ["", Nudge]}, DebugPrecogOverride: {dropdown: .}}
)",
                             app.Types());
  Engine::Node& choice = bundle->Load<Engine::Template>("Choice")->Instantiate(nullptr, &container);
  // The same object is called throughout. It asks for the current choice on each call, so the tap
  // and the removal below show up without resolving it again.
  const auto& overrider = container.Resolve<Debug::PrecogOverrider>();
  EXPECT_EQ(overrider(), "");
  Tap("Choice");
  EXPECT_EQ(overrider(), "Nudge");
  // With its picker gone the overrider falls back to the empty text, although the last choice was
  // Nudge.
  choice.DestroyNow();
  EXPECT_EQ(overrider(), "");
}

TEST_F(AuthoredPartsTest, AFlowDrawsGlobalValuesAndHandsThemToAnimators) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  children:
    Lamp:
      Animator: {Dark: {on: {Glow: Lit}}, Lit: {when: {Level > 6: Dark}}}
      AnimatedView: {id: Lamp}
    Stove:
      Animator: {Cold: {when: {Heat > 0.4: Hot}}, Hot: {}}
      MainAnimatorCustomEventsView:
Flow:
  type: GameFlow
  extends: slots/BaseFlow
  sequences:
    afterStop:
      - RandomizeGlobalIntValue(roll, 1, 6)
      - RandomizeGlobalFloatValue(heat, 0.5, 0.75)
      - SetGlobalBoolValue(rolled, true) if CheckGlobalIntValue(roll, 1, 6) and CheckGlobalFloatValue(heat, 0.5, 0.75)
      - SetGlobalStringValue(cue, Glow)
      - ApplyGlobalValueToAnimatedView(roll, Int, Lamp, Level)
      - ApplyGlobalValueToAnimatedView(cue, String, Lamp, unused)
      - ApplyGlobalValueToMainAnimator(heat, Float, Heat)
)");
  const auto& values = Get<GlobalValues::IGlobalValuesReader>();
  // Collects the different rolls. Thirty rounds give each of the six values about five chances to
  // appear.
  std::set<int> rolls;
  for (int spin = 0; spin < 30; ++spin) {
    backend.ForceOutcome("loss");
    ASSERT_TRUE(Play());
    rolls.insert(values.GetInt("roll"));
    // Comparing after each round shows that the animator receives the fresh roll and does not keep
    // the first one.
    EXPECT_EQ(Machine().Find("Lamp")->Require<Engine::Animator>().GetInt("Level"), values.GetInt("roll"));
    EXPECT_FLOAT_EQ(Machine().Find("Stove")->Require<Engine::Animator>().GetFloat("Heat"),
                    values.GetFloat("heat"));
  }
  EXPECT_EQ(rolls, (std::set<int>{1, 2, 3, 4, 5, 6})) << "both ends can be drawn";
  // Set by the flow only if both range checks pass, so it proves the two conditions as well as the
  // setter.
  EXPECT_TRUE(values.GetBool("rolled"));
  Step(2);
  // The String value names the trigger itself: Glow takes the lamp from Dark to Lit, and the
  // parameter name given beside it plays no part. Lit falls back to Dark above level 6, which a
  // roll of 1 to 6 cannot reach.
  EXPECT_TRUE(Machine().Find("Lamp")->Require<Engine::Animator>().CurrentState().IsName("Lit"));
  // Heat is drawn from 0.5 to 0.75, so it is above the threshold of 0.4 in every round.
  EXPECT_TRUE(Machine().Find("Stove")->Require<Engine::Animator>().CurrentState().IsName("Hot"));
}

TEST_F(AuthoredPartsTest, TheGamesOwnBalanceCountsUpWithTheWin) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  children:
    Purse: {at: [0, 250], BalanceView: , BalanceHidder: , children: {Amount: {Label: {style: number, size: 30}}}}
Flow:
  type: GameFlow
  extends: slots/BaseFlow
  sequences: {celebrate: [TriggerWinCountup if HasWin]}
)");
  const auto& amount = Machine().Find("Purse/Amount")->Require<Engine::Label>();
  std::vector<std::string> shown;
  // Records the amount before each frame and keeps only changes, so the length of the list is the
  // number of different steps in the count.
  BeforeFrame.Add(&owner, [&] {
    if (shown.empty() || shown.back() != amount.text) shown.push_back(amount.text);
  });
  backend.ForceOutcome("win");
  ASSERT_TRUE(Play());
  // A balance that jumped would leave few entries: the start, the amount after the stake and the
  // end.
  EXPECT_GT(shown.size(), 3) << "it counts up";
  EXPECT_EQ(amount.text, Utils::FormattingTools::FormatCoins(Balance()));
  auto& factory = Get<Sequences::TaskFactory>();
  // The tasks run outside the flow and take effect at once, so no frame is stepped before the node
  // is checked.
  factory.CreateExecuteSyncTask<Balance::HideBalance>()->Execute();
  EXPECT_FALSE(Machine().Find("Purse")->ActiveSelf());
  factory.CreateExecuteSyncTask<Balance::ShowBalance>()->Execute();
  EXPECT_TRUE(Machine().Find("Purse")->ActiveSelf());
}

}  // namespace
}  // namespace Qor::Slots
