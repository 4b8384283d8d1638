#pragma once

#include "engine/animation/animator.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Tiles {

// Hides a tile under something that stands in for it. A tile whose animator lacks the parameter stays as it
// is.
inline void SetHideBool(ITileView& tile, bool hide) {
  if (Engine::Animator* animator = tile.TileAnimator().Animator())
    animator->SetBool(TileAnimationId::HIDE_BOOL, hide);
}

}  // namespace Qor::Slots::Tiles
