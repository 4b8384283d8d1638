#pragma once

#include <string>
#include <vector>

#include "slots/reels/spin_scheduler.h"
#include "slots/tiles/tile_factories.h"

namespace Qor::Slots::Reels {

// One reel: the parent of its tiles. Its node stands at the top of the column, one row above the window.
class ReelView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ReelView>& type);
  void Initialise(ITileViewFactory& factory) { tileFactory = factory; }

  virtual ITileView& InstantiateTile(const std::string& symbolId, int index);
  // A custom height in the config wins.
  virtual void SetTileHeight(float standardHeight) { tileHeight = config.TileHeightOr(standardHeight); }

  ReelConfigVO config;

 protected:
  float tileHeight = 1;
  Core::Ref<ITileViewFactory> tileFactory;
};

// Registers the scene's reels with the presenter, as soon as that is ready for them.
class ReelContainerView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ReelContainerView>& type);
  void Init(IReelsContainerPM& presenter, ITileSetSelector& tileSetSelector);

  // Does nothing while they are registered.
  void RegisterReels();
  void RefreshReels();
  void UnregisterReels();
  // By its place in `reels`.
  void UnregisterReel(int reel);

  Tiles::TileConfigVO config;
  // Left to right.
  std::vector<Core::Ref<ReelView>> reels;

 protected:
  void OnCreate() override;

  Core::Ref<IReelsContainerPM> reelContainerPresentationModel;
  bool alreadyRegistered = false;
};

}  // namespace Qor::Slots::Reels
