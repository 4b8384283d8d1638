/*
 * Runs a wave of zombies: it fills the lanes, spawns replacements on a timer, turns clicks into
 * throws and ends the wave when enough are killed. The model's lists of zombies on stage and in
 * the queue are the state that counts, and the lanes follow it through signals. The view only
 * passes on frames, which drive the spawn timer in the mediator. A click spends a collectible,
 * lowers a zombie's health and may kill it, while a zombie that leaves by itself arrives through
 * the kill signal; both ways meet in OnZombieKilled. Once the wave is over, clicks are ignored
 * until the level is initialized again.
 */
#include "games/video_bingo/meta/zombies/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "games/video_bingo/meta/zombies/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::shooter {
using namespace screen;

// The level

void ZombieLevelView::Describe(Core::TypeTable<ZombieLevelView>& type) {
  type.Base<VBSceneView>().Field("lanes", &ZombieLevelView::lanes);
}

bool ZombieLevelView::InitView() {
  return VBSceneView::InitView();
}

void ZombieLevelView::Cleanup() {
  // The function captures the mediator, so it is dropped before the base cleans up and no later
  // frame can call it.
  onFrame = nullptr;
  VBSceneView::Cleanup();
}

void ZombieLevelView::OnUpdate() {
  if (onFrame) onFrame(Core::Time().delta);
}

void ZombieLevelMediator::Describe(Core::TypeTable<ZombieLevelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ZombieLevelMediator::Init);
}

void ZombieLevelMediator::Init(ZombieLevelView& view, MetagameZombieModel& newModel,
                               CollectionsModel& newCollections, ShowZombieLevel& show, OnClickSignal& click,
                               KillZombie& kill, OnLevelReady& ready, OnLevelComplete& complete,
                               PumpkinShot& shot, OnPumpkinShotComplete& shotDone, SpawnZombie& spawn,
                               UpdateZombieHealth& health, OnZombieClick& zombieClicked,
                               PlayKillStreakAnimation& streak) {
  level = &view;
  model = &newModel;
  collections = &newCollections;
  showZombieLevel = &show;
  onClick = &click;
  killZombie = &kill;
  levelReady = &ready;
  levelComplete = &complete;
  pumpkinShot = &shot;
  shotComplete = &shotDone;
  spawnZombie = &spawn;
  updateHealth = &health;
  zombieClick = &zombieClicked;
  killStreak = &streak;
}

void ZombieLevelMediator::OnInit() {
  VBSceneMediator::OnInit();
  level->InitView();
  level->onFrame = [this](float seconds) { Step(seconds); };
  using Self = ZombieLevelMediator;
  showZombieLevel->AddListener(this, &Self::OnInitializeZombieLevel);
  onClick->AddListener(this, &Self::OnClick);
  killZombie->AddListener(this, &Self::OnKillZombie);
}

void ZombieLevelMediator::Cleanup() {
  try {
    using Self = ZombieLevelMediator;
    // Stops the frames before the listeners go, so that Step does not run on a mediator that is
    // being taken down.
    if (level != nullptr) level->onFrame = nullptr;
    if (showZombieLevel) showZombieLevel->RemoveListener(this, &Self::OnInitializeZombieLevel);
    if (onClick) onClick->RemoveListener(this, &Self::OnClick);
    if (killZombie) killZombie->RemoveListener(this, &Self::OnKillZombie);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieLevelMediator]: Cleanup: Error", error));
  }
}

// Starts a wave or takes up one already under way. Zombies already on stage are only announced
// again, since the model has them; an empty stage is filled at once from the queue. Ready is sent
// in each case, even when the whole meta game is complete.
void ZombieLevelMediator::OnInitializeZombieLevel() {
  StopSpawnTimer();
  waveOver = false;
  if (!model->isMetaGameComplete()) {
    if (!model->zombiesOnStage.empty()) {
      // Listeners must not add to or remove from zombiesOnStage here, as the loop is still walking
      // it.
      for (const ZombieOnStage& zombie : model->zombiesOnStage) spawnZombie->Dispatch(zombie);
      // The timer is needed only while there is both room and supply: with 3 on stage, a maximum
      // of 5 and a queue that is not empty, it starts.
      if (static_cast<std::int32_t>(model->zombiesOnStage.size()) < model->currentWave.maxSpawnCount &&
          !model->zombiesInQueue.empty())
        StartSpawnTimer();
    } else {
      for (std::int32_t i = 0; i < model->currentWave.maxSpawnCount; ++i) {
        if (!model->zombiesInQueue.empty()) AddZombieToStage();
      }
    }
    // A wave whose kills are already all in, as a save made between its end and its completion leaves it,
    // ends at once.
    if (model->currentWave.totalEnemiesToKill > 0 &&
        model->zombiesKilledInWave >= model->currentWave.totalEnemiesToKill) {
      // The test for a total above 0 keeps a wave with 0 kills of 0 from counting as ended. The
      // lists are cleared and waveOver is set before the signals, so listeners find the wave
      // already closed.
      ResetLevel();
      waveOver = true;
      levelReady->Dispatch();
      levelComplete->Dispatch();
      return;
    }
  }
  levelReady->Dispatch();
}

