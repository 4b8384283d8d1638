// The steps of a flow that wait for a spin request, make the request and wait for its answer.
#pragma once

#include "slots/bets/bet_model.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/sequences/event_task.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"
#include "slots/stepper/win_highlight_looper.h"
#include "slots/win_presentation/win_lines_looper.h"

namespace Qor::Slots::Services::Tasks {

// Enables the free-spins keypad's button, where there is one, and waits for a spin request.
class WaitForSpinRequestedTask final : public Sequences::EventTask {
 public:
  WaitForSpinRequestedTask(SpinRequestedSignal& requested, Keypad::IFreeSpinsKeypadExecutor* keypad)
      : requested(requested), keypad(keypad) {}

 private:
  void Wait() override;

  SpinRequestedSignal& requested;
  Keypad::IFreeSpinsKeypadExecutor* keypad;
};

// Waits for a spin request. The first bet change meanwhile may take the last win off the screen.
class NewSpinRequestTask : public Sequences::EventTask {
 public:
  static void Describe(Core::TypeTable<NewSpinRequestTask>& type);
  void Init(SpinRequestedSignal& requested, IBetModel& bets, Keypad::IWinBoxExecutor* winBox);

 protected:
  explicit NewSpinRequestTask(bool clearOnBetChanged) : clearOnBetChanged(clearOnBetChanged) {}
  virtual void StopShowingWins() = 0;

 private:
  void Wait() override;
  void OnBetChanged();

  bool clearOnBetChanged;
  Core::Ref<SpinRequestedSignal> requested;
  Core::Ref<IBetModel> bets;
  Core::Ref<Keypad::IWinBoxExecutor> winBox;
  Core::Handle betChange;
};

class WaitForNewSpinRequestTask final : public NewSpinRequestTask {
 public:
  WaitForNewSpinRequestTask(bool clearOnBetChanged, bool clearToaster,
                            InformationPhase::IWinLinesAnimationLooper* looper,
                            Keypad::IWaysToasterExecutor* waysToaster,
                            Keypad::IGameToasterExecutor* gameToaster)
      : NewSpinRequestTask(clearOnBetChanged),
        clearToaster(clearToaster),
        looper(looper),
        waysToaster(waysToaster),
        gameToaster(gameToaster) {}

 private:
  void StopShowingWins() override;

  bool clearToaster;
  InformationPhase::IWinLinesAnimationLooper* looper;
  Keypad::IWaysToasterExecutor* waysToaster;
  Keypad::IGameToasterExecutor* gameToaster;
};

class WaitForNewSpinRequestStepperTask final : public NewSpinRequestTask {
 public:
  using Looper = WinPresentation::Features::WinLines::Stepper::IWinHighlightStepperLooper;

  WaitForNewSpinRequestStepperTask(bool clearOnBetChanged, Looper& looper)
      : NewSpinRequestTask(clearOnBetChanged), looper(looper) {}

 private:
  void StopShowingWins() override { looper.Stop(); }

  Looper& looper;
};

// Completes at once. A buffered result arrives inside this task, so start "WaitForSpinResponse" before it.
class MakeSpinServiceRequestTask final : public Sequences::AbstractTask {
 public:
  MakeSpinServiceRequestTask(ISpinService& spinService, IBetModel& bets)
      : spinService(spinService), bets(bets) {}

  void Execute() override;

 private:
  ISpinService& spinService;
  IBetModel& bets;
};

// The request for a spin at the current bet, with the host's flags, events and features.
SpinParameters SpinParametersOf(const IBetModel& bets);

// Completes inside the spin data provider's update, which may come before the other providers'.
class WaitForSpinResponseTask final : public Sequences::EventTask {
 public:
  explicit WaitForSpinResponseTask(ISpinDataProvider& spinData) : spinData(spinData) {}

 private:
  void Wait() override { CompleteOn(spinData.SpinDataUpdated); }

  ISpinDataProvider& spinData;
};

class ClearSpinResultsCacheTask final : public Sequences::AbstractTask {
 public:
  explicit ClearSpinResultsCacheTask(ISpinService& spinService) : spinService(spinService) {}

  void Execute() override;

 private:
  ISpinService& spinService;
};

}  // namespace Qor::Slots::Services::Tasks
