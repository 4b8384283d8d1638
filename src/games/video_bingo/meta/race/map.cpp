/*
 * Scrolls the race map so that it keeps up with the racer in last place, and updates the distance
 * meter. Loading a level works out how many cells fit on the screen and how much scroll position
 * one cell is worth; each movement signal then uses those figures to tween the scroll view
 * forward. The view holds the shared numbers, so SetScrollRatio has to run before OnMapMovement
 * can move the map by a meaningful amount.
 */
#include "games/video_bingo/meta/race/views.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphic.h"
#include "engine/ui/layout.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/race/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::race {
using namespace screen;

// The map

void RaceMapView::Describe(Core::TypeTable<RaceMapView>& type) {
  using Self = RaceMapView;
  type.Base<VBSceneView>()
      .Field("raceNPCViews", &Self::raceNPCViews)
      .Field("trackMeter", &Self::trackMeter)
      .Field("startLineRect", &Self::startLineRect)
      .Field("finishLineRect", &Self::finishLineRect)
      .Field("mapScrollRect", &Self::mapScrollRect)
      .Field("mapScrollEase", &Self::mapScrollEase)
      .Field("distanceMeter", &Self::distanceMeter)
      .Field("cellOffset", &Self::cellOffset)
      .Field("cellWidth", &Self::cellWidth)
      .Field("finishLineExtraSpace", &Self::finishLineExtraSpace)
      .Field("refrenceAspectRatio", &Self::refrenceAspectRatio)
      .Field("cellThreshold", &Self::cellThreshold);
}

void RaceMapView::Cleanup() {
  // The scroll tween is started on this view, so it is stopped before the base class cleans up.
  if (mapTween) mapTween->Cancel();
  mapTween = nullptr;
  VBSceneView::Cleanup();
}

void RaceMapView::UpdateDistanceMeter() {
  if (!distanceMeter) return;
  // The meter shows the furthest cell in sight, capped at the track's length: at cell 4 with 6
  // cells on screen and 20 in total it reads 10 of 20, and at cell 16 it stays at 20.
  const float shown = std::min(totalCell, static_cast<float>(mapCurrentCellposition) + totalCellInScreen);
  distanceMeter->text = parts::Ratio(static_cast<std::int32_t>(shown), static_cast<std::int32_t>(totalCell));
}

void RaceMapMediator::Describe(Core::TypeTable<RaceMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceMapMediator::Init);
}

void RaceMapMediator::Init(RaceMapView& view, MetaRaceModel& newModel, OnLoadNewLevelSignal& load,
                           OnTLCCompleteSignal& tlc, MapMovementSignal& movement) {
  map = &view;
  model = &newModel;
  onLoadNewLevel = &load;
  onTLCComplete = &tlc;
  mapMovement = &movement;
}

void RaceMapMediator::OnInit() {
  VBSceneMediator::OnInit();
  map->InitView();
  using Self = RaceMapMediator;
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  onTLCComplete->AddListener(this, &Self::OnTLCComplete);
  mapMovement->AddListener(this, &Self::OnMapMovement);
}

