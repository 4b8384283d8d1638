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
#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/tweens.h"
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

// The game's templates and sprites, found by name.
class MetagameShooterReferenceCache final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetagameShooterReferenceCache>& type);
  // Maps the lists by their objects' names, which must be unique within each.
  void Init();
  // A name that is not there is reported and thrown as a LogException.
  const Engine::Template& GetPrefabByName(const std::string& name) const;
  const Engine::Sprite& GetSpriteByName(const std::string& name) const;

  std::vector<Core::Own<Engine::Template>> Prefabs;
  std::vector<Core::Own<Engine::Sprite>> Sprites;

 private:
  std::map<std::string, const Engine::Template*> prefabs;
  std::map<std::string, const Engine::Sprite*> sprites;
};

// One pooled zombie: its skeleton, the rectangle that a throw must land in, and a meter of units, one a
// hit it still needs. The view shows; its mediator walks it between its lane's markers, turns it, applies
// health changes and sends it back to the pool when its exit has played.
class ZombieView : public VBView {
 public:
  static constexpr char ROUTINE_GROUP[] = "com.qorgames.videobingo.meta.shooter.ZombieView";
  // How long a zombie's exit plays before it goes back to the pool.
  static constexpr float EXIT_SECONDS = 0.4f;

  static void Describe(Core::TypeTable<ZombieView>& type);
  virtual ZombieType Type() const { return ZombieType::NONE; }
  virtual MovementType Movement() const { return MovementType::NONE; }
  // Takes the skeleton's drawing order for the meter and tells the mediator that the zombie stands.
  virtual void InitZombie();
  // Builds the meter on its first call; the units from `health` on show empty.
  virtual void UpdateHealth(std::int32_t health, std::int32_t fullHealth);
  virtual void PlayDead();
  // Forgets the meter.
  virtual void Reset();
  // The exit of a zombie that leaves by itself: no death, the same wait.
  void PlayLeave();
  // Faces the skeleton as authored for its natural direction, else turned about the vertical axis.
  void Face(std::int32_t direction);
  void Cleanup() override;

  Core::Ref<Engine::Node> _MeterMarker;
  Core::Own<Engine::Template> _MeterUnitObj;
  Core::Own<Engine::Sprite> _BitFull;
  Core::Own<Engine::Sprite> _BitEmpty;
  Core::Ref<Engine::Skeleton> zombieAnim;
  std::int32_t _naturalDirection = -1;
  // The rectangle that a throw must land in.
  Core::Ref<Engine::Node> body;

  SpawnId _Id;
  Core::Ref<Engine::Node> _LeftEndMarker;
  Core::Ref<Engine::Node> _RightEndMarker;

  std::int32_t fullHealth = 0;
  std::int32_t currentDirection = -1;
  std::vector<Core::Ref<Engine::Image>> meterUnits;
  Engine::SortLayer sortingLayer = Engine::SortLayer::Default;
  std::int32_t sortingOrder = 1;
  Core::Own<injection::Signal<>> initZombieSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> playDeadAnimCompleteSignal = Core::Make<injection::Signal<>>();
  // Called every frame with its seconds, by the mediator's walk.
  std::function<void(float)> onFrame;

 protected:
  void OnUpdate() override;

 private:
  Core::Routine Exit();

  Core::Handle exitRoutine;
};

class ZombieMediator : public VBMediator {
 public:
  static void Describe(Core::TypeTable<ZombieMediator>& type);
  void Init(ZombieView& view, UpdateZombieHealth& updateHeath, MetagameZombieModel& metaGameModel,
            MetagameAssets& assetManager, KillZombie& killZombie);
  void OnInit() override;
  void Cleanup() override;

