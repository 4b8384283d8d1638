// The zombie lanes' screens: the asset cache of popup templates; the lanes, each with its spawn slots, the
// markers that bound the walk and the presentation of the throws that land in it; the pooled zombies, which
// walk, blink or wait to leave; the level, which spawns, decides what a tap does and pays the streaks; and
// the game screen with its counters and text popups.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/video_bingo/meta/zombies/zombies.h"
#include "games/video_bingo/views/references.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {
class VBAudioController;
class GameModel;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta::shooter {

// The pool id of a kind's template: its name in lower case.
std::string PoolIdOf(ZombieType type);

class MetagameShooterReferenceCache final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetagameShooterReferenceCache>& type);
  void Init();
  // Null, and reported, for a name that is not there.
  const Engine::Template* GetTemplate(const std::string& name) const;

  Core::Own<Engine::Template> textPopup;
  Core::Own<Engine::Template> squashTextPopup;
  Core::Own<Engine::Template> hitFloatText;

 private:
  std::map<std::string, const Engine::Template*> templates;
};

// One pooled zombie: the rectangle that a throw must land in, its skeleton ("Walk", "Hit", "Die"), and a
// meter of its health. It walks between its lane's markers, turning at each; a blinking one pops up and down
// where it stands; a trap leaves by itself after its time.
class ZombieView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ZombieView>& type);

  using Leave = std::function<void()>;
  void Place(const ZombieOnStage& zombie, const ZombieData* data, float leftX, float rightX,
             Leave selfDestruct);
  void UpdateHealth(std::int32_t health);
  // Plays the death, then calls back.
  void PlayDeath(std::function<void()> done);
  bool IsAlive() const { return alive; }
  bool IsShown() const { return shown; }
  // A zombie that a blast has hit stands still while it plays.
  void PauseMovements() { paused = true; }
  void ResumeMovements() { paused = false; }
  bool IsPaused() const { return paused; }
  const SpawnId& GetSpawnId() const { return spawnId; }
  float currentDirection = 1;
  MovementType movement = MovementType::WALKING;

  Core::Ref<Engine::Skeleton> skeleton;
  Core::Ref<Engine::Node> body;
  Core::Ref<Engine::Label> healthText;

 private:
  void OnUpdate() override;
  void Face();

  SpawnId spawnId;
  ZombieType kind = ZombieType::NONE;
  float speed = 0;
  float leftX = 0;
  float rightX = 0;
  float timer = 0;
  bool alive = false;
  bool shown = true;
  bool paused = false;
  Leave selfDestruct;
  Core::Handle deathHandle;
};

class LaneView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<LaneView>& type);
  bool InitView() override;
  std::int32_t OccupiedCount() const;
  // -1 when every slot is taken.
  std::int32_t FirstFreeSlot() const;
  // The zombie standing in each slot, in slot order; null where none does.
  std::vector<ZombieView*> Zombies() const;
  ZombieView* ZombieAt(const SpawnId& spawnId) const;
  // Whether the screen point lies on the lane's band.
  bool Contains(glm::vec2 screen) const;

  std::int32_t laneId = 0;
  std::vector<Core::Ref<Engine::Node>> spawnPositions;
  Core::Ref<Engine::Node> leftMarker;
  Core::Ref<Engine::Node> rightMarker;
  std::vector<Core::Ref<Engine::Node>> slots;
};

class LaneMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<LaneMediator>& type);
  void Init(LaneView& view, MetagameZombieModel& model, MetagameAssets& assets, SpawnZombie& spawnZombie,
            KillZombie& killZombie, UpdateZombieHealth& updateHealth, PlayZombieHitAnimation& hitAnimation,
            PlayMissAnimation& missAnimation, OnLevelComplete& levelComplete, VBAudioController* audio,
            GameModel* gameModel);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnSpawn(ZombieOnStage zombie);
  void OnHealth(SpawnId id, std::int32_t health);
  void OnHit(ClickData click, std::int32_t award);
  void OnMiss(ClickData click);
  void OnLevelCompleted();
  void Reclaim(Engine::Node& zombie);
  Engine::Vec3 LaneLocal(glm::vec2 screen) const;
  // Drops an egg from the top of the screen onto the lane-local point, then calls back as it lands.
  Engine::Node* DropPumpkin(Engine::Vec3 drop, std::function<void()> landed);
  Core::Routine HitEffects(SpawnId id, Engine::Vec3 drop, std::int32_t award);
  void ShowFloatText(Engine::Vec3 at, const std::string& text, Engine::Color color);
  void ShowBlast(Engine::Vec3 at);
  Core::Routine FloatText(Core::Ref<Engine::Node> popup);
  Core::Routine Blast(Core::Ref<Engine::Node> blast);

  LaneView* lane = nullptr;
  MetagameZombieModel* model = nullptr;
  MetagameAssets* assets = nullptr;
  Core::Ref<SpawnZombie> spawnZombie;
  Core::Ref<KillZombie> killZombie;
  Core::Ref<UpdateZombieHealth> updateHealth;
  Core::Ref<PlayZombieHitAnimation> hitAnimation;
  Core::Ref<PlayMissAnimation> missAnimation;
  Core::Ref<class OnLevelComplete> levelComplete;
  VBAudioController* audio = nullptr;
  GameModel* gameModel = nullptr;
};

