/*
 * Connects the path finder meta game to the backend: its JSON types, level lookups, bindings and
 * commands. MetagamePathFinder binds the shared meta signals to this game's commands and adds
 * signals of its own. The init command stores the engine config in the model, and the level
 * lookups answer from it. A spin result updates the model and the collections first, then shows
 * the reward panel if there is a payout, and reaches the map only after that panel has closed.
 * Completing a node and saving progress each build a new root to send and read the reply through
 * the same kind of reader.
 */
#include "games/video_bingo/meta/path_finder/path_finder.h"

#include <algorithm>

#include "core/json.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/path_finder/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// The key for the wait that follows the reward panel, separate from the "Default-Coroutine" key
// that the test data uses.
constexpr char kResultRoutines[] =
    "com.qorgames.videobingo.meta.hiddenobject.MetaPathFinderSpinResultCommand";

// `failure` names a failure while the reply is read; a reply that cannot be read is none.
ResultReader PathFinderReader(const char* name, const char* failure) {
  // Both names are captured as bare pointers, so they must outlive the reader; the callers pass
  // string literals, which do.
  return [name, failure](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
    try {
      // A null result leaves only a breadcrumb ending in "HasException", while a thrown error is
      // logged as a handled exception. The caller receives null in both cases.
      auto result = IVBNetworkService::ConvertOrNull<MetaPathFinderSpinResultVO>(reply);
      VBLog::LeaveBreadcrumb(
          std::string(name) + ": Response : " +
          (result != nullptr ? Core::ToJson(result->ToValue()) : std::string("HasException")));
      return result;
    } catch (const std::exception& error) {
      VBLog::LogHandledException(LogException(failure, error));
      return nullptr;
    }
  };
}

// Twelve waystones, the first reached with its three gems held.
constexpr char kTestReply[] = R"({"metaGameWins": {"tokensEarned": 0, "metaGameCompletionTriggered": false,
  "status": {"1": "UNLOCKED", "2": "LOCKED", "3": "LOCKED", "4": "LOCKED", "5": "LOCKED", "6": "LOCKED",
             "7": "LOCKED", "8": "LOCKED", "9": "LOCKED", "10": "LOCKED", "11": "LOCKED", "12": "LOCKED"}},
 "newGameState": {"gameVersion": "1.0.0", "collectibles": {"1": 3}, "collectiblesRequired": 3,
  "tokenBalance": 100000, "winsThisSession": 0, "gamePlayCounter": 0, "totalNumberOfBingosAchieved": 0,
  "totalNumberOfCardsPlayed": 0, "isFreeRoundActive": false,
  "miniGameState": {"type": "PathFinder", "engineName": "PathFinder", "totalBingoCalled": 0, "tokensEarned": 0,
   "isTlcFTUE": false, "metaGameOption": "click", "metaGameCompletionTriggered": false, "isComplete": false,
   "status": {"1": "UNLOCKED", "2": "LOCKED", "3": "LOCKED", "4": "LOCKED", "5": "LOCKED", "6": "LOCKED",
              "7": "LOCKED", "8": "LOCKED", "9": "LOCKED", "10": "LOCKED", "11": "LOCKED", "12": "LOCKED"},
   "currentLevel": {"id": 1, "award": 1500, "name": "Pebble Ford", "collectiblesRequired": 3,
                    "isStretchGoal": false}}},
 "metaGameCompletionTriggered": false, "totalPayout": 0})";

}  // namespace

// These names are the JSON keys of a level, as in the currentLevel of kTestReply. The same type
// serves the config's list of nodes and the current level of a game state, so a change here
// affects both.
void MetagameLevelInfo::Describe(Core::TypeTable<MetagameLevelInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &MetagameLevelInfo::id)
      .Field("award", &MetagameLevelInfo::award)
      .Field("name", &MetagameLevelInfo::name)
      .Field("collectiblesRequired", &MetagameLevelInfo::collectiblesRequired)
      .Field("isStretchGoal", &MetagameLevelInfo::isStretchGoal);
}

void MetaPathFinderGameEngine::Describe(Core::TypeTable<MetaPathFinderGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("nodes", &MetaPathFinderGameEngine::nodes);
}

std::string MetaPathFinderGameEngine::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void MetaPathFinderMiniGameSpinParams::Describe(Core::TypeTable<MetaPathFinderMiniGameSpinParams>& type) {
  using Self = MetaPathFinderMiniGameSpinParams;
  // The property attribute gives the key used in JSON where it differs from the member:
  // currentNodeComplete travels as "isComplete".
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("currentLevel", &Self::currentLevel);
}

