/*
 * Enters the two game installers in the type registry, then lets the jackpot namespace register
 * its own types there.
 */
#include "app/games/register.h"

#include "app/game_integration/installer.h"
#include "app/games/installer.h"
#include "app/jackpots/installer.h"
#include "core/type_registry.h"

namespace Qor::Modules {

void RegisterGameHosting(Core::TypeRegistry& registry) {
  registry.Add<Games::GameModuleMonoInstaller, RFKIntegration::RFKIntegrationInstaller>();
  Qor::Services::ProgressiveJackpot::Register(registry);
}

}  // namespace Qor::Modules