class ZombieLevelView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<ZombieLevelView>& type);
  bool InitView() override;
  void Cleanup() override;

  std::vector<Core::Ref<LaneView>> lanes;
  std::function<void(float)> onFrame;

 private:
  void OnUpdate() override;
};

class ZombieLevelMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<ZombieLevelMediator>& type);
  void Init(ZombieLevelView& view, MetagameZombieModel& model, CollectionsModel& collections,
            ShowZombieLevel& showZombieLevel, OnClickSignal& onClick, KillZombie& killZombie,
            OnLevelReady& levelReady, OnLevelComplete& levelComplete, PumpkinShot& pumpkinShot,
            OnPumpkinShotComplete& shotComplete, SpawnZombie& spawnZombie, UpdateZombieHealth& updateHealth,
            OnZombieClick& zombieClick, PlayKillStreakAnimation& killStreak);
  void OnInit() override;
  void Cleanup() override;

  void OnInitializeZombieLevel();
  void OnClick(glm::vec2 position);
  void OnZombieClicked(std::optional<SpawnId> id);
  bool DoesUserHaveEnoughCollectibles() const;
  void RewardKillStreak();
  void OnZombieKilled(const ZombieOnStage& zombie, bool selfDestruct);
  void ResetLevel();
  void AddZombieToStage();
  std::optional<SpawnId> GetFreeSpawnPosition() const;
  void SpawnNextZombie();
  void StartSpawnTimer();
  void StopSpawnTimer();
  void Step(float seconds);
  bool IsSpawnTimerActive() const { return isSpawnTimerActive; }
  bool IsWaveOver() const { return waveOver; }

 private:
  void OnKillZombie(SpawnId id, bool selfDestruct);

  ZombieLevelView* level = nullptr;
  MetagameZombieModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<ShowZombieLevel> showZombieLevel;
  Core::Ref<OnClickSignal> onClick;
  Core::Ref<KillZombie> killZombie;
  Core::Ref<OnLevelReady> levelReady;
  Core::Ref<OnLevelComplete> levelComplete;
  Core::Ref<PumpkinShot> pumpkinShot;
  Core::Ref<OnPumpkinShotComplete> shotComplete;
  Core::Ref<SpawnZombie> spawnZombie;
  Core::Ref<UpdateZombieHealth> updateHealth;
  Core::Ref<OnZombieClick> zombieClick;
  Core::Ref<PlayKillStreakAnimation> killStreak;
  bool isSpawnTimerActive = false;
  float elapsedTime = 0;
  // From a wave's end until the next level starts, taps throw nothing.
  bool waveOver = false;
};

class ZombieGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<ZombieGameView>& type);
  bool InitView() override;
  void UpdatePumpkinCount(std::int32_t count);
  void UpdateZombieCount(std::int32_t count, std::int32_t total);

  Core::Ref<MetagameShooterReferenceCache> _assets;
  Core::Ref<ObjectPoolManager> _pooledObjects;
  Core::Ref<Engine::Label> pumpkinCount;
  Core::Ref<Engine::Node> killCounter;
  Core::Ref<Engine::Label> killCount;
  Core::Ref<Engine::Image> killSlider;
};

class ZombieGameMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINE_GROUP[] = "com.qorgames.videobingo.meta.shooter.ZombieGameMediator";

  static void Describe(Core::TypeTable<ZombieGameMediator>& type);
  void Init(ZombieGameView& view, MetagameZombieModel& model, CollectionsModel& collections,
            MetagameAssets& assets, OnLevelReady& levelReady, OnPumpkinShotComplete& shotComplete,
            OnLevelComplete& levelComplete, PlayOutofAmmoAnimation& outOfAmmo,
            PlayKillStreakAnimation& killStreak, LeaveMetagame& leaveMetagame,
            MetaNodeCompletionSignal& nodeCompletion, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnLevelReady();
  void OnPumpkinShotComplete();
  void OnOutofAmmo();
  void OnKillStreakAward(std::string awardText);
  void OnWaveComplete();
  void OnLeaveMetagameSignal();
  void ShowMetaGameCompletePopup();
  Engine::Node* ShowTextPopup(const std::string& name, const std::string& message, Engine::Vec3 offset,
                              float destroyTimer);
  Core::Routine WaveCompleteRoutine();
  Core::Routine DestroyAfter(Core::Ref<Engine::Node> popup, float seconds);
  VBAudioController* Audio() const;

  ZombieGameView* game = nullptr;
  MetagameZombieModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  MetagameAssets* assets = nullptr;
  Core::Ref<class OnLevelReady> levelReady;
  Core::Ref<class OnPumpkinShotComplete> shotComplete;
  Core::Ref<class OnLevelComplete> levelComplete;
  Core::Ref<PlayOutofAmmoAnimation> outOfAmmo;
  Core::Ref<PlayKillStreakAnimation> killStreak;
  Core::Ref<LeaveMetagame> leaveMetagame;
  Core::Ref<MetaNodeCompletionSignal> nodeCompletion;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  Core::Ref<Engine::Node> _lastNotificationObj;
};

}  // namespace com::qorgames::videobingo::meta::shooter
