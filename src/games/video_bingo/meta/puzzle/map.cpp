/*
 * Runs the progression map: its pages, the marker and counter of progress, and the tap and long
 * press on a location. The map and location mediators listen to signals from OnInit until Cleanup
 * and read the shared MetagameCollection1Model. On MapUpdate the map mediator picks a page from
 * currentPuzzleId and refreshes the indicators, while a location mediator redraws its own lock
 * state. A tap leaves as MapLocationClicked with the location's id, a long press as ShowTooltip
 * with text and position. InitView has to run before a mediator subscribes to its view, because it
 * creates the view's signals.
 */
#include "games/video_bingo/meta/puzzle/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

using Constants = MetagameCollection1Constants;

using parts::Show;

// The first "{0}" and "{1}" of the text replaced.
std::string Fill(std::string text, const std::string& first, const std::string& second = "") {
  // Both replacements run in turn on the same text, so a "{1}" brought in by first can be the one
  // replaced. A placeholder that is absent is skipped. "{0} of {1}" with "3" and "6" gives "3 of
  // 6"; the 3 passed to replace is the placeholder's length.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, first);
  if (const auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
  return text;
}

}  // namespace

// The map

void MapLocationGroupView::Describe(Core::TypeTable<MapLocationGroupView>& type) {
  type.Base<VBSceneView>().Field("Extra", &MapLocationGroupView::Extra);
}

void MapLocationGroupView::ShowAnimate() {
  // Shown first, then AnimateAlpha sets alpha to 0 at once, so the page is not seen at full
  // strength before the fade.
  ShowQuick();
  MetaUtility::AnimateAlpha(GetNode(), 0, 1, Constants::SHOW_ALPHA_TWEEN_DURATION, {}, Engine::Ease::OutCirc);
}

void MapLocationGroupView::UpdateSinglePageMap() {
  // An Extra of zero or less marks a group that this update leaves alone. Once the collection is
  // complete, a group keeps the state it had.
  if (metaModel == nullptr || metaModel->metagameComplete || Extra <= 0) return;
  // The fade belongs to the first stretch puzzle: before it the group is hidden, after it the
  // group is simply there. Each map update while that puzzle is current plays the fade again.
  if (metaModel->currentPuzzleId == Constants::STRETCH_GOALS_BEGIN_ID) {
    ShowAnimate();
  } else if (metaModel->currentPuzzleId > Constants::STRETCH_GOALS_BEGIN_ID) {
    ShowQuick();
  } else {
    HideQuick();
  }
}

void MapLocationGroupMediator::Describe(Core::TypeTable<MapLocationGroupMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MapLocationGroupMediator::Init);
}

void MapLocationGroupMediator::Init(MapLocationGroupView& view, MetagameCollection1Model& newModel) {
  group = &view;
  model = &newModel;
}

void MapLocationGroupMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Handed over here because UpdateSinglePageMap does nothing while metaModel is null.
  group->metaModel = model;
  group->InitView();
}

void ProgressionMapView::Describe(Core::TypeTable<ProgressionMapView>& type) {
  using Self = ProgressionMapView;
  type.Base<VBSceneView>()
      .Field("IsSinglePageMap", &Self::IsSinglePageMap)
      .Field("MapScreens", &Self::MapScreens)
      .Field("PrevBtn", &Self::PrevBtn)
      .Field("NextBtn", &Self::NextBtn)
      .Field("MapScreenOnTLCComplete", &Self::MapScreenOnTLCComplete)
      .Field("ShowProgressIndicators", &Self::ShowProgressIndicators)
      .Field("_InProgressMarker", &Self::_InProgressMarker)
      .Field("_ProgressMeterMarker", &Self::_ProgressMeterMarker)
      .Field("_SliderCollectibleCounter", &Self::_SliderCollectibleCounter)
      .Field("_TxtCollectibleCounter", &Self::_TxtCollectibleCounter)
      .Field("_RewardDialog", &Self::_RewardDialog)
      .Field("MarkerPositions", &Self::MarkerPositions);
}

