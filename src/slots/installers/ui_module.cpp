#include "slots/installers/ui_module.h"

#include "slots/animation/animated_views.h"
#include "slots/message_display/message_display.h"
#include "slots/paytable/models.h"

namespace Qor::Slots::Installers {

void UIModuleInstaller::Describe(Core::TypeTable<UIModuleInstaller>& type) {
  using Self = UIModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("reelConfigType", &Self::reelConfigType)
      .Field("visualComponents", &Self::visualComponents)
      .Field("HasToasters", &Self::HasToasters);
}

void UIModuleInstaller::InstallBindings(Core::Container& container) {
  container.Install<VisualComponents::VisualComponentsInstaller>(
      visualComponents.Instantiate(Engine::DefaultParent(container)));
  container.Bind<MessageDisplay::MessageDisplayPresenter>()
      .As<MessageDisplay::IMessageDisplayExecutor, MessageDisplay::IMessageDisplayPresenter>();
  container.Bind<Animation::AnimatedViews::AnimatedViewsController>()
      .As<Animation::AnimatedViews::IAnimatedViewsRegistry,
          Animation::AnimatedViews::IAnimatedViewsExecutor>();
  container.Bind<GameFeatures::Paytable::PaytableModel>().As<IPaytableModel>();
  container.Bind<GameFeatures::Paytable::PaylinesModel>().As<IPaylinesModel>();
}

}  // namespace Qor::Slots::Installers
