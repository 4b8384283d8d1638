/*
 * Exercises the services around a slot game: pausing, alarms, global values, game events,
 * autoplay, win skipping and the win presentation scheduler. Note turns an event into a word in a
 * shared journal, so that the number and order of events can be compared as one list. The fixture
 * notes each pause and resume itself, and a pause caused along the way therefore appears among a
 * test's other entries. Where a delay matters, the test steps time forward in between.
 */
#include "engine/animation/animator.h"
#include "host/play_signals.h"
#include "slots/autoplay/autoplay.h"
#include "slots/game_events/game_events.h"
#include "slots/global_values/tasks.h"
#include "slots/sequences/task_sequence.h"
#include "slots/standalone/memory_services.h"
#include "slots/time/timers.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"
#include "support/engine/scene_test.h"

namespace Qor::Slots {
namespace {

using Journal = std::vector<std::string>;

class KitServicesTest : public Testing::SceneTest {
 protected:
  KitServicesTest() {
    Note(pause.GamePaused, "paused");
    Note(pause.GameResumed, "resumed");
  }

  template <class Event>
  void Note(Event& event, std::string text) {
    // The text is captured by value because the handler lives on after this call returns.
    event.Add(&owner, [this, text] { journal.push_back(text); });
  }

  Journal journal;
  Standalone::ScreenModelMock screen;
  Core::SignalBus signals;
  // Built from screen and signals, so those two must stay declared above it: members are
  // constructed in order of declaration.
  GameIntegration::Handler::GamePauseService pause{screen, signals};
  GlobalValues::GlobalValuesController values;
};

TEST_F(KitServicesTest, PopupsInQuickSuccessionMakeOnePause) {
  screen.SetModalState(true);
  screen.SetModalState(false);
  StepSeconds(0.3);
  EXPECT_FALSE(pause.IsPaused());
  screen.SetModalState(true);
  StepSeconds(1);
  screen.SetModalState(false);
  // IsPaused turns false before the resumed event is raised; that event comes between 0.3 and 0.5
  // seconds after the popup closes. A popup that opens within this time adds no second pair of
  // events.
  StepSeconds(0.3);
  EXPECT_EQ(journal, Journal{"paused"});
  StepSeconds(0.2);
  EXPECT_EQ(journal, (Journal{"paused", "resumed"}));
}

TEST_F(KitServicesTest, AGameThatIsBeingLeftStaysPaused) {
  // Leaving holds the pause for good: a popup that opens and closes afterwards neither releases it
  // nor reports it again.
  signals.Fire<Modules::Games::LeavingGameSignal>();
  EXPECT_TRUE(pause.IsPaused());
  screen.SetModalState(true);
  screen.SetModalState(false);
  StepSeconds(1);
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_EQ(journal, Journal{"paused"});
}

TEST_F(KitServicesTest, APauseLastsWhileAPopupOrADebugToolHoldsIt) {
  // The tool and the popup hold the pause independently. First the popup closes while the tool
  // still holds, then the tool lets go while a popup is open; the pause ends only when both are
  // gone.
  pause.InternalGamePause();
  screen.SetModalState(true);
  screen.SetModalState(false);
  EXPECT_TRUE(pause.IsPaused());
  screen.SetModalState(true);
  pause.InternalGameResume();
  EXPECT_TRUE(pause.IsPaused());
  screen.SetModalState(false);
  EXPECT_FALSE(pause.IsPaused());
}

TEST_F(KitServicesTest, APauseFreezesSoundsAndAlarms) {
  Engine::Node& root = scene.CreateNode("Game");
  root.Add<GameIntegration::RootPauseResumeEnforcer>().Init(pause);
  auto& sound = root.CreateChild("Sound").Add<Engine::SoundSource>();
  // Five seconds are longer than the 2 that run after the pause but shorter than the 10 of the
  // pause itself, so a sound that had played on would be over by the last check.
  sound.SetClip(Engine::SoundClip::Silent("long", 44100 * 5));
  sound.Play();
  QorTime::Time time(pause);
  QorTime::Stopwatch stopwatch(time);
  // The stopwatch has to be ticked from outside; without this line its alarms would not move.
  runtime.On(Core::Phase::Update).Add(&stopwatch, &QorTime::Stopwatch::Tick);
  Note(stopwatch.GetTimerFor(1)->OnComplete, "alarm");

  screen.SetModalState(true);
  StepSeconds(10);
  EXPECT_FALSE(sound.IsPlaying());
  screen.SetModalState(false);
  StepSeconds(2);
  EXPECT_TRUE(sound.IsPlaying());
  // The one-second alarm comes after the resume, although ten seconds had passed in the pause.
  EXPECT_EQ(journal, (Journal{"paused", "resumed", "alarm"}));
}

TEST_F(KitServicesTest, APausedAlarmWaitsUntilItIsStartedAgain) {
  QorTime::Time time(pause);
  QorTime::Stopwatch stopwatch(time);
  runtime.On(Core::Phase::Update).Add(&stopwatch, &QorTime::Stopwatch::Tick);
  const Core::Own<QorTime::Alarm> alarm = stopwatch.GetTimerFor(1);
  Note(alarm->OnComplete, "alarm");
  alarm->Pause();
  StepSeconds(3);
  EXPECT_TRUE(journal.empty());
  alarm->Start();
  // The three paused seconds count for nothing. From Start the alarm needs its full second: 0.5 is
  // too early, 1.1 in all is enough.
  StepSeconds(0.5);
  EXPECT_TRUE(journal.empty());
  StepSeconds(0.6);
  EXPECT_EQ(journal, Journal{"alarm"});
}

TEST_F(KitServicesTest, IntegerAdjustmentsWrapAndThenClamp) {
  using enum GlobalValues::Tasks::IntOperation;
  constexpr int kLowest = std::numeric_limits<int>::min();
  constexpr int kHighest = std::numeric_limits<int>::max();
  // Each row may narrow the limits, which otherwise span the whole int range. Dividing by 0 gives
  // 0, while a modulus by 0 leaves the 7 alone. -7 / 2 is cut toward zero to -3. The lowest int
  // divided by -1 has no int result and stays as it is, and the highest plus 1 wraps to the
  // lowest. With limits 0 and 3, 3 + 1 is clamped back to 3; with a minimum of 5 above a maximum
  // of 1, the minimum wins.
  const struct {
    int start;
    GlobalValues::Tasks::IntOperation operation;
    int operand;
    int expected;
    int min = kLowest;
    int max = kHighest;
  } cases[] = {{7, DIVIDE, 0, 0},
               {7, MODULUS, 0, 7},
               {-7, DIVIDE, 2, -3},
               {-7, MODULUS, 2, -1},
               {kLowest, DIVIDE, -1, kLowest},
               {kLowest, MODULUS, -1, 0},
               {kHighest, ADD, 1, kLowest},
               {3, ADD, 1, 3, 0, 3},
               {0, SET, 2, 5, 5, 1}};
  for (const auto& test : cases) {
    values.SetInt("n", test.start);
    GlobalValues::Tasks::AdjustGlobalIntValueTask("n", test.operation, test.operand, test.min, test.max,
                                                  values, values)
        .Execute();
    EXPECT_EQ(values.GetInt("n"), test.expected) << test.start << " " << Core::EnumName(test.operation);
  }
}

TEST_F(KitServicesTest, ConditionsOnGlobalValues) {
  using namespace GlobalValues::Conditions;
  // A value that was never set is not the same as an empty one: it neither equals the empty text
  // nor matches a pattern that accepts anything.
  EXPECT_FALSE(CheckGlobalStringValueCondition("a", "", false, values).isMet());
  EXPECT_FALSE(CheckGlobalStringValueCondition("a", ".*", true, values).isMet());
  values.SetString("a", "abc");
  // The third argument chooses between pattern and plain text: ^a matches abc as a pattern but is
  // not equal to it.
  EXPECT_TRUE(CheckGlobalStringValueCondition("a", "^a", true, values).isMet());
  EXPECT_FALSE(CheckGlobalStringValueCondition("a", "^a", false, values).isMet());
  // The name holds a string by now, but bools are looked up separately, so the condition fails and
  // leaves a note.
  EXPECT_FALSE(CheckGlobalBoolValueCondition("a", values).isMet());
  EXPECT_EQ(notes.back(), "Global bool value 'a' is not set");
  // The value lies one float step below 0.1 and still passes a lower limit of 0.1, so the limits
  // have a small tolerance; 0.11 is well outside it.
  values.SetFloat("a", std::nextafter(0.1f, 0.0f));
  EXPECT_TRUE(CheckGlobalFloatValueCondition("a", 0.1f, 1, values).isMet());
  EXPECT_FALSE(CheckGlobalFloatValueCondition("a", 0.11f, 1, values).isMet());
}

TEST_F(KitServicesTest, AGameEventEndsOnlyTheWaitsThatHaveBegun) {
  using GameEvents::GameEventMessage;
  container.DeclareSignal<GameEventMessage>();
  GameEvents::WaitForGameEventTask wait("Intro", container.Signals());
  Note(wait.Completed, "done");
  // An event fired before Execute is not remembered, and the one in lower case does not match. Of
  // the two matching events at the end, only the first completes the task.
  container.Signals().Fire(GameEventMessage{"Intro"});
  wait.Execute();
  container.Signals().Fire(GameEventMessage{"intro"});
  EXPECT_TRUE(journal.empty());
  container.Signals().Fire(GameEventMessage{"Intro"});
  container.Signals().Fire(GameEventMessage{"Intro"});
  EXPECT_EQ(journal, Journal{"done"});
}

TEST_F(KitServicesTest, AutoplayReportsHowEachRunEnded) {
  const auto report = [this](const char* what) {
    return [this, what](int count) { journal.push_back(what + std::to_string(count)); };
  };
  GameFeatures::Autoplay::AutoSpinModel model({&owner, report("started ")}, {&owner, report("depleted ")},
                                              {&owner, report("cancelled ")}, signals);
  Note(model.AutoSpinsCancelled, "event");
  // The counter is told of every spin, also of one outside a run.
  Note(model.AutoSpinsUpdated, "+");
  model.RequestAutoSpins(2);
  // The run of 2 is used up by the second spin, so the third lies outside a run and only updates
  // the counter.
  for (int spin = 0; spin < 3; ++spin) model.SpinStarted();
  // With no run going on, cancelling reports nothing.
  model.CancelAutoSpins();
  model.RequestAutoSpins(10);
  for (int spin = 0; spin < 3; ++spin) model.SpinStarted();
  model.CancelAutoSpins();
  // Leaving the game ends a run.
  model.RequestAutoSpins(25);
  model.SpinStarted();
  signals.Fire<Modules::Games::LeavingGameSignal>();
  // The numbers after depleted and cancelled are spins made, not spins left: 3 of the 10, then 1
  // of the 25. The pause service hears the leaving signal too, which puts its entry ahead of the
  // last cancellation.
  EXPECT_EQ(journal, (Journal{"started 2",  "+", "+", "depleted 2", "+",           "+", "started 10",
                              "+",          "+", "+", "+",          "cancelled 3", "+", "event",
                              "started 25", "+", "+", "paused",     "cancelled 1", "+", "event"}));
  EXPECT_FALSE(model.IsAutoSpins());
}

TEST_F(KitServicesTest, AWinSequenceCanBeSkippedOnceWhileItIsActive) {
  constexpr auto kSkip = WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip;
  WinSequence::WinSequenceModel model;
  Note(model.SkipEvent, "skip");
  // Nothing is active yet, so this request is dropped and does not carry over into the sequence
  // started next.
  model.RequestSkipWinSequence(kSkip);
  EXPECT_FALSE(model.IsSkipingNow());
  model.StartWinSequence();
  model.RequestSkipWinSequence(kSkip);
  model.RequestSkipWinSequence(kSkip);
  EXPECT_TRUE(model.IsSkipingNow());
  model.CompleteWinSequence();
  EXPECT_FALSE(model.IsSkipingNow());
  EXPECT_EQ(journal, Journal{"skip"});
}

TEST_F(KitServicesTest, TheSchedulerEndsEachPresentationOnce) {
  using namespace Sequences::Decisions;
  // Execute does nothing, so the presentation stays open until an abort completes it.
  struct Celebration final : Sequences::AbstractTask, Sequences::IAbortable {
    void Execute() override {}
    void Abort() override { Complete(); }
  };
  WinPresentation::System::AbortWinPresentationRequestedSignal abort;
  WinPresentation::System::WinPresentationScheduler scheduler(abort);
  Note(scheduler.OnComplete, "complete");
  const auto decisions = Core::Make<DecisionList>();
  scheduler.SetDecisionList(decisions);
  scheduler.Execute();
  // With no decision to follow, the scheduler completes at once instead of leaving its caller
  // waiting.
  EXPECT_EQ(journal.size(), 1u) << "no decision holds";

  const auto sequence = Core::Make<Sequences::TaskSequence>();
  sequence->AddTask(Core::Make<Celebration>());
  // An empty condition list always holds.
  decisions->registerDecision(Core::Make<Decision>(sequence, Sequences::Conditions::ConditionList()));
  // The number is the expected total of completions, with the empty run above as the first. The
  // second abort of each round finds nothing running and must not add another.
  for (const std::size_t presented : {2u, 3u}) {
    scheduler.Execute();
    EXPECT_EQ(scheduler.GetRunningTasks().size(), 1u);
    abort.Fire();
    abort.Fire();
    EXPECT_EQ(journal.size(), presented);
  }
}

}  // namespace
}  // namespace Qor::Slots