bool ProgressionMapView::InitView() {
  VBSceneView::InitView();
  // Made before the mediator adds its listener; the mediator calls InitView first for this reason.
  SignalShown = Core::Make<injection::Signal<>>();
  if (!IsSinglePageMap) {
    if (PrevBtn) PrevBtn->GetNode().SetActive(true);
    if (NextBtn) NextBtn->GetNode().SetActive(true);
    // No page has index -1, so the first MoveToScreen counts as a change of page and fades its
    // page in.
    activeScreen = -1;
  }
  return true;
}

void ProgressionMapView::Cleanup() {
  MapScreens.clear();
  screensToShow.clear();
  VBSceneView::Cleanup();
}

void ProgressionMapView::ShowQuick() {
  GetNode().SetActive(true);
}

void ProgressionMapView::ShowAnimate() {
  GetNode().SetActive(true);
  // SignalShown goes out only when the tween has ended. ShowQuick dispatches nothing, so it does
  // not report the map as shown.
  MetaUtility::AnimateScale(
      GetNode(), 0, 1, Constants::SHOW_SCALE_TWEEN_DURATION,
      [this] {
        if (SignalShown) SignalShown->Dispatch();
      },
      Engine::Ease::OutCirc);
}

void ProgressionMapView::HideQuick() {
  GetNode().SetActive(false);
}

void ProgressionMapView::HideAnimate() {
  // The node stays active while it shrinks and is switched off by HideQuick at the end; switching
  // it off first would hide the tween.
  MetaUtility::AnimateScale(
      GetNode(), 1, 0, Constants::SHOW_SCALE_TWEEN_DURATION, [this] { HideQuick(); }, Engine::Ease::InCirc);
}

// Shows one page and hides the others in screensToShow. An index outside that list shows no page,
// yet activeScreen still takes it, so the callers are the ones who keep it in range.
void ProgressionMapView::MoveToScreen(std::int32_t screenIndex) {
  for (std::size_t i = 0; i < screensToShow.size(); ++i) {
    if (static_cast<std::int32_t>(i) != screenIndex && screensToShow[i]) screensToShow[i]->HideQuick();
  }
  if (screenIndex >= 0 && screenIndex < static_cast<std::int32_t>(screensToShow.size()) &&
      screensToShow[static_cast<std::size_t>(screenIndex)]) {
    MapLocationGroupView& page = *screensToShow[static_cast<std::size_t>(screenIndex)];
    // An update that stays on the same page brings it back without a fade. With activeScreen at 2,
    // index 2 calls ShowQuick and index 3 calls ShowAnimate.
    if (screenIndex == activeScreen) {
      page.ShowQuick();
    } else {
      page.ShowAnimate();
    }
  }
  activeScreen = screenIndex;
}

void ProgressionMapView::EnablePrevBtn(bool enable) {
  if (PrevBtn) PrevBtn->GetNode().SetActive(enable);
}

void ProgressionMapView::EnableNextBtn(bool enable) {
  if (NextBtn) NextBtn->GetNode().SetActive(enable);
}

// EnablePrevBtn and EnableNextBtn show or hide the arrows; this one leaves them in place and
// changes only whether they react.
void ProgressionMapView::EnableArrowButtons(bool enable) {
  if (PrevBtn) PrevBtn->SetInteractable(enable);
  if (NextBtn) NextBtn->SetInteractable(enable);
}

void ProgressionMapMediator::Describe(Core::TypeTable<ProgressionMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ProgressionMapMediator::Init);
}

