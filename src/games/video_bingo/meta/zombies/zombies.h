// The zombie lanes: zombies of six kinds walk lanes, and each tap throws a pumpkin that spends one
// collectible won in the rounds. The device decides hits, kills, streaks and the end of a wave, and sends
// them with the wave's completion or the save on the way back to bingo; nothing goes out per tap. The backend
// answers every request with the wave to play, the enemies still to come, the kill totals and the stage last
// saved, and pays the awards. The player's texts speak of Easter baskets and eggs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/random.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/records.h"

namespace com::qorgames::videobingo {
// Declared in the parent namespace because the same line inside shooter would introduce a
// different class, and MetagameAssets::PooledAssets would then refer to that one.
class ObjectPoolManager;
}

namespace com::qorgames::videobingo::meta::shooter {

class MetagameShooterReferenceCache;

// NONE and MAX are bounds rather than kinds: the six real kinds are 1 to 6, so a loop over them
// starts at 1 and stops below MAX. A default-built ZombieOnStage holds NONE until its type is set.
CORE_ENUM(ZombieType, NONE = 0, NORMAL = 1, SPEED = 2, GRANNY = 3, BRUTE = 4, BLINK = 5, TRAP = 6, MAX = 7);
// NONE is -1 here, unlike in ZombieType, because 0 already means WALKING. A moveType left at its
// default of 0 therefore has the number of a real movement, not of a missing one.
CORE_ENUM(MovementType, NONE = -1, WALKING = 0, RUNNING = 1, TELEPORT = 2, MAX = 3);

struct MetagameShooterConstants {
  static constexpr float BLINK_ZOMBIE_TWEEN_TIME = 0.7f;
  static constexpr float BLINK_ZOMBIE_STAY_TIME_MIN = 1.0f;
  static constexpr float BLINK_ZOMBIE_STAY_TIME_MAX = 2.0f;
  static constexpr float BLINK_ZOMBIE_HIDE_TIME_MIN = 1.0f;
  static constexpr float BLINK_ZOMBIE_HIDE_TIME_MAX = 2.0f;
  static constexpr float TRAP_ZOMBIE_HIDE_TIME_MIN = 3.0f;
  static constexpr float TRAP_ZOMBIE_HIDE_TIME_MAX = 4.0f;
  static constexpr char PREFAB_PUMPKIN[] = "PfPumpkin";
  static constexpr char PREFAB_PUMPKIN_BLAST[] = "PfPumpkinBlast";
  static constexpr float PUMPKIN_BLAST_ANIM_DURATION = 0.5f;
  static constexpr char PUMPKIN_BLAST_ANIM_NAME[] = "Blast";
  static constexpr float PUMPKIN_MOVE_DURATION = 0.3f;
  static constexpr char PUMPKIN_MISS_TEXT[] = "Miss";
  static constexpr std::int32_t MISS_LANE_ID = 1;
  static constexpr float PUMPKIN_MISS_POSITION_Y = -1.3f;
  static constexpr char OUT_OF_AMMO_TEXT[] = "Shucks - no more eggs!";
  static constexpr float REWARD_DELAY_AFTER_ZOMBIE_KILL = 0.3f;
  static constexpr char WAVE_COMPLETE_TEXT[] = "Easter Eggs Filled!";
  static constexpr float WAVE_COMPLETE_POS_Y = 40;
  // The escape stands for a curly apostrophe. It takes three bytes in UTF-8, so the size of this
  // array is not the number of characters shown.
  static constexpr char METAGAME_COMPLETE_TEXT[] = "You\u2019ve filled all the Baskets!";
  static constexpr float ZOMBIE_SPEED_MULTIPLIER = 0.5f;
  static constexpr float COLLECTIBLE_DROP_OFFSET = 30;
  static constexpr std::int32_t DAMAGE_HIT = -999;
  static constexpr char PREFAB_NOTIFY_TEXT[] = "PfTextPopup";
  static constexpr char PREFAB_SQUASH_TEXT[] = "PfSquashTextPopup";
  static constexpr char PREFAB_HIT_TEXT[] = "PfHitFloatText";
  // The streak texts by the streak's kill count, {0} the award; a count that is no key shows none.
  static const std::map<std::int32_t, std::string>& KILL_STREAK_FANFARE();
};

struct MetaUtility {
  // min + (max - min) x u, u uniform in [0, 1), from the run's shared random source, so that a run's seed
  // repeats the lanes as it repeats the rest of the game.
  static double RandDoubleInRange(double min, double max);
  // Returns the source by reference so that draws advance the one shared sequence. Adding,
  // removing or reordering a draw changes what later draws give for the same seed.
  static Core::Random& Generator();
};

// One kind of zombie as the engine configuration describes it; the state of a zombie in play is
// kept apart, in ZombieOnStage. The defaults describe a zombie that needs one shot and awards
// nothing.
struct ZombieData {
  static void Describe(Core::TypeTable<ZombieData>& type);
  std::int32_t id = 0;
  std::string name;
  std::int32_t moveSpeed = 1;
  bool cancelSquashStreak = false;
  std::int32_t shootsToKill = 1;
  std::int32_t moveType = 0;
  std::int32_t disappearTimerInSec = 0;
  std::int32_t awardPoint = 0;
};

struct EnemyInLevel {
  static void Describe(Core::TypeTable<EnemyInLevel>& type);
  std::int32_t enemyId = 0;
  std::int32_t count = 0;
};

// The configured form of a wave. LevelStatus carries similar values for a wave in progress but is
// an unrelated type with other member names (id and levelId, isbonusLevel and isBonusLevel), so
// moving values between the two goes member by member.
struct LevelData {
  static void Describe(Core::TypeTable<LevelData>& type);
  std::int32_t id = 0;
  std::int32_t totalEnemiesToKill = 0;
  std::int32_t maxSpawnCount = 0;
  std::int32_t spawnIntervalInSec = 0;
  bool isbonusLevel = false;
  std::vector<EnemyInLevel> levelEnemies;
};

// Three different numbers that are easy to mix up: of these, the model's UpdateKillStreakAward
// records killCount, not id or award.
struct KillStreakData {
  static void Describe(Core::TypeTable<KillStreakData>& type);
  std::int32_t id = 0;
  std::int32_t killCount = 0;
  std::int32_t award = 0;
};

struct GamePlay {
  static void Describe(Core::TypeTable<GamePlay>& type);
  std::vector<LevelData> waveInfo;
  std::vector<KillStreakData> killStreaks;
};

struct VBZombieMiniGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<VBZombieMiniGameEngine>& type);
  std::string ToString() const;
  std::vector<ZombieData> zombieList;
  GamePlay gamePlay;
};

