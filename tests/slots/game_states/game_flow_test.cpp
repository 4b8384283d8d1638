/*
 * Runs small flows and checks them by the words their tasks leave in a shared trace. Pack turns
 * YAML text into a flow, Launch starts it, Finish ends the named waiting task, and both Finish and
 * trace.Take hand back the words written since the last look. A leading ~ marks a task that was
 * aborted, (idle) the flow's report that it is idle. The last test joins its states in C++
 * instead, by the events that lead from one to the next.
 */
#include "flow_fixture.h"
#include "slots/coin_pixie/config_model.h"

namespace Qor::Slots::GameStates {
namespace {

using GameFlowTest = FlowTest;

// No test finishes Wait(fade), so getting from PASS to SHOW at all proves that an exit task holds
// nothing up.
constexpr char kSpinFlow[] = R"(
Flow:
  type: GameFlow
  states:
    Idle: {do: Wait(tap), to: PASS}
    PASS: {exit: Wait(fade), to: SHOW}
    SHOW: {do: [Play(lines), Play(more), Say(credit)], to: Idle}
)";

struct SkipOnlyWinSequence final : WinSequence::IWinSequenceModel {
  void StartWinSequence() override {}
  void CompleteWinSequence() override {}
  void RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour how) override {
    SkipEvent.Raise(how);
  }
  bool IsSkipingNow() const override { return false; }
};

TEST_F(GameFlowTest, DoesNotWaitForExitsAndReportsIdleOnlyOnReturn) {
  SkipOnlyWinSequence wins;
  WinPresentationSkipHandler skipping(Launch(Pack(kSpinFlow)), wins);
  EXPECT_EQ(Finish("tap"), "tap fade lines");
  EXPECT_EQ(Machine().GetCurrentRunningTasks().size(), 1u);

  wins.RequestSkipWinSequence({});
  // The skip aborts lines and passes over more, which leaves no word, while credit still runs.
  // Launch entered Idle too, yet wrote no (idle) then.
  EXPECT_EQ(trace.Take(), "~lines credit tap (idle)");
}

TEST_F(GameFlowTest, LeavingAbortsTheRunningTasksAndTheFlowCanBeLaunchedAgain) {
  const auto flow = Pack(kSpinFlow);
  Launch(flow);
  Finish("tap");
  // The trace is not read between this launch and the last line, so the text expected there begins
  // with the abort of the first run.
  Launch(flow);
  Step();
  EXPECT_EQ(Finish("tap"), "~lines tap fade lines");
}

TEST_F(GameFlowTest, ATaskMayEndTheGame) {
  Launch(Pack(kSpinFlow));
  Finish("tap");
  const auto lines = Machine().GetCurrentRunningTasks().at(0).As<Testing::WaitingProbe>();
  // Tears the game down inside the completion of one of its own tasks. The sequence has begun more
  // by then, and the teardown aborts it.
  lines->Completed.Add(&owner, [this] { game.Reset(); });
  lines->Finish();
  Step();
  EXPECT_EQ(trace.Take(), "more ~more");
}

// Only the switch works: reading either table throws, so a flow has to be installed and run
// without them.
struct SwitchedFreeTokens final : Core::Object, Features::CoinPixie::ICoinPixieConfigModel {
  void CoinPixieEnabled(bool enable) override { enabled = enable; }
  bool IsCoinPixieEnabled() const override { return enabled; }
  void PopulateFakeOutData(FakeOutWeights) override {}
  void PopulateRewardsWinCategroy(const Core::Value&) override {}
  const FakeOutWeights& FakeOutWeightage() const override { throw std::logic_error("not tuned"); }
  const WinCategories& RewardsWinCategory() const override { throw std::logic_error("not tuned"); }
  bool enabled = true;
};

