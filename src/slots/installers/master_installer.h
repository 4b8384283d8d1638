#pragma once

#include <typeinfo>
#include <vector>

#include "slots/installers/module_installer.h"

namespace Qor::Slots::Installers {

// Composes a slot game from its modules, in order. They are authored as a map, so that a title can change
// one field of one module and append modules of its own; see docs/slots.md.
class MasterInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<MasterInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // These four go by a module's exact class. SetConfig replaces it, and puts the new one last.
  void SetConfig(Core::Own<RFKConfigurationInstaller> config);
  RFKConfigurationInstaller* GetConfig(const std::type_info& type) const;
  bool ContainsConfig(const std::type_info& type) const { return GetConfig(type) != nullptr; }
  void RemoveConfig(const std::type_info& type);

  std::vector<Core::Own<RFKConfigurationInstaller>> configs;
};

}  // namespace Qor::Slots::Installers
