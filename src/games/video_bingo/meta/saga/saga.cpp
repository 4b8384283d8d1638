/*
 * Describes the map's records for JSON, keeps the state that replies bring in MetaSagaModel, binds
 * the frame's signals to saga commands and runs the steps that follow a reply. ShowMetaSagaCommand
 * dispatches the init signal, whose command stores the engine config in the model, and then opens
 * the session. For a spin result, MetaSagaSpinResultCommand puts the reply into the model first
 * and then goes through intro popup, reward panel and milestone as they apply, ending in
 * ProcessMetagame. OnMetaSagaNodeCompletionCommand reports a finished node or sub-node, and
 * SaveMetaSagaDataCommand sends the save. SagaAnalytics gives their events a common head and
 * session entry.
 */
#include "games/video_bingo/meta/saga/saga.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/json.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/saga/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Every coroutine that MetaSagaSpinResultCommand starts is registered under this one key.
constexpr char kSagaResultRoutines[] = "com.qorgames.videobingo.meta.hiddenobject.MetaSagaSpinResultCommand";

// A null result becomes the text "null", so a log line can be built without a check at the call.
std::string ResultText(const IMetaSpinResultVO* result) {
  return result != nullptr ? Core::ToJson(result->ToValue()) : std::string("null");
}

// Keeps what follows the last slash: "saga/map/PfDropItem" gives "PfDropItem", and a name without
// a slash comes back whole.
std::string SagaTemplateName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// The quoted names are the keys of the JSON data, so a member can be renamed freely but its key
// can't.
void SagaSubNodeInfo::Describe(Core::TypeTable<SagaSubNodeInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &SagaSubNodeInfo::id)
      .Field("award", &SagaSubNodeInfo::award)
      .Field("collectiblesRequired", &SagaSubNodeInfo::collectiblesRequired);
}

void MetagameSagaLevelInfo::Describe(Core::TypeTable<MetagameSagaLevelInfo>& type) {
  using Self = MetagameSagaLevelInfo;
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &Self::id)
      .Field("award", &Self::award)
      .Field("name", &Self::name)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("subNodes", &Self::subNodes);
}

// Compares ids, not positions, and takes the first match. The pointer leads into subNodes, so it
// holds only while that vector stays unchanged; an unknown id gives nullptr.
const SagaSubNodeInfo* MetagameSagaLevelInfo::SubNode(std::int32_t subId) const {
  const auto found = std::ranges::find(subNodes, subId, &SagaSubNodeInfo::id);
  return found != subNodes.end() ? &*found : nullptr;
}

void MetaSagaSaveData::Describe(Core::TypeTable<MetaSagaSaveData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("completedNodeId", &MetaSagaSaveData::completedNodeId)
      .Field("completedSubNodeId", &MetaSagaSaveData::completedSubNodeId)
      .Field("isNodeComplete", &MetaSagaSaveData::isNodeComplete);
}

void MetaSagaGameEngine::Describe(Core::TypeTable<MetaSagaGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("nodes", &MetaSagaGameEngine::nodes);
}

// The object is first turned into a value tree through its described fields, so a field that
// Describe leaves out doesn't show in the text.
std::string MetaSagaGameEngine::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void MetaSagaMiniGameSpinParams::Describe(Core::TypeTable<MetaSagaMiniGameSpinParams>& type) {
  using Self = MetaSagaMiniGameSpinParams;
  // Two members travel under other keys than their own names: currentNodeComplete as "isComplete"
  // and saveData as "clientData". The rest use the member's name.
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("isSubLevelComplete", &Self::isSubLevelComplete)
      .Field("currentLevel", &Self::currentLevel)
      .Field("currentSubLevel", &Self::currentSubLevel)
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"})
      .Field("levelAward", &Self::levelAward);
}

void MetaSagaSpinResultVO::Describe(Core::TypeTable<MetaSagaSpinResultVO>& type) {
  // The fields common to move replies are described by the MetaMoveReplyVO base, which is given
  // the saga's own result and session types.
  DescribeReply(type);
}

