/*
 * Builds the flow of a slot game as a state machine. Each state made by Builder owns a sequence of
 * tasks, in which a task may name another that has to finish first, and the state fires its event
 * when the entry sequence is complete. InstantiateFSM wires those events: loading leads to idle,
 * idle to a paid spin, a free spin or the not-enough-coins notice, and both kinds of spin to the
 * win presentation. From there the game goes back to idle or straight into the next free spin.
 */
#include "games/rushmoor/flow.h"

#include "engine/application.h"
#include "games/rushmoor/transitions.h"
#include "host/network_services.h"
#include "slots/anticipation/conditions.h"
#include "slots/anticipation/tasks.h"
#include "slots/attention/scatters.h"
#include "slots/autoplay/autoplay.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/default_bet.h"
#include "slots/debug/state_machine_panel_pm.h"
#include "slots/free_spins/round_conditions.h"
#include "slots/game_integration/host_notices.h"
#include "slots/game_integration/pause.h"
#include "slots/game_states/names.h"
#include "slots/keypad/installer.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/math_model/init_request.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/reel_tasks.h"
#include "slots/sequences/task_factory.h"
#include "slots/spin/tasks.h"
#include "slots/wilds/sliding_wilds.h"
#include "slots/win_presentation/count_up.h"

namespace Qor::Slots::Rushmoor {
namespace {

using namespace GameStates;
using namespace GameFeatures::Anticipation;
using namespace GameFeatures::Autoplay;
using namespace GameFeatures::Freespins::Conditions;
using namespace GameFeatures::ScatterAttention;
using namespace GameIntegration::Dispatcher;
using namespace GameIntegration::Tasks;
using GameIntegration::Task::WaitForGameResumeTask;
using namespace Keypad;
using namespace Reels::Tasks;
using namespace Services::Tasks;
using Bets::LoadAvailableCoinValuesTask;
using GameFeatures::SlidingWild::SlideAllWildsTask;
using MathModel::MathModelInitRequestTask;
using Sequences::ConditionalTaskSequence;
using Sequences::Conditions::Not;
using Sequences::Conditions::Or;
using WinPresentation::Features::WinCountUp::ClearTotalWinTask;

// Fills one state's sequences.
class Builder {
 public:
  explicit Builder(Core::Container& container) : container(container) {}

  template <class T, class... Extras>
  Core::Own<Sequences::ITask> Task(Extras&&... extras) {
    return container.Create<T>(std::forward<Extras>(extras)...);
  }
  template <class T>
  Core::Own<Sequences::ICondition> Condition() {
    return container.Create<T>();
  }

  Core::Own<SequenceState> State(const char* name, GameFlowEvent completed) {
    auto state = Core::Make<SequenceState>();
    state->Name = name;
    // The state lasts as long as its entry tasks, as their completion raises the event that the
    // transitions wait for.
    state->SetEventForOnEntryCompleteSequence(completed);
    return state;
  }

  Core::Own<SequenceState> Loading() {
    auto state = State(GameStateName::LOADING, GameFlowEvent::LOADING_COMPLETED);
    ConditionalTaskSequence& entry = state->OnEntrySequence();
    const auto init = entry.AddTask(Task<MathModelInitRequestTask>());
    entry.AddTask(Task<UpdateGameActivationStatusStartingTask>());
    // The scheduler waits for the math model's init request, and the started status for the
    // scheduler. The intro plays alongside, and the coin values load once the started status is
    // set.
    const auto scheduler = entry.AddTask(Task<InitialiseSpinSchedulerTask>(), init);
    const auto started = entry.AddTask(Task<UpdateGameActivationStatusStartedTask>(), scheduler);
    entry.AddTask(Task<PlayIntroAnimationTask>(), scheduler);
    entry.AddTask(Task<LoadAvailableCoinValuesTask>(), started);
    return state;
  }

  Core::Own<SequenceState> Idle() {
    auto state = State(GameStateName::IDLE, GameFlowEvent::SPIN_STARTED);
    ConditionalTaskSequence& entry = state->OnEntrySequence();
    const auto idle = entry.AddTask(Task<SetKeypadIdleModeTask>());
    // With autoplay running, or in free spins, the next spin follows without a request.
    entry.AddTask(Task<WaitForSpinRequestedTask>(), idle,
                  Core::Make<Not>(Core::Make<Or>(Sequences::Conditions::ConditionList{
                      Condition<IsAutoSpinCondition>(), Condition<IsFreespinsCondition>()})));
    // This wait has no condition, so a paused game also holds back the next autoplay or free spin.
    entry.AddTask(Task<WaitForGameResumeTask>(), idle);
    return state;
  }

