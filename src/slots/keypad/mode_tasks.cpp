/*
 * Puts the keypad's controls into the state for each phase of a spin. Each SetControls states what
 * it needs rather than undoing the previous phase, and a control it does not mention keeps its
 * earlier state.
 */
#include "slots/keypad/mode_tasks.h"

namespace Qor::Slots::Keypad {
namespace {

void OfferControl(IControlExecutor& control) {
  control.Show();
  control.Enable();
}

void WithdrawControl(IControlExecutor& control) {
  control.Hide();
  control.Disable();
}

}  // namespace

void KeypadPhaseTask::SetSettingsEnabled(bool enabled) {
  for (IEnableExecutor* control : settings) enabled ? control->Enable() : control->Disable();
}

void SetKeypadIdleModeTask::SetControls() {
  if (modeSelector != nullptr) modeSelector->ShowBaseGameMode();
  OfferControl(spin);
  WithdrawControl(skip);
  WithdrawControl(stop);
  SetSettingsEnabled(true);
}

void SetKeypadSpinModeTask::SetControls() {
  OfferControl(stop);
  WithdrawControl(skip);
  spin.Disable();
  SetSettingsEnabled(false);
}

// Spin stays visible but disabled, and neither stop nor skip is offered.
void SetKeypadAutoSpinModeTask::SetControls() {
  spin.Show();
  spin.Disable();
  WithdrawControl(stop);
  WithdrawControl(skip);
  SetSettingsEnabled(false);
}

void SetKeypadWinPresentationModeTask::SetControls() {
  OfferControl(skip);
  WithdrawControl(spin);
  WithdrawControl(stop);
  SetSettingsEnabled(false);
}

// Stop is hidden but not disabled, and the spin and skip buttons are left as they were.
void SetKeypadFreespinsModeTask::SetControls() {
  SetSettingsEnabled(false);
  if (modeSelector != nullptr) modeSelector->ShowFreespinsMode();
  stop.Hide();
}

}  // namespace Qor::Slots::Keypad