Core::Value MetaSagaMiniGameRoot::ToValue() const {
  // A missing state is written as an explicit null, so the "state" key is there either way.
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// Asset references

void MetaSagaAssetReferences::Describe(Core::TypeTable<MetaSagaAssetReferences>& type) {
  type.Base<Engine::Component>()
      .Field("Prefabs", &MetaSagaAssetReferences::Prefabs)
      .Field("giftsSprite", &MetaSagaAssetReferences::giftsSprite)
      .Field("nodeCompleteSprites", &MetaSagaAssetReferences::nodeCompleteSprites);
}

// Fills the two lookup maps from the lists. Both are emptied first, so a second call rebuilds them
// and leaves no entries of an earlier list behind.
void MetaSagaAssetReferences::Init() {
  prefabMap.clear();
  spriteMap.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    // Empty slots are skipped. Two templates with the same last path segment share a key, and the
    // later one in the list wins.
    if (prefab) prefabMap[SagaTemplateName(prefab->AssetName())] = prefab.Get();
  }
  for (std::size_t i = 0; i < nodeCompleteSprites.size(); ++i) {
    // Ids start at 1, so the sprite at position 0 belongs to id 1 and the one at position 11 to id
    // 12. An empty slot gets no entry but doesn't shift the ids after it.
    if (nodeCompleteSprites[i]) spriteMap[static_cast<std::int32_t>(i) + 1] = nodeCompleteSprites[i].Get();
  }
}

// The name must equal the last path segment of the asset name, case included, and Init must have
// run, or the map is empty and the call throws.
const Engine::Template& MetaSagaAssetReferences::GetPrefabByName(const std::string& name) const {
  const auto found = prefabMap.find(name);
  if (found == prefabMap.end()) {
    const LogException error(
        fmt::format("[MetaSagaAssetReferences]: Prefab with id {} could not be found", name));
    // Logged before the throw, so the missing name is on record even when a caller swallows the
    // exception.
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// The index counts from 0, unlike the ids of the node sprites. With two gifts, 0 and 1 give a
// sprite, while -1 and 2 give nullptr.
Engine::Sprite* MetaSagaAssetReferences::GetGiftSpriteByIndex(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(giftsSprite.size())) return nullptr;
  return giftsSprite[static_cast<std::size_t>(index)].Get();
}

// Ids count from 1. An id without a picture gives nullptr rather than an exception, so callers
// have to check.
Engine::Sprite* MetaSagaAssetReferences::GetNodeCompleteSpriteById(std::int32_t id) const {
  const auto found = spriteMap.find(id);
  return found != spriteMap.end() ? found->second : nullptr;
}

// The maps hold plain pointers to what the lists own, so they are emptied before Prefabs lets go
// of its templates. The base's teardown comes last.
void MetaSagaAssetReferences::OnDestroy() {
  prefabMap.clear();
  spriteMap.clear();
  Prefabs.clear();
  Engine::Component::OnDestroy();
}

// Model

void MetaSagaModel::ApplyResult(std::shared_ptr<MetaSagaSpinResultVO> result) {
  // The result must not be null, as it is read right away. It is stored first because the lines
  // below read it through resultVO.
  resultVO = std::move(result);
  SetCurrentLevel(resultVO->GetCurrentLevel());
  SetMetaGameComplete(resultVO->metaGameWins.metaGameCompletionTriggered);
  const MetaSagaMiniGameSpinParams& params = resultVO->Params();
  // A reply without a current sub-node leaves currentSubLevel, subLevelStatus and saveData as the
  // last reply that had one set them. The level and the completion flag above are already updated
  // by then.
  if (!params.currentSubLevel) return;
  currentSubLevel = params.currentSubLevel;
  // A reply that names a sub-node but no statuses empties the map, so each sub-node then reads as
  // LOCKED.
  subLevelStatus = params.SubLevelStatus().value_or(std::map<std::int32_t, std::string>{});
  saveData = params.saveData;
}

// Finds the node by id, not by position. Gives nullptr before the config is loaded as well as for
// an unknown level; the pointer leads into the config and lasts no longer than it.
const MetagameSagaLevelInfo* MetaSagaModel::GetLevelInfo(std::int32_t level) const {
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->nodes, level, &MetagameSagaLevelInfo::id);
  return found != engineConfig->nodes.end() ? &*found : nullptr;
}

std::string MetaSagaModel::GetNodeName(std::int32_t level) const {
  const MetagameSagaLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->name : std::string();
}

// An unknown level gives 0, which callers can't tell from a node that is configured with 0.
std::int32_t MetaSagaModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetagameSagaLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

// The award from the engine config. GetLevelAwards gives the one from the reply, and the node's
// reward event adds the two.
std::int32_t MetaSagaModel::GetAwardForLevel(std::int32_t level) const {
  const MetagameSagaLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->award : 0;
}

