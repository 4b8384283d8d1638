#include "games/video_bingo/meta/race/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/graphic.h"
#include "engine/ui/layout.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::race {
namespace {

using Constants = MetaRaceConstants;
using Award = E_META_TOKEN_AWARD_TYPE;

using parts::Fill;
using parts::PlaySound;
using parts::Show;

VBAudioController* AudioOf(CommonGameObjectRefs* refs) {
  return refs != nullptr ? refs->GetAudioController() : nullptr;
}

// A floating text from the race's award template under the parent.
void FloatText(const MetaRaceAssetReferences& assets, Engine::Node& parent, const std::string& text,
               float seconds) {
  const Engine::Template* prefab = assets.GetPrefabByName(Constants::PREFAB_TOKEN_AWARD);
  if (prefab == nullptr) return;
  // Drawn over the lanes and the runners, on the layer of the screens' panels.
  if (Engine::Node* award = CoinAnimator::ShowTextFloatEffect(*prefab, parent, text, seconds, {})) {
    for (Engine::Graphic* graphic : award->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
      graphic->sortingLayer = Engine::SortLayer::UI;
      graphic->sortingOrder = 4;
    }
  }
}

// Where a point of the world lies for the node's parent, which the racers move in: the map may scroll while
// they run, and carries them with their lanes.
Engine::Vec3 InParentOf(const Engine::Node& node, Engine::Vec3 world) {
  return node.Parent() != nullptr ? node.Parent()->WorldToLocal(world) : world;
}

std::string Ordinal(std::int32_t place) {
  switch (place) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return "";
  }
}

}  // namespace

// The conductor

void RaceGameView::Describe(Core::TypeTable<RaceGameView>& type) {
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
  if (playerModel->IsUserNewToMetagame()) SetButtons(false);
}

void RaceGameMediator::Cleanup() {
  try {
    using Self = RaceGameMediator;
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (startDrinks) startDrinks->RemoveListener(this, &Self::OnStartRun);
    if (movementComplete) movementComplete->RemoveListener(this, &Self::OnNPCMovementComplete);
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
  for (std::int32_t c = 1; c <= level.trackRow; ++c) {
    const TrackInfo* run = model->GetTrackDataForCharId(c);
    if (run != nullptr && run->fromPositionIndex == level.trackCol) onUpdateBetMeter->Dispatch(c, false);
  }
  mapMovement->Dispatch();
  PlaceCoin();
  CheckCollectibles();
}

void RaceGameMediator::PlaceCoin() {
  const std::optional<TrackPosition>& at =
      model->HasTokenAwardOfType(Award::TOKEN) ? model->coinInfo.prevPosition : model->coinInfo.nextPosition;
  if (at) coinSpawn->Dispatch(at->row, at->col);
}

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
  const auto tracks = static_cast<std::int32_t>(model->trackInfoMap.size());
  std::int32_t longest = 0;
  for (std::int32_t c = 1; c <= tracks; ++c) longest = std::max(longest, model->RunOf(c));
  bool leader = true;
  std::vector<std::pair<std::int32_t, bool>> starts;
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
  if (game->npcCount <= 0) return;
  if (--game->npcCount > 0) return;
  RunEnded();
}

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
  rewardPanelClosed->AddListener(this, &RaceGameMediator::OnRewardPanelClosed);
  showDialog->Dispatch(reward, game->rewardDialog.Get());
  if (model->resultVO->totalPayout != 0) setTokenBalance->Dispatch(model->resultVO->GetTokenBalance(), false);
}

void RaceGameMediator::OnRewardPanelClosed() {
  SetLoading(true);
  rewardPanelClosed->RemoveListener(this, &RaceGameMediator::OnRewardPanelClosed);
  levelCompletion->Dispatch(true, model->selectedCharId);
}

Core::Routine RaceGameMediator::RebuildLayout() {
  co_await Core::EndOfFrame();
  if (!game->content) co_return;
  for (Engine::Layout* layout : game->content->GetAllInChildren<Engine::Layout>()) layout->Arrange();
}

// A lane

void RaceTrackView::Describe(Core::TypeTable<RaceTrackView>& type) {
  type.Base<VBSceneView>()
      .Field("trackCellPrefabs", &RaceTrackView::trackCellPrefabs)
      .Field("rowId", &RaceTrackView::rowId)
      .Field("cellsParent", &RaceTrackView::cellsParent);
}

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
  track->Clear();
  if (track->trackCellPrefabs.empty()) return;
  Engine::Node& parent = track->cellsParent ? *track->cellsParent : track->GetNode();
  for (std::int32_t i = 0; i < model->currentLevelInfo.trackCol; ++i) {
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
    if (const Core::Ref<Engine::Node>& cell = (*track)[column - 1].transform)
      FloatText(*assets, *cell,
                "+" + Utility::FormatNumber(
                          static_cast<std::uint64_t>(std::max(model->GetTokenAwardByType(Award::TOKEN), 0))),
                Constants::TOKEN_REWARD_ANIM_DURATION);
  }
  if (track->coinObj) track->coinObj->Destroy();
  track->coinObj = nullptr;
  PlaySound(commonGameObjectRefs, "SFX_Coin_Reward");
}

