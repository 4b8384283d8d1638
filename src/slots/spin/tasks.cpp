/*
 * Steps of a spin flow: wait for the request, send it at the current bet, or drop buffered
 * results. The waiting tasks complete on a signal, and the others as soon as their service call
 * returns.
 */
#include "slots/spin/tasks.h"

namespace Qor::Slots::Services::Tasks {

void WaitForSpinRequestedTask::Wait() {
  // Subscribing comes before the button is enabled, so that no press can be missed.
  CompleteOn(requested.Event);
  if (keypad) keypad->EnableSpinButton();
}

void NewSpinRequestTask::Describe(Core::TypeTable<NewSpinRequestTask>& type) {
  // Init supplies the shared dependencies, so derived constructors pass on only the flag. It must
  // run before Wait, which uses them.
  type.Inject(&NewSpinRequestTask::Init);
}

void NewSpinRequestTask::Init(SpinRequestedSignal& requested, IBetModel& bets,
                              Keypad::IWinBoxExecutor* winBox) {
  this->requested = requested;
  this->bets = bets;
  this->winBox = winBox;
}

void NewSpinRequestTask::Wait() {
  CompleteOn(requested->Event);
  if (clearOnBetChanged) betChange = bets->Updated.Add(&run, [this] { OnBetChanged(); });
}

void NewSpinRequestTask::OnBetChanged() {
  // Cancelling first makes this run once per wait; later bet changes clear nothing more.
  betChange.Cancel();
  if (winBox) winBox->ClearWinAmount();
  StopShowingWins();
}

void WaitForNewSpinRequestTask::StopShowingWins() {
  if (looper) looper->StopLooping(nullptr);
  // The looper stops either way; the flag guards only the toasters.
  if (!clearToaster) return;
  if (waysToaster) waysToaster->ClearWaysToaster();
  if (gameToaster) gameToaster->Clear();
}

SpinParameters SpinParametersOf(const IBetModel& bets) {
  SpinParameters spin{.coinValue = bets.CurrentCoinValue(),
                      .baseBet = bets.CurrentBaseBet(),
                      .isBigWin = bets.IsBigWin(),
                      .isLevelUp = bets.IsLevelUp(),
                      .activeEventsMap = bets.ActiveEventsMap,
                      .activeFeaturesMap = bets.ActiveFeaturesMap()};
  // For other bets the event fields stay empty, and SpinQuery then omits them.
  if (bets.IsCustomEvent()) {
    spin.eventName = bets.CustomEventName;
    spin.eventKey = bets.CustomEventKey;
    spin.isCustomLongTermEnabled = bets.IsCustomLongTermEnabled;
  }
  return spin;
}

void MakeSpinServiceRequestTask::Execute() {
  spinService.RequestSpin(SpinParametersOf(bets));
  Complete();
}

void ClearSpinResultsCacheTask::Execute() {
  spinService.ClearSpinResultCache();
  Complete();
}

}  // namespace Qor::Slots::Services::Tasks
