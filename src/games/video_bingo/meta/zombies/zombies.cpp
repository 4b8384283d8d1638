/*
 * Runs the zombie shooter metagame of video bingo, from the JSON layout of its records to the
 * commands that open it, load a wave, save progress and react to clicks. The init command puts the
 * configuration in the shared MetagameZombieModel, and a spin reply then passes through LoadWave,
 * which rebuilds the wave, stage and queue before ShowZombieLevel is dispatched. Kills and
 * self-destructs build up in the model until FillRequest copies them into the next request. The
 * configuration must therefore be in the model before a reply with an unfinished game is handled,
 * or that reply is logged as an error and no level is shown.
 */
#include "games/video_bingo/meta/zombies/zombies.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/json.h"
#include "core/runtime.h"
#include "games/video_bingo/meta/zombies/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/components.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::shooter {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Shared by the outgoing MetagameZombieSpinParams and the incoming ZombieWaveData, so both
// directions keep the same keys. Self can't be deduced and must be named at the call, while Type
// follows from the argument.
template <class Self, class Type>
void ProgressFields(Type& type) {
  // The attribute string replaces the member name as the JSON key. Take care with the streaks: the
  // key "streakCount" carries currentStreakCount, whereas the model's own streakCount is sent as
  // killStreakCount.
  type.Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("zombiesKilled", &Self::zombiesKilled, JsonPropertyAttribute{"killCount"})
      .Field("killStreakCount", &Self::killStreakCount)
      .Field("currentStreakCount", &Self::currentStreakCount, JsonPropertyAttribute{"streakCount"})
      .Field("totalProgress", &Self::totalProgress)
      .Field("levelProgress", &Self::levelProgress)
      .Field("remainingEnemies", &Self::remainingEnemies)
      .Field("clientData", &Self::clientData)
      .Field("collectibleCount", &Self::collectibleCount);
}

}  // namespace

// Keys are exact streak lengths, so a streak of 4 has no entry and a lookup must cope with a miss.
// {0} marks the place of the token amount. The map is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::map<std::int32_t, std::string>& MetagameShooterConstants::KILL_STREAK_FANFARE() {
  static const std::map<std::int32_t, std::string> texts{
      {3, "Triple Hoop!\n+{0} Tokens"}, {5, "Prime Hoop!\n+{0} Tokens"}, {7, "Lucky Hoop!\n+{0} Tokens"}};
  return texts;
}

// Queue shuffling and the starting direction of zombies draw from this one shared generator, so an
// extra draw anywhere shifts the results that follow it.
Core::Random& MetaUtility::Generator() {
  return Core::SharedRandom();
}

// Scales one draw linearly over the range: with min 2, max 6 and a draw of 0.25 the result is 2 +
// 4 * 0.25 = 3.
double MetaUtility::RandDoubleInRange(double min, double max) {
  return min + (max - min) * Generator().NextDouble();
}

// Records

void ZombieData::Describe(Core::TypeTable<ZombieData>& type) {
  // The key "disapperTimerInSec" is spelled differently from its member. It is part of the data
  // format, so tidying the spelling here would stop the field from being matched.
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &ZombieData::id)
      .Field("name", &ZombieData::name)
      .Field("moveSpeed", &ZombieData::moveSpeed)
      .Field("cancelSquashStreak", &ZombieData::cancelSquashStreak)
      .Field("shootsToKill", &ZombieData::shootsToKill)
      .Field("moveType", &ZombieData::moveType)
      .Field("disappearTimerInSec", &ZombieData::disappearTimerInSec,
             JsonPropertyAttribute{"disapperTimerInSec"})
      .Field("awardPoint", &ZombieData::awardPoint);
}

void EnemyInLevel::Describe(Core::TypeTable<EnemyInLevel>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("enemyId", &EnemyInLevel::enemyId)
      .Field("count", &EnemyInLevel::count);
}

// One wave as configured. LoadWave finds it by its position in the list, not by searching for its
// id, so the order of the configured waves matters.
void LevelData::Describe(Core::TypeTable<LevelData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &LevelData::id)
      .Field("totalEnemiesToKill", &LevelData::totalEnemiesToKill)
      .Field("maxSpawnCount", &LevelData::maxSpawnCount)
      .Field("spawnIntervalInSec", &LevelData::spawnIntervalInSec)
      .Field("isbonusLevel", &LevelData::isbonusLevel)
      .Field("levelEnemies", &LevelData::levelEnemies);
}

// LoadWave takes the last entry's killCount as the maximum streak and GetKillStreakAward keeps the
// last entry that fits, so both rely on the list rising by killCount.
void KillStreakData::Describe(Core::TypeTable<KillStreakData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &KillStreakData::id)
      .Field("killCount", &KillStreakData::killCount, JsonPropertyAttribute{"count"})
      .Field("award", &KillStreakData::award);
}

