/*
 * Binds the user interface around the reels: visual components, keypad, paytable, toasters,
 * message display, animated views and the jackpot ticker. Describe ties the authored field names
 * to the members, and InstallBindings reads those members, so the configuration has to be filled
 * in before it runs.
 */
#include "slots/installers/ui_module.h"

#include "slots/animation/animated_views.h"
#include "slots/message_display/message_display.h"
#include "slots/paytable/presenters.h"
#include "slots/progressive_jackpot/presenter.h"
#include "slots/progressive_jackpot/tasks.h"
#include "slots/toasters/installer.h"

namespace Qor::Slots::Installers {

void UIModuleInstaller::Describe(Core::TypeTable<UIModuleInstaller>& type) {
  using Self = UIModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("reelConfigType", &Self::reelConfigType)
      .Field("visualComponents", &Self::visualComponents)
      .Field("HasToasters", &Self::HasToasters)
      .Field("keypadConfigurationVo", &Self::keypadConfigurationVo)
      .Field("toastersConfig", &Self::toastersConfig);
}

void UIModuleInstaller::InstallBindings(Core::Container& container) {
  // The visual components are configured as prefabs, so they are instantiated under the
  // container's default parent and the installer gets the result.
  container.Install<VisualComponents::VisualComponentsInstaller>(
      visualComponents.Instantiate(Engine::DefaultParent(container)));
  container.Install<Keypad::KeypadInstaller>(keypadConfigurationVo);
  container.Install<GameFeatures::Paytable::PaytableInstaller>(reelConfigType);
  // Without HasToasters the toastersConfig is ignored, even when it is filled in.
  if (HasToasters) container.Install<Keypad::Toasters::ToastersInstaller>(toastersConfig);
  container.Bind<MessageDisplay::MessageDisplayPresenter>()
      .As<MessageDisplay::IMessageDisplayExecutor, MessageDisplay::IMessageDisplayPresenter>();
  container.Bind<Animation::AnimatedViews::AnimatedViewsController>()
      .As<Animation::AnimatedViews::IAnimatedViewsRegistry,
          Animation::AnimatedViews::IAnimatedViewsExecutor>();
  container.Bind<ProgressiveJackpot::JackpotTickerPresenter>()
      .As<ProgressiveJackpot::IJackpotTickerPresenter>()
      .Transient();
  // Bound under no interface and made eagerly, so it does not wait for another class to ask for
  // it.
  container.Bind<ProgressiveJackpot::ReleaseJackpotDataOnLeaving>().Eager();
  container.DeclareSignal<ProgressiveJackpot::JackpotTickerInitSignal,
                          ProgressiveJackpot::SetJackpotDisplayToWinAmountSignal>();
}

}  // namespace Qor::Slots::Installers