  Core::Own<SequenceState> Spinning() {
    auto state = State(GameStateName::SPINNING, GameFlowEvent::SPIN_COMPLETED);
    ConditionalTaskSequence& entry = state->OnEntrySequence();
    entry.AddTask(Task<UpdateAutoSpinModelTask>());
    const auto cleared = entry.AddTask(Task<ClearTotalWinTask>());
    // Set before the reels start, so the anticipation settings of an earlier spin do not carry
    // over.
    const auto animation = entry.AddTask(Task<SetStandardAnimationConfigTask>(), cleared);
    const auto started = entry.AddTask(Task<StartReelsSpinTask>(), animation);
    entry.AddTask(Task<SetKeypadSpinModeTask>(), started);
    // Waiting before asking, so that a reply that comes during the request is not missed.
    const auto response = entry.AddTask(Task<WaitForSpinResponseTask>(), started);
    entry.AddTask(Task<MakeSpinServiceRequestTask>(), started);
    // The grid follows the reply, and the tasks that depend on the outcome hang on it: stopping
    // the reels, the scatters and the anticipation.
    const auto grid = entry.AddTask(Task<LoadReelGridIdTask>(), response);
    entry.AddTask(factory().CreateExecuteSyncTask<DisableStopButton>(), grid,
                  Condition<ShouldPlayAnticipationCondition>());
    const auto anticipation = entry.AddTask(Task<SetAnticipationSpinConfigTask>(), grid,
                                            Condition<ShouldPlayAnticipationCondition>());
    entry.AddTask(Task<StopReelsSpinTask>(), grid);
    entry.AddTask(Task<AnimateScattersTask>(), grid);
    entry.AddTask(Task<WaitForGameResumeTask>(), grid);
    entry.AddTask(Task<ScheduleShowAnticipationTask>(3), anticipation,
                  Condition<ShouldPlayAnticipationCondition>());
    // Hiding belongs to the exit sequence, so it runs when the state is left and is no part of
    // what SPIN_COMPLETED waits for.
    state->OnExitSequence().AddTask(Task<HideAnticipationTask>(), Condition<CanHideAnticipation>());
    return state;
  }

  Core::Own<SequenceState> FreeSpins() {
    auto state = State(GameStateName::FREESPINS, GameFlowEvent::SPIN_COMPLETED);
    ConditionalTaskSequence& entry = state->OnEntrySequence();
    // Added first and waiting on nothing, so it is listening before the request below goes out.
    // The reels do not wait for the wilds to finish sliding. Unlike Spinning, this state does not
    // clear the total win.
    const auto response = entry.AddTask(Task<WaitForSpinResponseTask>());
    entry.AddTask(Task<SetStandardAnimationConfigTask>());
    entry.AddTask(Task<StartReelsSpinTask>());
    // The request goes out once every wild has moved.
    const auto slid = entry.AddTask(Task<SlideAllWildsTask>());
    entry.AddTask(Task<MakeSpinServiceRequestTask>(), slid);
    entry.AddTask(Task<LoadReelGridIdTask>(), response);
    const auto stopped = entry.AddTask(Task<StopReelsSpinTask>(), response);
    entry.AddTask(Task<WaitForGameResumeTask>(), stopped);
    return state;
  }

  Core::Own<SequenceState> NotEnoughCoins() {
    auto state = State(GameStateName::NOT_ENOUGH_COINS, GameFlowEvent::NOT_ENOUGH_COINS_COMPLETED);
    ConditionalTaskSequence& entry = state->OnEntrySequence();
    // Without this, idle would skip its wait for a spin request while autoplay runs, and the
    // machine would circle between idle and this state for as long as the balance stays short.
    entry.AddTask(Task<DisableAutoSpinTask>());
    entry.AddTask(Task<NotifyPlaceWagerAtemptTask>());
    entry.AddTask(Task<NotifyNotEnoughCoinsTask>());
    return state;
  }

 private:
  Sequences::TaskFactory& factory() { return container.Resolve<Sequences::TaskFactory>(); }