void GamePlay::Describe(Core::TypeTable<GamePlay>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("waveInfo", &GamePlay::waveInfo, JsonPropertyAttribute{"miniGameLevelsList"})
      .Field("killStreaks", &GamePlay::killStreaks);
}

void VBZombieMiniGameEngine::Describe(Core::TypeTable<VBZombieMiniGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("zombieList", &VBZombieMiniGameEngine::zombieList, JsonPropertyAttribute{"enemyList"})
      .Field("gamePlay", &VBZombieMiniGameEngine::gamePlay);
}

// Goes through the fields listed in Describe, so a member left out there is missing from the
// logged text as well as from the data exchanged.
std::string VBZombieMiniGameEngine::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void ProgressData::Describe(Core::TypeTable<ProgressData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("completed", &ProgressData::completed)
      .Field("required", &ProgressData::required);
}

void KilledCount::Describe(Core::TypeTable<KilledCount>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &KilledCount::id)
      .Field("count", &KilledCount::count);
}

// The key here is "enemyID", while the configuration's EnemyInLevel uses "enemyId". The two
// records are not interchangeable under case-sensitive keys.
void EnemyStatus::Describe(Core::TypeTable<EnemyStatus>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("count", &EnemyStatus::count)
      .Field("enemyID", &EnemyStatus::enemyID);
}

// The reply's view of a wave, with counts still to be killed, as opposed to the configured
// LevelData. Its key is "isBonusLevel", where LevelData has "isbonusLevel".
void LevelStatus::Describe(Core::TypeTable<LevelStatus>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("levelId", &LevelStatus::levelId, JsonPropertyAttribute{"id"})
      .Field("totalEnemiesToKill", &LevelStatus::totalEnemiesToKill)
      .Field("isBonusLevel", &LevelStatus::isBonusLevel)
      .Field("maxSpawnCount", &LevelStatus::maxSpawnCount)
      .Field("spawnIntervalInSec", &LevelStatus::spawnIntervalInSec)
      .Field("levelEnemies", &LevelStatus::levelEnemies);
}

void SpawnId::Describe(Core::TypeTable<SpawnId>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("laneId", &SpawnId::laneId)
      .Field("posId", &SpawnId::posId);
}

// Lane 2, position 5 gives "[l:2, p:5]".
std::string SpawnId::ToString() const {
  return fmt::format("[l:{}, p:{}]", laneId, posId);
}

void ZombieOnStage::Describe(Core::TypeTable<ZombieOnStage>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("type", &ZombieOnStage::type)
      .Field("spawnId", &ZombieOnStage::spawnId)
      .Field("health", &ZombieOnStage::health)
      .Field("direction", &ZombieOnStage::direction);
}

// Client-side state that makes a round trip: FillRequest writes it into a save, and LoadWave takes
// the stage and the self-destruct count back from the reply to resume the wave.
void ZombieSaveData::Describe(Core::TypeTable<ZombieSaveData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("zombiesOnStage", &ZombieSaveData::zombiesOnStage)
      .Field("selfDestructZombies", &ZombieSaveData::selfDestructZombies)
      .Field("waveId", &ZombieSaveData::waveId);
}

void MetagameZombieSpinParams::Describe(Core::TypeTable<MetagameZombieSpinParams>& type) {
  type.Attribute(JsonSerializationAttribute()).Base<VBMiniGameSpinParams>();
  ProgressFields<MetagameZombieSpinParams>(type);
}

std::string MetagameZombieSpinParams::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void ZombieWaveData::Describe(Core::TypeTable<ZombieWaveData>& type) {
  type.Attribute(JsonSerializationAttribute());
  ProgressFields<ZombieWaveData>(type);
  // Separate from the shared "isComplete" field. This flag is the one that the spin result command
  // reads to decide whether there is a wave to load.
  type.Field("isMetaGameCompleted", &ZombieWaveData::isMetaGameCompleted,
             JsonPropertyAttribute{"metaGameCompletionTriggered"});
}

void MetagameZombieSpinResultVO::Describe(Core::TypeTable<MetagameZombieSpinResultVO>& type) {
  using Self = MetagameZombieSpinResultVO;
  type.Attribute(JsonSerializationAttribute())
      .Field("totalPayout", &Self::totalPayout)
      .Field("metaGameWins", &Self::metaGameWins)
      .Field("newSessionState", &Self::newSessionState, JsonPropertyAttribute{"newGameState"});
}

// Gives the wave data alone, so the payout and the new session state do not show up in the
// breadcrumb written from it.
Core::Value MetagameZombieSpinResultVO::ToValue() const {
  return JsonPreSerialize(metaGameWins);
}