void RaceTrackMediator::OnLevelCompletion(bool, std::int32_t) {
  track->Clear();
}

// A racer

void RaceNPCView::Describe(Core::TypeTable<RaceNPCView>& type) {
  using Self = RaceNPCView;
  type.Base<VBSceneView>()
      .Field("NPCAnim", &Self::NPCAnim)
      .Field("collectibleAnim", &Self::collectibleAnim)
      .Field("crowdAnim", &Self::crowdAnim)
      .Field("raceTrackView", &Self::raceTrackView)
      .Field("startPoint", &Self::startPoint)
      .Field("finishPoint", &Self::finishPoint)
      .Field("npcName", &Self::npcName)
      .Field("juiceAnimName", &Self::juiceAnimName)
      .Field("npcFinishSound", &Self::npcFinishSound)
      .Field("id", &Self::id)
      .Field("rowId", &Self::rowId);
}

void RaceNPCMediator::Describe(Core::TypeTable<RaceNPCMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceNPCMediator::Init);
}

void RaceNPCMediator::Init(RaceNPCView& view, MetaRaceModel& newModel, StartNPCMovementSignal& start,
                           NPCMovementCompleteSignal& complete, MapMovementSignal& map,
                           OnUpdateBetMeterSignal& betMeter, OnLoadNewLevelSignal& load,
                           RaceCoinSpawnSignal& spawn, ShowCoinAwardSignal& award,
                           RaceLevelCompletionSignal& completion, CommonGameObjectRefs* refs) {
  npc = &view;
  model = &newModel;
  startMovement = &start;
  movementComplete = &complete;
  mapMovement = &map;
  updateBetMeter = &betMeter;
  onLoadNewLevel = &load;
  coinSpawn = &spawn;
  showCoinAward = &award;
  levelCompletion = &completion;
  commonGameObjectRefs = refs;
}

void RaceNPCMediator::OnInit() {
  VBSceneMediator::OnInit();
  npc->InitView();
  using Self = RaceNPCMediator;
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  startMovement->AddListener(this, &Self::OnStartMovement);
  levelCompletion->AddListener(this, &Self::OnLevelCompletion);
  npc->GetNode().SetActive(false);
}

