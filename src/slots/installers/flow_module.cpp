#include "slots/installers/flow_module.h"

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
}

}  // namespace Qor::Slots::Installers