void MetaPathFinderSpinResult::Describe(Core::TypeTable<MetaPathFinderSpinResult>& type) {
  using Self = MetaPathFinderSpinResult;
  // levelStatus is read from "status", which maps node numbers written as text to their states,
  // such as "1" to "UNLOCKED". HandToMap passes these states on to the map.
  type.Attribute(JsonSerializationAttribute())
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("levelStatus", &Self::levelStatus, JsonPropertyAttribute{"status"})
      .Field("metaGameCompletionTriggered", &Self::metaGameCompletionTriggered);
}

void MetaPathFinderSpinResultVO::Describe(Core::TypeTable<MetaPathFinderSpinResultVO>& type) {
  DescribeReply(type);
}

Core::Value MetaPathFinderMiniGameRoot::ToValue() const {
  // All three keys are written in every case; without a root object "state" is null rather than
  // left out.
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// Model

const MetagameLevelInfo* MetaPathFinderModel::GetLevelInfo(std::int32_t level) const {
  // There is no config until ExtractConfigData has stored one. Until then the lookups below give
  // an empty name, no collectibles and no award.
  if (engineConfig == nullptr) return nullptr;
  // Searches by id and not by position, so the config may list its levels in any order or with
  // gaps. The pointer returned points into the config's own list, so use it at once and do not
  // keep it past a change of config.
  const auto found = std::ranges::find(engineConfig->nodes, level, &MetagameLevelInfo::id);
  return found != engineConfig->nodes.end() ? &*found : nullptr;
}

std::string MetaPathFinderModel::GetNodeName(std::int32_t level) const {
  const MetagameLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->name : std::string();
}

std::int32_t MetaPathFinderModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetagameLevelInfo* info = GetLevelInfo(level);
  // An unknown level gives 0, the same answer as a level that needs no collectibles. A caller that
  // must tell them apart should check GetLevelInfo for null.
  return info != nullptr ? info->collectiblesRequired : 0;
}

std::int32_t MetaPathFinderModel::GetAwardForLevel(std::int32_t level) const {
  const MetagameLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->award : 0;
}

// Binder

void MetagamePathFinder::Describe(Core::TypeTable<MetagamePathFinder>& type) {
  type.Base<MetaGameBinder>().Inject(&MetagamePathFinder::Inject);
}

void MetagamePathFinder::InstallBindings(Core::Container& newContainer) {
  // Stored before anything else because the three Bind methods below reach the container through
  // this member.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  BindSharedSignals();
  BindModels();
  BindSignals();
}

// Raising one of these shared signals runs this game's command, so the code that raises it need
// not know which meta game is installed. ShowMetaGame, for example, runs
// ShowMetaPathFinderCommand.
void MetagamePathFinder::BindSharedSignals() {
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaPathFinderCommand>(*container);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaPathFinderCommand>(*container);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaPathFinderSpinResultCommand>(*container);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaPathFinderSessionStateCommand>(
      *container);
  // The frame holds the completion signal; the node's completion runs on it.
  injection::AddCommandToSignal<MetaNodeCompletionSignal, OnMetaPathFinderNodeCompletionCommand>(*container);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaPathFinderDataCommand>(*container);
}

void MetagamePathFinder::BindModels() {
  container->Bind<MetaPathFinderModel>().As<IMetaGameModel>();
  container->Bind<MetaPathFinderAssets>();
}

// Signals that belong to this game alone. UnbindInjections names the same five one by one, so a
// signal added here needs its line there too.
void MetagamePathFinder::BindSignals() {
  container->Bind<ProcessMetaPathFinderSpinResult>();
  container->Bind<ShowMetaPathFinderRewardPanel>();
  container->Bind<MetaPathFinderRewardPanelClosed>();
  container->Bind<MetaPathFinderLevelCompleteSignal>();
  container->Bind<PlayNPCAnimationSignal>();
}

void MetagamePathFinder::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<MetaPathFinderMapView, MetaPathFinderMapMediator>();
  binder.BindViewMediator<MetaPathFinderNodeView, MetaPathFinderNodeMediator>();
  binder.BindViewMediator<MetaPathFinderRewardView, MetaPathFinderRewardMediator>();
}

