/*
 * Plays win highlights on tiles and tells the caller when they are over. The presenter starts
 * linked tiles and sound, then hands the request to the view, which animates the visible tiles,
 * places highlight nodes and may darken the rest. The view keeps what is still running in
 * tileViews and tileHighlights; each ending removes an entry, and when both lists are empty the
 * decorations go and the callback is called. Highlight nodes and list buffers are reused from one
 * request to the next.
 */
#include "slots/win_lines/highlights.h"

#include <algorithm>

#include "core/format.h"
#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::WinPresentation::Features::WinLines {

// Null tiles are skipped, and so are repeats within the added tiles themselves, because each is
// compared with the list as it has grown so far.
void AddDistinctTiles(TileList& list, const TileList& tiles) {
  for (const Core::Ref<ITileView>& tile : tiles) {
    if (tile && std::ranges::count(list, tile.Get(), &Core::Ref<ITileView>::Get) == 0) list.push_back(tile);
  }
}

// The result tells whether the tile was listed at all, which ReleaseTile relies on to ignore
// repeated endings.
bool RemoveTile(TileList& list, const ITileView& tile) {
  return std::erase_if(list, [&](const Core::Ref<ITileView>& entry) { return entry.Get() == &tile; }) > 0;
}

// Coordinates without a linked tile are left out, so the result can be shorter than the input and
// its positions need not match.
TileList LinkedTilesModel::GetTilesForCoords(const std::vector<GridCoord>& coords) const {
  TileList found;
  for (const GridCoord coord : coords) {
    if (tiles.contains(coord) && tiles.at(coord)) found.push_back(tiles.at(coord));
  }
  return found;
}

void LinkedTileView::Init(int stripIndex, const Tiles::ReelSymbolInfoVO& symbolInfo, const std::string& id) {
  index = stripIndex;
  info = symbolInfo;
  symbolId = id;
}

// Created on first use and then kept, so that repeated calls reach the same animator.
ITileAnimator& LinkedTileView::TileAnimator() {
  if (!animator) animator = Tiles::BaseTileAnimator::CreateAnimator(GetNode());
  return *animator;
}

void TileHighlightPresenter::Start(const TileHighlightConfigVO& config, Core::Action<> onComplete) {
  if (config.Coords.empty()) return onComplete();
  // Told only once the view has taken this request, so that one made from the callback stands.
  Core::Action<> toldAtOnce = config.fireAndForget ? onComplete.Take() : Core::Action<>();
  // Linked tiles are started but not waited for; completion depends on the view's own tiles and
  // highlights.
  for (const Core::Ref<ITileView>& tile : linkedTiles.GetTilesForCoords(config.Coords))
    tile->TileAnimator().Animate(config.Animation);
  if (config.Audio) sources.SoundEffects().PlayOneShot(config.Audio);
  // Last, since it may complete at once.
  View->Animate(config, std::move(onComplete));
  if (toldAtOnce) toldAtOnce();
}

void TileHighlightPresenter::Stop() {
  View->Stop();
}

void TileHighlightView::Describe(Core::TypeTable<TileHighlightView>& type) {
  using Self = TileHighlightView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("MaskableDarkOverlayView", &Self::darkOverlay)
      .Field("TileHighlightPrefab", &Self::TileHighlightPrefab);
}

// The view must be initialised before the presenter's first request, because this is where the
// presenter learns of it. An overlay set on the view itself takes precedence over the game's, and
// both may be absent.
void TileHighlightView::Init(Core::Container& container, ITilesGridInfoModel& gridInfo,
                             TileHighlightPresenter& presenter, IVisibleStoppedTilesModel& tilesModel,
                             MaskableDarkOverlayView* gameOverlay) {
  instantiator = container;
  grid = gridInfo;
  visibleTiles = tilesModel;
  if (!darkOverlay) darkOverlay = gameOverlay;
  presenter.View = *this;
}

