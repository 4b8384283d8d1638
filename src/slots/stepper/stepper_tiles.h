// The tiles of a drum. They are made once, keep their place on it, and are not pooled.
#pragma once

#include <stdexcept>
#include <vector>

#include "engine/render/graphic.h"
#include "slots/tiles/tile_factories.h"

namespace Qor::Slots::Tiles::Stepper {

// A drum tile has no position along a strip: whatever asks for one throws std::logic_error.
class TileStepperView final : public Engine::Component, public ITileView {
 public:
  void Init(int stripIndex, std::string id);

  int Index() const override { return index; }
  const std::string& SymbolId() const override { return symbolId; }
  const ReelSymbolInfoVO& Info() const override { return info; }
  ITileAnimator& TileAnimator() override;
  Engine::Node& TileNode() const override { return GetNode(); }
  void Remove() override { OnRemove.Raise(*this); }
  void Reset();
  void Destroy();
  TileStepperView& GetValue() { return *this; }

  float Position() const override { NotOnAStrip(); }
  void SetPosition(float) override { NotOnAStrip(); }
  Engine::Vec2 GlobalPosition() const override { NotOnAStrip(); }
  void Visible(bool) override { NotOnAStrip(); }
  int ReelTileCount() const override { NotOnAStrip(); }
  void SetReelTileCount(int) override { NotOnAStrip(); }

 private:
  [[noreturn]] static void NotOnAStrip() { throw std::logic_error("Not implemented for the tile of a drum"); }
  void OnEnable() override { TileAnimator().Enable(); }

  Core::Own<ITileAnimator> animator;
  int index = 0;
  std::string symbolId;
  ReelSymbolInfoVO info{.disableWinHighlight = true};
};

class ITileStepperViewFactory {
 public:
  virtual ~ITileStepperViewFactory() = default;
  // Always a new tile, which is the caller's to parent and turn.
  virtual TileStepperView& Create(const std::string& reelSymbolsId, int index) = 0;
};

// The tiles of one tile set.
class TileStepperViewFactory final : public Core::Object, public ITileStepperViewFactory {
 public:
  explicit TileStepperViewFactory(Core::Own<Factories::IReelSymbolFactory> symbolFactory)
      : symbolFactory(std::move(symbolFactory)) {}

  TileStepperView& Create(const std::string& reelSymbolsId, int index) override;

 private:
  Core::Own<Factories::IReelSymbolFactory> symbolFactory;
};

// Hands out tiles of the current tile set.
class TileStepperViewAbstractFactory final : public Factories::TileSetFactories<ITileStepperViewFactory>,
                                             public ITileStepperViewFactory {
 public:
  TileStepperViewAbstractFactory(const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets,
                                 Core::Container& instantiator);

  TileStepperView& Create(const std::string& reelSymbolsId, int index) override {
    return CurrentFactory().Create(reelSymbolsId, index);
  }
};

// Switches graphics off while their node faces away from the viewer.
class MeshRendererCuller final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MeshRendererCuller>& type);

  Engine::Vec3 viewingNormal{0, 0, -1};
  // The least dot product of that normal with the node's z axis.
  float minimumDotProduct = 0;
  std::vector<Core::Ref<Engine::Graphic>> renderers;

 private:
  void OnCreate() override;
  // Late, so that it sees the turn that this frame's animation gave the drum.
  void OnLateUpdate() override;
};

}  // namespace Qor::Slots::Tiles::Stepper
