#include "slots/installers/flow_module.h"

#include "slots/animation/main_animator.h"

namespace Qor::Slots::Installers {

void FlowModuleInstaller::Describe(Core::TypeTable<FlowModuleInstaller>& type) {
  using Self = FlowModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("sounds", &Self::sounds)
      .Field("freeSpinsRetriggerConfigVo", &Self::freeSpinsRetriggerConfigVo)
      .Field("hasBonusWheel", &Self::hasBonusWheel)
      .Field("hasFreespinsSelector", &Self::hasFreespinsSelector);
}

void FlowModuleInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(freeSpinsRetriggerConfigVo);
  using namespace MainAnimator::CustomEvents;
  container.Bind<MainAnimatorCustomEventsModel>()
      .As<IMainAnimatorCustomEventsModel, IMainAnimatorCustomParameterExecutor,
          IMainAnimatorEventsPresenter>();
}

}  // namespace Qor::Slots::Installers