// A missing state is written as an explicit null, so the "state" key is present in either case.
Core::Value MetagameZombieMiniGameRoot::ToValue() const {
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// The state that the adapter holds, read as the zombie lanes' own record when a shared one has taken its
// place, so that a request always carries the game's parameters.
std::shared_ptr<MetagameZombieSessionState> HeldZombieState(IVBNetworkService& network) {
  const std::shared_ptr<ILumoSessionState> held = network.GetSessionState();
  if (auto typed = std::dynamic_pointer_cast<MetagameZombieSessionState>(held)) return typed;
  // Also covers an adapter that holds no state, since a dynamic_cast of a null pointer gives null.
  const auto* data = dynamic_cast<const MetagameSessionStateData*>(held.get());
  if (data == nullptr) return nullptr;
  // Converts by way of the generic value, because the shared record is not an instance of the
  // zombie type and can't be cast to it. A successful result is put back in the adapter, and a
  // failed conversion leaves the held state alone and returns null.
  std::shared_ptr<MetagameZombieSessionState> typed =
      IVBNetworkService::ConvertOrNull<MetagameZombieSessionState>(data->ToValue());
  if (typed != nullptr) network.SetSessionState(typed);
  return typed;
}

// Model

const ZombieData* MetagameZombieModel::GetZombieOfType(ZombieType type) const {
  // Matches the enum's numeric value against the configured id. The result points into
  // zombieGameConfig and must not outlive it. Callers have to handle null, which means no
  // configuration or no such type.
  if (zombieGameConfig == nullptr) return nullptr;
  const auto found =
      std::ranges::find(zombieGameConfig->zombieList, static_cast<std::int32_t>(type), &ZombieData::id);
  return found != zombieGameConfig->zombieList.end() ? &*found : nullptr;
}

// The pointer refers to an element of zombiesOnStage, so adding or removing a zombie can
// invalidate it. Null means that nobody stands at that spawn position.
ZombieOnStage* MetagameZombieModel::GetZombieOnStage(const SpawnId& spawnId) {
  const auto found = std::ranges::find(zombiesOnStage, spawnId, &ZombieOnStage::spawnId);
  return found != zombiesOnStage.end() ? &*found : nullptr;
}

// An index of -1 appends. Other values are clamped to the queue: with three entries, 10 inserts at
// the end and -5 at the front, so the iterator stays in range.
void MetagameZombieModel::AddZombieToQueue(ZombieType type, std::int32_t insertIndex) {
  if (insertIndex == -1) {
    zombiesInQueue.push_back(type);
  } else {
    zombiesInQueue.insert(
        zombiesInQueue.begin() + std::clamp<std::ptrdiff_t>(insertIndex, 0, std::ssize(zombiesInQueue)),
        type);
  }
}

// NONE signals an empty queue, so callers must check for it before they spawn anything.
ZombieType MetagameZombieModel::GetNextInQueue() {
  if (zombiesInQueue.empty()) return ZombieType::NONE;
  const ZombieType next = zombiesInQueue.front();
  zombiesInQueue.erase(zombiesInQueue.begin());
  return next;
}

// Adds one queue entry per remaining zombie, then shuffles. It appends to what is already queued,
// which is why LoadWave clears the queue first. A zero or negative count adds nothing.
void MetagameZombieModel::PopulateZombiesInQueue() {
  for (const auto& [type, count] : zombiesRemaining) {
    for (std::int32_t i = 0; i < count; ++i) AddZombieToQueue(type);
  }
  Core::Random& random = MetaUtility::Generator();
  // Forward Fisher-Yates shuffle: position i swaps with a random one from i to the end, so with
  // four entries i = 1 picks among 1, 2 and 3. Writing i + 1 < size() rather than i < size() - 1
  // avoids unsigned wrap-around on an empty queue.
  for (std::size_t i = 0; i + 1 < zombiesInQueue.size(); ++i) {
    std::swap(zombiesInQueue[i], zombiesInQueue[i + random.Index(zombiesInQueue.size() - i)]);
  }
}

// A type without configuration data gets a health of 1, so it still falls to a single hit. The
// direction is -1 or 1 at random. The returned reference holds until zombiesOnStage next changes.
ZombieOnStage& MetagameZombieModel::AddZombieToStageList(ZombieType type, const SpawnId& spawnId) {
  const ZombieData* data = GetZombieOfType(type);
  ZombieOnStage zombie{.type = type,
                       .spawnId = spawnId,
                       .health = data != nullptr ? data->shootsToKill : 1,
                       .direction = MetaUtility::Generator().Index(2) == 0 ? -1 : 1};
  zombiesOnStage.push_back(zombie);
  return zombiesOnStage.back();
}

// Returns how many zombies are left on stage. An unknown position changes nothing and still
// returns that count.
std::int32_t MetagameZombieModel::RemoveZombieOnStage(const SpawnId& spawnId, bool selfDestruct) {
  const auto found = std::ranges::find(zombiesOnStage, spawnId, &ZombieOnStage::spawnId);
  if (found != zombiesOnStage.end()) {
    // A zombie that destroys itself is not a kill, so it skips the kill counters. Its own counter
    // is saved, and LoadWave later subtracts it from the remaining traps.
    if (selfDestruct) {
      ++selfDestructZombieCount;
    } else {
      UpdateKillCount(found->type);
    }
    const ZombieData* data = GetZombieOfType(found->type);
    VBLog::LeaveBreadcrumb(fmt::format("----- REMOVING  zombie  : {}, {}, {}", spawnId.ToString(),
                                       data != nullptr ? data->name : "", found->health));
    // Erasing comes last because the kill count and the log line still read the element through
    // found.
    zombiesOnStage.erase(found);
  }
  return static_cast<std::int32_t>(zombiesOnStage.size());
}

// Types flagged cancelSquashStreak do not advance the total or the wave progress, yet they are
// counted per type, since FillRequest needs those counts to lower the remaining enemies. A type
// without data counts as an ordinary kill.
void MetagameZombieModel::UpdateKillCount(ZombieType type) {
  const ZombieData* data = GetZombieOfType(type);
  if (data == nullptr || !data->cancelSquashStreak) {
    ++totalZombiesKilled;
    ++zombiesKilledInWave;
  }
  ++zombiesKilled[type];
}

// Keeps the last entry whose threshold has been reached. With thresholds 3, 5 and 7, a streak of 6
// gives the entry for 5, and a streak of 2 gives null. The result points into the configuration.
const KillStreakData* MetagameZombieModel::GetKillStreakAward() const {
  if (currentStreakCount == 0 || zombieGameConfig == nullptr) return nullptr;
  const KillStreakData* award = nullptr;
  for (const KillStreakData& streak : zombieGameConfig->gamePlay.killStreaks) {
    if (streak.killCount <= currentStreakCount) award = &streak;
  }
  return award;
}

// Finds the first milestone that ends at or after the level and tests whether it is the final one.
// With milestones ending at 3, 6 and 10, level 4 gives false and level 7 true, while level 11 lies
// past them all and gives false. On an empty list the loop never reaches back().
bool MetagameZombieModel::IsLastMileStone(std::int32_t level) const {
  for (const VBMilestoneDataVO& milestone : mileStoneData) {
    if (milestone.levelCompleteID >= level) return milestone.id == mileStoneData.back().id;
  }
  return false;
}

// Drops the stage, the queue and the kill progress together, so nothing of the finished node is
// resumed. An empty stage also makes LoadWave take its zombies from the reply.
void MetagameZombieModel::ResetOnNodeComplete() {
  totalZombiesKilled = 0;
  zombiesKilledInWave = 0;
  zombiesInQueue.clear();
  zombiesOnStage.clear();
  zombiesKilled.clear();
  zombiesRemaining.clear();
  streakCount.clear();
  selfDestructZombieCount = 0;
  SetMetaGameComplete(false);
}

// Clears the counters but keeps the stage and the queue, so the zombies in play are not disturbed.
// LoadWave fills the progress totals again from the next reply.
void MetagameZombieModel::ResetOnSave() {
  zombiesKilled.clear();
  streakCount.clear();
  totalZombiesKilled = 0;
  zombiesKilledInWave = 0;
  maxKillStreakCount = 0;
}

// A snapshot for the log: the stage is written in full, but the queue as its length.
Core::Value MetagameZombieModel::ToValue() const {
  Core::Value stage = Core::Value::Array();
  for (const ZombieOnStage& zombie : zombiesOnStage) stage.Add(JsonPreSerialize(zombie));
  return Core::Value::Map({{"currentLevel", currentLevel},
                           {"totalZombiesKilled", totalZombiesKilled},
                           {"zombiesKilledInWave", zombiesKilledInWave},
                           {"currentStreakCount", currentStreakCount},
                           {"zombiesInQueue", static_cast<std::int64_t>(zombiesInQueue.size())},
                           {"zombiesOnStage", stage}});
}

// Binder

void MetagameZombie::InstallBindings(Core::Container& newContainer) {
  // Kept so that UnbindInjections can undo the bindings later. The pointer is borrowed, so the
  // container must still exist then.
  container = &newContainer;
  newContainer.Bind<MetagameZombieModel>().As<IMetaGameModel>();
  newContainer.Bind<MetagameAssets>();
  newContainer.Bind<OnLevelReady>();
  newContainer.Bind<OnLevelComplete>();
  newContainer.Bind<PumpkinShot>();
  newContainer.Bind<OnPumpkinShotComplete>();
  newContainer.Bind<SpawnZombie>();
  newContainer.Bind<KillZombie>();
  newContainer.Bind<UpdateZombieHealth>();
  newContainer.Bind<PlayZombieHitAnimation>();
  newContainer.Bind<PlayMissAnimation>();
  newContainer.Bind<PlayOutofAmmoAnimation>();
  newContainer.Bind<PlayKillStreakAnimation>();
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetagameZombieCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetagameZombieCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetagameZombieSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetagameZombieDataCommand>(newContainer);
  // The frame holds the completion signal; the zombie lanes' completion runs on it.
  injection::AddCommandToSignal<MetaNodeCompletionSignal, OnMetagameZombieProgressNodeComplete>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaZombieSessionStateCommand>(
      newContainer);
  injection::BindSignalToCommand<ShowZombieLevel, ShowZombieLevelCommand>(newContainer);
  injection::BindSignalToCommand<OnZombieClick, OnClickPlayAnimCommand>(newContainer);
}

void MetagameZombie::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<ZombieLevelView, ZombieLevelMediator>();
  binder.BindViewMediator<ZombieGameView, ZombieGameMediator>();
  binder.BindViewMediator<ZombieView, ZombieMediator>();
  binder.BindViewMediator<ZombieBlinkView, ZombieBlinkMediator>();
  binder.BindViewMediator<ZombieBruteView, ZombieBruteMediator>();
  binder.BindViewMediator<ZombieFastView, ZombieFastMediator>();
  binder.BindViewMediator<ZombieGrannyView, ZombieGrannyMediator>();
  binder.BindViewMediator<ZombieNormalView, ZombieNormalMediator>();
  binder.BindViewMediator<ZombieTrapView, ZombieTrapMediator>();
  binder.BindViewMediator<LaneView, LaneMediator>();
}