// Reads the awards of the last reply. No reply yet, a reply without awards and a level that it
// doesn't list all give 0.
std::int64_t MetaSagaModel::GetLevelAwards(std::int32_t level) const {
  if (resultVO == nullptr || !resultVO->Params().levelAward) return 0;
  const auto& awards = *resultVO->Params().levelAward;
  const auto found = awards.find(level);
  return found != awards.end() ? found->second : 0;
}

// A status that the reply does not name reads as LOCKED.
ENUM_NODE_PROGRESSION_STATUS MetaSagaModel::GetNodeStatus(std::int32_t nodeID) const {
  // The guard looks up the current level, not nodeID: without a config, or with a current level
  // that the config lacks, every node reads as LOCKED.
  if (GetLevelInfo(CurrentLevel()) == nullptr || resultVO == nullptr)
    return ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  const std::map<std::int32_t, std::string> statuses = resultVO->metaGameWins.LevelStatus();
  const auto found = statuses.find(nodeID);
  return found != statuses.end() ? ParseNodeStatus(found->second) : ENUM_NODE_PROGRESSION_STATUS::LOCKED;
}

ENUM_NODE_PROGRESSION_STATUS MetaSagaModel::GetSubNodeStatusForLevel(std::int32_t level,
                                                                     std::int32_t subLevel) const {
  // The level only has to exist in the config. The status comes from subLevelStatus, which is
  // keyed by sub-node id alone and describes the node of the reply that filled it.
  if (GetLevelInfo(level) == nullptr) return ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  const auto found = subLevelStatus.find(subLevel);
  return found != subLevelStatus.end() ? ParseNodeStatus(found->second)
                                       : ENUM_NODE_PROGRESSION_STATUS::LOCKED;
}

std::int32_t MetaSagaModel::GetCompletedSubNodeID() const {
  std::int32_t completed = -1;
  // The map runs through its ids in ascending order, so the last match is the highest: with 1 and
  // 2 completed and 3 locked, completed goes -1, 1, 2 and stays 2.
  for (const auto& [id, status] : subLevelStatus) {
    if (ParseNodeStatus(status) == ENUM_NODE_PROGRESSION_STATUS::COMPLETED) completed = id;
  }
  return completed;
}

std::int32_t MetaSagaModel::GetTotalLevelCount() const {
  // Counts the nodes that the reply gives a status for, not those in the config, so it is 0 until
  // a reply has been applied.
  return resultVO != nullptr ? static_cast<std::int32_t>(resultVO->metaGameWins.LevelStatus().size()) : 0;
}

// Binder

void MetagameSaga::Describe(Core::TypeTable<MetagameSaga>& type) {
  type.Base<MetaGameBinder>()
      .Inject(&MetagameSaga::Inject)
      .Field("metaSagaAssetReferences", &MetagameSaga::metaSagaAssetReferences)
      .Field("metaGameObjectRefs", &MetagameSaga::metaGameObjectRefs);
}

void MetagameSaga::InstallBindings(Core::Container& newContainer) {
  // Kept so that UnbindInjections can find the same container again.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  // From here on the frame's general signals start the saga's own commands.
  // SagaLevelCompletionSignal is the map's own and carries whether a node or a sub-node was
  // finished.
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaSagaCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaSagaCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaSagaSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaSagaSessionStateCommand>(newContainer);
  injection::BindSignalToCommand<SagaLevelCompletionSignal, OnMetaSagaNodeCompletionCommand>(newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaSagaDataCommand>(newContainer);
  // The frame gets the model through IMetaGameModel, while the saga's commands ask for
  // MetaSagaModel itself to reach the sub-node data.
  newContainer.Bind<MetaSagaModel>().As<IMetaGameModel>();
  // The asset references are optional here: without them nothing is bound, and the other bindings
  // still go through.
  if (metaSagaAssetReferences) newContainer.BindInstance(*metaSagaAssetReferences);
  // The signals below are bound without a command. They carry messages between the commands,
  // mediators and views of the map.
  newContainer.Bind<ProcessMetaSagaSpinResult>();
  newContainer.Bind<MetaSagaTLCCompleteSignal>();
  newContainer.Bind<ShowMetaPathFinderRewardPanel>();
  newContainer.Bind<MetaPathFinderRewardPanelClosed>();
  newContainer.Bind<PlaySagaNPCAnimationSignal>();
  newContainer.Bind<ShowNodeTooltip>();
  newContainer.Bind<ShowSagaMainNodeAnimSignal>();
  newContainer.Bind<UpdateSagaNodeInfo>();
}

// Pairs each view with the mediator that serves it. The reward panel's pair is the path finder's,
// since the saga shows a node's payout in that panel.
void MetagameSaga::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<MetaSagaMapView, MetaSagaMapMediator>();
  binder.BindViewMediator<MetaSagaNodeView, MetaSagaNodeMediator>();
  binder.BindViewMediator<MetaSagaSubNodeView, MetaSagaSubNodeMediator>();
  binder.BindViewMediator<MetaPathFinderRewardView, MetaPathFinderRewardMediator>();
  binder.BindViewMediator<NodeTooltipView, NodeTooltipMediator>();
  binder.BindViewMediator<MetaSagaNodeInfoView, MetaSagaNodeInfoMediator>();
}