// Both counts start at 0, so code that turns them into a fraction must rule out a required of 0
// before dividing.
struct ProgressData {
  static void Describe(Core::TypeTable<ProgressData>& type);
  std::int32_t completed = 0;
  std::int32_t required = 0;
};

// Kill counts travel as a list of these pairs, while the model keeps them in a map keyed by
// ZombieType. Passing between the two needs a conversion from the plain id to the enum and back.
struct KilledCount {
  static void Describe(Core::TypeTable<KilledCount>& type);
  std::int32_t id = 0;
  std::int32_t count = 0;
};

// The counterpart of EnemyInLevel for a wave in progress. The member is enemyID here and enemyId
// there, and the order of the members differs too, so a positional initialiser written for one
// would swap id and count in the other.
struct EnemyStatus {
  static void Describe(Core::TypeTable<EnemyStatus>& type);
  std::int32_t count = 0;
  std::int32_t enemyID = 0;
};

struct LevelStatus {
  static void Describe(Core::TypeTable<LevelStatus>& type);
  std::int32_t levelId = 0;
  std::int32_t totalEnemiesToKill = 0;
  bool isBonusLevel = false;
  std::int32_t maxSpawnCount = 0;
  std::int32_t spawnIntervalInSec = 0;
  std::vector<EnemyStatus> levelEnemies;
};

struct SpawnId {
  static void Describe(Core::TypeTable<SpawnId>& type);
  // Both parts must match: lane 1 position 2 equals another lane 1 position 2, but not lane 1
  // position 3 or lane 2 position 2.
  bool operator==(const SpawnId& other) const { return laneId == other.laneId && posId == other.posId; }
  std::string ToString() const;
  std::int32_t laneId = 0;
  std::int32_t posId = 0;
};