void RaceNPCMediator::Cleanup() {
  try {
    using Self = RaceNPCMediator;
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (startMovement) startMovement->RemoveListener(this, &Self::OnStartMovement);
    if (levelCompletion) levelCompletion->RemoveListener(this, &Self::OnLevelCompletion);
    CoroutineManager::RemoveManager(ROUTINES);
    drinkDone.Cancel();
    CancelMove();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceNPCMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

VBAudioController* RaceNPCMediator::Audio() const {
  return AudioOf(commonGameObjectRefs);
}

void RaceNPCMediator::Play(Engine::Skeleton* skeleton, const std::string& name, bool loop) {
  if (skeleton == nullptr) return;
  skeleton->ClearAnimation();
  skeleton->SetAnimation(name, loop);
}

void RaceNPCMediator::OnLoadNewLevel() {
  if (npc->crowdAnim) npc->crowdAnim->GetNode().SetActive(true);
  const TrackInfo* run = Run();
  npc->currentPosition = run != nullptr ? run->fromPositionIndex : 0;
  CoroutineManager::StartCoroutine(ROUTINES, Place());
}

Core::Routine RaceNPCMediator::Place() {
  co_await Core::Seconds(Constants::TRACK_LAOD_TIME);
  const TrackInfo* run = Run();
  const std::int32_t start = run != nullptr ? run->fromPositionIndex : 0;
  npc->GetNode().SetActive(true);
  currentTile = npc->currentPosition = start;
  Engine::Node* body = npc->NPCAnim ? &npc->NPCAnim->GetNode() : &npc->GetNode();
  if (start >= model->currentLevelInfo.trackCol) {
    if (npc->startPoint) body->SetPosition(npc->startPoint->Position());
    npc->GetNode().SetActive(false);
    co_return;
  }
  const std::vector<RaceTrackCell>* cells = npc->raceTrackView ? &npc->raceTrackView->cells : nullptr;
  if (start > 0 && cells != nullptr && start - 1 < static_cast<std::int32_t>(cells->size()) &&
      (*cells)[static_cast<std::size_t>(start - 1)].transform) {
    body->SetPosition((*cells)[static_cast<std::size_t>(start - 1)].transform->Position());
  } else if (npc->startPoint) {
    body->SetPosition(npc->startPoint->Position());
  }
  Play(npc->NPCAnim.Get(), npc->npcName + "_Idle", true);
}

void RaceNPCMediator::OnStartMovement(std::int32_t charId, bool leads) {
  if (charId != npc->id) return;
  if (leads) {
    canMoveMap = true;
    PlaySound(commonGameObjectRefs, "SFX_Drinks_Fed");
  }
  // The drink reports its end once per feeding: the listener goes as soon as it has heard it.
  drinkDone.Cancel();
  if (npc->collectibleAnim && npc->collectibleAnim->HasAnimation(npc->juiceAnimName)) {
    npc->collectibleAnim->GetNode().SetActive(true);
    Play(npc->collectibleAnim.Get(), npc->juiceAnimName, false);
    drinkDone = npc->collectibleAnim->Completed.Add(this, [this](const std::string&) {
      drinkDone.Cancel();
      OnDrinkFinished();
    });
    return;
  }
  OnDrinkFinished();
}

void RaceNPCMediator::OnDrinkFinished() {
  if (npc->collectibleAnim && npc->collectibleAnim->HasAnimation("Idle"))
    Play(npc->collectibleAnim.Get(), "Idle", false);
  const TrackInfo* run = Run();
  if (run == nullptr) return;
  currentTile = npc->currentPosition = run->fromPositionIndex;
  tileMovementCount = run->toPositionIndex - run->fromPositionIndex;
  if (canMoveMap) PlaySound(commonGameObjectRefs, "SFX_NPC_Run", true);
  Step();
}

void RaceNPCMediator::Step() {
  Play(npc->NPCAnim.Get(), npc->npcName + "_Run", true);
  const std::vector<RaceTrackCell>* cells = npc->raceTrackView ? &npc->raceTrackView->cells : nullptr;
  Engine::Node* body = npc->NPCAnim ? &npc->NPCAnim->GetNode() : &npc->GetNode();
  if (cells == nullptr || currentTile < 0 || currentTile >= static_cast<std::int32_t>(cells->size()) ||
      !(*cells)[static_cast<std::size_t>(currentTile)].transform) {
    StepDone();
    return;
  }
  CancelMove();
  tween =
      &Engine::Tweens::MoveLocal(
           *body, InParentOf(*body, (*cells)[static_cast<std::size_t>(currentTile)].transform->Position()),
           Constants::NPC_MOVEMENT_SPEED)
           .OnComplete({this, [this] { StepDone(); }});
}

void RaceNPCMediator::StepDone() {
  tween = nullptr;
  --tileMovementCount;
  ++currentTile;
  CheckCoin();
  npc->currentPosition = currentTile;
  if (tileMovementCount >= 1) {
    Step();
    if (canMoveMap) mapMovement->Dispatch();
    return;
  }
  if (canMoveMap) {
    mapMovement->Dispatch();
    if (VBAudioController* audio = Audio()) audio->StopSound("SFX_NPC_Run", true);
  }
  canMoveMap = false;
  const std::vector<RaceTrackCell>* cells = npc->raceTrackView ? &npc->raceTrackView->cells : nullptr;
  if (cells != nullptr && currentTile == static_cast<std::int32_t>(cells->size())) {
    FinishRun();
    return;
  }
  Play(npc->NPCAnim.Get(), npc->npcName + "_Idle", true);
  tileMovementCount = 0;
  currentTile = 0;
  CancelMove();
  CoroutineManager::StartCoroutine(ROUTINES, ReportAfter(Constants::FINISH_SEQUENCE_INTERVAL));
}

void RaceNPCMediator::CheckCoin() {
  const std::optional<TrackPosition>& coin = model->coinInfo.prevPosition;
  if (!coin || !model->HasTokenAwardOfType(Award::TOKEN) || coin->row != npc->rowId ||
      coin->col != currentTile)
    return;
  showCoinAward->Dispatch(coin->row, coin->col);
  if (const std::optional<TrackPosition>& next = model->coinInfo.nextPosition)
    coinSpawn->Dispatch(next->row, next->col);
}

void RaceNPCMediator::FinishRun() {
  Play(npc->NPCAnim.Get(), npc->npcName + "_Run", true);
  Engine::Node* body = npc->NPCAnim ? &npc->NPCAnim->GetNode() : &npc->GetNode();
  if (!npc->finishPoint) {
    CoroutineManager::StartCoroutine(ROUTINES, Finished());
    return;
  }
  CancelMove();
  tween = &Engine::Tweens::MoveLocal(*body, InParentOf(*body, npc->finishPoint->Position()),
                                     Constants::NPC_MOVEMENT_SPEED)
               .OnComplete({this, [this] {
                              tween = nullptr;
                              CoroutineManager::StartCoroutine(ROUTINES, Finished());
                            }});
}

Core::Routine RaceNPCMediator::Finished() {
  if (!npc->npcFinishSound.empty()) PlaySound(commonGameObjectRefs, npc->npcFinishSound);
  Play(npc->NPCAnim.Get(), npc->npcName + "_Finish", false);
  if (npc->crowdAnim) Play(npc->crowdAnim.Get(), "Crowdanimation", true);
  tileMovementCount = 0;
  currentTile = 0;
  CancelMove();
  co_await Core::Seconds(Constants::NPC_FINISH_SEQUENCE_INTERVAL);
  Play(npc->NPCAnim.Get(), npc->npcName + "_Idle", true);
  npc->GetNode().SetActive(false);
  co_await Core::Seconds(Constants::PODIUM_UPDATE_INTERVAL);
  updateBetMeter->Dispatch(npc->id, true);
  co_await Core::Seconds(Constants::FINISH_SEQUENCE_INTERVAL);
  movementComplete->Dispatch();
}

Core::Routine RaceNPCMediator::ReportAfter(float seconds) {
  co_await Core::Seconds(seconds);
  movementComplete->Dispatch();
}

void RaceNPCMediator::OnLevelCompletion(bool, std::int32_t) {
  if (!npc->crowdAnim) return;
  Play(npc->crowdAnim.Get(), "Crowdstatic", false);
  npc->crowdAnim->GetNode().SetActive(false);
}

void RaceNPCMediator::CancelMove() {
  if (tween) tween->Cancel();
  tween = nullptr;
}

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
  if (mapTween) mapTween->Cancel();
  mapTween = nullptr;
  VBSceneView::Cleanup();
}

void RaceMapView::UpdateDistanceMeter() {
  if (!distanceMeter) return;
  const float shown = std::min(totalCell, static_cast<float>(mapCurrentCellposition) + totalCellInScreen);
  distanceMeter->text =
      fmt::format("{}/{}", static_cast<std::int32_t>(shown), static_cast<std::int32_t>(totalCell));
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
  SetScrollRatio(static_cast<float>(model->currentLevelInfo.trackCol),
                 screen.height > 0 ? screen.width / screen.height : map->refrenceAspectRatio);
}

void RaceMapMediator::SetScrollRatio(float cells, float aspect) {
  map->totalCell = cells;
  map->mapCurrentCellposition = 0;
  if (map->mapTween) map->mapTween->Cancel();
  map->mapTween = nullptr;
  if (map->mapScrollRect) map->mapScrollRect->SetNormalizedPosition({0, 0});
  const float width = std::max(map->cellWidth, 1.0f);
  const float s = map->startLineRect ? map->startLineRect->LocalRect().width / width : 0;
  const float reference = map->refrenceAspectRatio;
  const auto whole = [&](float value) {
    if (value - std::floor(value) > map->cellThreshold) value += 1;
    return std::floor(value);
  };
  float a = Constants::CELL_PER_SCREEN_WITH_START_POSITION;
  float b = Constants::CELL_PER_SCREEN_WITHOUT_START_POSITION;
  if (aspect > reference) {
    a = whole(aspect * (s + Constants::CELL_PER_SCREEN_WITH_START_POSITION) / reference - s);
    b = whole(aspect * Constants::CELL_PER_SCREEN_WITHOUT_START_POSITION / reference + s - 1);
  }
  if (a >= b) b = a + 1;
  map->totalCellWithStartPosition = a;
  map->totalCellWithOutStartPosition = b;
  map->totalCellInScreen = a < cells ? a : cells;
  const float finish = map->finishLineRect ? map->finishLineRect->LocalRect().width / width : 0;
  const float span = finish + cells - map->totalCellInScreen;
  map->mapScrollRatioPerCell = span > 0 ? 1 / span : 0;
  map->offSet = 1 - map->mapScrollRatioPerCell * (map->finishLineExtraSpace / width);
  map->UpdateDistanceMeter();
}

void RaceMapMediator::OnMapMovement() {
  map->firstPositionNPCCellNumber = 0;
  map->lastPositionNPCCellNumber = 99;
  for (const Core::Ref<RaceNPCView>& npc : map->raceNPCViews) {
    if (!npc) continue;
    map->firstPositionNPCCellNumber = std::max(map->firstPositionNPCCellNumber, npc->currentPosition);
    map->lastPositionNPCCellNumber = std::min(map->lastPositionNPCCellNumber, npc->currentPosition);
  }
  const std::int32_t ahead = map->lastPositionNPCCellNumber - map->mapCurrentCellposition - map->cellOffset;
  if (ahead >= 1 && map->mapScrollRect) {
    const float from = map->mapScrollRect->NormalizedPosition().x;
    const float s =
        map->startLineRect ? map->startLineRect->LocalRect().width / std::max(map->cellWidth, 1.0f) : 0;
    const float cells =
        map->mapCurrentCellposition == 0 ? s + static_cast<float>(ahead) : static_cast<float>(ahead);
    const float to = std::min(map->offSet, from + map->mapScrollRatioPerCell * cells);
    if (map->mapTween) map->mapTween->Cancel();
    Core::Ref<Engine::ScrollView> scroll = map->mapScrollRect;
    map->mapTween =
        &Engine::Tweens::Start(*map, Constants::MAP_SCROLL_DURATION, {}, [scroll, from, to](float progress) {
           if (scroll) scroll->SetNormalizedPosition({from + (to - from) * progress, 0});
         }).WithEase(map->mapScrollEase);
    map->mapCurrentCellposition += ahead;
    map->totalCellInScreen = map->totalCellWithOutStartPosition;
  }
  map->UpdateDistanceMeter();
}

void RaceMapMediator::OnTLCComplete() {
  Show(map->trackMeter, false);
}

// The bet meter

void RaceBetMeterView::Describe(Core::TypeTable<RaceBetMeterView>& type) {
  using Self = RaceBetMeterView;
  type.Base<VBSceneView>()
      .Field("betMeterPanel", &Self::betMeterPanel)
      .Field("characterImage", &Self::characterImage)
      .Field("coinImage", &Self::coinImage)
      .Field("characterPosition", &Self::characterPosition)
      .Field("betAmount", &Self::betAmount)
      .Field("betHeader", &Self::betHeader);
}

void RaceBetMeterView::SetMeter(const Engine::Sprite* portrait, std::int32_t place, std::int32_t amount) {
  if (portrait != nullptr) {
    if (betHeader) betHeader->GetNode().SetActive(true);
    if (characterImage) {
      characterImage->GetNode().SetActive(true);
      characterImage->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(portrait));
    }
  }
  if (betHeader) betHeader->text = place == -1 ? Constants::BET_HEADER : Constants::WIN_HEADER;
  const bool placed = place != -1;
  if (characterPosition) {
    characterPosition->GetNode().SetActive(placed);
    characterPosition->text = Fill(Constants::WIN_TEXT, Ordinal(place));
  }
  Show(coinImage, placed);
  if (betAmount) {
    betAmount->GetNode().SetActive(placed);
    betAmount->text = std::to_string(amount);
  }
}