void MetagameSaga::InitSpinService() {
  MetaGameBinder::InitSpinService();
  // The base has done its own setup by now. The rest only writes the config to the log, so it can
  // be skipped when no service was injected.
  if (networkService == nullptr) return;
  // This copy of the config is dropped after logging; the model gets its own in
  // InitMetaSagaCommand::ExtractConfigData.
  if (const auto engine = ReadMiniGameEngine<MetaSagaGameEngine>(*networkService))
    VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" + engine->ToString());
}

void MetagameSaga::UnbindInjections() {
  // The container is empty when InstallBindings never ran. The base's unbinding runs in either
  // case.
  if (container) {
    container->Unbind<ProcessMetaSagaSpinResult>();
    container->Unbind<MetaSagaTLCCompleteSignal>();
    container->Unbind<ShowMetaPathFinderRewardPanel>();
    container->Unbind<MetaPathFinderRewardPanelClosed>();
    container->Unbind<PlaySagaNPCAnimationSignal>();
    container->Unbind<UpdateSagaNodeInfo>();
    container->Unbind<ShowSagaMainNodeAnimSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Analytics

std::vector<std::pair<std::string, Core::Value>> SagaAnalytics::Head() const {
  // Gives the entries that open each saga event. Without a game model the two names are sent as
  // empty strings, so the keys are still there.
  return {{"game_name", "video_bingo"},
          {"TLCname", gameModel != nullptr ? gameModel->tlcName : std::string()},
          {"MetagameType", gameModel != nullptr ? gameModel->metagameType : std::string()}};
}

void SagaAnalytics::AddSession(std::vector<std::pair<std::string, Core::Value>>& data) const {
  // Session id 0 stands for no session. Id 42 adds session_id 42 and the trigger "ingame"; id 0
  // adds no session_id and the trigger "game_lobby".
  const std::int64_t session = gameModel != nullptr ? gameModel->VBSessionID : 0;
  if (session != 0) data.emplace_back("session_id", session);
  data.emplace_back("trigger", session != 0 ? "ingame" : "game_lobby");
}

void SagaAnalytics::Send(const std::string& verb,
                         std::vector<std::pair<std::string, Core::Value>> data) const {
  // Without a signal the event is dropped silently, so callers needn't check.
  if (signal == nullptr) return;
  auto event = std::make_shared<VbAnalyticDataVO>("BINGO", "MINIGAME", verb);
  // The list was taken by value, so its entries can be moved into the event. They are added in the
  // order in which the caller built the list.
  for (auto& [key, value] : data) event->AddEventData(key, std::move(value));
  signal->Dispatch(std::move(event));
}

// Commands

void InitMetaSagaCommand::Describe(Core::TypeTable<InitMetaSagaCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaSagaCommand::Init);
}

void InitMetaSagaCommand::ExtractConfigData() {
  // Needs networkService to be set, as it is used without a check.
  const auto engine = ReadMiniGameEngine<MetaSagaGameEngine>(*networkService);
  // When no config can be read, the model keeps the engineConfig it has. If that is null, level
  // lookups find nothing and statuses read as LOCKED.
  if (engine == nullptr) return;
  model->engineConfig = engine;
  Core::LogWarning(" InitMetaSagaCommand  (metaModel) :\n" + engine->ToString());
}

void ShowMetaSagaCommand::Describe(Core::TypeTable<ShowMetaSagaCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaSagaCommand::Init);
}

void ShowMetaSagaCommand::Init(InitMetaGameSignal& newInit, MetaSagaModel& model,
                               VBAnalyticsSignal& newAnalytics) {
  initMetaGame = &newInit;
  metaModel = &model;
  analytics = &newAnalytics;
}

void ShowMetaSagaCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // InitMetaSagaCommand is bound to this signal, so it is dispatched before Open asks for the
  // session: the model should have its config by the time the reply is handled.
  initMetaGame->Dispatch();
  MetaSagaMiniGameRoot root;
  root.rootObject = std::make_shared<MetaSagaSessionState>();
  // Holds nothing but pointers. The callback below copies it, because the local is gone when the
  // reply arrives; the services behind the pointers must still be alive then.
  const SagaAnalytics events{gameModel, containerManager, analytics};
  Open(root, [events](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
    auto result = IVBNetworkService::ConvertOrNull<MetaSagaSpinResultVO>(reply);
    // A reply that can't be converted gives null. It is passed on as null, and no BEGIN event is
    // sent for it.
    if (result == nullptr) {
      VBLog::LeaveBreadcrumb("MiniGameMove Failed!!!");
      return result;
    }
    VBLog::LeaveBreadcrumb("[ShowMetaSagaCommand] : \n" + Core::ToJson(result->ToValue()));
    auto data = events.Head();
    // Both balances are read when the reply arrives, not when the request goes out.
    data.emplace_back("coins_balance", events.containerManager->GetTokenBalance());
    data.emplace_back("qor_credits_balance", events.containerManager->GetCreditBalance());
    events.AddSession(data);
    data.emplace_back("level_id", result->GetCurrentLevel());
    const auto& sub = result->Params().currentSubLevel;
    // Only a sub-node with an award is named: id 2 with award 50 is sent as 2, while id 2 with
    // award 0, or no sub-node at all, is sent as 0.
    data.emplace_back("sub_level_id", sub && sub->award != 0 ? sub->id : 0);
    events.Send("BEGIN", std::move(data));
    return result;
  });
}

void MetaSagaSpinResultCommand::Describe(Core::TypeTable<MetaSagaSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaSagaSpinResultCommand::Init);
}

// Keeps plain pointers and owns none of these objects.
void MetaSagaSpinResultCommand::Init(NodeStatus& newNodeStatus, MetaSagaModel& model,
                                     ProcessMetaSagaSpinResult& newProcess,
                                     INodeProgressionModel& progression,
                                     ShowMetaPathFinderRewardPanel& newShowReward,
                                     MetaPathFinderRewardPanelClosed& newRewardClosed,
                                     OnMetaFTUEPopupClosed& newFtueClosed, EnableUIInteraction& newEnable,
                                     CheckMilestoneCompleteSignal& newCheckMilestone, GameModel& newGameModel,
                                     IContainerManager& newContainerManager, MetaGameObjectRefs* refs) {
  nodeStatus = &newNodeStatus;
  metaModel = &model;
  processResult = &newProcess;
  progressionModel = &progression;
  showRewardPanel = &newShowReward;
  rewardPanelClosed = &newRewardClosed;
  onFTUEPopupClosed = &newFtueClosed;
  enableUIInteraction = &newEnable;
  checkMileStoneCompleteSignal = &newCheckMilestone;
  gameModel = &newGameModel;
  containerManager = &newContainerManager;
  // The one dependency that comes as a pointer, so it may be null. It is only handed on to
  // parts::ShowSharedButtons.
  metaGameObjectRefs = refs;
}

// Each wait keeps the command through the signal it waits for, so that it goes with the meta screen.
void MetaSagaSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    // The cast gives null for a missing reply as well as for one of another type. The throw below
    // sends both to the same handler, which logs the error and ends the sequence.
    result = std::dynamic_pointer_cast<MetaSagaSpinResultVO>(resultVO);
    if (result == nullptr) throw std::runtime_error("The reply is not the saga map's.");
    VBLog::LeaveBreadcrumb("[MetaSagaSpinResultCommand]: spinResultVO: " + Core::ToJson(result->ToValue()));
    // The model has to be filled before the steps start: CheckIntroMilestone reads the level and
    // save data from it, and ProcessMetagame the sub-node statuses.
    metaModel->ApplyResult(result);
    // A player who is new to the metagame sees the intro first. Execute then returns, and the
    // closing of that popup takes the sequence up again in OnIntroClosed.
    if (playerModel->IsUserNewToMetagame()) {
      containerManager->SendAnalyticSignal(ScreenAnalyticSignal(
          containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
          gameModel->metagameType, gameModel->VBSessionID, "metagameIntro", ""));
      onFTUEPopupClosed->AddOnce(OnMetaFTUEPopupClosed::Callback(Core::Own<MetaSagaSpinResultCommand>(this),
                                                                 [this] { OnIntroClosed(); }));
      return;
    }
    ProcessSagaResult();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