void RaceMapMediator::Cleanup() {
  try {
    using Self = RaceMapMediator;
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (onTLCComplete) onTLCComplete->RemoveListener(this, &Self::OnTLCComplete);
    if (mapMovement) mapMovement->RemoveListener(this, &Self::OnMapMovement);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceMapMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceMapMediator::OnLoadNewLevel() {
  // The screen's aspect: that of the meta screen's root, which fills it.
  const Engine::Node* root = &map->GetNode();
  while (root->Parent() != nullptr) root = root->Parent();
  const Engine::Rect screen = root->LocalRect();
  // A root without height would divide by zero; the reference aspect stands in, which makes
  // SetScrollRatio keep its default cell counts.
  SetScrollRatio(static_cast<float>(model->currentLevelInfo.trackCol),
                 screen.height > 0 ? screen.width / screen.height : map->refrenceAspectRatio);
}

// Cell counts and widths here are in units of one cell. The position is reset and the old tween
// cancelled first, so a scroll left over from the last level cannot move the new map.
void RaceMapMediator::SetScrollRatio(float cells, float aspect) {
  map->totalCell = cells;
  map->mapCurrentCellposition = 0;
  if (map->mapTween) map->mapTween->Cancel();
  map->mapTween = nullptr;
  if (map->mapScrollRect) map->mapScrollRect->SetNormalizedPosition({0, 0});
  // The floor of 1 keeps the divisions below from dividing by a zero cell width.
  const float width = std::max(map->cellWidth, 1.0f);
  const float s = map->startLineRect ? map->startLineRect->LocalRect().width / width : 0;
  const float reference = map->refrenceAspectRatio;
  // Rounds to a whole cell, going up only when the fraction exceeds cellThreshold. With a
  // threshold of 0.5, 5.6 becomes 6.6 and floors to 6, while 5.4 floors to 5.
  const auto whole = [&](float value) {
    if (value - std::floor(value) > map->cellThreshold) value += 1;
    return std::floor(value);
  };
  float a = Constants::CELL_PER_SCREEN_WITH_START_POSITION;
  float b = Constants::CELL_PER_SCREEN_WITHOUT_START_POSITION;
  // Only screens wider than the reference get recomputed counts; narrower ones keep the constants.
  // For a, the start line's width s is added before scaling by the aspect and taken off
  // afterwards, because it shares the screen with the cells.
  if (aspect > reference) {
    a = whole(aspect * (s + Constants::CELL_PER_SCREEN_WITH_START_POSITION) / reference - s);
    b = whole(aspect * Constants::CELL_PER_SCREEN_WITHOUT_START_POSITION / reference + s - 1);
  }
  // The count without the start line must stay above the count with it, whatever the rounding
  // gave.
  if (a >= b) b = a + 1;
  map->totalCellWithStartPosition = a;
  map->totalCellWithOutStartPosition = b;
  map->totalCellInScreen = a < cells ? a : cells;
  const float finish = map->finishLineRect ? map->finishLineRect->LocalRect().width / width : 0;
  const float span = finish + cells - map->totalCellInScreen;
  map->mapScrollRatioPerCell = span > 0 ? 1 / span : 0;
  // The furthest scroll position allowed, short of 1 by the finish line's extra space.
  // OnMapMovement clamps to it.
  map->offSet = 1 - map->mapScrollRatioPerCell * (map->finishLineExtraSpace / width);
  map->UpdateDistanceMeter();
}

void RaceMapMediator::OnMapMovement() {
  // Starting values for the maximum and minimum searches below; empty racer entries are skipped.
  map->firstPositionNPCCellNumber = 0;
  map->lastPositionNPCCellNumber = 99;
  for (const Core::Ref<RaceNPCView>& npc : map->raceNPCViews) {
    if (!npc) continue;
    map->firstPositionNPCCellNumber = std::max(map->firstPositionNPCCellNumber, npc->currentPosition);
    map->lastPositionNPCCellNumber = std::min(map->lastPositionNPCCellNumber, npc->currentPosition);
  }
  // How far the last racer has passed the map's cell plus cellOffset: a racer at 7, a map at 3 and
  // an offset of 1 give 3. Below 1 nothing scrolls, so the map never moves backwards.
  const std::int32_t ahead = map->lastPositionNPCCellNumber - map->mapCurrentCellposition - map->cellOffset;
  if (ahead >= 1 && map->mapScrollRect) {
    const float from = map->mapScrollRect->NormalizedPosition().x;
    const float s =
        map->startLineRect ? map->startLineRect->LocalRect().width / std::max(map->cellWidth, 1.0f) : 0;
    // The first scroll also has to carry the start line off the screen, so its width is added
    // once, while the map is still at cell 0.
    const float cells =
        map->mapCurrentCellposition == 0 ? s + static_cast<float>(ahead) : static_cast<float>(ahead);
    const float to = std::min(map->offSet, from + map->mapScrollRatioPerCell * cells);
    if (map->mapTween) map->mapTween->Cancel();
    // The callback keeps its own reference to the scroll view and tests it at each step, instead
    // of reaching through the view.
    Core::Ref<Engine::ScrollView> scroll = map->mapScrollRect;
    map->mapTween =
        &Engine::Tweens::Start(*map, Constants::MAP_SCROLL_DURATION, {}, [scroll, from, to](float progress) {
           if (scroll) scroll->SetNormalizedPosition({from + (to - from) * progress, 0});
         }).WithEase(map->mapScrollEase);
    // The cell position advances at once rather than when the tween ends, so the meter shows the
    // target straight away. From here on the start line is off screen and the larger cell count
    // applies.
    map->mapCurrentCellposition += ahead;
    map->totalCellInScreen = map->totalCellWithOutStartPosition;
  }
  map->UpdateDistanceMeter();
}

void RaceMapMediator::OnTLCComplete() {
  Show(map->trackMeter, false);
}

}  // namespace com::qorgames::videobingo::meta::race