void TileHighlightView::Animate(const TileHighlightConfigVO& config, Core::Action<> callback) {
  // Tiles left from an earlier request leave the list first, so their end does not count for this one.
  TileList earlier = TakeSpareTiles();
  earlier.swap(tileViews);
  for (const Core::Ref<ITileView>& tile : earlier) {
    if (tile) tile->TileAnimator().BackToIdle();
  }
  GiveBackSpareTiles(std::move(earlier));

  // The callback of a request that is still running is replaced here without being called.
  onComplete = std::move(callback);
  runningAnimation = TileAnimationId::GetText(config.Animation);
  for (const GridCoord coord : config.Coords) {
    const Core::Ref<ITileView> tile = visibleTiles->GetTileForCoord(coord);
    // One tile may cover several coordinates. If it covers (0,0) and (0,1), it is waited for once
    // but gets a highlight on both cells.
    if (tile && std::ranges::count(tileViews, tile.Get(), &Core::Ref<ITileView>::Get) == 0)
      tileViews.push_back(tile);
    if (tile && !tile->Info().disableWinHighlight) AddHighlight(coord);
  }
  if (tileViews.empty()) return NotifyIfNoMoreObjectsAnimating();
  // Shown before the tiles start, since they may all end at once; an overlay shown after that
  // would stay on with nothing left to hide it.
  if (config.HasDarkOverlay && darkOverlay) {
    overlayHoles.clear();
    for (const GridCoord coord : config.Coords) overlayHoles.push_back(grid->GetTileWorldPosition(coord));
    darkOverlay->Show(overlayHoles);
  }
  StartTiles(config);
}

// Over a copy, since a tile may end its animation at once and leave the list.
void TileHighlightView::StartTiles(const TileHighlightConfigVO& config) {
  TileList starting = TakeSpareTiles();
  starting.assign(tileViews.rbegin(), tileViews.rend());
  for (const Core::Ref<ITileView>& tile : starting) {
    ITileAnimator& animator = tile->TileAnimator();
    // Comes before Animate so that an animation which ends immediately is still heard.
    ListenTo(*tile, animator);
    animator.Animate(config.Animation);
    if (config.fireAndForget) animator.ForgetCurrentAnimation();
  }
  GiveBackSpareTiles(std::move(starting));
}

// A tile is heard from its first request on, and only while it is in tileViews does what it says count: the
// reels' tiles come back line after line, and subscribing again each time would cost two handlers a tile.
void TileHighlightView::ListenTo(ITileView& tile, ITileAnimator& animator) {
  std::erase_if(heardTiles,
                [](const HeardTile& heard) { return !heard.tile || !heard.completed.IsActive(); });
  // Completed belongs to the animator, so a known tile with a different animator has to be
  // subscribed again.
  const bool heard = std::ranges::any_of(heardTiles, [&](const HeardTile& entry) {
    return entry.tile.Get() == &tile && entry.animator == &animator;
  });
  if (heard) return;
  Core::Handle completed =
      animator.Completed.Add(&tileEvents, [this](ITileView& ended, const std::string& name) {
        if (std::ranges::count(tileViews, &ended, &Core::Ref<ITileView>::Get) > 0)
          OnAnimationCompleted(ended, name);
      });
  // A tile that is removed counts as finished; otherwise it would hold back the callback for good.
  tile.OnRemove.Add(&tileEvents, [this](ITileView& removed) { ReleaseTile(removed); });
  heardTiles.push_back({tile, &animator, std::move(completed)});
}

// Moves the buffer out, so a nested call gets a list of its own instead of the one in use.
// Clearing keeps the capacity, which saves an allocation.
TileList TileHighlightView::TakeSpareTiles() {
  TileList tiles = std::move(spareTiles);
  tiles.clear();
  return tiles;
}

void TileHighlightView::GiveBackSpareTiles(TileList tiles) {
  tiles.clear();
  // The larger buffer is kept: a returned capacity of 15 replaces a spare one of 8, but not the
  // reverse.
  if (tiles.capacity() > spareTiles.capacity()) spareTiles = std::move(tiles);
}

// A highlight that has ended is switched off and kept for a later request, which switches it on again from
// its first state.
void TileHighlightView::AddHighlight(GridCoord coord) {
  if (!TileHighlightPrefab) return;
  Engine::Node* highlight = nullptr;
  // A spare node may have been destroyed since it was put away, so empty references are dropped
  // until a live one turns up.
  while (highlight == nullptr && !spareHighlights.empty()) {
    highlight = spareHighlights.back().Get();
    spareHighlights.pop_back();
  }
  if (highlight == nullptr) {
    highlight = &TileHighlightPrefab->Instantiate(&GetNode(), instantiator.Get());
    for (auto* marker :
         highlight->Require<Engine::Animator>().Behaviours<WinHighlightCompletedMechanimEvent>()) {
      // Subscribed once, when the node is made, and it stays in force through later uses. An exit
      // from a node that is no longer listed is ignored, so it cannot complete a request.
      marker->OnStateExited.Add(this, [this, node = highlight] {
        if (std::erase_if(tileHighlights, [node](const auto& entry) { return entry.Get() == node; }) == 0)
          return;
        PutAway(*node);
        NotifyIfNoMoreObjectsAnimating();
      });
    }
  }
  highlight->SetPosition({grid->GetTileWorldPosition(coord), 0});
  highlight->SetActive(true);
  tileHighlights.emplace_back(*highlight);
}