void ProgressionMapMediator::Init(ProgressionMapView& view, MetagameCollection1Model& newModel,
                                  MetagameCollectionAssets& newAssets, CollectionsModel& newCollections,
                                  ShowDialogSignal& dialog, MetaGameBinder& newBinder,
                                  ShowProgressionPanel& show, MapUpdate& update,
                                  ShowPuzzleRewardPanel& reward) {
  map = &view;
  model = &newModel;
  assets = &newAssets;
  collections = &newCollections;
  showDialog = &dialog;
  binder = &newBinder;
  showProgression = &show;
  mapUpdate = &update;
  showReward = &reward;
}

void ProgressionMapMediator::OnInit() {
  VBSceneMediator::OnInit();
  map->InitView();
  // CheckMaterial throws when the material is absent, so the setup stops here before a single
  // listener has been added.
  assets->CheckMaterial(Constants::MATERIAL_DEFAULT);
  assets->CheckMaterial(Constants::MATERIAL_TINT);
  using Self = ProgressionMapMediator;
  // initDone stays unset until the animated show has finished. DisplayMetaTilePuzzleCommand uses
  // it to tell a first display from a later one, and PuzzlePanelClosedCommand does little until it
  // is set.
  map->SignalShown->AddListener(this, [this] { model->initDone = true; });
  showProgression->AddListener(this, &Self::OnShowProgressionPanel);
  mapUpdate->AddListener(this, &Self::OnMapUpdate);
  showReward->AddListener(this, &Self::ShowRewardDialog);
  if (!map->IsSinglePageMap && map->PrevBtn && map->NextBtn) {
    model->screenInfo = binder->GetProgressionScreenInfo();
    // The binder's page count must equal the number of pages laid out in the scene: 3 in the info
    // against 4 in MapScreens ends OnInit with the exception. Otherwise GetScreenNumber could
    // point to a page that does not exist.
    if (model->screenInfo.numScreens != static_cast<std::int32_t>(map->MapScreens.size()))
      throw std::invalid_argument(
          fmt::format("Available Screen count({}) not matching with Screen count in screen info({})",
                      map->MapScreens.size(), model->screenInfo.numScreens));
    // activeScreen is still -1 here, so the back arrow goes away until the map is past its first
    // page.
    UpdateNavigationBtns();
    map->NextBtn->onClick.Add(this, &Self::OnClickNext);
    map->PrevBtn->onClick.Add(this, &Self::OnClickPrev);
  }
  map->HideQuick();
}