void MetagamePathFinder::InitSpinService() {
  MetaGameBinder::InitSpinService();
  if (networkService == nullptr) return;
  // The config is read here only for the breadcrumb; the copy that the model uses is stored by
  // InitMetaPathFinderCommand.
  if (const auto engine = ReadMiniGameEngine<MetaPathFinderGameEngine>(*networkService))
    VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" + engine->ToString());
}

void MetagamePathFinder::UnbindInjections() {
  // The container is set only by InstallBindings, so a binder that was never installed skips its
  // own signals and goes on to the base's unbinding.
  if (container) {
    container->Unbind<ProcessMetaPathFinderSpinResult>();
    container->Unbind<ShowMetaPathFinderRewardPanel>();
    container->Unbind<MetaPathFinderRewardPanelClosed>();
    container->Unbind<MetaPathFinderLevelCompleteSignal>();
    container->Unbind<PlayNPCAnimationSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Commands

void InitMetaPathFinderCommand::Describe(Core::TypeTable<InitMetaPathFinderCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaPathFinderCommand::Init);
}

void InitMetaPathFinderCommand::ExtractConfigData() {
  const auto engine = ReadMiniGameEngine<MetaPathFinderGameEngine>(*networkService);
  // When no config can be read, the model keeps the one it had, if any.
  if (engine == nullptr) return;
  model->engineConfig = engine;
  Core::LogWarning(" InitMetaPathFinderCommand  (metaModel) :\n" + engine->ToString());
}

void ShowMetaPathFinderCommand::Describe(Core::TypeTable<ShowMetaPathFinderCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaPathFinderCommand::Init);
}

void ShowMetaPathFinderCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // Initialisation is raised before the opening request is made, so it does not wait for the
  // reply.
  initMetaGame->Dispatch();
  MetaPathFinderMiniGameRoot root;
  Open(root,
       LoggedReaderOf<MetaPathFinderSpinResultVO>(
           "[ShowPathFinderCommand]: Response : ", "[ShowPathFinderCommand]: MiniGameMove Failed!!!", true));
}

const char* ShowMetaPathFinderCommand::TestReply() {
  return kTestReply;
}

void ShowMetaPathFinderCommand::UseTestData() {
  // The command is passed as a parameter and not captured, because a coroutine copies its
  // parameters into its own frame. The lambda is a temporary that is gone by the time the wait
  // ends, and its captures would be gone with it.
  CoroutineManager::StartCoroutine(
      "Default-Coroutine", [](Core::Own<ShowMetaPathFinderCommand> self) -> Core::Routine {
        auto result =
            IVBNetworkService::ConvertOrNull<MetaPathFinderSpinResultVO>(Core::ParseJson(kTestReply));
        // Delays the canned reply by half a second, so the callback runs after UseTestData has
        // returned, as it would with a reply from the network.
        co_await Core::Seconds(0.5);
        // The second argument reports failure: it is true when the canned text could not be
        // converted.
        self->OnMiniGameCallback(result, result == nullptr);
      }(Core::Own(this)));
}

void MetaPathFinderSpinResultCommand::Describe(Core::TypeTable<MetaPathFinderSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaPathFinderSpinResultCommand::Init);
}

void MetaPathFinderSpinResultCommand::Init(NodeStatus& newNodeStatus, MetaPathFinderModel& newModel,
                                           ProcessMetaPathFinderSpinResult& newProcess,
                                           ShowMetaPathFinderRewardPanel& newShowReward,
                                           MetaPathFinderRewardPanelClosed& newRewardClosed,
                                           CollectionsModel& newCollections, MetaGameObjectRefs* newRefs) {
  // Only the refs come as a pointer and may be null; ShowSharedButtons, which receives them,
  // accepts that.
  collections = &newCollections;
  nodeStatus = &newNodeStatus;
  model = &newModel;
  process = &newProcess;
  showReward = &newShowReward;
  rewardClosed = &newRewardClosed;
  refs = newRefs;
}

void MetaPathFinderSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    result = std::dynamic_pointer_cast<MetaPathFinderSpinResultVO>(resultVO);
    // Thrown so that a reply of the wrong type ends in the same handler as any other failure here,
    // before the model is touched.
    if (result == nullptr) throw std::runtime_error("The reply is not the path finder's.");
    VBLog::LeaveBreadcrumb("[MetaPathFinderSpinResultCommand]: spinResultVO: " +
                           Core::ToJson(result->ToValue()));
    // The model takes the reply, the level and the completion flag before the panel or the map
    // hears of them, so whatever they read from it is already up to date.
    model->resultVO = result;
    model->SetCurrentLevel(result->GetCurrentLevel());
    model->SetMetaGameComplete(result->metaGameWins.metaGameCompletionTriggered);
    // The bingo screens measure the collectibles against the node now current.
    collections->maxRequired = result->newSessionState.GetCollectiblesRequired();
    // A payout of 1500 opens the reward panel first, while a payout of 0, as in kTestReply, goes
    // straight to HandToMap at the end.
    if (result->totalPayout >= 1) {
      // The panel's signal keeps the command until the panel closes, and lets it go with the meta screen.
      rewardClosed->AddOnce(MetaPathFinderRewardPanelClosed::Callback(
          Core::Own<MetaPathFinderSpinResultCommand>(this), [this] { OnRewardClosed(); }));
      // Dispatched only after the listener above is in place, so even a panel that closes at once
      // is heard.
      showReward->Dispatch(
          std::make_shared<MetaPathFinderRewardVO>(result->GetCurrentLevel(), result->totalPayout));
      // The map is not updated yet: OnRewardClosed does it once the panel has closed.
      return;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[MetaPathFinderSpinResultCommand]: DispatchResult: Error: ", error));
    // The result may be null at this point and HandToMap reads through it, so the method must not
    // fall through.
    return;
  }
  HandToMap();
}

void MetaPathFinderSpinResultCommand::OnRewardClosed() {
  // Half a second passes between the closing of the panel and the update of the map.
  CoroutineManager::StartCoroutine(kResultRoutines, HandToMapAfter(0.5));
}

Core::Routine MetaPathFinderSpinResultCommand::HandToMapAfter(double seconds) {
  // A coroutine of a member function holds only a bare `this`. The listener that kept the command
  // is used up once it has fired, so this reference keeps the command alive through the wait.
  const Core::Own<MetaPathFinderSpinResultCommand> keep(this);
  co_await Core::Seconds(seconds);
  HandToMap();
}

// Needs a result that Execute has accepted. It is reached either straight from Execute, when there
// is no payout, or after the reward panel and its wait.
void MetaPathFinderSpinResultCommand::HandToMap() {
  parts::ShowSharedButtons(refs, true);
  // The node states go out before the process signal, so its listeners act when the states have
  // already been dispatched.
  nodeStatus->Dispatch(result->metaGameWins.LevelStatus(), true);
  process->Dispatch();
}

void OnMetaPathFinderNodeCompletionCommand::Execute() {
  OnMetaProgressNodeComplete::Execute();
  // Shared rather than local, so the root can outlive this method if the request still needs it.
  auto root = std::make_shared<MetaPathFinderMiniGameRoot>();
  ProcessNodeComplete(root,
                      PathFinderReader("[OnMetaPathFinderNodeCompletionCommand]",
                                       "[OnMetaPathFinderNodeCompletionCommand]: OnCallbackPvt: Error"),
                      true, E_MetaGameOptions::Save, true);
  // Logged after the call, so the breadcrumb shows the root as ProcessNodeComplete left it.
  VBLog::LeaveBreadcrumb("[OnMetaPathFinderNodeCompletionCommand]: Request : " +
                         Core::ToJson(root->ToValue()));
}

void SaveMetaPathFinderDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  auto root = std::make_shared<MetaPathFinderMiniGameRoot>();
  // Sent as "isComplete": a save stores progress without reporting the current node as completed.
  // Completing a node goes through the command above instead.
  root->Params().currentNodeComplete = false;
  SendSaveData(root, PathFinderReader("[SaveMetaPathFinderDataCommand]",
                                      "[SaveMetaPathFinderDataCommand]: OnCallback: Error"));
  VBLog::LeaveBreadcrumb("[SaveMetaPathFinderDataCommand]: " + Core::ToJson(root->ToValue()));
}

void UpdateMetaPathFinderSessionStateCommand::Execute() {
  networkService->GetInitialState<MetaPathFinderSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaPathFinderSessionState> state) {
         VBLog::LeaveBreadcrumb("[UpdateMetaPathFinderSessionStateCommand]: Response : " +
                                (state != nullptr ? Core::ToJson(state->ToValue()) : std::string("null")));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  // Marks that the request was handed over, not that it was answered; the answer leaves the
  // "Response" breadcrumb.
  VBLog::LeaveBreadcrumb("[UpdateMetaPathFinderSessionStateCommand] Executed");
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