void RaceBetMeterView::Reset() {
  Show(betMeterPanel, true);
  if (betHeader) betHeader->GetNode().SetActive(false);
  if (characterPosition) characterPosition->GetNode().SetActive(false);
  if (betAmount) betAmount->GetNode().SetActive(false);
  if (characterImage) characterImage->GetNode().SetActive(false);
}

void RaceBetMeterView::Cleanup() {
  if (characterImage) characterImage->sprite = nullptr;
  VBSceneView::Cleanup();
}

void RaceBetMeterMediator::Describe(Core::TypeTable<RaceBetMeterMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceBetMeterMediator::Init);
}

void RaceBetMeterMediator::Init(RaceBetMeterView& view, MetaRaceModel& newModel,
                                MetaRaceAssetReferences& newAssets, ShowBetMeterSignal& show,
                                OnUpdateBetMeterSignal& update, OnLoadNewLevelSignal& load,
                                OnTLCCompleteSignal& tlc, CommonGameObjectRefs* refs) {
  meter = &view;
  model = &newModel;
  assets = &newAssets;
  showBetMeter = &show;
  onUpdateBetMeter = &update;
  onLoadNewLevel = &load;
  onTLCComplete = &tlc;
  commonGameObjectRefs = refs;
}

void RaceBetMeterMediator::OnInit() {
  VBSceneMediator::OnInit();
  meter->InitView();
  using Self = RaceBetMeterMediator;
  showBetMeter->AddListener(this, &Self::OnShow);
  onUpdateBetMeter->AddListener(this, &Self::OnUpdate);
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  onTLCComplete->AddListener(this, &Self::OnTLCComplete);
  Show(meter->betMeterPanel, false);
}