void ProgressionMapMediator::Cleanup() {
  // A failure while dropping listeners is logged and goes no further, so the base Cleanup below
  // still runs.
  try {
    using Self = ProgressionMapMediator;
    if (showProgression) showProgression->RemoveListener(this, &Self::OnShowProgressionPanel);
    if (mapUpdate) mapUpdate->RemoveListener(this, &Self::OnMapUpdate);
    if (showReward) showReward->RemoveListener(this, &Self::ShowRewardDialog);
    if (map != nullptr) {
      if (map->SignalShown) map->SignalShown->RemoveAllListeners();
      if (map->NextBtn) map->NextBtn->onClick.RemoveAll(this);
      if (map->PrevBtn) map->PrevBtn->onClick.RemoveAll(this);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ProgressionMapMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Of the four combinations only the animated show leads to SignalShown, and through it to
// initDone.
void ProgressionMapMediator::OnShowProgressionPanel(bool show, bool quick) {
  if (show) {
    quick ? map->ShowQuick() : map->ShowAnimate();
  } else {
    quick ? map->HideQuick() : map->HideAnimate();
  }
}

void ProgressionMapMediator::OnMapUpdate() {
  if (model->metagameComplete) {
    // A completed collection still moves a map of several pages, to the page that
    // MapScreenOnTLCComplete asks for, but loses its marker and meter.
    if (!map->IsSinglePageMap) UpdateMapScreen();
    ShowMapProgressionElements(false);
    return;
  }
  if (map->IsSinglePageMap) {
    for (const Core::Ref<MapLocationGroupView>& group : map->MapScreens) {
      if (group) group->UpdateSinglePageMap();
    }
  } else {
    UpdateMapScreen();
  }
  ShowMapProgressionElements(map->ShowProgressIndicators);
  // With the indicators switched off, the marker and meter have just been hidden and need no new
  // values.
  if (!map->ShowProgressIndicators) return;
  UpdateCollectibleCounter();
  UpdateMarker();
}

void ProgressionMapMediator::ShowMapProgressionElements(bool show) {
  Show(map->_InProgressMarker, show);
  Show(map->_ProgressMeterMarker, show);
}

void ProgressionMapMediator::UpdateMapScreen() {
  // The order matters: this fills screensToShow, MoveToScreen picks from that list and sets
  // activeScreen, and the arrows are worked out from both.
  SetAvailableScreens();
  map->MoveToScreen(GetScreenNumber());
  UpdateNavigationBtns();
}

// The page of the current puzzle, from the first puzzle on: a new player opens on the first page, whatever
// the page shown once the whole collection is complete.
std::int32_t ProgressionMapMediator::GetScreenNumber() const {
  if (!model->isMetaGameComplete() && model->currentPuzzleId >= 0 && !model->metagameComplete) {
    // Integer division gives the page: with 4 levels to a page, puzzle 3 is on page 0 and puzzle 4
    // on page 1. A page size of zero gives page 0 instead of a division by zero.
    return model->screenInfo.levelsPerScreen > 0 ? model->currentPuzzleId / model->screenInfo.levelsPerScreen
                                                 : 0;
  }
  // Reached when the collection is complete or no puzzle is current. The max keeps the index at 0
  // when there are no pages.
  return map->MapScreenOnTLCComplete == ENUM_MAP_SCREEN::LAST_PAGE
             ? std::max(static_cast<std::int32_t>(map->MapScreens.size()) - 1, 0)
             : 0;
}

void ProgressionMapMediator::SetAvailableScreens() {
  // MoveToScreen hides only pages in screensToShow, so a page about to fall out of that list has
  // to be hidden here.
  for (const Core::Ref<MapLocationGroupView>& page : map->MapScreens) {
    if (page) page->HideQuick();
  }
  // Pages up to the current one can be reached, and after completion all of them. With 3 pages and
  // the current one at index 1, min(2, 3) leaves 2. The min also keeps the end iterator below
  // inside MapScreens.
  const std::int32_t reachable =
      model->isMetaGameComplete() || model->metagameComplete
          ? static_cast<std::int32_t>(map->MapScreens.size())
          : std::min(GetScreenNumber() + 1, static_cast<std::int32_t>(map->MapScreens.size()));
  map->screensToShow.assign(map->MapScreens.begin(), map->MapScreens.begin() + reachable);
  map->availableScreens = reachable;
}

void ProgressionMapMediator::UpdateNavigationBtns() {
  // With 2 available pages, index 0 shows only the next arrow and index 1 only the previous one.
  map->EnablePrevBtn(map->activeScreen > 0);
  map->EnableNextBtn(map->activeScreen < map->availableScreens - 1);
}

void ProgressionMapMediator::OnClickNext() {
  // The step is not tested here: UpdateNavigationBtns hides the arrow at the last available page,
  // so it has to follow each move.
  map->MoveToScreen(map->activeScreen + 1);
  UpdateNavigationBtns();
}

void ProgressionMapMediator::OnClickPrev() {
  map->MoveToScreen(map->activeScreen - 1);
  UpdateNavigationBtns();
}

void ProgressionMapMediator::UpdateCollectibleCounter() {
  if (!map->_SliderCollectibleCounter || !map->_TxtCollectibleCounter) return;
  const PuzzleData* current = model->Puzzle(model->currentPuzzleId);
  const std::int32_t required = current != nullptr && current->staticData != nullptr
                                    ? current->staticData->config.collectiblesRequired
                                    : 0;
  std::int32_t count = collections->GetCollectiblesCount();
  // A puzzle in progress reads as full whatever the player holds: with 50 required and 10 held,
  // both numbers passed to the text are 50.
  if (current != nullptr && current->status == ENTRY_STATUS::InProgress) count = required;
  // The share is held between 0 and 1: 30 of 40 fills 0.75 and 60 of 40 fills 1. When nothing is
  // required the bar is full, which also avoids dividing by zero.
  map->_SliderCollectibleCounter->fillAmount =
      required > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(required), 0.f, 1.f) : 1.f;
  map->_TxtCollectibleCounter->text = parts::Ratio(count, required);
}

void ProgressionMapMediator::UpdateMarker() {
  // markerPosId is the puzzle the marker was last placed for, so repeated updates skip the move.
  // It changes only after a move, so an id without a position is tried again at the next update.
  if (!map->_InProgressMarker || model->currentPuzzleId == model->markerPosId) return;
  if (model->currentPuzzleId < 0 ||
      model->currentPuzzleId >= static_cast<std::int32_t>(map->MarkerPositions.size()))
    return;
  map->_InProgressMarker->SetLocalPosition(
      map->MarkerPositions[static_cast<std::size_t>(model->currentPuzzleId)]);
  model->markerPosId = model->currentPuzzleId;
}

void ProgressionMapMediator::ShowRewardDialog(std::shared_ptr<PuzzleCompletePanelVO> vo) {
  showDialog->Dispatch(vo, map->_RewardDialog.Get());
}

// A location

void MapLocationView::Describe(Core::TypeTable<MapLocationView>& type) {
  type.Base<VBSceneView>()
      .Field("id", &MapLocationView::id)
      .Field("LockedObj", &MapLocationView::LockedObj)
      .Field("UnlockeObj", &MapLocationView::UnlockeObj)
      .Field("CompletedObj", &MapLocationView::CompletedObj);
}

bool MapLocationView::InitView() {
  VBSceneView::InitView();
  Clicked = Core::Make<injection::Signal<>>();
  LongPressed = Core::Make<injection::Signal<>>();
  return true;
}

void MapLocationView::Cleanup() {
  // A long press still being timed must not dispatch from a view that is going away.
  pressTimer.Cancel();
  VBSceneView::Cleanup();
}

// UNLOCKED and INPROGRESS share one object, so four states give three looks.
void MapLocationView::UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS state) {
  Show(LockedObj, state == ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  Show(UnlockeObj,
       state == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED || state == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
  Show(CompletedObj, state == ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
}

void MapLocationView::OnPress(const Engine::Pointer&) {
  _isLongPressed = false;
  _isClicked = false;
  pressTimer.Cancel();
  pressTimer = StartRoutine(CheckLongPress());
}

// Gets past the wait only while the pointer stays down, since OnRelease and the next OnPress
// cancel the timer. The flag is set before the dispatch so that a tap reported for the same press
// is ignored.
Core::Routine MapLocationView::CheckLongPress() {
  co_await Core::Seconds(LONGPRESS_DURATION);
  if (_isClicked) co_return;
  _isLongPressed = true;
  if (LongPressed) LongPressed->Dispatch();
}

void MapLocationView::OnRelease(const Engine::Pointer&) {
  pressTimer.Cancel();
}

// A press shorter than the long press is a tap; a longer one showed the tooltip instead.
void MapLocationView::OnTap(const Engine::Pointer&) {
  if (_isLongPressed) return;
  _isClicked = true;
  if (Clicked) Clicked->Dispatch();
}

void MapLocationMediator::Describe(Core::TypeTable<MapLocationMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MapLocationMediator::Init);
}

void MapLocationMediator::Init(MapLocationView& view, MetagameCollection1Model& newModel,
                               CollectionsModel& newCollections, MapUpdate& update,
                               ProgressionPanelResponsiveness& panel, MapLocationClicked& click,
                               ShowTooltip& tooltip) {
  location = &view;
  model = &newModel;
  collections = &newCollections;
  mapUpdate = &update;
  panelResponsive = &panel;
  clicked = &click;
  showTooltip = &tooltip;
}

void MapLocationMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Makes the Clicked and LongPressed signals that are subscribed to below.
  location->InitView();
  using Self = MapLocationMediator;
  mapUpdate->AddListener(this, &Self::OnMapUpdate);
  panelResponsive->AddListener(this, &Self::OnPanelResponsive);
  location->Clicked->AddListener(this, &Self::OnClicked);
  location->LongPressed->AddListener(this, &Self::OnLongPressed);
}

void MapLocationMediator::Cleanup() {
  try {
    using Self = MapLocationMediator;
    if (mapUpdate) mapUpdate->RemoveListener(this, &Self::OnMapUpdate);
    if (panelResponsive) panelResponsive->RemoveListener(this, &Self::OnPanelResponsive);
    // InitView makes both signals together, so testing Clicked covers LongPressed too.
    if (location != nullptr && location->Clicked) {
      location->Clicked->RemoveListener(this, &Self::OnClicked);
      location->LongPressed->RemoveListener(this, &Self::OnLongPressed);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MapLocationMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MapLocationMediator::OnMapUpdate() {
  const MapLocationData* data = model->Location(location->id);
  // A location id without an entry in the model counts as locked.
  const ENTRY_STATUS status = data != nullptr ? data->status : ENTRY_STATUS_Locked;
  // Only a puzzle in progress or completed can be opened by a tap. An unlocked one still waits for
  // collectibles and takes no tap, but the long press does not test Responsive, so its tooltip
  // still shows.
  switch (status) {
    case ENTRY_STATUS::Completed:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
      Responsive = true;
      break;
    case ENTRY_STATUS::InProgress:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
      Responsive = true;
      break;
    case ENTRY_STATUS::Unlocked:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
      Responsive = false;
      break;
    default:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::LOCKED);
      Responsive = false;
      break;
  }
}

void MapLocationMediator::OnClicked() {
  if (PanelResponsive && Responsive) clicked->Dispatch(location->id);
}

std::string MapLocationMediator::TooltipText() const {
  // Location and Puzzle are not const, hence the casts in this const method; nothing is written
  // through the results.
  const MapLocationData* data = const_cast<MetagameCollection1Model*>(model)->Location(location->id);
  // This throws for an id outside the table of 11 puzzles, so the ids set in the scene have to run
  // from 0 to 10.
  const PuzzleStaticData& puzzle = CollectionStaticData::GetPuzzleStaticData(location->id);
  switch (data != nullptr ? data->status : ENTRY_STATUS_Locked) {
    case ENTRY_STATUS::Unlocked: {
      const PuzzleData* current =
          const_cast<MetagameCollection1Model*>(model)->Puzzle(model->currentPuzzleId);
      const std::int32_t required = current != nullptr && current->staticData != nullptr
                                        ? current->staticData->config.collectiblesRequired
                                        : 0;
      // The number still missing, never below zero: 40 required with 25 held gives 15, with 55
      // held gives 0. The name is this location's, the requirement the current puzzle's.
      return Fill(Constants::TEXT_UNLOCKED, puzzle.config.name,
                  std::to_string(std::max(required - collections->GetCollectiblesCount(), 0)));
    }
    case ENTRY_STATUS::InProgress:
      return Constants::TEXT_INPROGRESS;
    case ENTRY_STATUS::Completed:
      return Fill(Constants::TEXT_COMPLETED, puzzle.config.name, parts::Amount(puzzle.config.tokenAward));
    default:
      return Fill(Constants::TEXT_LOCKED, puzzle.config.name);
  }
}

void MapLocationMediator::OnLongPressed() {
  Engine::Vec3 at = location->GetNode().Position();
  // A unit of the scene above the location, in design pixels.
  at.y += 100;
  showTooltip->Dispatch(TooltipText(), at);
}

}  // namespace com::qorgames::videobingo::meta::collection1
