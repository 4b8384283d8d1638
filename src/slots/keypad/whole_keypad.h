// What acts on a keypad as a whole: hiding and locking it, and changing to that of the free spins.
#pragma once

#include <vector>

#include "engine/render/canvas.h"
#include "slots/game_integration/pause.h"
#include "slots/keypad/executors.h"
#include "slots/keypad/spin_buttons.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::Keypad {

// The commanding side of the keypad. Callers that control it use this interface, while views get
// IKeypadPM and can only listen; KeypadPM implements both and turns each command into an event.
class IKeypadExecutor : public IControlExecutor {
 public:
  virtual void HideStopButton() = 0;
  virtual void ShowStopButton() = 0;
};

// Adds the stop button's visibility to the show, hide, enable and disable requests inherited from
// IControlEvents.
class IKeypadPM : public IControlEvents {
 public:
  Core::Event<> HideStopButtonRequested;
  Core::Event<> ShowStopButtonRequested;
};

// Locks the keypad while the game is paused.
class KeypadPM final : public ControlPM<IKeypadExecutor, IKeypadPM> {
 public:
  explicit KeypadPM(GameIntegration::Model::IGamePauseModel& pauseModel);

  // No state is kept, so each call raises its event again even when the button is already hidden.
  // Listeners must put up with repeats.
  void HideStopButton() override { HideStopButtonRequested.Raise(); }
  void ShowStopButton() override { ShowStopButtonRequested.Raise(); }
};

// Hides the keypad, or puts it out of the pointer's reach without changing its look.
class KeypadView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<KeypadView>& type);
  void Init(IKeypadPM& pm);

  // That of its own node when not set.
  Core::Ref<Engine::Group> touchReceiver;

 private:
  void SetTakesTouches(bool takes);
};

// Does not derive from IControlEvents: it has no request to lock the whole keypad, only one for
// its spin button.
class IFreeSpinsKeypadPM {
 public:
  virtual ~IFreeSpinsKeypadPM() = default;

  Core::Event<> HideRequested;
  Core::Event<> ShowRequested;
  // Carries the new state, true for enabled. The view applies it to the button's interactable flag
  // only; whether the button can be seen is decided by the swap event below.
  Core::Event<bool> UpdateSpinButtonEnabled;
  // True puts the counter in the place of the spin button.
  Core::Event<bool> OnSwapFSButtonWithFSCounter;
};

// Its spin button follows the pause, whatever its state was before.
class FreeSpinsKeypadPM final : public Core::Object,
                                public IFreeSpinsKeypadExecutor,
                                public IFreeSpinsKeypadPM {
 public:
  explicit FreeSpinsKeypadPM(GameIntegration::Model::IGamePauseModel& pauseModel);

  void Show() override { ShowRequested.Raise(); }
  void Hide() override { HideRequested.Raise(); }
  void EnableSpinButton() override { UpdateSpinButtonEnabled.Raise(true); }
  void DisableSpinButton() override { UpdateSpinButtonEnabled.Raise(false); }
  // Both swaps raise the same event, with true here and false in the next method. Neither touches
  // the enabled state, so a button that was disabled while the counter stood in its place comes
  // back disabled.
  void SwapFSButtonWithFSCounter() { OnSwapFSButtonWithFSCounter.Raise(true); }
  void SwapFGCounterWithFSButton() { OnSwapFSButtonWithFSCounter.Raise(false); }
};

class FreeSpinsKeypadView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreeSpinsKeypadView>& type);
  void Init(IFreeSpinsKeypadPM& pm);

  // Both references are required, since the handlers in Init use them without a check.
  Core::Ref<Engine::Button> freeSpinsSpinButton;
  Core::Ref<Engine::Node> freeSpinsRemaining;
};

class IKeypadModeSelectorExecutor {
 public:
  virtual ~IKeypadModeSelectorExecutor() = default;
  virtual void ShowBaseGameMode() = 0;
  virtual void ShowFreespinsMode() = 0;
};

class IKeypadModeSelectorPM {
 public:
  virtual ~IKeypadModeSelectorPM() = default;

  Core::Event<> BaseGameModeRequested;
  Core::Event<> FreespinsModeRequested;
};

