// Tasks that take a keypad without a mode table through the phases of a spin. Each completes at once.
#pragma once

#include <array>

#include "slots/keypad/bet_box.h"
#include "slots/keypad/free_spins_wins.h"
#include "slots/keypad/play_speed.h"
#include "slots/keypad/whole_keypad.h"
#include "slots/paytable/presenters.h"

namespace Qor::Slots::Keypad {

// Calls these operations of one executor, in order.
template <class Executor, auto... Operations>
class ExecutorTask final : public Sequences::AbstractTask {
 public:
  explicit ExecutorTask(Executor& executor) : executor(executor) {}

  // The fold over the comma operator runs the operations from left to right, so
  // EnableStopButtonTask calls Show, then Enable, and completes after both.
  void Execute() override {
    ((executor.*Operations)(), ...);
    Complete();
  }

 private:
  // Held by reference, so the executor has to outlive the task.
  Executor& executor;
};

using ClearWinAmountTask = ExecutorTask<IWinBoxExecutor, &IWinBoxExecutor::ClearWinAmount>;
using EnableStopButtonTask =
    ExecutorTask<IStopButtonExecutor, &IControlExecutor::Show, &IControlExecutor::Enable>;
using EnableSkipWinPresentationButtonTask =
    ExecutorTask<ISkipWinPresentationButtonExecutor, &IControlExecutor::Show, &IControlExecutor::Enable>;
using ShowKeypadStopButtonTask = ExecutorTask<IKeypadExecutor, &IKeypadExecutor::ShowStopButton>;
using HideStopButtonTask = ExecutorTask<IKeypadExecutor, &IKeypadExecutor::HideStopButton>;
using ShowKeypadTask = ExecutorTask<IKeypadExecutor, &IKeypadExecutor::Show>;
using HideKeypadTask = ExecutorTask<IKeypadExecutor, &IKeypadExecutor::Hide>;
using ShowFreespinsKeypadTask = ExecutorTask<IFreeSpinsKeypadExecutor, &IFreeSpinsKeypadExecutor::Show>;
using HideFreeSpinsKeypadTask = ExecutorTask<IFreeSpinsKeypadExecutor, &IFreeSpinsKeypadExecutor::Hide>;
using ShowFreeSpinsTotalWinTask = ExecutorTask<IFreeSpinsTotalWinExecutor, &IFreeSpinsTotalWinExecutor::Show>;
using ResetFreespinsTotalWinTask =
    ExecutorTask<IFreeSpinsTotalWinExecutor, &IFreeSpinsTotalWinExecutor::Reset>;
using ShowAllWinMultiplierTask = ExecutorTask<IAllWinMultiplierExecutor, &IAllWinMultiplierExecutor::Show>;
using HideAllWinMultiplierTask = ExecutorTask<IAllWinMultiplierExecutor, &IAllWinMultiplierExecutor::Hide>;

// Sets several controls for one phase.
class KeypadPhaseTask : public Sequences::AbstractTask {
 public:
  // The executors are kept by reference or address and must outlive the task. Only modeSelector
  // may be null, for a keypad that has no mode selector.
  KeypadPhaseTask(ISpinButtonExecutor& spin, IBetPerLineExecutor& bet,
                  GameFeatures::Paytable::IPaytableOpenButtonExecutor& paytable,
                  IAutoSpinButtonExecutor& autoplay, IFastPlayButtonExecutor& fastPlay,
                  IStopButtonExecutor& stop, ISkipWinPresentationButtonExecutor& skip,
                  IKeypadModeSelectorExecutor* modeSelector)
      : spin(spin),
        stop(stop),
        skip(skip),
        modeSelector(modeSelector),
        settings{&bet, &paytable, &autoplay, &fastPlay} {}

  // Final, so that a phase supplies SetControls alone. Completion follows at once, so SetControls
  // must neither call Complete itself nor start work that the sequence should wait for.
  void Execute() final {
    SetControls();
    Complete();
  }

 protected:
  virtual void SetControls() = 0;
  // The bet, paytable, autoplay and fast-play buttons.
  void SetSettingsEnabled(bool enabled);

  ISpinButtonExecutor& spin;
  IStopButtonExecutor& stop;
  ISkipWinPresentationButtonExecutor& skip;
  // May be null, so check it before use, as the idle and free-spins phases do.
  IKeypadModeSelectorExecutor* modeSelector;

 private:
  // The size must match the number of addresses the constructor lists. A larger array would be
  // padded with null pointers, which SetSettingsEnabled would then dereference.
  std::array<IEnableExecutor*, 4> settings;
};

// The only phase that enables the settings buttons again, so a sequence that has run another phase
// has to come back through this one to unlock them.
class SetKeypadIdleModeTask final : public KeypadPhaseTask {
 public:
  using KeypadPhaseTask::KeypadPhaseTask;

 private:
  void SetControls() override;
};

// Offers stop and disables spin without hiding it, so whether spin is visible depends on the phase
// before.
class SetKeypadSpinModeTask final : public KeypadPhaseTask {
 public:
  using KeypadPhaseTask::KeypadPhaseTask;

 private:
  void SetControls() override;
};

class SetKeypadAutoSpinModeTask final : public KeypadPhaseTask {
 public:
  using KeypadPhaseTask::KeypadPhaseTask;

 private:
  void SetControls() override;
};

// Offers skip alone. Spin is hidden as well as disabled here, so a later phase has to show it
// again, as the idle and autospin phases do.
class SetKeypadWinPresentationModeTask final : public KeypadPhaseTask {
 public:
  using KeypadPhaseTask::KeypadPhaseTask;

 private:
  void SetControls() override;
};

// Locks the settings and switches the mode selector, if there is one, to free spins.
class SetKeypadFreespinsModeTask final : public KeypadPhaseTask {
 public:
  using KeypadPhaseTask::KeypadPhaseTask;

 private:
  void SetControls() override;
};

}  // namespace Qor::Slots::Keypad
