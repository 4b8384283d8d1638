/*
 * Adds the standalone installer and the prefab context to the type registry in one call.
 */
#include "slots/standalone/register.h"

#include "host/game_shell.h"
#include "slots/standalone/installer.h"

namespace Qor::Slots {

void RegisterStandalone(Core::TypeRegistry& registry) {
  registry.Add<Standalone::ContainerMockMonoInstaller, Modules::Games::Injection::PrefabContext>();
}

}  // namespace Qor::Slots
