/*
 * Fills the container with the models behind the normal and the free-spins keypad, and binds
 * command delegates to methods of their executors. InstallBindings installs the interaction
 * sounds, then the normal keypad, then the free-spins one. The configuration decides some bindings
 * during installation, such as the total-win variant and the optional mode table. The free-spins
 * counter is instead chosen by a condition that is checked later, because it depends on another
 * module's config.
 */
#include "slots/keypad/installer.h"

#include "slots/keypad/bet_box.h"
#include "slots/keypad/free_spins_counter.h"
#include "slots/keypad/free_spins_wins.h"
#include "slots/keypad/play_speed.h"
#include "slots/keypad/whole_keypad.h"
#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::Keypad {
namespace {

// The delegates are paired with the methods by position alone, so they must be given in the order
// show, hide, enable, disable. Executor is named outright because a pointer to an inherited method
// has the base class's type, which would not tell the spin, stop and skip buttons apart.
template <class Executor, class Show, class Hide, class Enable, class Disable>
void BindButtonCommands(Core::Container& container) {
  BindDelegate<Show, void(), Executor>(container, &Executor::Show);
  BindDelegate<Hide, void(), Executor>(container, &Executor::Hide);
  BindDelegate<Enable, void(), Executor>(container, &Executor::Enable);
  BindDelegate<Disable, void(), Executor>(container, &Executor::Disable);
}

void BindKeypadCommands(Core::Container& container) {
  BindButtonCommands<ISpinButtonExecutor, ShowSpinButton, HideSpinButton, EnableSpinButton,
                     DisableSpinButton>(container);
  BindButtonCommands<IStopButtonExecutor, ShowStopButton, HideStopButton, EnableStopButton,
                     DisableStopButton>(container);
  BindButtonCommands<ISkipWinPresentationButtonExecutor, ShowSkipButton, HideSkipButton, EnableSkipButton,
                     DisableSkipButton>(container);
  BindDelegate<HideWinPanel>(container, &IWinPanelExecutor::Hide);
  BindDelegate<ShowWinPanel>(container, &IWinPanelExecutor::Show);
  BindDelegate<HideAutoSpinCounter>(container, &IAutoSpinButtonExecutor::HideAutoSpinCounter);
  BindDelegate<ShowAutoSpinCounter>(container, &IAutoSpinButtonExecutor::ShowAutoSpinCounter);
  BindDelegate<ShowGoodLuckMessage>(container, &IWinPanelExecutor::ShowGoodLuckMessage);
  BindDelegate<HideGoodLuckMessage>(container, &IWinPanelExecutor::HideGoodLuckMessage);
  BindDelegate<ShowWinLabelMessage>(container, &IWinPanelExecutor::ShowWinLabelMessage);
  BindDelegate<HideWinLabelMessage>(container, &IWinPanelExecutor::HideWinLabelMessage);
  // The good-luck image belongs to the win box, while the good-luck message above goes to the win
  // panel.
  BindDelegate<ShowGoodLuckImage>(container, &IWinBoxExecutor::ShowGoodLuckImage);
  BindDelegate<HideGoodLuckImage>(container, &IWinBoxExecutor::HideGoodLuckImage);
}

// The flow module, which holds that switch, is installed after the keypad.
auto WhenRetriggerFeatureIs(bool wanted, Core::Container& container) {
  // The config is resolved inside the lambda, when the condition is checked; resolving it during
  // installation would ask for something not bound yet. The container is held by reference, so it
  // must outlive the condition.
  return [wanted, &container](const std::type_info&) {
    return container.Resolve<GameFeatures::Freespins::FreeSpinsRetriggerConfigVO>().hasRetriggerFeature ==
           wanted;
  };
}

}  // namespace

void KeypadConfigurationVO::Describe(Core::TypeTable<KeypadConfigurationVO>& type) {
  using Self = KeypadConfigurationVO;
  type.Field("sfx", &Self::sfx)
      .Field("autoplayLocksSpinButtons", &Self::autoplayLocksSpinButtons)
      .Field("freespinsTotalWinMode", &Self::freespinsTotalWinMode)
      .Field("keypadModesScriptableObject", &Self::keypadModesScriptableObject);
}

void KeyPadMonoInstaller::Describe(Core::TypeTable<KeyPadMonoInstaller>& type) {
  type.Base<Engine::InstallerComponent>().Base<KeypadConfigurationVO>();
}

void KeypadInstaller::InstallBindings(Core::Container& container) {
  Audio::AudioMapUtils::InstallAudio(container, config.sfx.GetValues<UserInteractionSFX>());
  InstallKeypad(container);
  InstallFreeSpinsKeypad(container);
}

