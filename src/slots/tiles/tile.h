// How reels, tasks and features hold a tile and animate it, whatever it is made of.
#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "core/type_table.h"
#include "engine/math.h"
#include "slots/tiles/tile_animation.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Qor::Slots::Tiles {

class ITileView;

CORE_ENUM(TileSymbolSets, Base, FreeSpins, CustomGameSet1, CustomGameSet2, CustomGameSet3, CustomGameSet4,
          CustomGameSet5);

// What a reel needs to know of one symbol template.
struct ReelSymbolInfoVO {
  static void Describe(Core::TypeTable<ReelSymbolInfoVO>& type) {
    type.Field("heightMultiplier", &ReelSymbolInfoVO::heightMultiplier)
        .Field("oversized", &ReelSymbolInfoVO::oversized)
        .Field("disableWinHighlight", &ReelSymbolInfoVO::disableWinHighlight)
        .Field("tumblingLandSoundId", &ReelSymbolInfoVO::tumblingLandSoundId);
  }

  // In rows.
  int heightMultiplier = 1;
  // Keeps animating outside the reel window.
  bool oversized = false;
  bool disableWinHighlight = false;
  // By reel index.
  std::vector<std::string> tumblingLandSoundId;
};

// The default size of a tile, in world units.
struct TileConfigVO {
  static void Describe(Core::TypeTable<TileConfigVO>& type) {
    type.Field("tileWidth", &TileConfigVO::tileWidth).Field("tileHeight", &TileConfigVO::tileHeight);
  }

  float tileWidth = 1;
  float tileHeight = 1;
};
using ITileConfig = TileConfigVO;

class ITileAnimator {
 public:
  virtual ~ITileAnimator() = default;

  // Null unless a state machine animates the tile.
  virtual Engine::Animator* Animator() const = 0;
  void Animate(TileAnimation animationName) { Animate(TileAnimationId::GetText(animationName)); }
  virtual void Animate(const std::string& animation) = 0;
  virtual void ForgetCurrentAnimation() = 0;
  virtual void BackToIdle() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Reset() = 0;

  // With the text of the animation that ended. May be raised from inside Animate.
  Core::Event<ITileView&, const std::string&> Completed;
};

// One symbol on one reel.
class ITileView {
 public:
  virtual ~ITileView() = default;

  // On the strip; for a tall tile, that of its bottom row.
  virtual int Index() const = 0;
  virtual const std::string& SymbolId() const = 0;
  virtual const ReelSymbolInfoVO& Info() const = 0;
  // The top edge in tile heights: 0 at the top of the reel's column, growing upward.
  virtual float Position() const = 0;
  virtual void SetPosition(float position) = 0;
  virtual Engine::Vec2 GlobalPosition() const = 0;
  // Resumes or pauses the animator. It is the reel window that hides the art.
  virtual void Visible(bool visible) = 0;
  // Gives the tile back; it may be handed out again at once.
  virtual void Remove() = 0;
  // The visible rows of its reel.
  virtual int ReelTileCount() const = 0;
  virtual void SetReelTileCount(int count) = 0;
  virtual ITileAnimator& TileAnimator() = 0;
  // The instance of the symbol's template.
  virtual Engine::Node& TileNode() const = 0;

  Core::Event<ITileView&> OnRemove;
};

using TileList = std::vector<Core::Ref<ITileView>>;

class ITileSetModel {
 public:
  virtual ~ITileSetModel() = default;
  virtual TileSymbolSets GetCurrentTileSymbolSet() const = 0;
};

class ITileSetSelector {
 public:
  virtual ~ITileSetSelector() = default;
  virtual void SelectTileSet(TileSymbolSets setId) = 0;

  // Also when the set stays the same.
  Core::Event<> OnSelectedTileSet;
};

}  // namespace Qor::Slots::Tiles

namespace Qor::Slots {
using Tiles::ITileAnimator;
using Tiles::ITileSetModel;
using Tiles::ITileSetSelector;
using Tiles::ITileView;
using Tiles::TileList;
using Tiles::TileSymbolSets;
}  // namespace Qor::Slots
