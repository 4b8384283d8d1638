/*
 * Connects keypad models, which only raise events, to the components that change nodes, buttons
 * and text in the scene. A pause or resume reaches a model first, which turns it into a request
 * that the views subscribed to in their Init. The mode selector swaps parts of the keypad between
 * base game and free spins. The nine-slice keypads handle their buttons one by one, each pairing a
 * touchable state with a look, and can also be driven through the methods that Describe registers.
 * Since Describe names fields and methods by string, a renamed member must be changed there too.
 */
#include "slots/keypad/whole_keypad.h"

namespace Qor::Slots::Keypad {

// Pausing and resuming go through the same Disable and Enable that other callers use. Resuming
// calls Enable without looking at what the keypad was told before the pause.
KeypadPM::KeypadPM(GameIntegration::Model::IGamePauseModel& pauseModel) {
  pauseModel.GamePaused.Add(this, [this] { Disable(); });
  pauseModel.GameResumed.Add(this, [this] { Enable(); });
}

void KeypadView::Describe(Core::TypeTable<KeypadView>& type) {
  using Self = KeypadView;
  type.Base<Engine::Component>().Inject(&Self::Init).Field("touchReceiver", &Self::touchReceiver);
}

void KeypadView::Init(IKeypadPM& pm) {
  // A receiver set in the scene wins, and the node's own group is only the fallback. This has to
  // come before any request is handled, as SetTakesTouches does nothing without a receiver.
  if (!touchReceiver) touchReceiver = GetNode().Get<Engine::Group>();
  // Hiding switches off the whole node, while disabling leaves it visible and only changes what
  // the group does with hits. The two are independent, so a keypad shown again may still be
  // locked.
  pm.HideRequested.Add(this, [this] { GetNode().SetActive(false); });
  pm.ShowRequested.Add(this, [this] { GetNode().SetActive(true); });
  pm.DisableRequested.Add(this, [this] { SetTakesTouches(false); });
  pm.EnableRequested.Add(this, [this] { SetTakesTouches(true); });
}

void KeypadView::SetTakesTouches(bool takes) {
  if (touchReceiver) touchReceiver->blocksHits = takes;
}

FreeSpinsKeypadPM::FreeSpinsKeypadPM(GameIntegration::Model::IGamePauseModel& pauseModel) {
  pauseModel.GamePaused.Add(this, &FreeSpinsKeypadPM::DisableSpinButton);
  pauseModel.GameResumed.Add(this, &FreeSpinsKeypadPM::EnableSpinButton);
}

void FreeSpinsKeypadView::Describe(Core::TypeTable<FreeSpinsKeypadView>& type) {
  using Self = FreeSpinsKeypadView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("freeSpinsSpinButton", &Self::freeSpinsSpinButton)
      .Field("freeSpinsRemaining", &Self::freeSpinsRemaining);
}

void FreeSpinsKeypadView::Init(IFreeSpinsKeypadPM& pm) {
  pm.ShowRequested.Add(this, [this] { GetNode().SetActive(true); });
  pm.HideRequested.Add(this, [this] { GetNode().SetActive(false); });
  // Dereferenced without a check, so the button must be set before the first of these requests
  // arrives. The swap below needs both the button and the counter.
  pm.UpdateSpinButtonEnabled.Add(this, [this](bool enabled) { freeSpinsSpinButton->interactable = enabled; });
  // One flag drives both nodes in opposite directions, so the button and the counter are never
  // both left on. With showCounter true, the button's node goes off and the counter on.
  pm.OnSwapFSButtonWithFSCounter.Add(this, [this](bool showCounter) {
    freeSpinsSpinButton->GetNode().SetActive(!showCounter);
    freeSpinsRemaining->SetActive(showCounter);
  });
}

void KeypadElementModeSwitcher::Describe(Core::TypeTable<KeypadElementModeSwitcher>& type) {
  using Self = KeypadElementModeSwitcher;
  type.Field("baseGameObject", &Self::baseGameObject).Field("freeSpinsObject", &Self::freeSpinsObject);
}

void KeypadModeSelectorView::Describe(Core::TypeTable<KeypadModeSelectorView>& type) {
  using Self = KeypadModeSelectorView;
  type.Base<Engine::Component>().Inject(&Self::Init).Field("switchableElements", &Self::switchableElements);
}

void KeypadModeSelectorView::Init(IKeypadModeSelectorPM& pm) {
  pm.BaseGameModeRequested.Add(this, [this] { SwitchTo(false); });
  pm.FreespinsModeRequested.Add(this, [this] { SwitchTo(true); });
}

// Sets both forms of each part on every call, so asking for the same mode twice changes nothing. A
// part may lack one form: with only freeSpinsObject set, it appears in free spins and leaves an
// empty place in the base game.
void KeypadModeSelectorView::SwitchTo(bool freeSpins) {
  for (const KeypadElementModeSwitcher& part : switchableElements) {
    SetActiveIfPresent(part.baseGameObject, !freeSpins);
    SetActiveIfPresent(part.freeSpinsObject, freeSpins);
  }
}

void NineSliceKeypadView::Describe(Core::TypeTable<NineSliceKeypadView>& type) {
  using Self = NineSliceKeypadView;
  type.Base<Engine::Component>()
      .Field("spinButton", &Self::spinButton)
      .Method("EnableKeypad", &Self::EnableKeypad)
      .Method("DisableKeypad", &Self::DisableKeypad)
      .Method("EnableSpinButton", &Self::EnableSpinButton)
      .Method("DisableSpinButton", &Self::DisableSpinButton);
}

// Touchability and look are separate states, and both must change together. Require asks for a
// ButtonSwitch on the button's own node, so each nine-slice spin button needs one there.
void NineSliceKeypadView::EnableSpinButton() {
  spinButton->interactable = true;
  spinButton->GetNode().Require<ButtonSwitch>().ShowUp();
}

void NineSliceKeypadView::DisableSpinButton() {
  spinButton->GetNode().Require<ButtonSwitch>().ShowDown();
  spinButton->interactable = false;
}

void NineSliceNormalKeypadView::Describe(Core::TypeTable<NineSliceNormalKeypadView>& type) {
  using Self = NineSliceNormalKeypadView;
  type.Base<NineSliceKeypadView>()
      .Inject(&Self::Init)
      .Field("payTableButton", &Self::payTableButton)
      .Field("autospinButton", &Self::autospinButton)
      .Field("betIncrease", &Self::betIncrease)
      .Field("betDecrease", &Self::betDecrease)
      .Method("OnKeypadEnable", &Self::OnKeypadEnable)
      .Method("EnableAutospinButton", &Self::EnableAutospinButton)
      .Method("DisableAutospinButton", &Self::DisableAutospinButton)
      .Method("EnableBetButtons", &Self::EnableBetButtons)
      .Method("DisableBetButtons", &Self::DisableBetButtons)
      .Method("EnablePaytableButton", &Self::EnablePaytableButton)
      .Method("DisablePaytableButton", &Self::DisablePaytableButton);
}

void NineSliceNormalKeypadView::Init(IKeypadPM& keypadPM, ISpinButtonPM& spinButtonPM) {
  // The spin button also comes back when the stop button is hidden, without waiting for an
  // EnableRequested from its own model.
  keypadPM.HideStopButtonRequested.Add(this, [this] { EnableSpinButton(); });
  spinButtonPM.EnableRequested.Add(this, [this] { EnableSpinButton(); });
  spinButtonPM.DisableRequested.Add(this, [this] { DisableSpinButton(); });
}

void NineSliceNormalKeypadView::EnableKeypad() {
  EnableSpinButton();
  EnableAutospinButton();
  EnableBetButtons();
  EnablePaytableButton();
}

void NineSliceNormalKeypadView::DisableKeypad() {
  DisableSpinButton();
  DisableAutospinButton();
  DisableBetButtons();
  DisablePaytableButton();
}

// The two bet buttons are locked and released as a pair. No bet limit is considered here, so
// enabling also releases a button whose bet can go no further.
void NineSliceNormalKeypadView::SetBetButtonsDisabled(bool disabled) {
  betIncrease->SetDisabledState(disabled);
  betDecrease->SetDisabledState(disabled);
}

void NineSliceFreespinsKeypadView::Describe(Core::TypeTable<NineSliceFreespinsKeypadView>& type) {
  using Self = NineSliceFreespinsKeypadView;
  type.Base<NineSliceKeypadView>()
      .Field("userBalance", &Self::userBalance)
      .Field("freeSpins", &Self::freeSpins)
      .Field("totalWin", &Self::totalWin)
      .Field("winText", &Self::winText);
}

// Blanks whatever placeholder text the scene holds before anything is written. The balance is left
// out and keeps its text.
void NineSliceFreespinsKeypadView::OnCreate() {
  for (TextFieldWrapper* text : {&freeSpins, &totalWin, &winText}) text->SetText("");
}

void NineSliceFreespinsKeypadView::DisableKeypad() {
  // Only the current win is wiped; the spin count and the total win stay readable while the keypad
  // is disabled. EnableKeypad does not bring the text back, so the field stays empty until a new
  // win is written.
  winText.SetText("");
  DisableSpinButton();
}

}  // namespace Qor::Slots::Keypad
