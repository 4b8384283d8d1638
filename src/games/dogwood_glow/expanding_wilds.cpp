/*
 * Grows wilds over the reels that take part in a win and later turns them into sliding ones. As
 * each reel bounces back, the presenter picks its winning wilds and passes them to the container,
 * whose ExpandWildAtPosition event makes the view create a wild and the model count it. The view
 * reports once the last growing wild is done. A slide request then swaps the expanded wilds for
 * sliding ones on the same nodes, and the end of the round tells the container which reels are
 * still occupied.
 */
#include "games/dogwood_glow/expanding_wilds.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/node.h"

namespace Qor::Slots::DogwoodGlow {

// The tile is made visible in both cases; the animator's bool alone decides whether its symbol
// shows.
void ShowTileSymbol(ITileView& tile, const std::string& parameter, bool isShown) {
  tile.Visible(true);
  if (Engine::Animator* animator = tile.TileAnimator().Animator()) animator->SetBool(parameter, isShown);
}

DogwoodGlowExpandingWildsModel::DogwoodGlowExpandingWildsModel(ISpinDataProvider& spinData,
                                                               IExpandingWildContainerPM& container) {
  // A new result restarts the count, so it covers one spin at a time.
  spinData.SpinDataUpdated.Add(this, [this] { count = 0; });
  container.ExpandWildAtPosition.Add(this, [this] { ++count; });
}

DogwoodGlowExpandingWildsPresenter::DogwoodGlowExpandingWildsPresenter(
    IReelsGridStateModel& gridState, IReelsModel& strips, IVisibleStoppedTilesModel& tiles,
    const ExpandingWildVO& settings, IExpandingWildContainerPM& container, IWinDataProvider& wins,
    IReelsContainerPM& reels)
    : tiles(tiles), wildSymbolID(settings.wildSymbolID), container(container), wins(wins) {
  // Each start subscribes to every reel in the spin scope, and Completed clears that scope, so
  // handlers do not pile up from one spin to the next. The handler keeps references to gridState
  // and strips, which must therefore outlive it.
  reels.Started.Add(this, [this, &gridState, &strips] {
    for (int reel = 0; reel < strips.GetNumberOfReels(); ++reel) {
      gridState.GetReelSpinEvents(reel).BounceBackStarted.Add(&spin, [this, reel] { OnBounceBack(reel); });
    }
  });
  reels.Completed.Add(this, [this] { spin.Clear(); });
}

void DogwoodGlowExpandingWildsPresenter::SetView(DogwoodGlowExpandingWildsView& wildsView) {
  view = wildsView;
}

std::vector<GridCoord> DogwoodGlowExpandingWildsPresenter::WinningWilds() const {
  std::vector<GridCoord> wilds = tiles.GetCoordsForTilesWithSymbolID(wildSymbolID);
  std::erase_if(wilds, [this](GridCoord wild) {
    // Only the column is compared. A wild at (2, 0) stays in the list when the win touches (2, 1),
    // and goes when no winning coordinate has x = 2.
    return std::ranges::count(wins.GetWinningCoordinates(), wild.x, &GridCoord::x) == 0;
  });
  return wilds;
}

bool DogwoodGlowExpandingWildsPresenter::IsExpanding() const {
  return view && view->IsExpanding();
}

void DogwoodGlowExpandingWildsPresenter::OnBounceBack(int reel) {
  std::vector<GridCoord> wilds = WinningWilds();
  std::erase_if(wilds, [reel](GridCoord wild) { return wild.x != reel; });
  std::ranges::reverse(wilds);
  if (!wilds.empty()) container.ExpandWildsAtReelGridCoords(wilds);
}

void DogwoodGlowExpandingWildsPresenter::Animate(const std::string& trigger, Core::Action<> callback) {
  // A new pass drops the subscriptions of the one before, so an earlier callback that has not yet
  // run is given up. The view must have been set by now.
  pass.Clear();
  animating.clear();
  for (const Core::Ref<ExpandingWildView>& wild : view->ExpandingWildViews()) {
    auto* animator = wild->GetNode().Get<Engine::Animator>();
    auto* marker =
        animator ? animator->Behaviour<GameFeatures::ExpandingWild::ExpandingWildAnimationEvent>() : nullptr;
    if (marker == nullptr) continue;
    marker->OnStateEntered.Add(&pass, [this, animator, callback] {
      // The animator is erased on its first entry, so entering the state again cannot run the
      // callback twice. With two animators, the first entry leaves one in the list and the second
      // runs the callback.
      if (std::erase(animating, animator) > 0 && animating.empty()) callback();
    });
    animator->SetTrigger(trigger);
    animating.push_back(animator);
  }
  // With no wild to animate there is no event to wait for, so the caller is answered at once.
  if (animating.empty()) callback();
}

void DogwoodGlowExpandingWildsView::Describe(Core::TypeTable<DogwoodGlowExpandingWildsView>& type) {
  using Self = DogwoodGlowExpandingWildsView;
  type.Base<Component>().Inject(&Self::Construct).Field("tileShowParameter", &Self::tileShowParameter);
}

void DogwoodGlowExpandingWildsView::Construct(
    IDogwoodGlowExpandingWildsPresenter& presenter, IExpandingWildContainerPM& expandingContainer,
    ISlidingWildContainerPM& slidingContainer, const ExpandingWildVO& expandingSettings,
    const SlidingWildVO& slidingSettings, Core::Container& container, IVisibleStoppedTilesModel& stoppedTiles,
    ExpandingWildView::Factory& wildFactory) {
  expanding = expandingContainer;
  sliding = slidingContainer;
  wildSymbolID = expandingSettings.wildSymbolID;
  delayBetweenSlides = slidingSettings.DelayBetweenSlides;
  instantiator = container;
  tiles = stoppedTiles;
  factory = wildFactory;
  // Animate reads its wilds from the view, so this has to happen before the first animation.
  presenter.SetView(*this);
  expanding->ExpandWildAtPosition.Add(this, &DogwoodGlowExpandingWildsView::Expand);
  expanding->ClearExpandedWilds.Add(this, &DogwoodGlowExpandingWildsView::Clear);
  sliding->OnSlideWildsRequested.Add(this, &DogwoodGlowExpandingWildsView::Slide);
}

void DogwoodGlowExpandingWildsView::Expand(GridCoord coord) {
  ExpandingWildView& wild = factory->Create();
  wild.GetNode().SetParent(&GetNode(), Engine::Keep::World);
  expandedWilds.emplace_back(wild);
  stillGrowing.push_back(&wild);
  // The wild is listed as growing and listened to before ShowAtPosition, so that even an immediate
  // completion is counted.
  wild.ExpansionCompleted.Add(this, &DogwoodGlowExpandingWildsView::OnExpanded);
  wild.ShowAtPosition(coord);
  ShowTileSymbol(*tiles->GetTileForCoord(coord), tileShowParameter, false);
}

void DogwoodGlowExpandingWildsView::OnExpanded(ExpandingWildView& wild) {
  // A wild that is not in the list, because it has reported before or the list was cleared, is
  // ignored. Of two growing wilds the first to finish returns here, and the second goes on to the
  // notice.
  if (std::erase(stillGrowing, &wild) == 0 || !stillGrowing.empty()) return;
  expanding->AllWildsHaveExpanded();
  for (const auto& tile : tiles->GetTilesWithSymbolIDOnReel(wild.ReelIndex(), wildSymbolID))
    ShowTileSymbol(*tile, tileShowParameter, true);
}

void DogwoodGlowExpandingWildsView::Slide() {
  stillGrowing.clear();
  // The list is emptied before the loop, so the view no longer holds the expanded components that
  // are destroyed in it.
  for (const Core::Ref<ExpandingWildView>& expanded : std::exchange(expandedWilds, {})) {
    auto& wild = expanded->GetNode().AddInjected<SlidingWildView>(*instantiator);
    wild.Initialise(expanded->ReelIndex());
    wild.OnSlideComplete.Add(this, [this] {
      if (--slidesLeft == 0) EndSlideRound();
    });
    // Removes the expanding component but keeps its node, which now carries the sliding wild.
    expanded->DestroyComponent();
    slidingWilds.emplace_back(wild);
  }
  // Wilds left from earlier rounds are in the list too, so old and new are sorted together. The
  // leftmost then starts first.
  std::ranges::sort(slidingWilds, {}, [](const auto& wild) { return wild->GetNode().Position().x; });

  // Set before the first SlideWild, so that every completion counts against the full number.
  slidesLeft = slidingWilds.size();
  if (slidingWilds.empty()) return sliding->NotifyAllSlidesComplete();
  // The starts are staggered: with a delay of 0.5, three wilds start at 0, 0.5 and 1.
  for (std::size_t i = 0; i < slidingWilds.size(); ++i)
    slidingWilds[i]->SlideWild(delayBetweenSlides * static_cast<float>(i));
}

// The occupied reels are told first, since the next spin begins inside the notice.
void DogwoodGlowExpandingWildsView::EndSlideRound() {
  std::vector<int> occupied;
  for (const Core::Ref<SlidingWildView>& wild : std::exchange(slidingWilds, {})) {
    // A negative reel index means that the wild has left the reels. The others go back into the
    // list in the same order and slide again in the next round.
    if (wild->CurrentReelIndex() < 0) {
      wild->GetNode().Destroy();
    } else {
      slidingWilds.push_back(wild);
      occupied.push_back(wild->CurrentReelIndex());
    }
  }
  expanding->UpdateReelsCurrentlyOccupied(std::move(occupied));
  sliding->NotifyAllSlidesComplete();
}

// Drops the growing list first, so a late completion from a removed wild is ignored, and ends by
// reporting that no reel is occupied.
void DogwoodGlowExpandingWildsView::Clear() {
  stillGrowing.clear();
  for (const auto& wild : std::exchange(expandedWilds, {})) wild->Destroy(true);
  for (const auto& wild : std::exchange(slidingWilds, {})) wild->GetNode().Destroy();
  expanding->UpdateReelsCurrentlyOccupied({});
}

}  // namespace Qor::Slots::DogwoodGlow
