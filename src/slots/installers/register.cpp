/*
 * Makes the module installers known to the type registry and gives the master installer a shorter
 * authored form, in which the modules are a map of names to configurations.
 */
#include "slots/installers/register.h"

#include "engine/content/notation.h"
#include "slots/installers/communications_module.h"
#include "slots/installers/flow_module.h"
#include "slots/installers/general_module.h"
#include "slots/installers/master_installer.h"
#include "slots/installers/reels_module.h"
#include "slots/installers/ui_module.h"
#include "slots/installers/win_module.h"

namespace Qor::Slots {
namespace {

// The keys only serve to extend a machine; the order is what counts.
Core::Value ExpandModules(const Core::Value& authored, Engine::IPackContext&) {
  // With members reels: A and win: B the result is configs: [A, B]; the names are dropped and the
  // member order is kept.
  Core::Value configs = Core::Value::Array();
  for (const auto& [name, module] : authored.Members()) configs.Add(module);
  return Core::Value::Map({{"configs", configs}});
}

}  // namespace

void RegisterInstallers(Core::TypeRegistry& registry) {
  using namespace Installers;
  registry.Add<MasterInstaller, GeneralModuleInstaller, ReelsModuleInstaller, UIModuleInstaller>()
      .Add<FlowModuleInstaller, WinModuleInstaller, CommunicationsModuleInstaller>();
  Engine::AddNotation<MasterInstaller>(registry, &ExpandModules);
}

}  // namespace Qor::Slots