  virtual void InitZombie();
  void UpdateHealth(SpawnId id, std::int32_t health);
  void OnPlayDeadAnimComplete();
  // No more walking and no more hearing of its health.
  virtual void Reset();
  void PauseMovements() { isPaused = true; }
  void ResumeMovements() { isPaused = false; }
  virtual void CancelUpdateMovement() {}
  // One frame of the walk: it turns at a marker, still stepping the old way in the frame of the turn.
  virtual void UpdateMovement(float seconds);

  std::int32_t direction() const { return currentDirection; }
  void SetDirection(std::int32_t value);
  bool IsPaused() const { return isPaused; }
  bool IsMoving() const { return startMovement; }
  ZombieView& Zombie() const { return *zombie; }

 protected:
  ZombieView* zombie = nullptr;
  Core::Ref<UpdateZombieHealth> updateHeath;
  MetagameZombieModel* metaGameModel = nullptr;
  MetagameAssets* assetManager = nullptr;
  Core::Ref<KillZombie> killZombie;
  bool isPaused = false;
  bool startMovement = false;
  std::optional<ZombieData> zombieData;
  std::optional<ZombieOnStage> zombieStageData;
  std::int32_t currentDirection = -1;

 private:
  void OnFrame(float seconds);
};

// The kinds. What tells them apart in play (speed, hits, award, whether a hit ends the streak) is the
// engine configuration's; the blinking and the trap kinds move in their own way.
class ZombieNormalView final : public ZombieView {
 public:
  static void Describe(Core::TypeTable<ZombieNormalView>& type) { type.Base<ZombieView>(); }
  ZombieType Type() const override { return ZombieType::NORMAL; }
  MovementType Movement() const override { return MovementType::WALKING; }
};
class ZombieFastView final : public ZombieView {
 public:
  static void Describe(Core::TypeTable<ZombieFastView>& type) { type.Base<ZombieView>(); }
  ZombieType Type() const override { return ZombieType::SPEED; }
  MovementType Movement() const override { return MovementType::WALKING; }
};
class ZombieGrannyView final : public ZombieView {
 public:
  static void Describe(Core::TypeTable<ZombieGrannyView>& type) { type.Base<ZombieView>(); }
  ZombieType Type() const override { return ZombieType::GRANNY; }
  MovementType Movement() const override { return MovementType::WALKING; }
};
class ZombieBruteView final : public ZombieView {
 public:
  static void Describe(Core::TypeTable<ZombieBruteView>& type) { type.Base<ZombieView>(); }
  ZombieType Type() const override { return ZombieType::BRUTE; }
  MovementType Movement() const override { return MovementType::WALKING; }
};
class ZombieBlinkView final : public ZombieView {
 public:
  static void Describe(Core::TypeTable<ZombieBlinkView>& type) { type.Base<ZombieView>(); }
  ZombieType Type() const override { return ZombieType::BLINK; }
  MovementType Movement() const override { return MovementType::TELEPORT; }
};
class ZombieTrapView final : public ZombieView {
 public:
  static void Describe(Core::TypeTable<ZombieTrapView>& type);
  ZombieType Type() const override { return ZombieType::TRAP; }
  MovementType Movement() const override { return MovementType::WALKING; }
  void Cleanup() override;

  // Its "PopIn" and "PopOut"; without it the trap shows and hides at once.
  Core::Ref<Engine::ClipPlayer> panelAnim;
  // Whether it leaves the stage once hidden, rather than coming back.
  bool selfDestructMode = true;
};

class ZombieNormalMediator final : public ZombieMediator {
 public:
  static void Describe(Core::TypeTable<ZombieNormalMediator>& type) { type.Base<ZombieMediator>(); }
};
class ZombieFastMediator final : public ZombieMediator {
 public:
  static void Describe(Core::TypeTable<ZombieFastMediator>& type) { type.Base<ZombieMediator>(); }
};
class ZombieGrannyMediator final : public ZombieMediator {
 public:
  static void Describe(Core::TypeTable<ZombieGrannyMediator>& type) { type.Base<ZombieMediator>(); }
};
class ZombieBruteMediator final : public ZombieMediator {
 public:
  static void Describe(Core::TypeTable<ZombieBruteMediator>& type) { type.Base<ZombieMediator>(); }
};

