/*
 * Plays one racer's part in a feeding: it is placed on its lane when a level loads, drinks when
 * its id is called, runs tile by tile to its new position and then reports back. Control enters
 * through the conductor's signals and passes on through animation callbacks, tweens and routines,
 * which end in movementComplete. The model gives the start and end of a run, while currentTile and
 * tileMovementCount track it in between. The racer that leads also moves the map and carries the
 * running sound. Init must come before OnInit, which adds listeners to the signals Init stored.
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

using parts::InParentOf;

// A racer

void RaceNPCView::Describe(Core::TypeTable<RaceNPCView>& type) {
  using Self = RaceNPCView;
  // currentPosition has no entry here: it is running state, written from the model on a level load
  // and again after each tile.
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

// View and model are kept as plain pointers and must outlive the mediator. refs may be null, in
// which case Audio() gives null too.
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
  // Hidden until Place has put the racer where the model says it stands.
  npc->GetNode().SetActive(false);
}

// The signals are tested because Cleanup may run on a mediator that Init has not filled. A
// std::exception on the way is logged, so the base class still gets its Cleanup.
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

// A racer without a skeleton still runs and reports; it just shows no animation, so callers need
// no check of their own.
void RaceNPCMediator::Play(Engine::Skeleton* skeleton, const std::string& name, bool loop) {
  if (skeleton == nullptr) return;
  skeleton->ClearAnimation();
  skeleton->SetAnimation(name, loop);
}

// The position is written at once, ahead of the wait in Place, so whoever reads it in the meantime
// already gets the new level's value.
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
  // A racer that had passed the whole lane before this reply stays hidden. The conductor puts such
  // racers on the podium when it loads the level.
  if (start >= model->currentLevelInfo.trackCol) {
    if (npc->startPoint) body->SetPosition(npc->startPoint->Position());
    npc->GetNode().SetActive(false);
    co_return;
  }
  const std::vector<RaceTrackCell>* cells = npc->raceTrackView ? &npc->raceTrackView->cells : nullptr;
  // Positions count the cells passed and cells count from 0, so a racer at 3 stands on cells[2].
  // Position 0 has no cell and uses the start point, as does a lane whose cell is missing.
  if (start > 0 && cells != nullptr && start - 1 < static_cast<std::int32_t>(cells->size()) &&
      (*cells)[static_cast<std::size_t>(start - 1)].transform) {
    body->SetPosition((*cells)[static_cast<std::size_t>(start - 1)].transform->Position());
  } else if (npc->startPoint) {
    body->SetPosition(npc->startPoint->Position());
  }
  Play(npc->NPCAnim.Get(), npc->npcName + "_Idle", true);
}

// The signal reaches all racers that listen, so each picks out its own id. The leader's flag is
// set before the drink because the run that reads it may start much later.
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
    // The handle is cancelled before OnDrinkFinished, which plays "Idle" on this same skeleton;
    // the end of that animation would otherwise start the run again.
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
  // From 3 to 5 gives 2 tiles: the run starts with currentTile at 3, goes to cells[3] and
  // cells[4], and ends with currentTile at 5.
  tileMovementCount = run->toPositionIndex - run->fromPositionIndex;
  if (canMoveMap) PlaySound(commonGameObjectRefs, "SFX_NPC_Run", true);
  Step();
}

// Moves to cells[currentTile], the next cell rather than the one the racer stands on. Without such
// a cell the tile counts as done at once, so the run still reaches its end and reports.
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

// The counters move on before the coin check and the map signal, so both work with the position
// just reached.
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
  // Leadership lasts for one run; the next feeding chooses again.
  canMoveMap = false;
  const std::vector<RaceTrackCell>* cells = npc->raceTrackView ? &npc->raceTrackView->cells : nullptr;
  // Having passed as many tiles as the lane has cells, the racer is at the end: with 10 cells,
  // that is currentTile 10. It then reports through Finished instead of ReportAfter, so one run
  // sends one report.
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

// The coin's column counts from 1 like a position, so column 4 is met on leaving cells[3] behind
// as done. The award goes out before the next coin is spawned, and no next position means no new
// coin.
void RaceNPCMediator::CheckCoin() {
  const std::optional<TrackPosition>& coin = model->coinInfo.prevPosition;
  if (!coin || !model->HasTokenAwardOfType(Award::TOKEN) || coin->row != npc->rowId ||
      coin->col != currentTile)
    return;
  showCoinAward->Dispatch(coin->row, coin->col);
  if (const std::optional<TrackPosition>& next = model->coinInfo.nextPosition)
    coinSpawn->Dispatch(next->row, next->col);
}

// Runs the last stretch from the final cell to the finish point; without that point the finish
// scene starts right away.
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

// The report comes last, after three waits, because the conductor may end the run on it and the
// podium should be updated by then.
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

// Both arguments are ignored: the crowd goes whichever racer the player had chosen, and
// OnLoadNewLevel brings it back.
void RaceNPCMediator::OnLevelCompletion(bool, std::int32_t) {
  if (!npc->crowdAnim) return;
  Play(npc->crowdAnim.Get(), "Crowdstatic", false);
  npc->crowdAnim->GetNode().SetActive(false);
}

// Safe to call with no move under way. Callers use it before starting a tween, so that two moves
// do not pull at the same node.
void RaceNPCMediator::CancelMove() {
  if (tween) tween->Cancel();
  tween = nullptr;
}

}  // namespace com::qorgames::videobingo::meta::race