void KeypadInstaller::InstallKeypad(Core::Container& container) const {
  container.Bind<KeypadPM>().As<IKeypadPM, IKeypadExecutor>();
  container.Bind<AutoSpinPresenter>().As<IAutospinPresenter>();
  container.Bind<AutoSpinButtonPM>().As<IAutoSpinButtonPM, IAutoSpinButtonExecutor>();
  container.Bind<BetSizePerLinePM>().As<IBetSizePerLinePM, IBetPerLineExecutor>();
  container.Bind<FastPlayButtonPM>().As<IFastPlayButtonPM, IFastPlayButtonExecutor>();
  container.Bind<WinPanelPM>().As<IWinPanelPM, IWinPanelExecutor>();
  container.Bind<WinBoxPM>().As<IWinBoxPM, IWinBoxExecutor>();
  container.Bind<KeypadModeSelectorPM>().As<IKeypadModeSelectorPM, IKeypadModeSelectorExecutor>();
  // The mode table is optional. Without it neither the global keypad model nor the table is bound,
  // so nothing that needs them can be resolved from here.
  if (config.keypadModesScriptableObject) {
    container.Bind<GlobalKeypadPM>().As<IGlobalKeypadPM, IGlobalKeypadExecutor>();
    container.BindInstance(*config.keypadModesScriptableObject);
  }
  // One flag goes to the skip, spin and stop models, so the three agree on whether autoplay locks
  // them.
  const bool locks = config.autoplayLocksSpinButtons;
  container.Bind<SkipWinPresentationButtonPM>()
      .As<ISkipWinPresentationButtonPM, ISkipWinPresentationButtonExecutor>()
      .With(locks);
  container.Bind<SpinButtonPM>().As<ISpinButtonPM, ISpinButtonExecutor>().With(locks);
  container.Bind<StopSpinButtonPM>().As<IStopSpinButtonPM, IStopButtonExecutor>().With(locks);
  BindKeypadCommands(container);
}

void KeypadInstaller::InstallFreeSpinsKeypad(Core::Container& container) const {
  container.Bind<FreeSpinsKeypadPM>().As<IFreeSpinsKeypadPM, IFreeSpinsKeypadExecutor>();
  BindDelegate<SwapFSButtonWithFSCounter>(container, &FreeSpinsKeypadPM::SwapFSButtonWithFSCounter);
  BindDelegate<SwapFSCounterWithFSButton>(container, &FreeSpinsKeypadPM::SwapFGCounterWithFSButton);
  // Both variants serve the same two interfaces, so just one may be bound, and the tasks that call
  // Show and Reset need not know which. Any mode other than COUNTUP gets the variant that writes
  // the total at once.
  if (config.freespinsTotalWinMode == FreespinsTotalWinMode::COUNTUP) {
    container.Bind<FreespinsCountupTotalWinPM>().As<IFreeSpinsTotalWinPM, IFreeSpinsTotalWinExecutor>();
  } else {
    container.Bind<FreeSpinsTotalWinPM>().As<IFreeSpinsTotalWinPM, IFreeSpinsTotalWinExecutor>();
  }
  container.Bind<FreeSpinsMultiplierPM>().As<IFreeSpinsMultiplierPM>();
  // The two counters have opposite conditions, so one applies at a time: with hasRetriggerFeature
  // true, true == true admits this one and true == false rejects the next. Only this one also
  // serves IRemainingFreeSpinsExecutor, so the count-up tasks depend on the feature being on.
  container.Bind<RemainingFreeSpinsRetriggerPM>()
      .As<IRemainingFreeSpinsPM, IRemainingFreeSpinsExecutor>()
      .When(WhenRetriggerFeatureIs(true, container));
  container.Bind<RemainingFreeSpinsPM>().As<IRemainingFreeSpinsPM>().When(
      WhenRetriggerFeatureIs(false, container));
  container.Bind<AllWinMultiplierPM>().As<IAllWinMultiplierPM, IAllWinMultiplierExecutor>();
  container.Bind<FreeSpinsButtonPM>().As<IFreeSpinsButtonPM>();
  // These two commands decide what a tap on the free-spins button does: after a spin start it
  // requests a stop, after a win presentation start it requests a skip.
  BindDelegate<FreeSpinsNotifySpinStart>(container, &IFreeSpinsButtonPM::SpinStarted);
  BindDelegate<FreeSpinsNotifyWinPresentationStart>(container, &IFreeSpinsButtonPM::WinPresentationStarted);
}

}  // namespace Qor::Slots::Keypad
