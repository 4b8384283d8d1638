#pragma once

#include <string>

#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Tiles {

template <class T>
class IPoolabe {
 public:
  virtual ~IPoolabe() = default;
  virtual T& GetValue() = 0;
  virtual void Destroy() = 0;
  virtual void Reset() = 0;

  Core::Event<IPoolabe&> ReturnToPoolRequested;
};

// Marks a template as a symbol.
class ReelSymbolInfo : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ReelSymbolInfo>& type);

  ReelSymbolInfoVO info;
  // The area that takes a tap when the player is to pick a symbol.
  float TileWidthReference = 274;
  float TileHeightReference = 178;
};

// A symbol on a scrolling or tumbling reel. The tile factory adds it to a template that has none.
class TileView : public Engine::Component, public ITileView, public IPoolabe<TileView> {
 public:
  static void Describe(Core::TypeTable<TileView>& type);

  void Init(int stripIndex, const ReelSymbolInfoVO& symbolInfo, const std::string& id);
  // Of one row, in the reel's space.
  void SetTileHeight(float height) { tileHeight = height; }
  float CenterOffset() const { return tileHeight * static_cast<float>(info.heightMultiplier) * 0.5f; }
  float GetPositionOffset() const { return tileHeight * 0.5f; }
  // How far the art stands below the tile's place, in the reel's space.
  void SetPositionOffset(float offset) { positionOffset = offset; }
  float TilesToScreen(float tilePosition) const { return tileHeight * (tilePosition - RowsAboveCenter()); }
  float ScreenToTiles(float screenPosition) const { return screenPosition / tileHeight + RowsAboveCenter(); }

  int Index() const override { return index; }
  const std::string& SymbolId() const override { return symbolId; }
  const ReelSymbolInfoVO& Info() const override { return info; }
  float Position() const override;
  void SetPosition(float position) override;
  Engine::Vec2 GlobalPosition() const override { return Engine::Vec2(GetNode().Position()); }
  void Visible(bool visible) override;
  void Remove() override;
  int ReelTileCount() const override { return reelTileCount; }
  void SetReelTileCount(int count) override { reelTileCount = count; }
  ITileAnimator& TileAnimator() override;
  Engine::Node& TileNode() const override { return GetNode(); }

  TileView& GetValue() override { return *this; }
  void Destroy() override;
  void Reset() override;

 protected:
  void OnEnable() override { TileAnimator().Enable(); }
  // For a title whose tiles report more of their animations than the kit's controller does.
  void ReplaceTileAnimator(Core::Own<ITileAnimator> replacement) { animator = std::move(replacement); }

 private:
  float RowsAboveCenter() const { return static_cast<float>(info.heightMultiplier / 2); }

  Core::Own<ITileAnimator> animator;
  // Moves the art down inside the tile.
  float positionOffset = 0;
  int index = 0;
  std::string symbolId;
  ReelSymbolInfoVO info;
  float tileHeight = 1;
  int reelTileCount = 0;
};

// Shows a smeared picture for as long as its node moves fast along its reel.
class TileMotionBlur final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TileMotionBlur>& type);

 private:
  void OnLateUpdate() override;

  Core::Ref<Engine::Image> image;
  Core::Own<Engine::Sprite> blurred;
  // Pixels a second.
  float minimumSpeed = 1200;
  // Held only while the blurred picture stands in for it.
  Core::Own<Engine::Sprite> sharp;
  Core::Ref<Engine::Node> lastParent;
  float lastY = 0;
};

}  // namespace Qor::Slots::Tiles

namespace Qor::Slots {
using Tiles::TileView;
}