void MetagameZombie::InitSpinService() {
  MetaGameBinder::InitSpinService();
  // The base call above may leave the service unset, and ReadMiniGameEngine needs a reference to
  // it. The engine read here is just logged; the model receives its configuration in
  // InitMetagameZombieCommand.
  if (networkService == nullptr) return;
  const std::shared_ptr<VBZombieMiniGameEngine> engine =
      ReadMiniGameEngine<VBZombieMiniGameEngine>(*networkService);
  VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" +
                         (engine != nullptr ? engine->ToString() : std::string()));
}

// A signal added to InstallBindings for this game needs a matching line here. The game's own
// bindings go before the base class clears up the rest, and without a container that first step is
// skipped.
void MetagameZombie::UnbindInjections() {
  if (container) {
    container->Unbind<ShowZombieLevel>();
    container->Unbind<OnLevelReady>();
    container->Unbind<OnLevelComplete>();
    container->Unbind<PumpkinShot>();
    container->Unbind<OnPumpkinShotComplete>();
    container->Unbind<SpawnZombie>();
    container->Unbind<KillZombie>();
    container->Unbind<UpdateZombieHealth>();
    container->Unbind<OnZombieClick>();
    container->Unbind<PlayZombieHitAnimation>();
    container->Unbind<PlayMissAnimation>();
    container->Unbind<PlayOutofAmmoAnimation>();
    container->Unbind<PlayKillStreakAnimation>();
  }
  MetaGameBinder::UnbindInjections();
}

