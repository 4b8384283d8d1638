/*
 * Grows wild symbols over their reels. The container selects visible wilds on winning reels when a
 * reel stops or the win data changes, or takes a list from ExpandWildsTaskBase, and drops those on
 * occupied reels. ExpandScheduled then hides the tile under each queued coordinate and raises
 * ExpandWildAtPosition for it. A view made by the factory slides from its tile to a point on the
 * reel, plays its expansion and reports the end through ExpansionCompleted. The list of expanded
 * cells lasts until ClearAllExpandingWilds, not merely until the next spin.
 */
#include "slots/wilds/expanding_wilds.h"

#include <algorithm>
#include "core/runtime.h"

namespace Qor::Slots::GameFeatures::ExpandingWild {

namespace {

// Matches on the reel alone, so a wild in a row outside the win still stays. With wilds at (1,0)
// and (3,2) and a single winning coordinate (1,2), the result is (1,0). The list is taken by
// value, so the caller's own is not changed.
GridCoords OnWinningReels(GridCoords wilds, const IWinDataProvider& wins) {
  std::erase_if(wilds, [&wins](GridCoord wild) {
    return std::ranges::count(wins.GetWinningCoordinates(), wild.x, &GridCoord::x) == 0;
  });
  return wilds;
}

}  // namespace

void ExpandingWildVO::Describe(Core::TypeTable<ExpandingWildVO>& type) {
  type.Field("wildSymbolID", &ExpandingWildVO::wildSymbolID)
      .Field("SlidingCurve", &ExpandingWildVO::SlidingCurve);
}

void ExpandingWildConfigVO::Describe(Core::TypeTable<ExpandingWildConfigVO>& type) {
  using Self = ExpandingWildConfigVO;
  type.Field("audioClips", &Self::audioClips)
      .Field("ExpandingWildPrefab", &Self::ExpandingWildPrefab)
      .Field("expandingWildVO", &Self::expandingWildVO);
}

ExpandingWildContainerPM::ExpandingWildContainerPM(
    Animation::ITicker& ticker, IVisibleStoppedTilesModel& stoppedTiles, Audio::IAudioSources& sources,
    Audio::IAudioClipModel& clips, IReelsContainerPM& reels, IReelsGridStateModel& gridState,
    IReelsModel& strips, Symbols::ISymbolIDProvider& symbolIds, IWinDataProvider& wins)
    : stoppedTiles(stoppedTiles), sources(sources), clips(clips), symbolIds(symbolIds), wins(wins) {
  // The reels have no events until they have registered.
  reels.Started.Add(this, [this] { stoppedReels.clear(); });
  // Cancels itself on the first start; otherwise every further spin would add one more stop
  // handler to each reel.
  firstSpin = reels.Started.Add(this, [this, &gridState, &strips] {
    firstSpin.Cancel();
    for (int reel = 0; reel < strips.GetNumberOfReels(); ++reel)
      gridState.GetReelSpinEvents(reel).BounceBackStarted.Add(this, &ExpandingWildContainerPM::OnReelStop);
  });
  wins.WinDataUpdated.Add(this, &ExpandingWildContainerPM::SelectWilds);
  ticker.SecondsTicked.Add(this, &ExpandingWildContainerPM::ExpandScheduled);
}

// The list is cleared first because, when no wild qualifies, nothing below replaces it and an
// earlier selection would remain. WildsExpanded is not raised in that case.
void ExpandingWildContainerPM::SelectWilds() {
  coordsOnUnoccupiedReels.clear();
  const GridCoords wilds =
      OnWinningReels(stoppedTiles.GetCoordsForTilesWithSymbolID(symbolIds.GetWildSymbolID()), wins);
  if (!wilds.empty()) ExpandWildsAtReelGridCoords(wilds);
}

void ExpandingWildContainerPM::ExpandWildsAtReelGridCoords(const GridCoords& coords) {
  coordsOnUnoccupiedReels = coords;
  std::erase_if(coordsOnUnoccupiedReels,
                [this](GridCoord coord) { return std::ranges::count(currentlyOccupiedReels, coord.x) > 0; });
  // Wilds named after their reels have stopped grow now, unless they already have, so that what comes next
  // finds them.
  bool late = false;
  for (const GridCoord coord : coordsOnUnoccupiedReels) {
    if (std::ranges::count(stoppedReels, coord.x) == 0 ||
        std::ranges::count(expandedWildOrigins, coord) > 0 || std::ranges::count(createViewDelays, coord) > 0)
      continue;
    createViewDelays.push_back(coord);
    late = true;
  }
  if (late) ExpandScheduled();
  // Raised even when every coordinate was filtered out, because ExpandWildsTaskBase waits for it.
  WildsExpanded.Raise();
}

void ExpandingWildContainerPM::OnReelStop(int reel) {
  stoppedReels.push_back(reel);
  SelectWilds();
  for (const GridCoord coord : coordsOnUnoccupiedReels) {
    if (coord.x != reel) continue;
    createViewDelays.push_back(coord);
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(ExpandingWildAudio::VO_WILD));
  }
}