void ZombieLevelMediator::AddZombieToStage() {
  const std::optional<SpawnId> slot = GetFreeSpawnPosition();
  // Without a free slot the zombie stays queued for a later spawn.
  if (!slot) return;
  // The slot is found before this call, because taking a zombie off the queue without a place for
  // it would lose it.
  const ZombieType type = model->GetNextInQueue();
  if (type == ZombieType::NONE) return;
  spawnZombie->Dispatch(model->AddZombieToStageList(type, *slot));
}

// Spreads the zombies out: it looks for a lane with none, then with one, then with two, in list
// order, and takes the lowest free position. With lanes holding 1, 0 and 2 zombies, the second
// lane is chosen. It counts from the model, not from the lanes' slots.
std::optional<SpawnId> ZombieLevelMediator::GetFreeSpawnPosition() const {
  for (std::int32_t n = 0; n <= 2; ++n) {
    for (const auto& lane : level->lanes) {
      if (!lane) continue;
      std::int32_t occupied = 0;
      for (const ZombieOnStage& zombie : model->zombiesOnStage)
        occupied += zombie.spawnId.laneId == lane->laneId;
      if (occupied != n) continue;
      for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(lane->spawnPositions.size()); ++pos) {
        const SpawnId id{.laneId = lane->laneId, .posId = pos};
        if (std::ranges::find(model->zombiesOnStage, id, &ZombieOnStage::spawnId) ==
            model->zombiesOnStage.end())
          return id;
      }
    }
  }
  return std::nullopt;
}

void ZombieLevelMediator::SpawnNextZombie() {
  if (!model->zombiesInQueue.empty()) AddZombieToStage();
}

void ZombieLevelMediator::StartSpawnTimer() {
  isSpawnTimerActive = true;
  elapsedTime = 0;
}

void ZombieLevelMediator::StopSpawnTimer() {
  isSpawnTimerActive = false;
  elapsedTime = 0;
}

void ZombieLevelMediator::Step(float seconds) {
  if (!isSpawnTimerActive) return;
  try {
    elapsedTime += seconds;
    // The interval must be exceeded, not just reached: at 3 seconds and frames of 0.5, the spawn
    // comes at 3.5.
    if (elapsedTime <= static_cast<float>(model->currentWave.spawnIntervalInSec)) return;
    // Stopping first resets the elapsed time, and the timer starts again only if there is still
    // room and a queue. If the spawn throws, the error is logged and the timer stays off until a
    // later kill starts it.
    StopSpawnTimer();
    SpawnNextZombie();
    if (static_cast<std::int32_t>(model->zombiesOnStage.size()) < model->currentWave.maxSpawnCount &&
        !model->zombiesInQueue.empty() && !isSpawnTimerActive)
      StartSpawnTimer();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieLevelMediator]: Update: Error", error));
  }
}

void ZombieLevelMediator::OnClick(glm::vec2 position) {
  if (model->isMetaGameComplete() || waveOver) return;
  // The first zombie under the point takes the throw, by lane order and then slot order, and the
  // search ends there.
  for (const auto& lane : level->lanes) {
    if (!lane) continue;
    for (ZombieView* zombie : lane->Zombies()) {
      // A zombie shows only within its lane: one sunk below it is out of reach.
      if (zombie == nullptr || !lane->Contains(position)) continue;
      // The body is the target where there is one, as the whole node may cover a different area.
      Engine::Node& target = zombie->body ? *zombie->body : zombie->GetNode();
      const std::optional<Engine::Vec2> local = LocalOf(target, position);
      if (!local || !target.LocalRect().Contains(*local)) continue;
      // The hit is tested at the point clicked; only the drop point is then shifted by the
      // zombie's direction.
      glm::vec2 drop = position;
      drop.x +=
          static_cast<float>(zombie->currentDirection) * MetagameShooterConstants::COLLECTIBLE_DROP_OFFSET;
      const SpawnId id = zombie->_Id;
      // Sent before OnZombieClicked, so listeners run before this throw spends a collectible or
      // lowers any health. The id was copied first because the zombie may be gone afterwards.
      zombieClick->Dispatch(ClickData{.spawnId = id, .location = drop});
      OnZombieClicked(id);
      return;
    }
  }
  pumpkinShot->Dispatch(std::nullopt);
  zombieClick->Dispatch(ClickData{.spawnId = std::nullopt, .location = position});
  OnZombieClicked(std::nullopt);
}

