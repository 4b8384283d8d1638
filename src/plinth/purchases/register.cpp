#include "plinth/purchases/register.h"

#include "plinth/inventory/inventory_service.h"
#include "plinth/orchestration/registry.h"
#include "plinth/progressions/progressions_service.h"
#include "plinth/purchases/installer.h"

namespace Plinth {

void RegisterEconomy(Core::TypeRegistry& registry) {
  using Orchestration::Serializable::Task;

  registry.Add<Purchases::PurchasesMonoInstaller>();
  Task<Inventory::FetchInventoryTask>(registry, "FetchInventory", "Plinth.Inventory");
  Task<Progressions::FetchProgressionsTask>(registry, "FetchProgression", "Plinth.Progressions");
  Task<Progressions::FetchProgressionMapsTask>(registry, "FetchProgressionMaps", "Plinth.Progressions");
}

}  // namespace Plinth