struct ZombieOnStage {
  static void Describe(Core::TypeTable<ZombieOnStage>& type);
  ZombieType type = ZombieType::NONE;
  SpawnId spawnId;
  std::int32_t health = 0;
  std::int32_t direction = 1;
};

// The part of the progress that describes the device's own stage. As clientData it sits in the
// shared fields, so it goes out with a request and comes back in the reply's wave, which lets a
// stage be restored later.
struct ZombieSaveData {
  static void Describe(Core::TypeTable<ZombieSaveData>& type);
  std::vector<ZombieOnStage> zombiesOnStage;
  std::int32_t selfDestructZombies = 0;
  std::int32_t waveId = 0;
};

// The fields that the request parameters and the reply's wave share.
struct ZombieProgressFields {
  bool currentNodeComplete = false;
  std::vector<KilledCount> zombiesKilled;
  std::vector<std::int32_t> killStreakCount;
  std::int32_t currentStreakCount = 0;
  ProgressData totalProgress;
  ProgressData levelProgress;
  LevelStatus remainingEnemies;
  ZombieSaveData clientData;
  std::int32_t collectibleCount = 0;
};

// Joins the interface common to the mini-games with the zombie fields. Because the reply's wave
// derives from the same ZombieProgressFields, a field added there appears in both directions.
struct MetagameZombieSpinParams : VBMiniGameSpinParams, ZombieProgressFields {
  static void Describe(Core::TypeTable<MetagameZombieSpinParams>& type);
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  // The level has no field of its own: it is the levelId of remainingEnemies. Parameters whose
  // remainingEnemies was never filled report level 0, so fill it before anything asks for the
  // level.
  std::int32_t GetCurrentMetagameLevel() const override { return remainingEnemies.levelId; }
  std::string ToString() const;
};

// Adds to the shared fields the flag that the result's IsTLCCompleted returns. The flag tells of
// the whole metagame, whereas currentNodeComplete tells of a single node.
struct ZombieWaveData : ZombieProgressFields {
  static void Describe(Core::TypeTable<ZombieWaveData>& type);
  bool isMetaGameCompleted = false;
};

