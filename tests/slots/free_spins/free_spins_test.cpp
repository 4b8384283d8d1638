/*
 * Plays rounds of free spins from the award to the outro and checks what the player sees, hears
 * and is paid. Outcomes are forced on the backend, and tests wait for texts or flow states to
 * catch each phase, or record values in a per-frame handler when the order of changes matters.
 * Other tests run a single task, transition or popup by hand to see that it calls back, also when
 * the values it needs are absent. Balances are compared with the session or the ledger at the end
 * of many rounds.
 */
#include "engine/render/label.h"
#include "round_fixture.h"
#include "slots/anticipation/views.h"
#include "slots/free_spins/popups.h"
#include "slots/free_spins/selector.h"
#include "slots/free_spins/tasks.h"
#include "slots/keypad/free_spins_counter.h"
#include "slots/popups/pop_up.h"
#include "slots/transitions/main_animator_transitions.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots {
namespace {

using namespace GameFeatures::Freespins;
using ::testing::Contains;
// The anchors in OpenWithWheel feed the same two lists to the configuration and to the wheel that
// is drawn, so the segment chosen and the segment seen cannot drift apart.
class FreeSpinsTest : public RoundTest {
 protected:
  // With a bonus wheel of these free-spins segments.
  void OpenWithWheel(const std::string& spins) {
    OpenWithFreeSpins(R"(
  flow: slots/BonusWheelFlow
  MasterInstaller:
    Flow:
      hasBonusWheel: true
      BonusWheelConfiguration:
        FreeSpinsValuesInClockWiseOrder: &spins )" +
                      spins + R"(
        MultiplierValuesInClockWiseOrder: &factors [1, 3, 5, 4, 3, 2, 10, 2]
  children:
    Wheel: {use: slots/BonusWheel, spins: *spins, multipliers: *factors})");
  }
};