void RaceBetMeterMediator::Cleanup() {
  try {
    using Self = RaceBetMeterMediator;
    if (showBetMeter) showBetMeter->RemoveListener(this, &Self::OnShow);
    if (onUpdateBetMeter) onUpdateBetMeter->RemoveListener(this, &Self::OnUpdate);
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (onTLCComplete) onTLCComplete->RemoveListener(this, &Self::OnTLCComplete);
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceBetMeterMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceBetMeterMediator::OnShow() {
  Show(meter->betMeterPanel, true);
  meter->SetMeter(assets->GetMetaNPCSpriteById(model->selectedCharId), -1,
                  model->GetWinAmountForPosition(-1));
}

void RaceBetMeterMediator::OnUpdate(std::int32_t charId, bool withAward) {
  if (charId != model->selectedCharId) return;
  CoroutineManager::StartCoroutine(ROUTINES, Update(withAward));
}

Core::Routine RaceBetMeterMediator::Update(bool withAward) {
  co_await Core::Seconds(Constants::BET_METER_UPDATE_INTERVAL);
  const std::int32_t place = model->GetWinPositionForCharId(model->selectedCharId);
  meter->SetMeter(assets->GetMetaNPCSpriteById(model->selectedCharId), place,
                  model->GetWinAmountForPosition(place));
  if (!withAward) co_return;
  PlaySound(commonGameObjectRefs, "SFX_Bet_Won");
  if (model->HasTokenAwardOfType(Award::POSITION))
    FloatText(*assets, meter->GetNode(),
              "+" + Utility::FormatNumber(
                        static_cast<std::uint64_t>(std::max(model->GetTokenAwardByType(Award::POSITION), 0))),
              Constants::TOKEN_REWARD_ANIM_DURATION);
}

void RaceBetMeterMediator::OnLoadNewLevel() {
  meter->Reset();
}

void RaceBetMeterMediator::OnTLCComplete() {
  Show(meter->betMeterPanel, false);
}

// The character selection

void RaceCharacterSelectionView::Describe(Core::TypeTable<RaceCharacterSelectionView>& type) {
  using Self = RaceCharacterSelectionView;
  type.Base<VBSceneView>()
      .Field("characterSelectionPanel", &Self::characterSelectionPanel)
      .Field("winAmounts", &Self::winAmounts)
      .Field("characterImages", &Self::characterImages)
      .Field("nextButton", &Self::nextButton);
}

bool RaceCharacterSelectionView::InitView() {
  VBSceneView::InitView();
  OnCharacterSelectedSignal = Core::Make<injection::Signal<std::int32_t>>();
  for (std::size_t i = 0; i < characterImages.size(); ++i) {
    if (characterImages[i])
      characterImages[i]->onClick.Add(
          this, [this, id = static_cast<std::int32_t>(i) + 1] { OnCharacterSelected(id); });
  }
  if (nextButton) nextButton->onClick.Add(this, &RaceCharacterSelectionView::OnClickNext);
  return true;
}

void RaceCharacterSelectionView::Cleanup() {
  ResetScales();
  selectedCharacterId = 0;
  for (const Core::Ref<Engine::Button>& portrait : characterImages) {
    if (portrait) portrait->onClick.RemoveAll(this);
  }
  if (nextButton) nextButton->onClick.RemoveAll(this);
  VBSceneView::Cleanup();
}

void RaceCharacterSelectionView::ResetScales() {
  for (const Core::Ref<Engine::Button>& portrait : characterImages) {
    if (portrait) portrait->GetNode().SetLocalScale(Engine::Vec3(1));
  }
}

void RaceCharacterSelectionView::OnCharacterSelected(std::int32_t characterId) {
  if (characterId != selectedCharacterId) {
    ResetScales();
    const auto index = static_cast<std::size_t>(characterId - 1);
    if (index < characterImages.size() && characterImages[index])
      characterImages[index]->GetNode().SetLocalScale(Engine::Vec3(1.2f, 1.2f, 1));
    selectedCharacterId = characterId;
  }
  if (nextButton) nextButton->GetNode().SetActive(true);
}

void RaceCharacterSelectionView::OnClickNext() {
  Show(characterSelectionPanel, false);
  OnCharacterSelectedSignal->Dispatch(selectedCharacterId);
  ResetScales();
}

void RaceCharacterSelectionMediator::Describe(Core::TypeTable<RaceCharacterSelectionMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceCharacterSelectionMediator::Init);
}

void RaceCharacterSelectionMediator::Init(RaceCharacterSelectionView& view, MetaRaceModel& newModel,
                                          MetaRaceAssetReferences& newAssets,
                                          ShowCharacterSelectionSignal& show,
                                          RaceCharSelectedSignal& selected) {
  selection = &view;
  model = &newModel;
  assets = &newAssets;
  showSelection = &show;
  charSelected = &selected;
}

void RaceCharacterSelectionMediator::OnInit() {
  VBSceneMediator::OnInit();
  selection->InitView();
  Show(selection->characterSelectionPanel, false);
  if (selection->nextButton) selection->nextButton->GetNode().SetActive(false);
  selection->selectedCharacterId = 0;
  selection->raceAssets = assets;
  showSelection->AddListener(this, &RaceCharacterSelectionMediator::OnShow);
  selection->OnCharacterSelectedSignal->AddListener(this, &RaceCharacterSelectionMediator::OnSelected);
}

void RaceCharacterSelectionMediator::Cleanup() {
  try {
    if (showSelection) showSelection->RemoveListener(this, &RaceCharacterSelectionMediator::OnShow);
    if (selection != nullptr && selection->OnCharacterSelectedSignal)
      selection->OnCharacterSelectedSignal->RemoveListener(this, &RaceCharacterSelectionMediator::OnSelected);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceCharacterSelectionMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceCharacterSelectionMediator::OnShow() {
  Show(selection->characterSelectionPanel, true);
  const auto count = static_cast<std::int32_t>(model->currentLevelInfo.winRewards.size());
  for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(selection->winAmounts.size()); ++i) {
    if (const Core::Ref<Engine::Label>& text = selection->winAmounts[static_cast<std::size_t>(i)])
      text->text = std::to_string(model->GetWinAmountForPosition(i + 1));
  }
}

void RaceCharacterSelectionMediator::OnSelected(std::int32_t characterId) {
  Show(selection->characterSelectionPanel, false);
  if (selection->nextButton) selection->nextButton->GetNode().SetActive(false);
  selection->ResetScales();
  charSelected->Dispatch(false, characterId);
}

// The drink counters

void RaceCollectiblesCountersView::Describe(Core::TypeTable<RaceCollectiblesCountersView>& type) {
  type.Base<VBSceneView>()
      .Field("collectibles", &RaceCollectiblesCountersView::collectibles)
      .Field("bag", &RaceCollectiblesCountersView::bag)
      .Field("counters", &RaceCollectiblesCountersView::counters);
}

void RaceCollectiblesCountersView::Cleanup() {
  inRaceCharIds.clear();
  VBSceneView::Cleanup();
}

void RaceCollectiblesCountersMediator::Describe(Core::TypeTable<RaceCollectiblesCountersMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceCollectiblesCountersMediator::Init);
}

void RaceCollectiblesCountersMediator::Init(RaceCollectiblesCountersView& view, MetaRaceModel& newModel,
                                            MetaRaceAssetReferences& newAssets, MetaRaceObjRefs& newObjRefs,
                                            UpdateCollectiblesCountersSignal& update,
                                            StartCharDrinkAnimSignal& start, CommonGameObjectRefs* refs) {
  counters = &view;
  model = &newModel;
  assets = &newAssets;
  objRefs = &newObjRefs;
  updateCounters = &update;
  startDrinks = &start;
  commonGameObjectRefs = refs;
}

void RaceCollectiblesCountersMediator::OnInit() {
  VBSceneMediator::OnInit();
  counters->InitView();
  updateCounters->AddListener(this, &RaceCollectiblesCountersMediator::OnUpdateCounters);
  counters->GetNode().SetActive(false);
  Show(objRefs->collectiblesParent, false);
  Show(counters->bag, false);
}

void RaceCollectiblesCountersMediator::Cleanup() {
  try {
    if (updateCounters)
      updateCounters->RemoveListener(this, &RaceCollectiblesCountersMediator::OnUpdateCounters);
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceCollectiblesCountersMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

VBAudioController* RaceCollectiblesCountersMediator::Audio() const {
  return AudioOf(commonGameObjectRefs);
}

// The drinks fly from the bag to one marker per racer fed; with none to feed the feeding goes on at once.
void RaceCollectiblesCountersMediator::OnUpdateCounters() {
  PlaySound(commonGameObjectRefs, "SFX_Bag_Appear");
  Show(counters->bag, true);
  const std::vector<std::int32_t>& ids = model->GetRaceCharIds();
  counters->inRaceCharIds.insert(counters->inRaceCharIds.end(), ids.begin(), ids.end());
  count = 0;
  const Engine::Template* drink = assets->GetPrefabByName(Constants::PREFAB_COLLECTIBLE);
  for (std::size_t i = 0; i < counters->inRaceCharIds.size(); ++i) {
    const std::int32_t c = counters->inRaceCharIds[i];
    Show(objRefs->collectiblesParent, true);
    if (const auto index = static_cast<std::size_t>(c - 1); index < counters->collectibles.size())
      Show(counters->collectibles[index], true);
    Engine::Node* marker =
        i < objRefs->collectiblesTransform.size() ? objRefs->collectiblesTransform[i].Get() : nullptr;
    if (marker != nullptr) marker->SetActive(true);
    if (drink == nullptr || marker == nullptr || !counters->bag) {
      OnLanded();
      continue;
    }
    CoinAnimator::ObjectRunnerWithFlyAnim(
        drink, counters->bag.Get(), marker,
        Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(assets->GetCollectiblesSpriteById(c))),
        {this, [this] { OnLanded(); }}, Constants::COLLECTIBLES_ANIM_DURATION, 0.05f, 1);
  }
  PlaySound(commonGameObjectRefs, "SFX_Collectible_Fly_Up");
  if (counters->inRaceCharIds.empty()) CoroutineManager::StartCoroutine(ROUTINES, Feed());
}

void RaceCollectiblesCountersMediator::OnLanded() {
  counters->GetNode().SetActive(true);
  if (count >= counters->inRaceCharIds.size()) return;
  const std::int32_t c = counters->inRaceCharIds[count];
  if (const auto index = static_cast<std::size_t>(c - 1);
      index < counters->counters.size() && counters->counters[index])
    counters->counters[index]->text = std::to_string(model->GetCollectiblesForId(c));
  if (++count == counters->inRaceCharIds.size()) CoroutineManager::StartCoroutine(ROUTINES, Feed());
}

Core::Routine RaceCollectiblesCountersMediator::Feed() {
  co_await Core::Seconds(Constants::WAIT_DRINKS_FED_ANIM);
  Show(counters->bag, false);
  co_await Core::Seconds(Constants::WAIT_DRINKS_FED_ANIM);
  PlaySound(commonGameObjectRefs, "SFX_Collectible_Fly_Down");
  const Engine::Template* drink = assets->GetPrefabByName(Constants::PREFAB_COLLECTIBLE);
  for (std::size_t i = 0; i < counters->inRaceCharIds.size(); ++i) {
    const std::int32_t c = counters->inRaceCharIds[i];
    Engine::Node* marker =
        i < objRefs->collectiblesTransform.size() ? objRefs->collectiblesTransform[i].Get() : nullptr;
    Engine::Node* target = nullptr;
    if (const auto index = static_cast<std::size_t>(c - 1); index < objRefs->raceNPCViews.size()) {
      if (const Core::Ref<RaceNPCView>& npc = objRefs->raceNPCViews[index]; npc && npc->collectibleAnim)
        target = &npc->collectibleAnim->GetNode();
    }
    if (drink != nullptr && marker != nullptr && target != nullptr)
      CoinAnimator::ObjectRunnerWithFlyAnim(
          drink, marker, target,
          Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(assets->GetCollectiblesSpriteById(c))), {},
          Constants::COLLECTIBLES_ANIM_DURATION, 0.05f, 1);
    if (const auto index = static_cast<std::size_t>(c - 1); index < counters->collectibles.size())
      Show(counters->collectibles[index], false);
    if (const auto index = static_cast<std::size_t>(c - 1);
        index < counters->counters.size() && counters->counters[index])
      counters->counters[index]->text = "0";
  }
  Engine::Image* image = counters->GetNode().Get<Engine::Image>();
  if (image != nullptr) image->SetEnabled(false);
  if (model->HasTokenAwardOfType(Award::EXTRA_ITEM)) {
    FloatText(*assets, counters->GetNode(),
              Fill(Constants::EXTRA_AWARD_TEXT, Utility::FormatNumber(static_cast<std::uint64_t>(std::max(
                                                    model->GetTokenAwardByType(Award::EXTRA_ITEM), 0)))),
              Constants::EXTRA_COLLECTIBLES_TOKEN_ANIM_DURATION);
    PlaySound(commonGameObjectRefs, "SFX_Coin_Reward");
  }
  co_await Core::Seconds(Constants::COLLECTIBLES_ANIM_INTERVAL);
  Show(objRefs->collectiblesParent, false);
  for (std::size_t i = 0; i < counters->inRaceCharIds.size() && i < objRefs->collectiblesTransform.size();
       ++i)
    Show(objRefs->collectiblesTransform[i], false);
  counters->inRaceCharIds.clear();
  startDrinks->Dispatch();
  if (image != nullptr) image->SetEnabled(true);
  counters->GetNode().SetActive(false);
}

// The level panel

void RaceLevelInfoView::Describe(Core::TypeTable<RaceLevelInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("levelNameText", &RaceLevelInfoView::levelNameText)
      .Field("tokenAwardText", &RaceLevelInfoView::tokenAwardText)
      .Field("raceWinners", &RaceLevelInfoView::raceWinners);
}

void RaceLevelInfoView::HidePodium() {
  for (const Core::Ref<Engine::Image>& winner : raceWinners) {
    if (winner) winner->GetNode().SetActive(false);
  }
}

void RaceLevelInfoView::Cleanup() {
  if (tween) tween->Cancel();
  tween = nullptr;
  HidePodium();
  VBSceneView::Cleanup();
}

void RaceLevelInfoMediator::Describe(Core::TypeTable<RaceLevelInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceLevelInfoMediator::Init);
}