// Commands

void InitMetagameZombieCommand::Describe(Core::TypeTable<InitMetagameZombieCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetagameZombieCommand::Init);
}

// Stores borrowed pointers that the other methods use without a null check, so Init has to run
// before them.
void InitMetagameZombieCommand::Init(MetagameZombieModel& newModel, MetaGameObjectRefs& newRefs) {
  model = &newModel;
  refs = &newRefs;
}

void InitMetagameZombieCommand::ExtractConfigData() {
  Engine::Node* content = refs->GetTlcContainer();
  // The prepared sequence is optional: a missing container, an empty one or a first child without
  // OrderedExecution skips it, and the configuration is still read.
  if (auto* execution = content != nullptr && content->ChildCount() > 0
                            ? content->Child(0).Get<OrderedExecution>()
                            : nullptr) {
    execution->Init();
  }
  const std::shared_ptr<VBZombieMiniGameEngine> engine =
      ReadMiniGameEngine<VBZombieMiniGameEngine>(*networkService);
  // Without an engine the model keeps the configuration it had. If that is null, the spin result
  // command reports the error when it needs a wave.
  if (engine == nullptr) return;
  model->zombieGameConfig = engine;
  VBLog::LeaveBreadcrumb(" InitMetagameZombieCommand  (metaModel) :\n" + engine->ToString());
}

