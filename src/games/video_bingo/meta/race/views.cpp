/*
 * Conducts the race from one reply to the next: it locks the buttons, sets up the level and the
 * coin, has the drinks handed out, starts the racers and waits for their reports. A reply enters
 * at OnProcessResult, and the feeding comes back as startDrinks, which leads to OnStartRun. The
 * count in npcCount then falls with each report until RunEnded either unlocks the buttons or leads
 * to the reward dialog. Closing that dialog sends levelCompletion. The steps are tied together by
 * signals and routines, so the buttons stay locked across the gaps between them.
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

// The conductor

void RaceGameView::Describe(Core::TypeTable<RaceGameView>& type) {
  // npcCount is left out because OnStartRun sets it afresh for every feeding.
  type.Base<VBSceneView>()
      .Field("rewardDialog", &RaceGameView::rewardDialog)
      .Field("levelLoadScreenObject", &RaceGameView::levelLoadScreenObject)
      .Field("content", &RaceGameView::content);
}

void RaceGameMediator::Describe(Core::TypeTable<RaceGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceGameMediator::Init);
}

void RaceGameMediator::Init(RaceGameView& view, MetaRaceModel& newModel, MetaRaceAssetReferences& newAssets,
                            MetaRaceObjRefs& newObjRefs, MetaGameObjectRefs& newMetaRefs, PlayerModel& player,
                            ProcessResultSignal& process, OnLoadNewLevelSignal& load,
                            ShowCharacterSelectionSignal& selection, ShowBetMeterSignal& betMeter,
                            OnUpdateBetMeterSignal& updateBetMeter,
                            UpdateCollectiblesCountersSignal& counters, StartCharDrinkAnimSignal& drinks,
                            StartNPCMovementSignal& movement, NPCMovementCompleteSignal& complete,
                            MapMovementSignal& map, RaceCoinSpawnSignal& coin,
                            RaceRewardPanelClosedSignal& closed, RaceLevelCompletionSignal& completion,
                            OnTLCCompleteSignal& tlc, ShowDialogSignal& dialog,
                            SetTokenBalanceSignal& balance, CommonGameObjectRefs* refs) {
  game = &view;
  model = &newModel;
  assets = &newAssets;
  objRefs = &newObjRefs;
  metaRefs = &newMetaRefs;
  playerModel = &player;
  processResult = &process;
  onLoadNewLevel = &load;
  showCharacterSelection = &selection;
  showBetMeter = &betMeter;
  onUpdateBetMeter = &updateBetMeter;
  updateCounters = &counters;
  startDrinks = &drinks;
  startMovement = &movement;
  movementComplete = &complete;
  mapMovement = &map;
  coinSpawn = &coin;
  rewardPanelClosed = &closed;
  levelCompletion = &completion;
  onTLCComplete = &tlc;
  showDialog = &dialog;
  setTokenBalance = &balance;
  commonGameObjectRefs = refs;
}

void RaceGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  game->InitView();
  assets->Init();
  using Self = RaceGameMediator;
  processResult->AddListener(this, &Self::OnProcessResult);
  startDrinks->AddListener(this, &Self::OnStartRun);
  movementComplete->AddListener(this, &Self::OnNPCMovementComplete);
  // A new player gets the back and help buttons disabled from the start; they come on again when a
  // reply or a run has been dealt with.
  if (playerModel->IsUserNewToMetagame()) SetButtons(false);
}

void RaceGameMediator::Cleanup() {
  try {
    using Self = RaceGameMediator;
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (startDrinks) startDrinks->RemoveListener(this, &Self::OnStartRun);
    if (movementComplete) movementComplete->RemoveListener(this, &Self::OnNPCMovementComplete);
    // This listener exists only while the reward dialog is open, so it is removed here in case the
    // scene goes before the dialog is closed.
    if (rewardPanelClosed) rewardPanelClosed->RemoveListener(this, &Self::OnRewardPanelClosed);
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceGameMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceGameMediator::SetButtons(bool interactable) {
  if (Engine::Button* back = metaRefs->GetBackToBingoBtn()) back->SetInteractable(interactable);
  if (Engine::Button* help = metaRefs->GetMetagameHelpBtn()) help->SetInteractable(interactable);
}

void RaceGameMediator::SetLoading(bool shown) {
  Show(game->levelLoadScreenObject, shown);
}

// Locks the screen first, then takes one of three ways: the finished game, a level not yet loaded,
// or another reply for the level on screen.
void RaceGameMediator::OnProcessResult() {
  SetLoading(true);
  SetButtons(false);
  Show(objRefs->hint, false);
  if (model->IsMetaGameComplete()) {
    Show(objRefs->TLCCompletePanel, true);
    SetButtons(true);
    SetLoading(false);
    onTLCComplete->Dispatch();
    PlaySound(commonGameObjectRefs, "MUSIC_Collection_Completion_Fanfare");
    return;
  }
  // currentLevelID starts at -1, so a first reply for level 1 loads it. A second reply for level 1
  // skips to the short way below, and one for level 2 loads again.
  if (currentLevelID != 0 && currentLevelID != model->CurrentLevel()) {
    currentLevelID = model->CurrentLevel();
    LoadLevel();
    return;
  }
  onLoadNewLevel->Dispatch();
  CoroutineManager::StartCoroutine(ROUTINES, RebuildLayout());
  SetLoading(false);
  PlaceCoin();
  showBetMeter->Dispatch();
  CheckCollectibles();
}

// For a locked level the selection is shown with the loading screen still up and the buttons off.
// currentLevelID is already set by then, so the next reply for this level takes the short way in
// OnProcessResult.
void RaceGameMediator::LoadLevel() {
  if (model->GetLevelStatusById(model->CurrentLevel()) == Constants::LOCKED_STATE) {
    showCharacterSelection->Dispatch();
    return;
  }
  SetLoading(false);
  onLoadNewLevel->Dispatch();
  CoroutineManager::StartCoroutine(ROUTINES, RebuildLayout());
  showBetMeter->Dispatch();
  const MetaRaceLevelInfo& level = model->currentLevelInfo;
  // Restores the podium for racers that finished earlier: with 10 columns, a run starting from 10
  // means the lane was done before this reply. The false flag sets these apart from a fresh
  // finish, which the racer itself sends with true.
  for (std::int32_t c = 1; c <= level.trackRow; ++c) {
    const TrackInfo* run = model->GetTrackDataForCharId(c);
    if (run != nullptr && run->fromPositionIndex == level.trackCol) onUpdateBetMeter->Dispatch(c, false);
  }
  mapMovement->Dispatch();
  PlaceCoin();
  CheckCollectibles();
}

// When this reply awards the token, the coin is still shown at its old place, for the racer to
// collect on the way; the racer then spawns the next one. Otherwise it goes straight to its next
// place. An empty position spawns nothing.
void RaceGameMediator::PlaceCoin() {
  const std::optional<TrackPosition>& at =
      model->HasTokenAwardOfType(Award::TOKEN) ? model->coinInfo.prevPosition : model->coinInfo.nextPosition;
  if (at) coinSpawn->Dispatch(at->row, at->col);
}

// With drinks to hand out the buttons stay off until RunEnded. Without them there is no run to
// wait for, so the player gets the screen back here.
void RaceGameMediator::CheckCollectibles() {
  if (model->HasCollectible()) {
    CoroutineManager::StartCoroutine(ROUTINES, StartCounters());
    return;
  }
  Show(objRefs->hint, true);
  SetButtons(true);
}

Core::Routine RaceGameMediator::StartCounters() {
  co_await Core::Seconds(Constants::GAME_START_TIME);
  updateCounters->Dispatch();
}

// Exactly one racer leads: the lowest id among the longest runs. A feeding after which nobody runs ends the
// run at once, so that the player is not left waiting for racers that never report.
void RaceGameMediator::OnStartRun() {
  game->npcCount = 0;
  // Racers are looked up by the ids 1 to the size of the map, so the ids must run without gaps.
  const auto tracks = static_cast<std::int32_t>(model->trackInfoMap.size());
  std::int32_t longest = 0;
  for (std::int32_t c = 1; c <= tracks; ++c) longest = std::max(longest, model->RunOf(c));
  bool leader = true;
  std::vector<std::pair<std::int32_t, bool>> starts;
  // Runs of 2, 0, 3 and 3 give three starts: racer 1, racer 3 as leader, and racer 4. They are
  // gathered first so that npcCount is final before a racer can answer.
  for (std::int32_t c = 1; c <= tracks; ++c) {
    const std::int32_t run = model->RunOf(c);
    if (run <= 0) continue;
    ++game->npcCount;
    starts.emplace_back(c, leader && run == longest);
    if (run == longest) leader = false;
  }
  if (starts.empty()) {
    RunEnded();
    return;
  }
  for (const auto& [c, leads] : starts) startMovement->Dispatch(c, leads);
}

void RaceGameMediator::OnNPCMovementComplete() {
  // A report that comes when no run is being counted is dropped, so it cannot end a run twice or
  // push the count below zero.
  if (game->npcCount <= 0) return;
  if (--game->npcCount > 0) return;
  RunEnded();
}

// A completed level leaves the buttons locked and passes the new balance on to ShowLevelReward, so
// that it changes along with the dialog. Otherwise the balance is sent here, if there was a
// payout.
void RaceGameMediator::RunEnded() {
  if (model->HasTokenAwardOfType(Award::LEVEL_COMPLETE)) {
    CoroutineManager::StartCoroutine(ROUTINES, RewardAfter());
    return;
  }
  if (model->resultVO != nullptr && model->resultVO->totalPayout != 0)
    setTokenBalance->Dispatch(model->resultVO->GetTokenBalance(), false);
  Show(objRefs->hint, true);
  SetButtons(true);
}

Core::Routine RaceGameMediator::RewardAfter() {
  co_await Core::Seconds(1.0f);
  ShowLevelReward();
}

void RaceGameMediator::ShowLevelReward() {
  auto reward = std::make_shared<MetaRaceRewardVO>(model->resultVO->GetCurrentLevel(),
                                                   model->GetTokenAwardByType(Award::LEVEL_COMPLETE));
  // Listening starts before the dialog is requested, so its closing cannot be missed.
  rewardPanelClosed->AddListener(this, &RaceGameMediator::OnRewardPanelClosed);
  showDialog->Dispatch(reward, game->rewardDialog.Get());
  if (model->resultVO->totalPayout != 0) setTokenBalance->Dispatch(model->resultVO->GetTokenBalance(), false);
}

// The loading screen covers the old level until a later reply takes it away. Removing the listener
// here keeps a second reward from being heard twice.
void RaceGameMediator::OnRewardPanelClosed() {
  SetLoading(true);
  rewardPanelClosed->RemoveListener(this, &RaceGameMediator::OnRewardPanelClosed);
  levelCompletion->Dispatch(true, model->selectedCharId);
}

Core::Routine RaceGameMediator::RebuildLayout() {
  // Waits for the end of the frame so that what the listeners of onLoadNewLevel change during it
  // is in place before the layouts are arranged.
  co_await Core::EndOfFrame();
  if (!game->content) co_return;
  for (Engine::Layout* layout : game->content->GetAllInChildren<Engine::Layout>()) layout->Arrange();
}

// A view added to the header needs an entry here too for the registry to know it.
void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<RaceGameView, RaceTrackView, RaceNPCView, RaceMapView, RaceBetMeterView,
               RaceCharacterSelectionView, RaceCollectiblesCountersView, RaceLevelInfoView,
               RaceLevelRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::race