TEST_F(FreeSpinsTest, PresentsARoundWithARetrigger) {
  OpenWithFreeSpins();
  const std::int64_t before = Balance();
  backend.ForceOutcome("retrigger");
  Spin();

  // The waits follow the order of the presentation: intro, retrigger, last spin, outro. A text
  // that never comes ends the test at its own step.
  ASSERT_TRUE(AwaitText("Congratulations"));
  ShootAfter(0.8, "free_spins_intro");
  EXPECT_THAT(Texts(), ::testing::IsSupersetOf({"8", "2x"}));
  ASSERT_TRUE(AwaitText("MORE FREE SPINS"));
  ShootAfter(0.8, "free_spins_retrigger");
  EXPECT_THAT(Texts(), Contains("4"));
  ASSERT_TRUE(AwaitText("LAST FREE SPIN"));
  ShootAfter(0.6, "free_spins_last");
  ASSERT_TRUE(StepUntilState("FREE_SPINS_OUTRO"));
  ShootAfter(1.8, "free_spins_outro");
  const auto session = backend.LastSession();
  // The outro leaves out the win of the spin that started the round. With a payout of 900, of
  // which 200 came from that spin, it shows 700, while the balance below receives all 900.
  EXPECT_THAT(Texts(),
              Contains(Utils::FormattingTools::FormatCoins(session.payout - session.spins.front().totalWin)));

  ASSERT_TRUE(StepUntilIdle());
  Step();
  EXPECT_FALSE(Has<FreeSpinsPopup>());
  EXPECT_EQ(Balance(), before - TotalBet() + session.payout);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Both numbers of the counter count up together, a step every tenth of a second, and land on the new round.
TEST_F(FreeSpinsTest, ARetriggerCountsTheRemainingSpinsUpOneByOne) {
  OpenWithFreeSpins(
      R"(  flow: {type: GameFlow, extends: slots/FreeSpinsFlow, sequences: {countRetrigger: [RemainingAndTotalFSRetriggerCountupTask]}})");
  std::vector<std::string> shown;
  std::vector<double> at;
  double clock = 0;
  // Notes a pair of numbers only when it changes, together with the time, so shown and at always
  // have matching indexes. A label that is not found is written as "-".
  BeforeFrame.Add(&owner, [&] {
    clock += frameSeconds;
    const std::string seen = robot.TextOf("FreeSpinsCounter/Value").value_or("-") + "/" +
                             robot.TextOf("FreeSpinsCounter/Total").value_or("-");
    if (shown.empty() || shown.back() != seen) {
      shown.push_back(seen);
      at.push_back(clock);
    }
  });
  backend.ForceOutcome("retrigger");
  ASSERT_TRUE(Play());
  ASSERT_EQ(Get<IFreeSpinsModel>().TotalFreeSpins(), 12) << "eight, and four more at a later spin";
  // The count starts from the spins left at the retrigger, whichever spin of the round it was.
  int left = 0;
  // The count-up is recognised by two equal numbers below 8, such as 5/5. Outside it the total is
  // 8 or 12, so only the full 8/8 could look alike, and the loop leaves that out. The search stops
  // at the first match, which leaves its number in left.
  const auto rise = std::ranges::find_if(shown, [&](const std::string& seen) {
    for (left = 1; left < 8; ++left) {
      if (seen == Core::Format("{0}/{0}", left)) return true;
    }
    return false;
  });
  ASSERT_NE(rise, shown.end()) << testing::PrintToString(shown);
  const std::size_t first = rise - shown.begin();
  const auto seen = [](int value, int total) { return Core::Format("{0}/{1}", value, total); };
  // The entry just before the count still shows the planned total, for example 5/8.
  EXPECT_EQ(shown.at(first - 1), seen(left, 8)) << "held on the planned numbers until the count";
  // With 5 spins left the entries are 5/5, 6/6, 7/7, 8/8, 9/12 and 8/12. The total jumps to 12
  // with the last step of the count, and the next spin then takes one off the remaining number.
  EXPECT_THAT(std::vector(rise, rise + 6),
              testing::ElementsAre(seen(left, left), seen(left + 1, left + 1), seen(left + 2, left + 2),
                                   seen(left + 3, left + 3), seen(left + 4, 12), seen(left + 3, 12)));
  // From the first entry to the fifth there are four steps of 0.1 seconds.
  EXPECT_NEAR(at.at(first + 4) - at.at(first), 0.4, 0.05);
  EXPECT_EQ(shown.back(), "0/12");
}

// The counter that skips counts like the plain one; it stops the reels only when it is told to act as a stop
// too.
TEST_F(FreeSpinsTest, TheSkippingCounterSkipsTheWinAndStopsOnlyWhenAskedTo) {
  OpenWithFreeSpins("", R"(
SkipCounter:
  size: [100, 40]
  Button: {}
  RemainingFreeSpinsSkip: {button: ., remainingText: Value, totalText: Total}
  children: {Value: {Label: {}}, Total: {Label: {}}}
)");
  // Makes a counter from the template and sets the flag on that instance, so two that differ only
  // in the flag run side by side.
  const auto counter = [&](bool actsAsStop) -> Keypad::RemainingFreeSpinsSkip& {
    auto& made = bundle->Load<Engine::Template>("SkipCounter")->Instantiate(&Machine(), &Game());
    auto& element = made.Require<Keypad::RemainingFreeSpinsSkip>();
    element.shouldActAsStopToo = actsAsStop;
    return element;
  };
  Keypad::RemainingFreeSpinsSkip& plain = counter(false);
  Keypad::RemainingFreeSpinsSkip& stopping = counter(true);
  auto& scheduler = Get<ISpinScheduler>();
  auto& sequence = Get<WinSequence::IWinSequenceModel>();
  std::vector<std::string> texts;
  bool stoppedByPlain = false;
  bool stoppedByOther = false;
  bool skipped = false;
  BeforeFrame.Add(&owner, [&] {
    const std::string text = plain.remainingText.Text() + "/" + plain.totalText.Text();
    if (texts.empty() || texts.back() != text) texts.push_back(text);
    // Texts are recorded in every phase, but the counters are pressed only during free spins.
    if (!Get<IFreeSpinsModel>().IsInFreespins()) return;
    // The plain counter goes first and the request is read between the two calls. In the other
    // order a stop requested by the second would be blamed on the plain one. Once a stop is
    // requested, that spin is left alone.
    if (scheduler.IsSpinning() && !scheduler.IsQuickStopRequested()) {
      plain.Stop();
      stoppedByPlain |= scheduler.IsQuickStopRequested();
      stopping.Stop();
      stoppedByOther |= scheduler.IsQuickStopRequested();
    }
    // Tries again on each frame of the win until the sequence reports that it is skipping.
    if (State() == "WIN_INTRO" && !skipped) {
      plain.Skip();
      skipped = sequence.IsSkipingNow();
    }
  });
  // At least one win is asked for, because the skip can only be tried in WIN_INTRO.
  backend.ForceOutcome(Core::Value::Map({{"outcome", "freeSpins"}, {"minWins", 1}}));
  ASSERT_TRUE(Play());
  EXPECT_FALSE(stoppedByPlain);
  EXPECT_TRUE(stoppedByOther);
  EXPECT_TRUE(skipped) << "a skip during a free spin's win";
  EXPECT_THAT(texts, testing::IsSupersetOf({"7/8", "0/8"}));
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A period of 1 presses on every frame; the others drift through the phases of the spins.
TEST_F(FreeSpinsTest, PaysExactlyWheneverStopAndSkipArePressed) {
  OpenWithFreeSpins();
  // Longer frames keep the ten rounds short.
  frameSeconds = 0.05;
  int period = 0;
  PressStopAndSkipEvery(period);
  for (const int each : {1, 2, 3, 7, 13, 23, 31, 43, 59, 71}) {
    SCOPED_TRACE(period = each);
    PlayAndSettle("retrigger");
    Step();
    // An effect cut off by a stop must not stay behind on the reels.
    EXPECT_FALSE(Has<GameFeatures::Anticipation::AnticipationOnReelView>());
  }
}

TEST_F(FreeSpinsTest, ChoosesTheOutroTier) {
  // The win is divided by the bet of 100 and must exceed a tier's threshold: 1600 gives 16, which
  // is over 15 but not 30, so tier 2. A win of 0 does not exceed 0 and stays in the tier of -1. Of
  // equal thresholds the first counts, so 7 over {0, 5, 5, 10} gives tier 1.
  const struct {
    std::vector<float> tiers;
    std::int64_t win;
    int tier;
  } cases[] = {{{0, 5, 15, 30}, 1600, 2},
               {{0, 5, 15, 30}, 400, 0},
               {{-1, 0, 5}, 0, 0},
               {{-1, 0, 5}, 100, 1},
               {{0, 5, 5, 10}, 700, 1}};
  for (const auto& [tiers, win, tier] : cases) {
    EXPECT_EQ(FreeSpinsOutroTiersConfigVO{tiers}.GetTierBasedOnWinDividedByBet(100, win), tier) << win;
  }

  OpenWithFreeSpins();
  const FreeSpinsOutroTiersConfigVO high{{5, 10}};
  // A bet of 0 gives no usable ratio, and 100 / 100 = 1 lies below the lowest threshold of 5. Both
  // log an error and fall back to tier 0.
  for (const std::int64_t bet : {0, 100}) {
    EXPECT_EQ(high.GetTierBasedOnWinDividedByBet(bet, 100), 0);
    EXPECT_TRUE(TakeError("No free spins outro tier"));
  }
}

TEST_F(FreeSpinsTest, RollsTheSpinsUpAndWritesThemOnTheScatters) {
  OpenWithFreeSpins(R"(
  flow: Flow
  MasterInstaller:
    Win:
      FreeSpinsTransitionsConfigVo:
        freeSpinsIntroPrefab: Intro)",
                    R"(
Intro: {extends: slots/FreeSpinsIntroPopup, UniversalFreeSpinsIntroPopup: {rollUp: true}}
Flow:
  type: GameFlow
  extends: slots/FreeSpinsFlow
  sequences: {enterFreeSpins: ['SetFreespinsNumberOnSymbols(SCATTER, Won)']})");
  backend.ForceOutcome("freeSpins");
  Spin();
  ASSERT_TRUE(AwaitText("Congratulations"));
  const TileList scatters = Get<IVisibleStoppedTilesModel>().GetTilesWithSymbolID("SCATTER");
  // The task writes into a child called Won, which the plain tiles of this game are given here. It
  // has to exist before the enterFreeSpins sequence runs, so it is added while the intro is still
  // up.
  const Core::Ref label = &scatters.at(0)->TileNode().CreateChild("Won").Add<Engine::Label>();

  const Core::Ref count =
      Machine().GetInChildren<FreeSpinsPopup>()->GetNode().FindDescendant("Count")->Get<Engine::Label>();
  std::string shown;
  // The reference turns empty when the popup is destroyed, which ends the loop.
  for (; count; Step()) {
    // Adds the text only when it differs from the last one, so a digit that stays for several
    // frames is written once. This works because the numbers up to 8 have one digit each.
    if (!shown.ends_with(count->text)) shown += count->text;
  }
  EXPECT_EQ(shown, "012345678");
  EXPECT_EQ(label->text, "8");
}

TEST_F(FreeSpinsTest, TheWheelStopsOnTheAward) {
  OpenWithWheel("[5, 10, 15, 8, 25, 30, 8, 12]");
  backend.ForceOutcome("freeSpins");
  Spin();
  ASSERT_TRUE(AwaitText("10x"));
  ShootAfter(5, "bonus_wheel");

  // The pointer is at the top, so the label with the greatest y is the one it shows. The disc
  // needs at least one label, as max does not accept an empty range.
  const auto underPointer = [this](const char* disc) {
    const auto labels = Machine().FindDescendant(disc)->GetAllInChildren<Engine::Label>();
    return std::ranges::max(labels, {},
                            [](const Engine::Label* label) { return label->GetNode().Position().y; })
        ->text;
  };
  // The list holds 8 twice, and either segment is a right place to stop.
  EXPECT_EQ(underPointer("SpinsDisc"), "8");
  EXPECT_EQ(underPointer("MultiplierDisc"), "2x");
  frameSeconds = 0.1;
  StepUntilIdle();
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(FreeSpinsTest, TheWheelPaysExactlyWheneverStopAndSkipArePressed) {
  OpenWithWheel("[5, 10, 15, 8, 25, 30, 8, 12]");
  frameSeconds = 0.05;
  int period = 0;
  PressStopAndSkipEvery(period);
  for (const int each : {1, 3, 17, 41}) {
    SCOPED_TRACE(period = each);
    PlayAndSettle("freeSpins");
  }
}

// The error is logged, the discs stay where they are, and the round is played and paid.
TEST_F(FreeSpinsTest, AWheelWithoutTheAwardStillPaysTheRound) {
  // The same wheel with 20 and 40 in place of its two eights, so the award of 8 has no segment.
  OpenWithWheel("[5, 10, 15, 20, 25, 30, 40, 12]");
  frameSeconds = 0.1;
  PlayAndSettle("freeSpins");
  EXPECT_TRUE(TakeError("[TQ Bonus wheel] The value 8 is not configured."));
  EXPECT_EQ(Machine().FindDescendant("SpinsDisc")->LocalAngle(), 0);
}

TEST_F(FreeSpinsTest, TheSelectorPlaysTheLatestEntryForTheAward) {
  // Both entries match the award of 8. The cabinet's animator moves only when Pick is 3, so using
  // the first entry would leave it in Idle and the task would never be told to complete.
  OpenWithFreeSpins(R"(
  MasterInstaller:
    Flow:
      hasFreespinsSelector: true
      freespinsSelectorConfiguration:
        selectionParameterName: Pick
        selectionParameterResetValue: -1
        selections: [{numberOfFreespins: 8, animatorParameterValue: 1}, {numberOfFreespins: 8, animatorParameterValue: 3}])",
                    R"(
Cabinet:
  MainStepperAnimator: {animator: .}
  Animator:
    Idle: {when: {Pick == 3: Picking}}
    Picking: {seconds: 0.5, then: Picked}
    Picked: {behaviours: [FreespinsSelectorExitMechanimEvent]})");
  // Installed before the cabinet is made, because the template is instantiated with this game.
  Game().Install<MainAnimator::Stepper::MainStepperAnimatorInstaller>();
  const auto& animator =
      bundle->Load<Engine::Template>("Cabinet")->Instantiate(nullptr, &Game()).Require<Engine::Animator>();
  backend.ForceOutcome("freeSpins");
  Spin();
  StepUntilState("FREE_SPINS_INTRO");

  bool selected = false;
  const auto select = Game().Create<AnimateSelectFreespinsTask>();
  select->Completed.Add(&owner, [&] { selected = true; });
  select->Execute();
  // Picking lasts half a second, so one second leaves room for the exit event.
  StepUntil([&] { return selected; }, 1);
  Game().Create<ResetSelectFreespinsTask>()->Execute();
  EXPECT_EQ(animator.GetInt("Pick"), -1);
}

// What the backend's reply lacks is logged, and the task completes rather than holding up the machine.
TEST_F(FreeSpinsTest, PopupsAndTheSelectorCompleteOnValuesThatCannotBeShown) {
  // The only selection is for 99 spins, so the award of 8 finds no entry.
  OpenWithFreeSpins(R"(
  MasterInstaller:
    Flow:
      hasFreespinsSelector: true
      freespinsSelectorConfiguration:
        selectionParameterName: Pick
        selectionParameterResetValue: -1
        selections: [{numberOfFreespins: 99, animatorParameterValue: 1}])");
  Game().Install<MainAnimator::Stepper::MainStepperAnimatorInstaller>();
  frameSeconds = 0.1;
  PlayAndSettle("freeSpins");
  // Listens before it executes and steps no frame, so it returns true only for a task that
  // completes within Execute.
  const auto completesAtOnce = [&](Sequences::AbstractTask& task) {
    bool completed = false;
    task.Completed.Add(&owner, [&] { completed = true; });
    task.Execute();
    return completed;
  };
  EXPECT_TRUE(completesAtOnce(*Game().Create<AnimateSelectFreespinsTask>()));
  EXPECT_TRUE(TakeError("No selection shows"));

  // The popup task gets no values handed over, so these edits rely on the handle sharing its data
  // with the model.
  Core::Value values = Get<IFreeSpinsModel>().GameSpecificValues();
  values.Set(FreespinsValues::freespins, Core::Value::Null());
  values.Set(FreespinsMultiplierValues::multiplier, Core::Value::Null());
  EXPECT_TRUE(completesAtOnce(*Game().Create<ShowUniversalFreeSpinsIntroPopupTask>()));
  EXPECT_TRUE(TakeError("No free spins values"));
  // A missing key is a different case from a null one, and the task has to complete for both.
  values.Remove(FreespinsValues::freespins);
  EXPECT_TRUE(completesAtOnce(*Game().Create<ShowUniversalFreeSpinsIntroPopupTask>()));
  EXPECT_FALSE(errors.empty());
  errors.clear();
  EXPECT_FALSE(Has<UniversalFreeSpinsIntroPopup>());
}

TEST_F(FreeSpinsTest, TransitionsShowTheOlderPopupsAndCallBackOnce) {
  using namespace Transitions;
  OpenWithFreeSpins(R"(
  flow: slots/BaseFlow
  children: {Popups: {use: slots/FreeSpinsPopupViews}})");
  Game().Install<TransitionsInstaller>(Audio::AudioClipMap());
  frameSeconds = 0.1;
  // A whole round is played first, so that the model holds an award and a running total for the
  // popups to show.
  PlayAndSettle("freeSpins");

  int calls = 0;
  const Core::Action<> count{&owner, [&] { ++calls; }};
  Get<IFreeSpinsAwardedExecutor>().Completed.Add(count);
  Get<IFreeSpinsAwardedExecutor>().Show();
  ShootAfter(1, "free_spins_awarded");
  EXPECT_THAT(Texts(), Contains("x2"));
  StepSeconds(3);
  // Reads the count and sets it back to 0, so each of the following checks starts afresh.
  EXPECT_EQ(std::exchange(calls, 0), 1);

  // A result without the number of spins shows nothing and does not hold up the round.
  Core::Value values = Get<IFreeSpinsModel>().GameSpecificValues();
  // Kept so that the award can be put back before the transitions below are played.
  const Core::Value awarded = values[FreespinsValues::freespins];
  values.Set(FreespinsValues::freespins, Core::Value::Null());
  Get<IFreeSpinsAwardedExecutor>().Show();
  // No frame has passed since Show, so the callback came from within it.
  EXPECT_EQ(std::exchange(calls, 0), 1);
  values.Set(FreespinsValues::freespins, awarded);

  // Two callbacks are handed over per round, which makes 2 and then 4. One left over from the
  // first round and called again would push the second number higher.
  for (const int round : {1, 2}) {
    Get<PlayFreespinsIntroTransition>()(count);
    Get<PlayFreespinsBackgroundMusic>()();
    // The background music loops until the outro transition, which ends the looping at once.
    EXPECT_TRUE(Get<Audio::IAudioSources>().Music().Loop());
    Get<PlayFreeSpinsOutroTransition>()(count);
    EXPECT_FALSE(Get<Audio::IAudioSources>().Music().Loop());
    ShootAfter(1, "free_spins_reward");
    EXPECT_THAT(Texts(),
                Contains(Utils::FormattingTools::FormatCoins(Get<IFreeSpinsModel>().GetRunningTotalWin())));
    StepSeconds(3);
    EXPECT_EQ(calls, round * 2);
  }
}

TEST_F(FreeSpinsTest, TheMainAnimatorReportsEachPhaseToItsLatestCaller) {
  using namespace Transitions::MainAnimatorTransitions;
  OpenWithFreeSpins(R"(
  MasterInstaller: {Flow: {sounds: {BaseBackground: slots/free_spins_theme, BonusBackground: coins}}}
  children:
    Main:
      MainAnimatorTransitionsView: {animator: .}
      Animator:
        Idle: {on: {TriggerGameIntro: Title, TriggerBonus: Bonus, TriggerFreeSpinsIntro: In, TriggerFreeSpinsOutro: Out}}
        Title: {seconds: 0.2, behaviours: [GameIntroCompletedEvent], then: Idle}
        Bonus: {seconds: 0.2, behaviours: [FreeSpinsBonusCompletedEvent], then: Idle}
        In: {seconds: 0.2, behaviours: [FreeSpinsIntroCompletedEvent], then: Idle}
        Out: {seconds: 0.2, behaviours: [FreeSpinsOutroStartedEvent, FreeSpinsOutroCompletedEvent], then: Idle})");
  std::string log;
  // Each callback appends its own word, so the log shows both the order of the reports and how
  // often each came.
  const auto note = [&](const char* word) { return Core::Action<>(&owner, [&log, word] { log += word; }); };
  const Audio::IAudioSource& music = Get<Audio::IAudioSources>().Music();

  // The second request arrives before the first has been reported and takes its place, so
  // "replaced" must not appear in the log.
  Get<TriggerGameIntroAnim>()(note("replaced "));
  Get<TriggerGameIntroAnim>()(note("title "));
  StepSeconds(0.5);
  EXPECT_TRUE(music.Loop() && music.IsPlaying());
  // These three are triggered without waiting for each other. Their states take 0.2 seconds each,
  // so all have reported within the second stepped below, in the order of the requests.
  Get<TriggerFreeSpinsBonusAnim>()(note("bonus "));
  Get<TriggerFreeSpinsIntroAnim>()(note("in "));
  EXPECT_EQ(music.Clip()->AssetName(), "coins");
  Get<TriggerFreeSpinsOutroAnim>()(note("out"));
  StepSeconds(1);
  EXPECT_EQ(log, "title bonus in out");
}

// The wheel's sounds start as their states are entered, unless the game leaves every sound to its animations;
// the bonus is reported back either way.
TEST_F(FreeSpinsTest, TheMainAnimatorPlaysTheWheelsSoundsUnlessItsAnimationsDo) {
  using namespace Transitions::MainAnimatorTransitions;
  for (const bool audioOnlyFromAnimation : {false, true}) {
    OpenWithFreeSpins(std::string(R"(
  MasterInstaller:
    General: {AudioOnlyFromAnimation: )") +
                      (audioOnlyFromAnimation ? "true" : "false") + R"(}
    Win: {FreeSpinsTransitionsConfigVo: {sfx: {WheelSpinning: coins, WheelIntro: coins, WheelOutro: coins}}}
  children:
    Main:
      MainAnimatorTransitionsView: {animator: .}
      Animator:
        Idle: {on: {TriggerBonus: Spin}}
        Spin: {seconds: 0.2, behaviours: [FreeSpinsBonusCompletedEvent], then: Rest}
        Rest: {seconds: 0.5, then: In}
        In: {seconds: 0.2, behaviours: [FreeSpinsBonusWheelIntroEvent], then: Idle})");
    const Audio::IAudioSource& effects = Get<Audio::IAudioSources>().SoundEffects();
    bool isOver = false;
    Get<TriggerFreeSpinsBonusAnim>()(Core::Action<>(&owner, [&isOver] { isOver = true; }));
    Step(2);
    EXPECT_EQ(effects.IsPlaying(), !audioOnlyFromAnimation) << "the wheel spins";
    // Together with the two frames above, this passes the 0.2 seconds of Spin, whose event reports
    // the bonus.
    StepSeconds(0.3);
    EXPECT_TRUE(isOver);
    // Silences the first sound, which could otherwise be taken for the one of the wheel coming in.
    Get<Audio::IAudioSources>().SoundEffects().Stop();
    // The steps add up to a little over 0.8 seconds. In starts after 0.2 + 0.5 = 0.7 and lasts
    // until 0.9, so the check falls within it.
    StepSeconds(0.5);
    EXPECT_EQ(effects.IsPlaying(), !audioOnlyFromAnimation) << "the wheel comes in";
    // Leaves the machine so that the next pass can open one with the other setting.
    Leave();
  }
}

TEST_F(FreeSpinsTest, APopUpStaysUntilItsTimeIsOverOrThePlayerTaps) {
  OpenWithFreeSpins(R"(
  children:
    Note:
      PopUp: {animator: .}
      Animator:
        Hidden: {on: {StartIntro: Intro}}
        Intro: {seconds: 0.2, behaviours: [IntroStateMachineBehaviour], then: Shown}
        Shown: {on: {StartOutro: Outro}}
        Outro: {seconds: 0.2, behaviours: [OutroStateMachineBehaviour], then: Hidden})");
  auto& popup = *Machine().GetInChildren<PopUps::PopUp>();
  int calls = 0;
  // The intro takes 0.2 seconds, the popup stays for 1 and the outro takes 0.2, so the callback is
  // due at about 1.4: not yet at 1.3, but by 1.7.
  popup.StartIntroOutro(1, {&owner, [&] { ++calls; }});
  StepSeconds(1.3);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.4);
  EXPECT_EQ(calls, 1);

  // Adds 10 instead of 1, so the final 11 proves that the first callback was not called again and
  // this one was called once.
  popup.StartIntroOutro(100, {&owner, [&] { calls += 10; }});
  // Waits until the intro is over, so the tap meets the popup in its Shown state. The 100 seconds
  // are far from over, which leaves the tap as the reason for the outro.
  StepSeconds(0.5);
  robot.TapAt(robot.ToScreen({-600, 200}));
  StepSeconds(0.4);
  EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace Qor::Slots