// Execute has long returned when this runs, so its catch no longer covers the steps. After has a
// catch of its own for that.
void MetaSagaSpinResultCommand::OnIntroClosed() {
  CoroutineManager::StartCoroutine(kSagaResultRoutines,
                                   After(0.5, &MetaSagaSpinResultCommand::ProcessSagaResult));
}

// Waits and then calls the given member on this command. The steps are passed as member pointers
// so that one routine can serve them all.
Core::Routine MetaSagaSpinResultCommand::After(double seconds, void (MetaSagaSpinResultCommand::*next)()) {
  // The routine is suspended while it waits, and a bare this wouldn't keep the command alive. The
  // handle lives in the coroutine frame until the step has run.
  const Core::Own<MetaSagaSpinResultCommand> keep(this);
  co_await Core::Seconds(seconds);
  try {
    (this->*next)();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

// Picks one of three ways. A payout of 500 on a node's report opens the reward panel; 500 on any
// other reply goes to ProcessMetagame after half a second, without the milestone check; a payout
// of 0 goes straight to that check.
void MetaSagaSpinResultCommand::ProcessSagaResult() {
  if (result->totalPayout > 0 && result->IsNodeReport()) {
    HandleRewardPanel();
    return;
  }
  if (result->totalPayout > 0) {
    CoroutineManager::StartCoroutine(kSagaResultRoutines,
                                     After(0.5, &MetaSagaSpinResultCommand::ProcessMetagame));
    return;
  }
  CheckIntroMilestone();
}

void MetaSagaSpinResultCommand::HandleRewardPanel() {
  // Subscribed before the panel is asked for, so a close that follows at once isn't missed.
  // AddOnce drops the listener after one call, so the next reply doesn't trigger this command
  // again.
  rewardPanelClosed->AddOnce(MetaPathFinderRewardPanelClosed::Callback(
      Core::Own<MetaSagaSpinResultCommand>(this), [this] { OnRewardClosed(); }));
  showRewardPanel->Dispatch(
      std::make_shared<MetaPathFinderRewardVO>(result->GetCurrentLevel(), result->totalPayout));
}

void MetaSagaSpinResultCommand::OnRewardClosed() {
  CheckIntroMilestone();
}

void MetaSagaSpinResultCommand::CheckIntroMilestone() {
  const std::int32_t level = metaModel->CurrentLevel();
  // Only a finished node that is a milestone, has a valid index and counts as an intro milestone
  // makes the map wait. If one test fails, the sequence goes on after half a second. Index -1
  // means that none was found.
  if (metaModel->IsNodeCompletion() && metaModel->isAMileStone(level) &&
      metaModel->GetMilestoneIndex(level) != -1 && metaModel->IsIntroMileStone(level)) {
    // The listener is in place before the check is dispatched, since the popup could close before
    // the dispatch returns.
    onFTUEPopupClosed->AddOnce(OnMetaFTUEPopupClosed::Callback(Core::Own<MetaSagaSpinResultCommand>(this),
                                                               [this] { OnMilestoneClosed(); }));
    // True marks the intro check. OnMetaSagaNodeCompletionCommand dispatches the same signal with
    // false when it reports a node.
    checkMileStoneCompleteSignal->Dispatch(true);
    // A milestone popup that is a plain dialog raises nothing as it closes, and a milestone without a popup
    // shows none: the map goes on once no dialog is open as well.
    CoroutineManager::StartCoroutine(kSagaResultRoutines, WaitForMilestone());
    return;
  }
  CoroutineManager::StartCoroutine(kSagaResultRoutines,
                                   After(0.5, &MetaSagaSpinResultCommand::ProcessMetagame));
}

void MetaSagaSpinResultCommand::OnMilestoneClosed() {
  // Both the popup's signal and WaitForMilestone lead here. The exchange sets the flag and returns
  // its old value, so the first caller goes on and the second leaves; without it ProcessMetagame
  // would run twice for one reply.
  if (std::exchange(milestoneDone, true)) return;
  CoroutineManager::StartCoroutine(kSagaResultRoutines,
                                   After(0.5, &MetaSagaSpinResultCommand::ProcessMetagame));
}

Core::Routine MetaSagaSpinResultCommand::WaitForMilestone() {
  const Core::Own<MetaSagaSpinResultCommand> keep(this);
  // Lets one frame pass before the first look at the dialogs, so a popup that the check has just
  // asked for has time to open.
  co_await Core::NextFrame();
  while (!milestoneDone && dialogManager != nullptr && dialogManager->CurrentDialog() != nullptr)
    co_await Core::NextFrame();
  // If the popup's signal was faster, milestoneDone is already set and this call does nothing.
  OnMilestoneClosed();
}

// The last step of each route that gets through. It gives the player the controls back and then
// lets the map play what the reply made due.
void MetaSagaSpinResultCommand::ProcessMetagame() {
  parts::ShowSharedButtons(metaGameObjectRefs, true);
  enableUIInteraction->Dispatch(true);
  // The sub-node statuses are stored before the signals below go out, so that listeners find the
  // new ones. An empty map is not passed on, and the progression model keeps what it has.
  if (!metaModel->subLevelStatus.empty()) progressionModel->SetSubNodeStatus(metaModel->subLevelStatus);
  nodeStatus->Dispatch(result->metaGameWins.LevelStatus(), true);
  // Comes last because its listeners work on the statuses set above.
  processResult->Dispatch();
}

void OnMetaSagaNodeCompletionCommand::Describe(Core::TypeTable<OnMetaSagaNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaSagaNodeCompletionCommand::Init);
}

void OnMetaSagaNodeCompletionCommand::Init(bool nodeComplete, INodeProgressionModel& progression,
                                           MetaSagaModel& model, GameModel& newGameModel,
                                           VBAnalyticsSignal& newAnalytics,
                                           IContainerManager& newContainerManager,
                                           CollectionsModel& newCollections) {
  // This is the value that SagaLevelCompletionSignal was dispatched with.
  isNodeComplete = nodeComplete;
  progressionModel = &progression;
  sagaModel = &model;
  gameModel = &newGameModel;
  analytics = &newAnalytics;
  containerManager = &newContainerManager;
  collections = &newCollections;
}

void OnMetaSagaNodeCompletionCommand::Execute() {
  // The references and the button may each be missing; the report is sent all the same.
  if (metaGameObjectRefs != nullptr) {
    if (Engine::Button* back = metaGameObjectRefs->GetBackToBingoBtn()) back->SetInteractable(false);
  }
  // Input stays blocked while the report is under way. ProcessMetagame dispatches the matching
  // true.
  enableUIInteraction->Dispatch(false);
  auto root = std::make_shared<MetaSagaMiniGameRoot>();
  root->rootObject = std::make_shared<MetaSagaSessionState>();
  // The reference points into rootObject, so it must be taken after the line above has put the new
  // state in place; before that it would refer to the replaced one.
  MetaSagaMiniGameSpinParams& params = root->Params();
  const std::int32_t level = sagaModel->CurrentLevel();
  // Without a current sub-node this is an empty one with id 0 and award 0, so no sub-node reward
  // is sent below.
  const SagaSubNodeInfo sub = sagaModel->currentSubLevel.value_or(SagaSubNodeInfo{});
  const SagaAnalytics events{gameModel, containerManager, analytics};
  // Captures by reference, which is fine because it is called only within this method. The balance
  // is sent as it will be with the reward: 1000 tokens now and 50 coins gained give 1050.
  const auto reward = [&](std::int32_t subLevel, std::int64_t coins) {
    auto data = events.Head();
    data.emplace_back("level_id", level);
    data.emplace_back("sub_level_id", subLevel);
    data.emplace_back("coins_gained", coins);
    data.emplace_back("collectibles_daubed", sub.collectiblesRequired);
    data.emplace_back("coins_balance", containerManager->GetTokenBalance() + coins);
    data.emplace_back("qor_credits_balance", containerManager->GetCreditBalance());
    events.AddSession(data);
    events.Send("REWARD", std::move(data));
  };
  if (isNodeComplete) {
    // A node is sent as sub-node 0. Its coins are the reply's award plus the configured one: 300
    // and 200 give 500.
    reward(0, sagaModel->GetLevelAwards(level) + sagaModel->GetAwardForLevel(level));
  } else {
    params.currentNodeComplete = false;
    // A sub-node without an award is still reported to the backend below, just without a REWARD
    // event.
    if (sub.award != 0) reward(sub.id, sub.award);
  }
  // Exactly one of the two is reported at a time, so the flag for the sub-node is the opposite of
  // the one for the node.
  params.isSubLevelComplete = !isNodeComplete;
  // Tells the backend what was finished: node 4 with sub-node 2 gives 4, 2 and the flag. When this
  // data comes back in a reply, IsNodeReport and IsNodeCompletion read that flag.
  params.saveData = MetaSagaSaveData(level, sub.id, isNodeComplete);
  // Milestones belong to nodes, so a finished sub-node skips the check.
  if (isNodeComplete) checkMileStoneCompleteSignal->Dispatch(false);
  ProcessNodeComplete(
      root,
      [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
        return IVBNetworkService::ConvertOrNull<MetaSagaSpinResultVO>(reply);
      },
      isNodeComplete, E_MetaGameOptions::Save, false);
}

Core::Routine OnMetaSagaNodeCompletionCommand::DispatchResult(std::shared_ptr<IMetaSpinResultVO> result,
                                                              bool hasException,
                                                              bool checkForIntroMilestone) {
  // Holds the command until the base's routine, awaited at the end, has finished.
  const Core::Own<OnMetaSagaNodeCompletionCommand> keep(this);
  try {
    if (result != nullptr) {
      VBLog::LeaveBreadcrumb("[OnMetaSagaNodeCompletionCommand]: OnCallbackPvt: Result: " +
                             ResultText(result.get()));
      // Uses the level that the reply names, which may already be the next node, so the
      // collections get the number needed from now on.
      collections->maxRequired = sagaModel->GetCollectiblesRequiredForLevel(result->GetCurrentLevel());
    } else {
      VBLog::LeaveBreadcrumb("[OnMetaSagaNodeCompletionCommand]: OnCallbackPvt: HasException");
    }
  } catch (const std::exception& error) {
    // An error in this block is logged and goes no further, so the base's handling below still
    // runs.
    VBLog::LogHandledException(
        LogException("[OnMetaSagaNodeCompletionCommand]: OnCallbackPvt: Error", error));
  }
  // The result is moved only here, after the block above has read it for the last time.
  co_await OnMetaProgressNodeComplete::DispatchResult(std::move(result), hasException,
                                                      checkForIntroMilestone);
}

void SaveMetaSagaDataCommand::Describe(Core::TypeTable<SaveMetaSagaDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>().Inject(&SaveMetaSagaDataCommand::Init);
}

void SaveMetaSagaDataCommand::Init(MetaSagaModel& model, GameModel& newGameModel,
                                   VBAnalyticsSignal& newAnalytics) {
  metaModel = &model;
  gameModel = &newGameModel;
  analytics = &newAnalytics;
}

void SaveMetaSagaDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  auto root = std::make_shared<MetaSagaMiniGameRoot>();
  root->rootObject = std::make_shared<MetaSagaSessionState>();
  // While the metagame is unfinished, the save reports neither a node nor a sub-node and carries
  // no client data, so that leaving the map doesn't count as a completion.
  if (!metaModel->isMetaGameComplete()) {
    root->Params().currentNodeComplete = false;
    root->Params().isSubLevelComplete = false;
    root->Params().saveData = std::nullopt;
  }
  SendSaveData(root, [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
    return IVBNetworkService::ConvertOrNull<MetaSagaSpinResultVO>(reply);
  });
  const SagaAnalytics events{gameModel, containerManager, analytics};
  auto data = events.Head();
  // The END event doesn't wait for the reply to the save; it is built from the balances and the
  // model as they are now.
  data.emplace_back("coins_balance", containerManager->GetTokenBalance());
  data.emplace_back("qor_credits_balance", containerManager->GetCreditBalance());
  events.AddSession(data);
  data.emplace_back("level_id", metaModel->CurrentLevel());
  const auto& sub = metaModel->currentSubLevel;
  // The same rule as in the BEGIN event: a sub-node without an award is sent as 0.
  data.emplace_back("sub_level_id", sub && sub->award != 0 ? sub->id : 0);
  events.Send("END", std::move(data));
  VBLog::LeaveBreadcrumb("SaveMetaSagaDataCommand:  \n" + Core::ToJson(root->ToValue()));
}

void UpdateMetaSagaSessionStateCommand::Execute() {
  // The callback is handed over together with an owning handle to this command, so that its
  // captured this is still valid when the state arrives.
  networkService->GetInitialState<MetaSagaSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaSagaSessionState> state) {
         VBLog::LeaveBreadcrumb("UpdateMetaSagaSessionStateCommand : \n" +
                                (state != nullptr ? Core::ToJson(state->ToValue()) : std::string("null")));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  VBLog::LeaveBreadcrumb(" UpdateMetaSagaSessionStateCommand ");
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
