/*
 * Adds the store installer to the type registry and makes the purchase setup task available to
 * orchestration under a task name and a module name.
 */
#include "app/store/register.h"

#include "app/store/installer.h"
#include "app/store/purchase_listeners.h"
#include "plinth/orchestration/registry.h"

namespace Qor::Modules {

void RegisterStore(Core::TypeRegistry& registry) {
  registry.Add<Purchases::BrightwellStoreInstaller>();
  Plinth::Orchestration::Serializable::Task<Purchases::BrightwellSetupPurchaseServiceTask>(
      registry, "SetupPurchaseServiceWithCallback", "Plinth.Purchases");
}

}  // namespace Qor::Modules
