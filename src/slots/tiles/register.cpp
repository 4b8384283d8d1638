/*
 * Adds the tile components, the animation markers and bridge, and the task named ChangeTileSet to
 * a type registry.
 */
#include "slots/tiles/register.h"

#include "slots/sequences/registry.h"
#include "slots/tiles/tile_animators.h"
#include "slots/tiles/tile_sets.h"

namespace Qor::Slots {

void RegisterTiles(Core::TypeRegistry& registry) {
  using namespace Tiles;
  registry.Add<ReelSymbolInfo, TileView, TileMotionBlur, ToggleOverridesTestButton>();
  registry.Add<MechanimAnimationEvent, MechanimTileControllerBridge, AttentionCompletedMechanimEvent,
               WinCompletedMechanimEvent, WinBonusIntroCompletedMechanimEvent,
               WinBonusOutroCompletedMechanimEvent, DisappearCompletedMechanimEvent>();
  // The six rig markers have no members of their own and differ only in type, so each needs its
  // own entry here.
  registry.Add<RigAnimatorEventAttention, RigAnimatorEventExpand, RigAnimatorEventFade, RigAnimatorEventIdle,
               RigAnimatorEventIdleExpanded, RigAnimatorEventSlide>();
  RFKTask<ChangeTileSetTask>(registry, "ChangeTileSet");
}

}  // namespace Qor::Slots