bool ZombieLevelMediator::DoesUserHaveEnoughCollectibles() const {
  return collections->GetCollectiblesCount() > 0;
}

void ZombieLevelMediator::OnZombieClicked(std::optional<SpawnId> id) {
  // With nothing to throw, the call ends here: no damage, no change to the streak and no
  // shotComplete.
  if (!DoesUserHaveEnoughCollectibles()) return;
  // A throw spends collectible 1 while there is one, and otherwise another that the player holds, so that
  // every throw costs one, whichever the rounds gave.
  std::int32_t spend = MetagameZombieModel::COLLECTIBLE_ID;
  if (collections->GetCollectiblesCountForId(spend) <= 0) {
    // Takes the lowest id held: a player with only collectible 7 spends that one.
    for (std::int32_t other = 1; other <= 64; ++other) {
      if (collections->GetCollectiblesCountForId(other) > 0) {
        spend = other;
        break;
      }
    }
  }
  collections->RemoveCollectible(spend, 1);
  if (id) {
    // A zombie no longer on stage gives null; the throw is still spent, but the streak stays as it
    // was.
    if (ZombieOnStage* zombie = model->GetZombieOnStage(*id)) {
      zombie->health -= 1;
      updateHealth->Dispatch(*id, zombie->health);
      const ZombieData* data = model->GetZombieOfType(zombie->type);
      // Such a zombie closes the running streak at every hit, before its own kill is counted. With
      // a streak of 4, a fatal hit first resets it to 0 and then makes it 1.
      if (data != nullptr && data->cancelSquashStreak) RewardKillStreak();
      if (zombie->health <= 0) {
        model->currentStreakCount += 1;
        if (model->currentStreakCount == model->maxKillStreakCount) RewardKillStreak();
        // Copied because the pointer leads to the model's own entry, which OnZombieKilled removes.
        const ZombieOnStage killed = *zombie;
        OnZombieKilled(killed, false);
      }
    }
  } else {
    RewardKillStreak();
  }
  shotComplete->Dispatch();
}

// Pays the award that the model names, if there is one, and resets the streak in either case. A
// miss comes here too and so ends the streak. An award without a text for its kill count is still
// recorded, but no animation plays.
void ZombieLevelMediator::RewardKillStreak() {
  if (const KillStreakData* award = model->GetKillStreakAward()) {
    model->UpdateKillStreakAward(*award);
    const auto& texts = MetagameShooterConstants::KILL_STREAK_FANFARE();
    if (const auto text = texts.find(award->killCount); text != texts.end())
      killStreak->Dispatch(parts::Fill(text->second, std::to_string(award->award)));
  }
  model->currentStreakCount = 0;
}

void ZombieLevelMediator::OnZombieKilled(const ZombieOnStage& zombie, bool selfDestruct) {
  model->RemoveZombieOnStage(zombie.spawnId, selfDestruct);
  VBLog::LeaveBreadcrumb(fmt::format("zombiesKilledInWave = {}", model->zombiesKilledInWave));
  // Read after the removal, so that it sees the count as the model leaves it.
  if (model->zombiesKilledInWave >= model->currentWave.totalEnemiesToKill) {
    ResetLevel();
    waveOver = true;
    levelComplete->Dispatch();
    return;
  }
  // A running timer is left alone; restarting it would set its time back to 0, and quick kills
  // could keep putting off the next spawn.
  if (!model->zombiesInQueue.empty() && !isSpawnTimerActive) StartSpawnTimer();
}

void ZombieLevelMediator::OnKillZombie(SpawnId id, bool selfDestruct) {
  // Only zombies that leave by themselves are handled here. Those killed by a throw were already
  // removed in OnZombieClicked and would otherwise go through the removal twice.
  if (!selfDestruct) return;
  if (const ZombieOnStage* zombie = model->GetZombieOnStage(id)) {
    const ZombieOnStage left = *zombie;
    OnZombieKilled(left, true);
  }
}

// Clears the model's lists only. The zombies still standing in the lanes go back to the pool when
// the lanes hear levelComplete, so callers send that signal afterwards.
void ZombieLevelMediator::ResetLevel() {
  StopSpawnTimer();
  model->zombiesOnStage.clear();
  model->zombiesInQueue.clear();
}

}  // namespace com::qorgames::videobingo::meta::shooter