void ExpandingWildContainerPM::ExpandScheduled() {
  // The queue is emptied before the first event goes out, so a coordinate queued by a handler
  // waits for a later run instead of changing the list being walked.
  for (const GridCoord coord : std::exchange(createViewDelays, {})) {
    expandedWildOrigins.push_back(coord);
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(ExpandingWildAudio::EXPAND_WILD));
    stoppedTiles.GetTileForCoord(coord)->Visible(false);
    ExpandWildAtPosition.Raise(coord);
  }
}

// Listeners hear of the clearing before the tiles reappear. Tiles are looked up by coordinate at
// this moment, so whichever tile stands there now is made visible.
void ExpandingWildContainerPM::ClearAllExpandingWilds() {
  ClearExpandedWilds.Raise();
  for (const GridCoord coord : std::exchange(expandedWildOrigins, {}))
    stoppedTiles.GetTileForCoord(coord)->Visible(true);
}

ExpandingWildView& ExpandingWildView::Factory::Create() const {
  return prefab->Instantiate(nullptr, &instantiator).AddInjected<ExpandingWildView>(instantiator);
}

void ExpandingWildView::Describe(Core::TypeTable<ExpandingWildView>& type) {
  type.Base<Component>().Inject(&ExpandingWildView::OnPostInject);
}

void ExpandingWildView::OnPostInject(ITilesGridInfoModel& gridInfo, const ExpandingWildVO& settings) {
  grid = gridInfo;
  curve = settings.SlidingCurve;
}

void ExpandingWildView::ShowAtPosition(GridCoord coord) {
  GetNode().SetPosition(Engine::Vec3(grid->GetTileWorldPosition(coord), 0));
  ShiftToCenterOfReelX(coord.x);
  reelIndex = coord.x;
}

void ExpandingWildView::ShiftToCenterOfReelX(int reel) {
  // The target lies 1.5 tile heights below row 0, whatever the number of rows. With row 0 at y = 5
  // and tiles 2 high, the wild stops at y = 2, the middle of four rows that run downwards.
  const Engine::Vec2 drop(0, 1.5f * grid->GetTileHeight());
  expansionTween.Start(GetNode(), grid->GetTileWorldPosition({reel, 0}) - drop, curve);
  GetNode().Require<Engine::Animator>().SetTrigger("TriggerAttention");
}

void ExpandingWildView::OnUpdate() {
  if (!expansionTween.Advance(Core::Time().delta)) return;
  auto& animator = GetNode().Require<Engine::Animator>();
  // The wait is set up before the trigger, so that the entry into the marked state cannot come
  // unheard.
  marker.OnEntry<ExpandingWildAnimationEvent>(animator, {this, [this] { ExpansionCompleted.Raise(*this); }});
  animator.SetTrigger("TriggerExpand");
}

// Without a fade the node is destroyed within this call. With one, it stays until the animator
// leaves the marked state, so callers must expect it to live on for a while.
void ExpandingWildView::Destroy(bool fade) {
  if (!fade) return GetNode().Destroy();
  // Arriving later would replace the wait for the fade.
  expansionTween = {};
  auto& animator = GetNode().Require<Engine::Animator>();
  marker.OnExit<ExpandingWildFadeOutCompleteAnimationEvent>(animator,
                                                            {this, [this] { GetNode().Destroy(); }});
  animator.SetTrigger("TriggerFade");
}

void ExpandWildsTaskBase::Wait() {
  GridCoords wilds = stoppedTiles.GetCoordsForTilesWithSymbolID(symbolId);
  if (wins != nullptr) wilds = OnWinningReels(std::move(wilds), *wins);
  if (wilds.empty()) return Complete();
  // Subscribed before the call, since the container raises WildsExpanded inside it; the other way
  // round the task would miss the event. The task therefore ends when the wilds are accepted, not
  // when their animations are over.
  CompleteOn(container.WildsExpanded);
  container.ExpandWildsAtReelGridCoords(wilds);
}

void ExpandingWildNormalInstaller::InstallBindings(Core::Container& container) {
  container.BindMethod<ExpandingWildView::Factory>(
      [prefab = config.ExpandingWildPrefab](Core::Container& game) {
        // The lambda holds its own prefab handle and does not refer back to the installer's
        // config, as it may run after InstallBindings has returned.
        return Core::Make<ExpandingWildView::Factory>(prefab, game);
      });
  container.Bind<ExpandingWildContainerPM>().As<IExpandingWildContainerPM>();
  container.BindValue(config.expandingWildVO);
  Audio::AudioMapUtils::InstallAudio(container, config.audioClips.GetValues<ExpandingWildAudio>());
}

void ExpandingWildInstaller::Describe(Core::TypeTable<ExpandingWildInstaller>& type) {
  using Self = ExpandingWildInstaller;
  type.Base<Component>()
      .Field("audioClips", &Self::audioClips)
      .Field("ExpandingWildPrefab", &Self::prefab)
      .Field("expandingWildVO", &Self::settings);
}

void ExpandingWildInstaller::InstallBindings(Core::Container& container) {
  // The braces fill the config by position, so their order must follow the member order of
  // ExpandingWildConfigVO.
  container.Install<ExpandingWildNormalInstaller>(ExpandingWildConfigVO{audioClips, prefab, settings});
}

}  // namespace Qor::Slots::GameFeatures::ExpandingWild
