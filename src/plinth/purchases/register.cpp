/*
 * Adds the purchase installer to the type registry, followed by the tasks that fetch the
 * inventory, progressions and balances and the one that sets up purchases. Each task is registered
 * under a string name, and no task is run here.
 */
#include "plinth/purchases/register.h"

#include "plinth/balance/balance_tasks.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/orchestration/registry.h"
#include "plinth/progressions/progressions_service.h"
#include "plinth/purchases/installer.h"
#include "plinth/purchases/setup_task.h"

namespace Plinth {

void RegisterEconomy(Core::TypeRegistry& registry) {
  using Orchestration::Serializable::Task;

  registry.Add<Purchases::PurchasesMonoInstaller>();
  Task<Inventory::FetchInventoryTask>(registry, "FetchInventory", "Plinth.Inventory");
  Task<Progressions::FetchProgressionsTask>(registry, "FetchProgression", "Plinth.Progressions");
  Task<Progressions::FetchProgressionMapsTask>(registry, "FetchProgressionMaps", "Plinth.Progressions");
  Task<Balance::FetchAllSupportedBalancesTask>(registry, "FetchAllSupportedBalances", "Plinth.Balance");
  // Unlike the other tasks here, this one declares a parameter: a string named "Balance ID".
  Task<Balance::FetchBalanceTask>(registry, "FetchBalance", "Plinth.Balance",
                                  {Orchestration::Serializable::Parameter<std::string>("Balance ID")});
  Task<Purchases::SetupPurchaseServiceTask>(registry, "SetupPurchaseService", "Plinth.Purchases");
}

}  // namespace Plinth