void ShowMetagameZombieCommand::Describe(Core::TypeTable<ShowMetagameZombieCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetagameZombieCommand::Init);
}

void ShowMetagameZombieCommand::Init(InitMetaGameSignal& init) {
  initMetaGame = &init;
}

void ShowMetagameZombieCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // InitMetaGameSignal is bound to the command that stores the configuration in the model. It is
  // dispatched ahead of Open because the reply to Open may need that configuration in LoadWave.
  initMetaGame->Dispatch();
  MetagameZombieMiniGameRoot root(HeldZombieState(*networkService));
  Open(root, ReaderOf<MetagameZombieSpinResultVO>());
  if (commonGameObjectRefs != nullptr) {
    if (VBAudioController* audio = commonGameObjectRefs->GetAudioController())
      audio->PlaySound("SFX_TlcOpenClose", false);
  }
}

void MetagameZombieSpinResultCommand::Describe(Core::TypeTable<MetagameZombieSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetagameZombieSpinResultCommand::Init);
}

void MetagameZombieSpinResultCommand::Init(MetagameZombieModel& newModel, ShowZombieLevel& show) {
  model = &newModel;
  showZombieLevel = &show;
}

// Rebuilds the model's wave from a reply. It needs a non-null zombieGameConfig, which Execute
// checks, and throws when the reply names a wave outside the configuration.
void MetagameZombieSpinResultCommand::LoadWave(MetagameZombieModel& model, const ZombieWaveData& wave) {
  const std::vector<LevelData>& waves = model.zombieGameConfig->gamePlay.waveInfo;
  // Level ids in replies start at 1: level 3 reads index 2. The range check happens before the
  // model is touched, so a bad id leaves it unchanged.
  const std::int32_t index = wave.remainingEnemies.levelId - 1;
  if (index < 0 || index >= static_cast<std::int32_t>(waves.size()))
    throw std::out_of_range(fmt::format("No wave {} in the configuration.", wave.remainingEnemies.levelId));
  model.currentWave = waves[static_cast<std::size_t>(index)];
  model.SetCurrentLevel(model.currentWave.id);
  // The reply's remaining counts are the new baseline, and FillRequest subtracts zombiesKilled
  // from them. Kills kept from before would be subtracted a second time.
  model.zombiesKilled.clear();
  model.totalZombiesKilled = wave.totalProgress.completed;
  model.zombiesKilledInWave = wave.levelProgress.completed;
  model.streakCount.clear();
  model.currentStreakCount = wave.currentStreakCount;
  if (!model.zombieGameConfig->gamePlay.killStreaks.empty())
    model.maxKillStreakCount = model.zombieGameConfig->gamePlay.killStreaks.back().killCount;
  model.zombiesRemaining.clear();
  for (const EnemyStatus& enemy : wave.remainingEnemies.levelEnemies)
    model.zombiesRemaining[static_cast<ZombieType>(enemy.enemyID)] = enemy.count;
  model.selfDestructZombieCount = wave.clientData.selfDestructZombies;
  const std::vector<ZombieOnStage>& saved = wave.clientData.zombiesOnStage;
  // Zombies already on stage are taken off the remaining counts so that they are not queued again:
  // 5 remaining with 2 on stage leaves 3 to queue. Using find avoids creating an entry of -1 for a
  // type that the reply does not list.
  const auto lowerRemaining = [&](ZombieType type) {
    if (auto entry = model.zombiesRemaining.find(type); entry != model.zombiesRemaining.end())
      --entry->second;
  };
  // Equal sizes mean that the live stage matches the save, so it stays as it is. An empty stage is
  // restored from the save instead, and a differing one that is not empty is kept and the mismatch
  // logged.
  if (model.zombiesOnStage.size() == saved.size()) {
    for (const ZombieOnStage& zombie : model.zombiesOnStage) lowerRemaining(zombie.type);
  } else if (!model.zombiesOnStage.empty()) {
    VBLog::LogHandledException(LogException(
        fmt::format("Zombie stage count mismatches with save data. zombiesOnStage : {} Saved_onstage : {}",
                    model.zombiesOnStage.size(), saved.size())));
  } else {
    for (const ZombieOnStage& zombie : saved) {
      model.zombiesOnStage.push_back(zombie);
      lowerRemaining(zombie.type);
    }
  }
  model.zombiesInQueue.clear();
  if (auto trap = model.zombiesRemaining.find(ZombieType::TRAP); trap != model.zombiesRemaining.end()) {
    // Traps that destroyed themselves were not counted as kills, so they are removed here: 4 traps
    // left and 1 self-destructed queue 3. This follows the stage adjustment because it works on
    // the already lowered count.
    if (trap->second == model.selfDestructZombieCount) {
      model.zombiesRemaining.erase(trap);
    } else {
      trap->second -= model.selfDestructZombieCount;
    }
  }
  model.PopulateZombiesInQueue();
}