TEST_F(GameFlowTest, FreeTokensAreWovenIntoACopyOfTheFlow) {
  // The setup, award and multiply ids do not occur in the flow's text below, so their words can
  // reach the trace only by being woven in.
  RFKTask<WordTask<"init">>(types, "MathModelInitRequest");
  RFKTask<WordTask<"setup">>(types, "SetupCoinPixieTask");
  RFKTask<WordTask<"award">>(types, "CoinPixieAwardTokenTask");
  RFKTask<WordTask<"total">>(types, "ShowTotalWinAmount");
  RFKTask<WordTask<"multiply">>(types, "UpdateMultiplierWinAmountTask");
  RFKTask<WordTask<"credit">>(types, "DispatchGameSessionCompleted");
  for (const char* id :
       {"IsCoinPixieNeedToBeTrigger", "SpinResultHasCPX", "IsSpinResultCoinPixieAwardTokenCondition"}) {
    RFKCondition<FixedFlagCondition<"tokens">>(types, id);
  }
  host.Bind<SwitchedFreeTokens>().As<Features::CoinPixie::ICoinPixieConfigModel>();
  const auto flow = Pack(R"(
Flow:
  type: GameFlow
  states:
    LOADING: {do: MathModelInitRequest, to: SPINNING}
    SPINNING: {do: Wait(spin), to: {WIN_INTRO: not SpinResultHasCPX}}
    WIN_INTRO: {to: WIN_OUTRO}
    WIN_OUTRO: {do: [ShowTotalWinAmount, DispatchGameSessionCompleted], to: SPINNING}
)");
  // With this flag the written way out of SPINNING is closed, since it asks for not
  // SpinResultHasCPX. The first run gets on only through what was woven in.
  SetFlags({"tokens"});
  Launch(flow);
  EXPECT_EQ(Finish("spin"), "init setup spin award total multiply credit spin");

  SetFlags({});
  host.Resolve<SwitchedFreeTokens>().CoinPixieEnabled(false);
  // Four is the number of states written above: nothing woven in for the first launch has stayed
  // in the shared flow.
  EXPECT_EQ(Launch(flow).GetSequenceStates().size(), 4u);
  EXPECT_EQ(Finish("spin"), "init spin total credit spin");

  const auto installer = host.Create<GenericGameStateInstaller>(flow);
  // The switch is off by now and the answer is still yes. It turns to no with the platform in the
  // metadata, which is read at each call.
  EXPECT_TRUE(installer->SupportsFreeTokens());
  host.Resolve<IdleActivationModel>().metadata = Core::Value::Map({{"GamePlatform", "HTML"}});
  EXPECT_FALSE(installer->SupportsFreeTokens());
}

TEST_F(GameFlowTest, ASubstateEntersItsParentOnce) {
  Launch(Pack(R"(
Flow:
  type: GameFlow
  states:
    START: {do: Wait(start), to: ONE}
    BONUS: {do: Wait(music), exit: Say(silence), to: START}
    ONE: {within: BONUS, do: Say(one), to: TWO}
    TWO: {within: BONUS, do: Wait(two), to: START}
)"));
  // BONUS is entered on the way to ONE and not again for TWO, so music stands here once. Its
  // unfinished wait does not hold up the substates, and silence comes when both are left behind.
  EXPECT_EQ(Finish("start"), "start music one two");
  EXPECT_EQ(Finish("two"), "silence start");
}

// Counts the calls to Execute and finishes nothing by itself: the test raises OnComplete when the
// presentation is to end.
struct ManualScheduler final : Core::Object, WinPresentation::System::IWinPresentationScheduler {
  void Execute() override { ++runs; }
  void SetDecisionList(Core::Own<Sequences::Decisions::IDecisionList>) override {}
  Sequences::TaskList GetRunningTasks() const override { return {}; }
  Sequences::TaskList GetExecutedTasks() const override { return {}; }
  std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const override { return {}; }
  int runs = 0;
};

TEST_F(GameFlowTest, AFlowWrittenInCodeMovesByItsEvents) {
  RFKTask<WordTask<"stop">>(types, "DisableAutoSpin");
  RFKTask<WordTask<"poor">>(types, "NotifyNotEnoughCoins");
  RFKTask<WordTask<"tried">>(types, "NotifyPlaceWagerAtempt");
  ManualScheduler scheduler;
  const auto poor = host.Create<NotEnoughCoinsState>();
  const auto win = Core::Make<WinPresentationState>(scheduler);
  const auto idle = Core::Make<SequenceState>();
  idle->Name = GameStateName::IDLE;

  const auto machine = host.Create<GameFlowFSM>(poor);
  machine->Configure(poor).Permit(GameFlowEvent::NOT_ENOUGH_COINS_COMPLETED, win);
  machine->Configure(win).Permit(GameFlowEvent::WIN_PRESENTATION_COMPLETED, idle);
  machine->Configure(idle);
  machine->Initialize();
  EXPECT_EQ(trace.Take(), "stop poor tried");
  EXPECT_EQ(scheduler.runs, 1);

  scheduler.OnComplete.Raise();
  // The win state has been left by the first raise, so this one must move nothing: a single (idle)
  // is expected.
  scheduler.OnComplete.Raise();
  EXPECT_EQ(trace.Take(), "(idle)");
}

}  // namespace
}  // namespace Qor::Slots::GameStates