void RaceLevelInfoMediator::Init(RaceLevelInfoView& view, MetaRaceModel& newModel,
                                 MetaRaceAssetReferences& newAssets, OnLoadNewLevelSignal& load,
                                 OnUpdateBetMeterSignal& update, OnTLCCompleteSignal& tlc,
                                 CommonGameObjectRefs* refs) {
  info = &view;
  model = &newModel;
  assets = &newAssets;
  onLoadNewLevel = &load;
  updateBetMeter = &update;
  onTLCComplete = &tlc;
  commonGameObjectRefs = refs;
}

void RaceLevelInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  info->InitView();
  using Self = RaceLevelInfoMediator;
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  updateBetMeter->AddListener(this, &Self::OnPodium);
  onTLCComplete->AddListener(this, &Self::OnTLCComplete);
  info->GetNode().SetActive(false);
  info->HidePodium();
}

void RaceLevelInfoMediator::Cleanup() {
  try {
    using Self = RaceLevelInfoMediator;
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (updateBetMeter) updateBetMeter->RemoveListener(this, &Self::OnPodium);
    if (onTLCComplete) onTLCComplete->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceLevelInfoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceLevelInfoMediator::OnLoadNewLevel() {
  info->HidePodium();
  info->GetNode().SetActive(true);
  if (info->levelNameText)
    info->levelNameText->text = Fill(Constants::LEVEL_NAME_TEXT, std::to_string(model->CurrentLevel()));
  if (info->tokenAwardText)
    info->tokenAwardText->text =
        Utility::FormatNumber(static_cast<std::uint64_t>(std::max(model->currentLevelInfo.levelAward, 0)));
}

void RaceLevelInfoMediator::OnPodium(std::int32_t charId, bool withSound) {
  const std::int32_t place = model->GetWinPositionForCharId(charId);
  if (place == -1) return;
  if (withSound) PlaySound(commonGameObjectRefs, "SFX_Podium_Update");
  const auto index = static_cast<std::size_t>(place - 1);
  if (index >= info->raceWinners.size() || !info->raceWinners[index]) return;
  Engine::Image& winner = *info->raceWinners[index];
  winner.GetNode().SetActive(true);
  if (const Engine::Sprite* portrait = assets->GetMetaNPCSpriteById(charId))
    winner.sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(portrait));
  if (info->tween) info->tween->Cancel();
  Engine::Node& node = winner.GetNode();
  node.SetLocalScale(Engine::Vec3(1));
  info->tween =
      &Engine::Tweens::Scale(node, Engine::Vec3(1.25f, 1.25f, 1), 0.25f)
           .OnComplete({info, [this, &node] {
                          info->tween =
                              &Engine::Tweens::Scale(node, Engine::Vec3(0.85f, 0.85f, 1), 0.25f)
                                   .OnComplete(
                                       {info, [this, &node] {
                                          info->tween =
                                              &Engine::Tweens::Scale(node, Engine::Vec3(1.1f, 1.1f, 1), 0.25f)
                                                   .OnComplete({info, [this, &node] {
                                                                  info->tween =
                                                                      &Engine::Tweens::Scale(
                                                                           node, Engine::Vec3(1), 0.25f)
                                                                           .OnComplete({info, [this] {
                                                                                          info->tween =
                                                                                              nullptr;
                                                                                        }});
                                                                }});
                                        }});
                        }});
}

void RaceLevelInfoMediator::OnTLCComplete() {
  info->GetNode().SetActive(false);
}

// The reward dialog

void RaceLevelRewardMediator::Describe(Core::TypeTable<RaceLevelRewardMediator>& type) {
  type.Base<LevelRewardDialogMediator>().Inject(&RaceLevelRewardMediator::Init);
}

void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<RaceGameView, RaceTrackView, RaceNPCView, RaceMapView, RaceBetMeterView,
               RaceCharacterSelectionView, RaceCollectiblesCountersView, RaceLevelInfoView,
               RaceLevelRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::race