// Failures end in the log rather than in the caller, and ShowZombieLevel is then not dispatched. A
// completed metagame skips LoadWave, and with it the need for a configuration, but still
// dispatches the signal.
void MetagameZombieSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  model->resultVO = std::dynamic_pointer_cast<MetagameZombieSpinResultVO>(resultVO);
  try {
    if (model->resultVO == nullptr) throw std::runtime_error("The reply is not the zombie lanes'.");
    const ZombieWaveData& wave = model->resultVO->metaGameWins;
    model->SetMetaGameComplete(wave.isMetaGameCompleted);
    VBLog::LeaveBreadcrumb("[MetagameZombieSpinResultCommand]: spinResultVO: " +
                           Core::ToJson(model->resultVO->ToValue()));
    VBLog::LeaveBreadcrumb(fmt::format("SpinResultcommand ....  isMetaGameComplete = {},  level = {}",
                                       wave.isMetaGameCompleted ? "True" : "False",
                                       wave.remainingEnemies.levelId));
    if (!model->isMetaGameComplete()) {
      if (model->zombieGameConfig == nullptr)
        throw std::runtime_error("The zombie lanes have no configuration.");
      LoadWave(*model, wave);
      VBLog::LeaveBreadcrumb("MetagameZombieSpinResultCommand  (MetagameZombieModel) :\n" +
                             Core::ToJson(model->ToValue()));
    }
    showZombieLevel->Dispatch();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[MetagameZombieSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

void FillRequest(MetagameZombieSpinParams& params, const MetagameZombieModel& model,
                 const CollectionsModel& collections, std::int32_t selfDestructZombies, std::int32_t waveId) {
  params.metaGameOption = "save";
  params.killStreakCount = model.streakCount;
  params.currentStreakCount = model.currentStreakCount;
  params.totalProgress.completed = model.totalZombiesKilled;
  params.levelProgress =
      ProgressData{.completed = model.zombiesKilledInWave, .required = model.currentWave.totalEnemiesToKill};
  params.clientData.zombiesOnStage = model.zombiesOnStage;
  params.clientData.selfDestructZombies = selfDestructZombies;
  params.clientData.waveId = waveId;
  params.zombiesKilled.clear();
  for (const auto& [type, count] : model.zombiesKilled)
    params.zombiesKilled.push_back({.id = static_cast<std::int32_t>(type), .count = count});
  params.collectibleCount = collections.GetCollectiblesCount();
  // The wave as the game plays it now: the one that the last reply brought, less the kills made since.
  if (model.resultVO != nullptr) {
    // Starts from the reply's counts, so zombiesKilled must hold just the kills made since then.
    // With 5 left and 3 killed it sends 2; with 5 killed the entry reaches 0 and is dropped below.
    // The clamp keeps a surplus kill from sending a negative count. Without a reply, the state's
    // own values stay.
    params.remainingEnemies = model.resultVO->metaGameWins.remainingEnemies;
    std::vector<EnemyStatus>& enemies = params.remainingEnemies.levelEnemies;
    for (EnemyStatus& enemy : enemies) {
      if (auto killed = model.zombiesKilled.find(static_cast<ZombieType>(enemy.enemyID));
          killed != model.zombiesKilled.end())
        enemy.count = std::max(enemy.count - killed->second, 0);
    }
    std::erase_if(enemies, [](const EnemyStatus& enemy) { return enemy.count == 0; });
  }
}

// The state that a move carries: the last reply's, which the lanes play now, else the one that the adapter
// holds.
std::shared_ptr<MetagameZombieSessionState> LatestZombieState(IVBNetworkService& network,
                                                              const MetagameZombieModel& model) {
  // Builds a new state object for the request, so filling in its parameters does not write over
  // the reply kept in the model.
  if (model.resultVO != nullptr)
    return std::make_shared<MetagameZombieSessionState>(model.resultVO->newSessionState);
  return HeldZombieState(network);
}

void OnMetagameZombieProgressNodeComplete::Describe(
    Core::TypeTable<OnMetagameZombieProgressNodeComplete>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetagameZombieProgressNodeComplete::Init);
}

void OnMetagameZombieProgressNodeComplete::Init(MetagameZombieModel& newModel,
                                                CollectionsModel& newCollections) {
  model = &newModel;
  collections = &newCollections;
}

void OnMetagameZombieProgressNodeComplete::Execute() {
  OnMetaProgressNodeComplete::Execute();
  auto root = std::make_shared<MetagameZombieMiniGameRoot>(LatestZombieState(*networkService, *model));
  if (root->rootObject != nullptr) {
    MetagameZombieSpinParams& params = root->rootObject->miniGameSpinParams;
    // Completing a node reports no self-destructed traps, unlike a save, which sends the model's
    // count so that the wave can be resumed.
    FillRequest(params, *model, *collections, 0, model->currentWave.id);
    VBLog::LeaveBreadcrumb(
        " OnMetagameZombieProgressNodeComplete .... request (MetagameZombieSpinParams) :\n" +
        params.ToString());
  }
  VBLog::LeaveBreadcrumb("[OnMetagameZombieProgressNodeComplete]: OnNodeComplete");
  ProcessNodeComplete(root, ReaderOf<MetagameZombieSpinResultVO>());
}

void SaveMetagameZombieDataCommand::Describe(Core::TypeTable<SaveMetagameZombieDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>().Inject(&SaveMetagameZombieDataCommand::Init);
}

void SaveMetagameZombieDataCommand::Init(MetagameZombieModel& newModel, CollectionsModel& newCollections) {
  model = &newModel;
  collections = &newCollections;
}

void SaveMetagameZombieDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  auto root = std::make_shared<MetagameZombieMiniGameRoot>(LatestZombieState(*networkService, *model));
  // Without a state, or once the metagame is complete, the parameters are left as they are, but
  // the save is sent all the same.
  if (root->rootObject != nullptr && !model->isMetaGameComplete()) {
    MetagameZombieSpinParams& params = root->rootObject->miniGameSpinParams;
    // Reset explicitly because the state taken from the last reply can still carry a completed
    // flag, and a save in mid-wave must not claim the node.
    params.currentNodeComplete = false;
    FillRequest(params, *model, *collections, model->selfDestructZombieCount, model->CurrentLevel());
    VBLog::LeaveBreadcrumb(" SaveMetagameZombieDataCommand .... request (MetagameZombieSpinParams) :\n" +
                           params.ToString());
  }
  SendSaveData(root, ReaderOf<MetagameZombieSpinResultVO>());
}