CORE_ENUM(ZombieBlinkState, POPIN = 0, POPOUT = 1, STAY = 2, HIDE = 3);

// Pops up at a random place between its markers, stays, sinks and stays hidden, over and over, instead of
// walking.
class ZombieBlinkMediator final : public ZombieMediator {
 public:
  static constexpr ZombieBlinkState SEQUENCE[] = {ZombieBlinkState::POPIN, ZombieBlinkState::STAY,
                                                  ZombieBlinkState::POPOUT, ZombieBlinkState::HIDE};
  // Kept this far inside each marker, in the lane's points.
  static constexpr float MARKER_MARGIN = 40;

  static void Describe(Core::TypeTable<ZombieBlinkMediator>& type) { type.Base<ZombieMediator>(); }
  void OnInit() override;
  void InitZombie() override;
  void UpdateMovement(float seconds) override;
  void CancelUpdateMovement() override;
  ZombieBlinkState State() const;
  bool IsBusy() const { return _busy; }

 private:
  void PopIn();
  void Stay(float minimum, float maximum);
  void PopOut();
  void Done();

  std::map<ZombieBlinkState, std::function<void()>> handlers;
  std::int32_t stateIndex = -1;
  bool _busy = false;
  float _startH = 0;
  Core::Ref<Engine::Tween> _currTween;
};

// Walks while it shows, and leaves the stage once its time is up; or, out of self-destruct mode, hides and
// stands still for a while, then shows and walks again.
class ZombieTrapMediator final : public ZombieMediator {
 public:
  static constexpr char ROUTINE_GROUP[] = "com.qorgames.videobingo.meta.shooter.ZombieTrapMediator";
  static constexpr float PANEL_SECONDS = 1;

  static void Describe(Core::TypeTable<ZombieTrapMediator>& type) { type.Base<ZombieMediator>(); }
  void InitZombie() override;
  void Reset() override;
  void UpdateMovement(float seconds) override;
  void Cleanup() override;
  bool IsVisible() const { return isVisible; }

  bool selfDestructMode = true;

 private:
  void ShowZombie(bool show);
  Core::Routine ShowRoutine(bool show);
  void SelfDestruct();

  bool isVisible = false;
  float showTimer = 0;
  float respawnTimer = 0;
  float respawnTime = 0;
  Core::Handle showRoutine;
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
  // The drawing order of the lane's zombies; its blasts draw ten above.
  std::int32_t layerOrder = 0;
  std::vector<Core::Ref<Engine::Node>> spawnPositions;
  Core::Ref<Engine::Node> leftMarker;
  Core::Ref<Engine::Node> rightMarker;
  std::vector<Core::Ref<Engine::Node>> slots;
};

class LaneMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINE_GROUP[] = "com.qorgames.videobingo.meta.shooter.LaneMediator";
  // The lane-local height at which a throw meets a zombie, and at which a miss is told.
  static constexpr float HIT_DROP_Y = 1.0f;

  static void Describe(Core::TypeTable<LaneMediator>& type);
  void Init(LaneView& view, MetagameZombieModel& model, MetagameAssets& assets, SpawnZombie& spawnZombie,
            KillZombie& killZombie, PlayZombieHitAnimation& hitAnimation, PlayMissAnimation& missAnimation,
            OnLevelComplete& levelComplete, VBAudioController* audio, GameModel* gameModel);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnSpawn(ZombieOnStage zombie);
  void OnKill(SpawnId id, bool selfDestruct);
  void OnHit(ClickData click, std::int32_t award);
  void OnMiss(ClickData click);
  void OnLevelCompleted();
  // Sends a zombie that still stands back to the pool at once.
  void Retire(ZombieView& zombie);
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