struct MetagameZombieSessionState : TypedLumoSessionState<MetagameZombieSpinParams> {
  static void Describe(Core::TypeTable<MetagameZombieSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetagameZombieSpinParams>>();
  }
  Core::Value ToValue() const override {
    // Here *this has the type of this class; a version inherited from the base would pass the base
    // type instead.
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

// The reply has two halves. metaGameWins holds the wave and the completion flag, while
// newSessionState holds the collectibles, the token balance and the level, and the overrides below
// pick from one or the other.
struct MetagameZombieSpinResultVO : IMetaSpinResultVO {
  static void Describe(Core::TypeTable<MetagameZombieSpinResultVO>& type);
  std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const override {
    return newSessionState.GetCollectibles();
  }
  std::int64_t GetTokenBalance() const override { return newSessionState.TokenBalance; }
  bool IsTLCCompleted() const override { return metaGameWins.isMetaGameCompleted; }
  std::int32_t GetCurrentLevel() const override {
    // Reads the level from the parameters inside the new session state, not from
    // metaGameWins.remainingEnemies, although that also carries a levelId.
    return newSessionState.miniGameSpinParams.GetCurrentMetagameLevel();
  }
  Core::Value ToValue() const override;

  std::int32_t totalPayout = 0;
  ZombieWaveData metaGameWins;
  MetagameZombieSessionState newSessionState;
};

class MetagameZombieMiniGameRoot final : public IMiniGameRoot {
 public:
  // Shares ownership of the state instead of copying it, so changes made through this root are
  // seen by whoever else holds the same state. An empty pointer is accepted, and the getters below
  // then return null.
  explicit MetagameZombieMiniGameRoot(std::shared_ptr<MetagameZombieSessionState> state)
      : rootObject(std::move(state)) {}
  IMiniGameSpinParams* GetMiniGameSpinParams() override {
    // The pointer aims inside the session state and owns nothing. It is valid only while some
    // shared_ptr keeps that state alive, and it is null when the root was built without one.
    return rootObject ? &rootObject->miniGameSpinParams : nullptr;
  }
  Core::Value ToValue() const override;
  MetagameZombieSessionState* GetLumoSessionState() const { return rootObject.get(); }

  std::shared_ptr<MetagameZombieSessionState> rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

// One tap: the zombie hit, none for a miss, and where, in screen points.
struct ClickData {
  std::optional<SpawnId> spawnId;
  // The single 0 sets both x and y.
  glm::vec2 location{0};
};

// The working state of the lanes. The configuration supplies the kinds and waves, a reply's wave
// is loaded over it by LoadWave, and FillRequest reads it back into the next request. The queue
// holds bare kinds, which gain a place and health only as ZombieOnStage entries on the stage.
class MetagameZombieModel final : public MetagameModel {
 public:
  static constexpr std::int32_t COLLECTIBLE_ID = 1;

  const ZombieData* GetZombieOfType(ZombieType type) const;
  ZombieOnStage* GetZombieOnStage(const SpawnId& spawnId);
  // The default of -1 can never be a position in the queue, so 0 stays free to mean the front.
  void AddZombieToQueue(ZombieType type, std::int32_t insertIndex = -1);
  ZombieType GetNextInQueue();
  void PopulateZombiesInQueue();
  ZombieOnStage& AddZombieToStageList(ZombieType type, const SpawnId& spawnId);
  std::int32_t RemoveZombieOnStage(const SpawnId& spawnId, bool selfDestruct);
  void UpdateKillCount(ZombieType type);
  const KillStreakData* GetKillStreakAward() const;
  // Appends without looking for duplicates, so the list is a history and not a set: streaks of 3,
  // 5 and again 3 kills leave {3, 5, 3}.
  void UpdateKillStreakAward(const KillStreakData& streak) { streakCount.push_back(streak.killCount); }
  bool IsLastMileStone(std::int32_t level) const;
  void ResetOnSave() override;
  void ResetOnNodeComplete() override;
  Core::Value ToValue() const;

  std::shared_ptr<VBZombieMiniGameEngine> zombieGameConfig;
  std::shared_ptr<MetagameZombieSpinResultVO> resultVO;
  LevelData currentWave;
  // Reading this map or zombiesKilled with operator[] inserts a count of 0 for a kind that was
  // absent. Use find where an extra entry would matter, for example before the map is turned into
  // a list.
  std::map<ZombieType, std::int32_t> zombiesRemaining;
  std::map<ZombieType, std::int32_t> zombiesKilled;
  std::int32_t totalZombiesKilled = 0;
  std::int32_t zombiesKilledInWave = 0;
  // The zombies live inside the vector, so adding or removing one can invalidate pointers and
  // references into it. Keep a SpawnId and look the zombie up again rather than holding a pointer
  // across such a change.
  std::vector<ZombieOnStage> zombiesOnStage;
  std::vector<ZombieType> zombiesInQueue;
  std::vector<std::int32_t> streakCount;
  std::int32_t currentStreakCount = 0;
  std::int32_t selfDestructZombieCount = 0;
  std::int32_t maxKillStreakCount = 0;
};

class MetagameAssets final : public Core::Object {
 public:
  Core::Ref<MetagameShooterReferenceCache> References;
  Core::Ref<ObjectPoolManager> PooledAssets;
};

// Each signal is a class of its own even where the arguments are the same. With plain Signal<> the
// ones without arguments would all be one type, and injection by type could not tell them apart.
class ShowZombieLevel final : public injection::Signal<> {};
class OnLevelReady final : public injection::Signal<> {};
class OnLevelComplete final : public injection::Signal<> {};
class PumpkinShot final : public injection::Signal<std::optional<SpawnId>> {};
class OnPumpkinShotComplete final : public injection::Signal<> {};
class SpawnZombie final : public injection::Signal<ZombieOnStage> {};
class KillZombie final : public injection::Signal<SpawnId, bool> {};
class UpdateZombieHealth final : public injection::Signal<SpawnId, std::int32_t> {};
class OnZombieClick final : public injection::Signal<ClickData> {};
class PlayZombieHitAnimation final : public injection::Signal<ClickData, std::int32_t> {};
class PlayMissAnimation final : public injection::Signal<ClickData> {};
class PlayOutofAmmoAnimation final : public injection::Signal<> {};
class PlayKillStreakAnimation final : public injection::Signal<std::string> {};

class MetagameZombie final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameZombie>& type) {
    type.Base<MetaGameBinder>().Inject(&MetagameZombie::Inject);
  }
  void Inject(IVBNetworkService& network) { networkService = &network; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  // Reads the lanes' engine configuration from what the network service holds.
  void InitSpinService() override;
  bool EnableClickHandler() const override { return true; }
  std::int32_t GetFTUEInfoCount() const override { return 3; }
  void UnbindInjections() override;

 private:
  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

// Like the other commands here that have an Init, it receives its collaborators by reference and
// keeps plain pointers. They are null until Init has run, so Init must come before Execute, and
// the objects must outlive the command.
class InitMetagameZombieCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetagameZombieCommand>& type);
  void Init(MetagameZombieModel& model, MetaGameObjectRefs& refs);

 protected:
  void ExtractConfigData() override;

 private:
  MetagameZombieModel* model = nullptr;
  MetaGameObjectRefs* refs = nullptr;
};

class ShowMetagameZombieCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetagameZombieCommand>& type);
  void Init(InitMetaGameSignal& initMetaGame);
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGame = nullptr;
};

class MetagameZombieSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetagameZombieSpinResultCommand>& type);
  void Init(MetagameZombieModel& model, ShowZombieLevel& showZombieLevel);
  void Execute() override;
  // Loads the reply's wave into the model: wave, totals, streak, remaining enemies, stage and queue.
  static void LoadWave(MetagameZombieModel& model, const ZombieWaveData& wave);

 private:
  MetagameZombieModel* model = nullptr;
  ShowZombieLevel* showZombieLevel = nullptr;
};

// Fills a request's parameters with the device's kills, streaks and stage.
void FillRequest(MetagameZombieSpinParams& params, const MetagameZombieModel& model,
                 const CollectionsModel& collections, std::int32_t selfDestructZombies, std::int32_t waveId);

// Holds the same two objects as SaveMetagameZombieDataCommand, the model and the collections,
// because those are what FillRequest reads. Anything new that a request needs from elsewhere must
// be injected into both commands.
class OnMetagameZombieProgressNodeComplete final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetagameZombieProgressNodeComplete>& type);
  void Init(MetagameZombieModel& model, CollectionsModel& collections);
  void Execute() override;

 private:
  MetagameZombieModel* model = nullptr;
  CollectionsModel* collections = nullptr;
};

class SaveMetagameZombieDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetagameZombieDataCommand>& type);
  void Init(MetagameZombieModel& model, CollectionsModel& collections);
  void Execute() override;

 private:
  MetagameZombieModel* model = nullptr;
  CollectionsModel* collections = nullptr;
};

// Replaces only the RequestTypedState step and adds no Init or Execute, so the rest of the run is
// that of the base command.
class UpdateMetaZombieSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaZombieSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }

 protected:
  bool RequestTypedState() override;
};

class ShowZombieLevelCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowZombieLevelCommand>& type) { type.Base<VBCommand>(); }
  void Execute() override {}
};

// Turns one tap into one of three outcomes, each with its own signal: no collectible left to
// throw, a miss, or a hit on the zombie named in the click.
class OnClickPlayAnimCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnClickPlayAnimCommand>& type);
  // The click is taken by value so that the command owns its copy, while the model, collections
  // and signals are shared objects it only points to.
  void Init(ClickData click, MetagameZombieModel& model, CollectionsModel& collections,
            PlayOutofAmmoAnimation& outOfAmmo, PlayMissAnimation& miss, PlayZombieHitAnimation& hit);
  void Execute() override;

 private:
  ClickData click;
  MetagameZombieModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  PlayOutofAmmoAnimation* outOfAmmo = nullptr;
  PlayMissAnimation* miss = nullptr;
  PlayZombieHitAnimation* hit = nullptr;
};

// The caller shares ownership, so the state stays alive even if the service lets go of it
// meanwhile. The result has the type that the constructor of MetagameZombieMiniGameRoot takes.
std::shared_ptr<MetagameZombieSessionState> HeldZombieState(IVBNetworkService& network);

// Registers from inside shooter. The function of the same name in meta is a different one, so a
// call must be qualified to reach the intended one.
void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::shooter
