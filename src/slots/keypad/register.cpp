/*
 * Enters the keypad's components, its mode table asset and its sequence tasks in the registry.
 * Types are added by class alone, while each task gets a text name and, where it takes authored
 * values, a list of typed parameters.
 */
#include "slots/keypad/register.h"

#include "slots/keypad/free_spins_counter.h"
#include "slots/keypad/installer.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterKeypad(Core::TypeRegistry& registry) {
  using namespace Keypad;
  registry.Add<KeyPadMonoInstaller, KeypadModesScriptableObject, GlobalKeypadView, KeyPadElementController,
               AnimationStateKeyPadController, KeypadView>();
  // The abstract bases BaseKeypadElement and BaseButtonElement are not listed, since no object of
  // them can exist; derived elements name them in their own Describe.
  registry.Add<SpinButton, StopButton, SkipWinPresentationButton, BetBox, AutoSpin, AutoSpinStart,
               AutoSpinStop, WinBox, FreeSpinsWinBox, RemainingFreeSpins, RemainingFreeSpinsSkip>();
  registry.Add<ButtonSwitch, SpinButtonView, StopSpinButtonView, SkipWinPresentationButtonView,
               BetPerLineView, AutoSpinWidgetView, FastPlayButtonView, WinPanelView, WinKeypadView,
               KeypadModeSelectorView, NineSliceNormalKeypadView, NineSliceFreespinsKeypadView>();
  registry.Add<FreeSpinsKeypadView, RemainingFreeSpinsView, FreeSpinsTotalWinView, AllWinMultiplierView,
               FreeSpinsMultiplierView, FreeSpinsButtonView>();

  // The text name is separate from the class name, so renaming a class leaves it intact, while
  // changing the text breaks sequences that use it. The parameter is spelled like the task's field
  // Mode.
  RFKTask<SetKeypadModeTask>(registry, "SetKeypadMode", {RFKParameter<std::string>("Mode")});
  RFKTask<SetKeypadSpinModeTask>(registry, "SetKeypadSpinMode");
  RFKTask<SetKeypadWinPresentationModeTask>(registry, "SetKeypadWinPresentationMode");
  RFKTask<ShowKeypadStopButtonTask>(registry, "ShowKeypadStopButton");
  RFKTask<ClearWinAmountTask>(registry, "ClearWinAmount");
  RFKTask<ShowTotalWinAmountTask>(registry, "ShowTotalWinAmount",
                                  {RFKParameter<bool>("ShouldShowAccumulatedTumblingWin")});
  RFKTask<ShowBonusCummulativeWinAmountTask>(registry, "ShowBonusCummulativeWinAmount");
  RFKTask<ShowGoodLuckImage>(registry, "ShowGoodLuckImage");
  RFKTask<HideGoodLuckImage>(registry, "HideGoodLuckImage");
  RFKTask<ShowFreeSpinsTotalWinTask>(registry, "ShowFreeSpinsTotalWin");
  RFKTask<ShowAllWinMultiplierTask>(registry, "ShowAllWinMultiplier");
  RFKTask<HideAllWinMultiplierTask>(registry, "HideAllWinMultiplier");
  RFKTask<RemainingFreeSpinsRetriggerCountupTask>(registry, "RemainingFreeSpinsRetriggerCountup");
  // This name ends in Task, unlike the others, and has to be used that way.
  RFKTask<RemainingAndTotalFSRetriggerCountupTask>(registry, "RemainingAndTotalFSRetriggerCountupTask");
}

}  // namespace Qor::Slots
