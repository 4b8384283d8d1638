/*
 * Makes the mystery feature known to the registry: its types, and the tasks and condition that
 * sequences use by name.
 */
#include "slots/mystery/register.h"

#include "slots/mystery/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterMystery(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Mystery;
  registry.Add<MysteryInstaller, MysteryTileView, MultiplierTileView, BigMirrorView,
               MysteryRevealCompleteMechanimEvent>();

  // The parameters stand in the order of the task's first constructor arguments, subscribe and
  // then mode, so change both together.
  RFKTask<InitMysteryTileDecoratorTask>(
      registry, "InitMysteryTileDecorator",
      {RFKParameter<bool>("subscribe"), RFKParameter<GameModeEnum>("game mode")});
  RFKTask<RevealMysteryTilesTask>(registry, "RevealMysteryTiles");
  RFKTask<ShowWinBigSymbolTask>(registry, "ShowWinBigSymbol");
  RFKCondition<IsMysteryTileOnStoppedVisibleTilesCondition>(registry, "IsMysteryTileOnStoppedVisibleTiles",
                                                            {RFKParameter<GameModeEnum>("GameMode")});
}

}  // namespace Qor::Slots