void TileHighlightView::PutAway(Engine::Node& highlight) {
  highlight.SetActive(false);
  spareHighlights.emplace_back(highlight);
}

void TileHighlightView::OnAnimationCompleted(ITileView& tile, const std::string& animation) {
  // Tiles also finish other animations; the name picks out the one that this request started.
  if (animation == runningAnimation) ReleaseTile(tile);
}

void TileHighlightView::ReleaseTile(ITileView& tile) {
  if (RemoveTile(tileViews, tile)) NotifyIfNoMoreObjectsAnimating();
}

void TileHighlightView::NotifyIfNoMoreObjectsAnimating() {
  if (!tileViews.empty() || !tileHighlights.empty()) return;
  // Both steps are in this order because the callback may start a new request, whose overlay and
  // highlights must not be removed. The callback is taken out of the member first, so that request
  // can store its own.
  RemoveDecorations();
  onComplete.Take()();
}

void TileHighlightView::RemoveDecorations() {
  if (darkOverlay) darkOverlay->Hide();
  // The list is emptied before the nodes are switched off, so a state exit caused by that finds no
  // entry and does not notify.
  for (const Core::Ref<Engine::Node>& highlight : std::exchange(tileHighlights, {})) {
    if (highlight) PutAway(*highlight);
  }
}

// Stopping does not drop the callback. With no live tile left it is called here; otherwise it
// follows when the tiles report their end.
void TileHighlightView::Stop() {
  RemoveDecorations();
  std::erase_if(tileViews, [](const Core::Ref<ITileView>& tile) { return !tile; });
  if (tileViews.empty()) return NotifyIfNoMoreObjectsAnimating();
  // Walks a copy because going back to idle may end an animation and take the tile out of
  // tileViews.
  for (const Core::Ref<ITileView>& tile : TileList(tileViews)) tile->TileAnimator().BackToIdle();
}

void WinMessagePresenter::Describe(Core::TypeTable<WinMessagePresenter>& type) {
  using Self = WinMessagePresenter;
  type.Base<Engine::Component>()
      .Field("animator", &Self::animator)
      .Field("showBoolParameter", &Self::showBoolParameter)
      .Field("messageLabel", &Self::messageLabel)
      .Field("winMessageFormat", &Self::winMessageFormat);
}

void WinMessagePresenter::Show(const WinLineVO& line) {
  // The amount is turned into coin text first and then put into the message format. The label is
  // filled before the animator shows it, so the previous line's text does not appear.
  messageLabel->text = Core::Format(winMessageFormat, Utils::FormattingTools::FormatCoins(line.WinValue));
  animator->SetBool(showBoolParameter, true);
}

void TileHighlightInstaller::InstallBindings(Core::Container& container) {
  container.Bind<TileHighlightPresenter>().As<ITileHighlightPresenter>();
  container.Bind<LinkedTilesModel>().As<ILinkedTilesModel>();
  if (config.HighlightWinLines)
    container.Bind<PaylinesHighlightPresenter>().As<IPaylinesHighlightPresenter>();
  container.BindValue(config);
  if (config.ShowWinLineMessage) {
    // Inactive children are searched too, since a message may be switched off until it is needed.
    // A missing one stops the installation with an exception rather than failing at the first win.
    auto* message =
        Engine::DefaultParent(container)->GetInChildren<WinMessagePresenter>(Engine::Inactive::Include);
    if (message == nullptr)
      throw std::logic_error("ShowWinLineMessage needs a WinMessagePresenter in the machine");
    container.BindInstance(*message).As<IWinMessagePresenter>();
  }
  container.Bind<PaylinesHighlightNotifier>().As<IPaylinesHighlightNotifier>();
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
