/*
 * Publishes the symbol dimming tasks to the sequence registry. Two parameter descriptions, a plain
 * intensity and a config with symbol ids, are shared among them.
 */
#include "slots/symbol_dimming/register.h"

#include "slots/sequences/registry.h"
#include "slots/symbol_dimming/tasks.h"

namespace Qor::Slots {

void RegisterSymbolDimming(Core::TypeRegistry& registry) {
  using namespace GameFeatures::SymbolDimming::Tasks;
  const auto intensity = RFKParameter<float>("Intensity");
  const auto config = RFKParameter<DimSymbolConfigVO>("Config");
  RFKTask<DimAllSymbolsTask>(registry, "DimAllSymbols", {intensity});
  RFKTask<DimSymbolsWithIdsTask>(registry, "DimSymbolsWithIds", {config});
  // The second parameter becomes the task's spinningReel, so the order here must follow the
  // constructor.
  RFKTask<DimPotentialWinSymbolsTask>(registry, "DimPotentialWinSymbols",
                                      {config, RFKParameter<int>("Reel with potential wins")});
  RFKTask<DimWinningSymbolsTask>(registry, "DimWinningSymbols", {intensity});
  RFKTask<WaitForChangeBetToDefaultDimTask>(registry, "WaitForChangeBetToDefaultDim", {intensity});
}

}  // namespace Qor::Slots
