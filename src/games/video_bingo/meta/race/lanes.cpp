/*
 * Builds one lane of the race track and shows the coin on it. When a level loads, the mediator
 * fills the view with one cell per track column; the coin signals then carry a row and a column,
 * and a lane acts only when the row equals its own rowId. The view's cells and coinObj are the
 * state these handlers share, so the level has to be loaded before a coin can find a cell. Columns
 * count from 1 while cells is indexed from 0. Level completion empties the lane again.
 */
#include "games/video_bingo/meta/race/views.h"

#include <fmt/format.h>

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

// A lane

void RaceTrackView::Describe(Core::TypeTable<RaceTrackView>& type) {
  type.Base<VBSceneView>()
      .Field("trackCellPrefabs", &RaceTrackView::trackCellPrefabs)
      .Field("rowId", &RaceTrackView::rowId)
      .Field("cellsParent", &RaceTrackView::cellsParent);
}

// The coin is instantiated under a cell, so it is destroyed before the cells are. Resetting
// coinObj keeps later handlers from destroying it a second time.
void RaceTrackView::Clear() {
  if (coinObj) coinObj->Destroy();
  coinObj = nullptr;
  for (RaceTrackCell& cell : cells) {
    if (cell.transform) cell.transform->Destroy();
  }
  cells.clear();
}

void RaceTrackView::Cleanup() {
  Clear();
  VBSceneView::Cleanup();
}

void RaceTrackMediator::Describe(Core::TypeTable<RaceTrackMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceTrackMediator::Init);
}

// Only stores pointers; OnInit dereferences them to attach the listeners, so injection has to come
// first.
void RaceTrackMediator::Init(RaceTrackView& view, MetaRaceModel& newModel, MetaRaceAssetReferences& newAssets,
                             OnLoadNewLevelSignal& load, ShowCoinAwardSignal& award,
                             RaceCoinSpawnSignal& spawn, RaceLevelCompletionSignal& completion,
                             CommonGameObjectRefs* refs) {
  track = &view;
  model = &newModel;
  assets = &newAssets;
  onLoadNewLevel = &load;
  showCoinAward = &award;
  coinSpawn = &spawn;
  levelCompletion = &completion;
  commonGameObjectRefs = refs;
}

void RaceTrackMediator::OnInit() {
  VBSceneMediator::OnInit();
  track->InitView();
  using Self = RaceTrackMediator;
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  showCoinAward->AddListener(this, &Self::OnShowCoinAward);
  coinSpawn->AddListener(this, &Self::OnCoinSpawn);
  levelCompletion->AddListener(this, &Self::OnLevelCompletion);
}

void RaceTrackMediator::Cleanup() {
  try {
    using Self = RaceTrackMediator;
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (showCoinAward) showCoinAward->RemoveListener(this, &Self::OnShowCoinAward);
    if (coinSpawn) coinSpawn->RemoveListener(this, &Self::OnCoinSpawn);
    if (levelCompletion) levelCompletion->RemoveListener(this, &Self::OnLevelCompletion);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceTrackMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceTrackMediator::OnLoadNewLevel() {
  // Cells of the previous level go first, otherwise the new ones would be appended after them.
  track->Clear();
  if (track->trackCellPrefabs.empty()) return;
  Engine::Node& parent = track->cellsParent ? *track->cellsParent : track->GetNode();
  for (std::int32_t i = 0; i < model->currentLevelInfo.trackCol; ++i) {
    // The prefabs repeat along the lane: with 2 prefabs and 5 columns the cells use 0, 1, 0, 1, 0.
    // The empty check above keeps the modulo from dividing by zero.
    const Core::Own<Engine::Template>& prefab =
        track->trackCellPrefabs[static_cast<std::size_t>(i) % track->trackCellPrefabs.size()];
    if (!prefab) continue;
    Engine::Node& cell = Engine::Instantiate(prefab->Build(), &parent);
    track->raceTrackCell = &cell;
    track->cells.push_back({&cell, false});
  }
}

void RaceTrackMediator::OnCoinSpawn(std::int32_t row, std::int32_t column) {
  if (row != track->rowId) return;
  // A lane holds at most one coin, and the old one goes even when the new column turns out to be
  // out of range.
  if (track->coinObj) track->coinObj->Destroy();
  track->coinObj = nullptr;
  const Engine::Template* coin = assets->GetPrefabByName(Constants::PREFAB_COIN);
  if (coin == nullptr || column < 1 || column > static_cast<std::int32_t>(track->cells.size())) return;
  const RaceTrackCell& cell = (*track)[column - 1];
  if (cell.transform) track->coinObj = &Engine::Instantiate(coin->Build(), cell.transform.Get());
}

void RaceTrackMediator::OnShowCoinAward(std::int32_t row, std::int32_t column) {
  if (row != track->rowId) return;
  if (column >= 1 && column <= static_cast<std::int32_t>(track->cells.size())) {
    // A negative award is raised to 0 before the cast, since -1 as an unsigned 64-bit value would
    // show as a huge number.
    if (const Core::Ref<Engine::Node>& cell = (*track)[column - 1].transform)
      FloatText(*assets, *cell,
                "+" + Utility::FormatNumber(
                          static_cast<std::uint64_t>(std::max(model->GetTokenAwardByType(Award::TOKEN), 0))),
                Constants::TOKEN_REWARD_ANIM_DURATION);
  }
  // The coin is removed and the sound played even if the column had no cell to float the text
  // from.
  if (track->coinObj) track->coinObj->Destroy();
  track->coinObj = nullptr;
  PlaySound(commonGameObjectRefs, "SFX_Coin_Reward");
}

void RaceTrackMediator::OnLevelCompletion(bool, std::int32_t) {
  track->Clear();
}

}  // namespace com::qorgames::videobingo::meta::race