// Passes a mode on without remembering it, so the current mode cannot be asked for here. It shows
// only in which nodes the view has left active.
class KeypadModeSelectorPM final : public Core::Object,
                                   public IKeypadModeSelectorExecutor,
                                   public IKeypadModeSelectorPM {
 public:
  void ShowBaseGameMode() override { BaseGameModeRequested.Raise(); }
  void ShowFreespinsMode() override { FreespinsModeRequested.Raise(); }
};

// The two forms of one part of the keypad.
struct KeypadElementModeSwitcher {
  static void Describe(Core::TypeTable<KeypadElementModeSwitcher>& type);

  // Either form may be left unset, for a part that exists in one mode only.
  Core::Ref<Engine::Node> baseGameObject;
  Core::Ref<Engine::Node> freeSpinsObject;
};

class KeypadModeSelectorView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<KeypadModeSelectorView>& type);
  void Init(IKeypadModeSelectorPM& pm);

  // Parts that are not listed here stay as they are in both modes.
  std::vector<KeypadElementModeSwitcher> switchableElements;

 private:
  void SwitchTo(bool freeSpins);
};

// A keypad whose buttons each have a ButtonSwitch. Its disabled spin button keeps the pressed look.
class NineSliceKeypadView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NineSliceKeypadView>& type);

  // Each subclass decides which buttons and texts belong to the whole keypad. The spin button is
  // common to them, so its two methods live here and are not virtual.
  virtual void EnableKeypad() = 0;
  virtual void DisableKeypad() = 0;
  void EnableSpinButton();
  void DisableSpinButton();

  // Must be set, and its node must carry a ButtonSwitch, as both spin button methods use them
  // unchecked.
  Core::Ref<Engine::Button> spinButton;
};

// Starts fully enabled. After that its spin button follows the two models given to Init, while the
// other buttons change only through the methods below.
class NineSliceNormalKeypadView : public NineSliceKeypadView {
 public:
  static void Describe(Core::TypeTable<NineSliceNormalKeypadView>& type);
  void Init(IKeypadPM& keypadPM, ISpinButtonPM& spinButtonPM);

  void EnableKeypad() override;
  void DisableKeypad() override;
  // Another name for EnableKeypad, registered separately in Describe. Anything bound to that name
  // depends on it staying.
  void OnKeypadEnable() { EnableKeypad(); }
  // SetDisabledState takes the disabled state, so the sense is reversed: enabling passes false.
  // The same holds for the bet and paytable buttons below.
  void EnableAutospinButton() { autospinButton->SetDisabledState(false); }
  void DisableAutospinButton() { autospinButton->SetDisabledState(true); }
  void EnableBetButtons() { SetBetButtonsDisabled(false); }
  void DisableBetButtons() { SetBetButtonsDisabled(true); }
  void EnablePaytableButton() { payTableButton->SetDisabledState(false); }
  void DisablePaytableButton() { payTableButton->SetDisabledState(true); }

  // All four must be set before OnStart, which reaches every one of them through EnableKeypad
  // without a check.
  Core::Ref<ButtonSwitch> payTableButton;
  Core::Ref<ButtonSwitch> autospinButton;
  Core::Ref<ButtonSwitch> betIncrease;
  Core::Ref<ButtonSwitch> betDecrease;

 protected:
  // Overrides any look the buttons were given in the scene. A button that should start disabled
  // has to be disabled after this has run.
  void OnStart() override { EnableKeypad(); }

 private:
  void SetBetButtonsDisabled(bool disabled);
};

// Its only button is the spin button, so enabling the keypad means enabling that. Disabling also
// clears the win text.
class NineSliceFreespinsKeypadView : public NineSliceKeypadView {
 public:
  static void Describe(Core::TypeTable<NineSliceFreespinsKeypadView>& type);

  void EnableKeypad() override { EnableSpinButton(); }
  void DisableKeypad() override;

  TextFieldWrapper userBalance;
  TextFieldWrapper freeSpins;
  TextFieldWrapper totalWin;
  TextFieldWrapper winText;

 protected:
  void OnCreate() override;
};

}  // namespace Qor::Slots::Keypad
