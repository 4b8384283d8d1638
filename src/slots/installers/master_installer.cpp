/*
 * Runs a game's modules one after another against a single container, and lets code swap or remove
 * a module by its class. The list's order is the order of installation.
 */
#include "slots/installers/master_installer.h"

#include <algorithm>

namespace Qor::Slots::Installers {

void MasterInstaller::Describe(Core::TypeTable<MasterInstaller>& type) {
  type.Base<Component>().Field("configs", &MasterInstaller::configs);
}

void MasterInstaller::InstallBindings(Core::Container& container) {
  for (const Core::Own<RFKConfigurationInstaller>& config : configs) {
    if (!config || !config->IsAlive()) continue;
    RFKConfigurationInstaller& module = *config;
    // Injection comes first, so a module can use its injected members while binding. A class
    // without type information is installed without it.
    if (const Core::TypeInfo* type = Core::FindTypeInfo(typeid(module))) container.Inject(*type, module);
    module.InstallBindings(container);
  }
}

void MasterInstaller::SetConfig(Core::Own<RFKConfigurationInstaller> config) {
  if (!config) return;
  const RFKConfigurationInstaller& module = *config;
  // Replacing moves a module to the end: A, B, C becomes A, C, B.
  RemoveConfig(typeid(module));
  configs.push_back(std::move(config));
}

RFKConfigurationInstaller* MasterInstaller::GetConfig(const std::type_info& type) const {
  for (const Core::Own<RFKConfigurationInstaller>& config : configs) {
    RFKConfigurationInstaller* module = config.Get();
    if (module != nullptr && typeid(*module) == type) return module;
  }
  return nullptr;
}

void MasterInstaller::RemoveConfig(const std::type_info& type) {
  // The test matters because erasing end() is undefined.
  if (const auto* module = GetConfig(type)) configs.erase(std::find(configs.begin(), configs.end(), module));
}

}  // namespace Qor::Slots::Installers