  Core::Container& container;
};

}  // namespace

void GameStateMonoInstaller::InstallBindings(Core::Container& container) {
  if (auto* application = container.TryResolve<Engine::Application>()) application->targetFrameRate = 60;
  // The machine is created eagerly, without waiting to be asked for, and is reachable by its
  // interface or its class. The lambda holds this installer, which must live as long as the
  // binding can be used.
  container.BindMethod<GameFlowFSM>([this](Core::Container& game) { return InstantiateFSM(game); })
      .As<IGameStateMachine, GameFlowFSM>()
      .Eager();

  using Debug::DebugStateMachinePanelPM;
  container.Bind<DebugStateMachinePanelPM>();
  // Pairs the panel with its ClearTasks method, so that a user of this binding can clear it
  // without knowing the panel's class.
  container.BindMethod<Debug::ClearDebugStateMachinePanel>([](Core::Container& game) {
    return Debug::ClearDebugStateMachinePanel(&game.Resolve<DebugStateMachinePanelPM>(),
                                              &DebugStateMachinePanelPM::ClearTasks);
  });
}

Core::Own<GameFlowFSM> GameStateMonoInstaller::InstantiateFSM(Core::Container& container) {
  // One machine per installer: a repeated call returns the first one.
  if (fsm) return fsm;
  auto& freeSpins = container.Resolve<IFreeSpinsModel>();
  auto& balance = container.Resolve<Qor::Services::NetworkServices::IBalanceModel>();
  auto& bets = container.Resolve<IBetModel>();

  Builder build(container);
  const auto loading = build.Loading();
  const auto idle = build.Idle();
  const auto spinning = build.Spinning();
  const auto freeSpinsState = build.FreeSpins();
  const auto notEnoughCoins = build.NotEnoughCoins();
  const auto winPresentation = container.Create<WinPresentationState>();
  winPresentation->Name = GameStateName::WIN_PRESENTATION;

  fsm = container.Create<GameFlowFSM>(loading);
  // The guards run after this method has returned, so they refer to the resolved models, which
  // must outlive the machine, and read their values at the moment of the event.
  const auto inFreeSpins = [&freeSpins] {
    return freeSpins.IsInFreespins() || freeSpins.IsEnteringFreespins();
  };
  const auto canWager = [&balance, &bets] {
    return balance.CanWager(bets.CurrentTotalBet(), Qor::Services::NetworkServices::BalanceType::token);
  };
  GameFlowFSM& machine = *fsm;
  machine.Configure(loading).Permit(GameFlowEvent::LOADING_COMPLETED, idle);
  // The three guards exclude one another. Free spins need no wager test, so a balance of 0 still
  // plays them; otherwise the current total bet decides between spinning and the notice. The [=]
  // copies the two helper lambdas, which are locals of this method.
  machine.Configure(idle)
      .PermitIf(GameFlowEvent::SPIN_STARTED, freeSpinsState, {&machine, inFreeSpins})
      .PermitIf(GameFlowEvent::SPIN_STARTED, spinning,
                {&machine, [=] { return !inFreeSpins() && canWager(); }})
      .PermitIf(GameFlowEvent::SPIN_STARTED, notEnoughCoins,
                {&machine, [=] { return !inFreeSpins() && !canWager(); }});
  machine.Configure(notEnoughCoins).Permit(GameFlowEvent::NOT_ENOUGH_COINS_COMPLETED, idle);
  machine.Configure(spinning).Permit(GameFlowEvent::SPIN_COMPLETED, winPresentation);
  machine.Configure(freeSpinsState).Permit(GameFlowEvent::SPIN_COMPLETED, winPresentation);
  // Entering and being in free spins both lead to the free spin state, and idle needs both to be
  // false, so the game returns to idle once the model reports neither.
  machine.Configure(winPresentation)
      .PermitIf(
          GameFlowEvent::WIN_PRESENTATION_COMPLETED, idle,
          {&machine, [&freeSpins] { return !freeSpins.IsEnteringFreespins() && !freeSpins.IsInFreespins(); }})
      .PermitIf(GameFlowEvent::WIN_PRESENTATION_COMPLETED, freeSpinsState,
                {&machine, [&freeSpins] { return freeSpins.IsEnteringFreespins(); }})
      .PermitIf(GameFlowEvent::WIN_PRESENTATION_COMPLETED, freeSpinsState,
                {&machine, [&freeSpins] { return freeSpins.IsInFreespins(); }});
  return fsm;
}

}  // namespace Qor::Slots::Rushmoor
