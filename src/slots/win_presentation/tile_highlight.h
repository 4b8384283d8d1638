#pragma once

#include <vector>

#include "core/callback.h"
#include "engine/audio/sound_clip.h"
#include "slots/spin/data.h"
#include "slots/tiles/tile_animation.h"

namespace Qor::Slots {

// One request to highlight tiles.
struct TileHighlightConfigVO {
  std::vector<GridCoord> Coords;
  TileAnimation Animation = TileAnimation::WIN;
  bool HasDarkOverlay = false;
  bool HasHighlight = false;
  Core::Own<Engine::SoundClip> Audio;
  // Reports completion at once, while the tiles still animate.
  bool fireAndForget = false;
};

// Animates the tiles at some coordinates.
class ITileHighlightPresenter {
 public:
  virtual ~ITileHighlightPresenter() = default;

  // Calls back once, possibly from inside this call. A later request replaces a pending callback.
  virtual void Start(const TileHighlightConfigVO& config, Core::Action<> onComplete) = 0;
  // The pending callback follows when the tiles have reported their end.
  virtual void Stop() = 0;
};

}  // namespace Qor::Slots