bool UpdateMetaZombieSessionStateCommand::RequestTypedState() {
  // The state arrives through the callback, not through the return value. It can be null, hence
  // the check before it is logged.
  networkService->GetInitialState<MetagameZombieSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetagameZombieSessionState> state) {
         if (state != nullptr)
           VBLog::LeaveBreadcrumb(" UpdateMetaZombieSessionStateCommand  (MetagameZombieSessionState) :\n" +
                                  Core::ToJson(state->ToValue()));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  return true;
}

void OnClickPlayAnimCommand::Describe(Core::TypeTable<OnClickPlayAnimCommand>& type) {
  type.Base<VBCommand>().Inject(&OnClickPlayAnimCommand::Init);
}

void OnClickPlayAnimCommand::Init(ClickData newClick, MetagameZombieModel& newModel,
                                  CollectionsModel& newCollections, PlayOutofAmmoAnimation& newOutOfAmmo,
                                  PlayMissAnimation& newMiss, PlayZombieHitAnimation& newHit) {
  click = newClick;
  model = &newModel;
  collections = &newCollections;
  outOfAmmo = &newOutOfAmmo;
  miss = &newMiss;
  hit = &newHit;
}

// Tests run from ammunition to target: with no collectibles even a click on a zombie counts as out
// of ammo, and a click without a spawn position is a miss. Just the animation signals are
// dispatched here; neither health nor ammunition changes.
void OnClickPlayAnimCommand::Execute() {
  if (collections->GetCollectiblesCount() < 1) {
    outOfAmmo->Dispatch();
    return;
  }
  if (!click.spawnId) {
    miss->Dispatch(click);
    return;
  }
  const ZombieOnStage* zombie = model->GetZombieOnStage(*click.spawnId);
  // The zombie may have left the stage since the click was recorded, in which case no animation is
  // played.
  if (zombie == nullptr) return;
  const ZombieData* data = model->GetZombieOfType(zombie->type);
  // A health of 1 means that this shot kills, so the type's award is shown. At health 3, or when
  // the type has no data, the fixed DAMAGE_HIT value is shown instead.
  hit->Dispatch(click, zombie->health == 1 && data != nullptr ? data->awardPoint
                                                              : MetagameShooterConstants::DAMAGE_HIT);
}

// The views listed here are the same ones that InstallViewMediatorBindings pairs with mediators,
// so a new zombie view belongs in both places.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameZombie, ZombieLevelView, ZombieGameView, LaneView, ZombieView, ZombieNormalView,
               ZombieFastView, ZombieGrannyView, ZombieBruteView, ZombieBlinkView, ZombieTrapView,
               MetagameShooterReferenceCache>();
}

}  // namespace com::qorgames::videobingo::meta::shooter
