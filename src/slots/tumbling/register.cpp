/*
 * Makes the tumbling config, conditions and tasks known to the registry, the latter two each under
 * a string name.
 */
#include "slots/tumbling/register.h"

#include "slots/sequences/registry.h"
#include "slots/tumbling/tasks.h"
#include "slots/tumbling/tumbling_config.h"

namespace Qor::Slots {

void RegisterTumbling(Core::TypeRegistry& registry) {
  using namespace Reels::Tumbling;
  registry.Add<TumblingReelsConfig>();

  RFKCondition<HasRemainingSpinRecords>(registry, "HasRemainingSpinRecords");
  RFKCondition<IsTumblingOcurring>(registry, "IsTumblingOcurring");
  RFKCondition<WasPreviousTumblingOcurring>(registry, "WasPreviousTumblingOcurring");
  RFKTask<StartTumblingSpinTask>(registry, "StartTumblingSpin");
  RFKTask<TumblingReelsClearTilesTask>(registry, "TumblingReelsClearTiles");
  RFKTask<TumblingRemoveWinningSymbolsFromMathTask>(registry, "TumblingRemoveWinningSymbolsFromMath");
  // The two parameters stand in the order of the task constructor's leading bools. Both are bool,
  // so the compiler would not notice a swap.
  RFKTask<TumblingReelsMakeWinningSymbolsDisapearTask>(
      registry, "TumblingReelsMakeWinningSymbolsDisapear",
      {RFKParameter<bool>("Winlines that triggered fs"), RFKParameter<bool>("Skippable")});
}

}  // namespace Qor::Slots
