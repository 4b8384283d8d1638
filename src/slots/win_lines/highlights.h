#pragma once

#include <map>

#include "engine/animation/animator.h"
#include "slots/animation/state_events.h"
#include "slots/audio/audio_sources.h"
#include "slots/overlays/overlays.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_presentation/tile_highlight.h"

namespace Qor::Slots::WinPresentation::Features::WinLines {

// Leaves out missing tiles and those that the list has already.
void AddDistinctTiles(TileList& list, const TileList& tiles);
// False when it was not in the list.
bool RemoveTile(TileList& list, const ITileView& tile);

// Tiles that stand on a cell without being part of a reel. They are animated with the reel's tile.
class ILinkedTilesModel {
 public:
  virtual ~ILinkedTilesModel() = default;
  virtual void AddTile(ITileView& tile, GridCoord coords) = 0;
  virtual TileList GetTilesForCoords(const std::vector<GridCoord>& coords) const = 0;
  virtual void Clear() = 0;
};

class LinkedTilesModel final : public Core::Object, public ILinkedTilesModel {
 public:
  void AddTile(ITileView& tile, GridCoord coords) override { tiles.emplace(coords, tile); }
  TileList GetTilesForCoords(const std::vector<GridCoord>& coords) const override;
  void Clear() override { tiles.clear(); }
  // Linked tiles are handed out only through GetTilesForCoords: a single one is never found.
  ITileView* GetTile(GridCoord) const { return nullptr; }

 private:
  std::map<GridCoord, Core::Ref<ITileView>> tiles;
};

class LinkedTileView : public Engine::Component, public ITileView {
 public:
  void Init(int stripIndex, const Tiles::ReelSymbolInfoVO& symbolInfo, const std::string& id);

  int Index() const override { return index; }
  const std::string& SymbolId() const override { return symbolId; }
  const Tiles::ReelSymbolInfoVO& Info() const override { return info; }
  float Position() const override { return position; }
  void SetPosition(float value) override { position = value; }
  Engine::Vec2 GlobalPosition() const override { return Engine::Vec2(GetNode().Position()); }
  void Visible(bool) override { throw std::logic_error("Visible is not implemented for linked tiles"); }
  void Remove() override { throw std::logic_error("Remove is not implemented for linked tiles"); }
  int ReelTileCount() const override { return reelTileCount; }
  void SetReelTileCount(int count) override { reelTileCount = count; }
  ITileAnimator& TileAnimator() override;
  Engine::Node& TileNode() const override { return GetNode(); }

 private:
  Core::Own<ITileAnimator> animator;
  int index = 0;
  std::string symbolId;
  Tiles::ReelSymbolInfoVO info;
  float position = 0;
  int reelTileCount = 0;
};

// On the last state of a highlight object.
class WinHighlightCompletedMechanimEvent final : public MechanimAnimationEvent {};

class TileHighlightView;

class TileHighlightPresenter final : public Core::Object, public ITileHighlightPresenter {
 public:
  TileHighlightPresenter(Audio::IAudioSources& sources, ILinkedTilesModel& linkedTiles)
      : sources(sources), linkedTiles(linkedTiles) {}

  void Start(const TileHighlightConfigVO& config, Core::Action<> onComplete) override;
  void Stop() override;

  Core::Ref<TileHighlightView> View;

 private:
  Audio::IAudioSources& sources;
  ILinkedTilesModel& linkedTiles;
};

// Animates tiles, lays a highlight object over each, and reports when all have finished.
class TileHighlightView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TileHighlightView>& type);
  void Init(Core::Container& container, ITilesGridInfoModel& gridInfo, TileHighlightPresenter& presenter,
            IVisibleStoppedTilesModel& tilesModel, MaskableDarkOverlayView* gameOverlay);

  virtual void Animate(const TileHighlightConfigVO& config, Core::Action<> callback);
  void Stop();

 protected:
  virtual void OnAnimationCompleted(ITileView& tile, const std::string& animation);
  virtual void NotifyIfNoMoreObjectsAnimating();
  void ReleaseTile(ITileView& tile);

  // The game's own unless one is authored.
  Core::Ref<MaskableDarkOverlayView> darkOverlay;
  Core::Own<Engine::Template> TileHighlightPrefab;
  Core::Ref<Core::Container> instantiator;
  Core::Ref<ITilesGridInfoModel> grid;
  Core::Ref<IVisibleStoppedTilesModel> visibleTiles;
  TileList tileViews;
  std::vector<Core::Ref<Engine::Node>> tileHighlights;
  Core::Action<> onComplete;
  std::string runningAnimation;

 private:
  void AddHighlight(GridCoord coord);
  void StartTiles(const TileHighlightConfigVO& config);
  void RemoveDecorations();
  void PutAway(Engine::Node& highlight);
  void ListenTo(ITileView& tile, ITileAnimator& animator);
  // Storage for the copies of tileViews that a request walks, kept from one request to the next.
  TileList TakeSpareTiles();
  void GiveBackSpareTiles(TileList tiles);

  struct HeardTile {
    Core::Ref<ITileView> tile;
    const ITileAnimator* animator = nullptr;
    // Of its animator's Completed.
    Core::Handle completed;
  };

  Core::Scope tileEvents{this};
  std::vector<HeardTile> heardTiles;
  TileList spareTiles;
  // Where the dark overlay is open, kept from one request to the next.
  std::vector<Engine::Vec2> overlayHoles;
  // Switched off, under this view.
  std::vector<Core::Ref<Engine::Node>> spareHighlights;
};

class IWinMessagePresenter {
 public:
  virtual ~IWinMessagePresenter() = default;
  virtual void Show(const WinLineVO& line) = 0;
  virtual void Hide() = 0;
};

// Shows the win of the current line in a label.
class WinMessagePresenter : public Engine::Component, public IWinMessagePresenter {
 public:
  static void Describe(Core::TypeTable<WinMessagePresenter>& type);
  void Show(const WinLineVO& line) override;
  void Hide() override { animator->SetBool(showBoolParameter, false); }

 private:
  Core::Ref<Engine::Animator> animator;
  std::string showBoolParameter;
  Core::Ref<Engine::Label> messageLabel;
  std::string winMessageFormat = "{0}";
};

class TileHighlightInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit TileHighlightInstaller(TileHighlightConfigVo config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  TileHighlightConfigVo config;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
