/*
 * Implements the hidden-object meta game: its JSON types, its model, its bindings and the commands
 * that talk to the server. Showing the game loads the level configuration into
 * MetaHiddenObjectModel and then requests the state; a spin result updates the model before the
 * views are signalled. Choosing a decorative option stores it and fires node completion, which
 * sends the options and revealed objects. A save sends the hidden or revealed state of the active
 * items too. The commands share the one model, so what one writes, such as the chosen options, the
 * next one sends.
 */
#include "games/video_bingo/meta/hidden_object/hidden_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/json.h"
#include "games/video_bingo/meta/hidden_object/views.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// The reader keeps no state, so one can be made for each request. Its result may be null, and
// DispatchResult below allows for that when it logs.
ResultReader HiddenObjectReader() {
  return [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
    return IVBNetworkService::ConvertOrNull<MetaHiddenObjectSpinResultVO>(reply);
  };
}

}  // namespace

// The attribute on IsHidden sets the JSON name to isHidden, so the member can be renamed without
// touching the saved data as long as that name stays.
void ObjectState::Describe(Core::TypeTable<ObjectState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &ObjectState::id)
      .Field("IsHidden", &ObjectState::IsHidden, JsonPropertyAttribute{"isHidden"});
}

void RevealedObject::Describe(Core::TypeTable<RevealedObject>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("id", &RevealedObject::id);
}

// Two members travel under other names: currentCoolDownTime as coolDownTime and options as
// levelDecorativeOptions. The remaining names are the JSON keys themselves, so renaming those
// strings changes the format that is sent and read.
void MetaHiddenObjectSaveData::Describe(Core::TypeTable<MetaHiddenObjectSaveData>& type) {
  using Self = MetaHiddenObjectSaveData;
  type.Attribute(JsonSerializationAttribute())
      .Field("objectsState", &Self::objectsState)
      .Field("levelId", &Self::levelId)
      .Field("currentCoolDownTime", &Self::currentCoolDownTime, JsonPropertyAttribute{"coolDownTime"})
      .Field("options", &Self::options, JsonPropertyAttribute{"levelDecorativeOptions"});
}

void MetaInfo::Describe(Core::TypeTable<MetaInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &MetaInfo::id)
      .Field("award", &MetaInfo::award)
      .Field("name", &MetaInfo::name);
}

void MetaObjectInfo::Describe(Core::TypeTable<MetaObjectInfo>& type) {
  type.Attribute(JsonSerializationAttribute()).Base<MetaInfo>();
}

// The base brings id, award and name; GetLevel searches by that id, not by position in the list.
// The objects member is read from hiddenObjects.
void MetaLevelInfo::Describe(Core::TypeTable<MetaLevelInfo>& type) {
  using Self = MetaLevelInfo;
  type.Attribute(JsonSerializationAttribute())
      .Base<MetaInfo>()
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("roomId", &Self::roomId)
      .Field("objects", &Self::objects, JsonPropertyAttribute{"hiddenObjects"})
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("refreshTime", &Self::refreshTime)
      .Field("locationName", &Self::locationName);
}

void MetaHiddenObjectGameEngine::Describe(Core::TypeTable<MetaHiddenObjectGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("nodes", &MetaHiddenObjectGameEngine::nodes);
}

std::string MetaHiddenObjectGameEngine::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void VBMetaHiddenObjectClientConfig::Describe(Core::TypeTable<VBMetaHiddenObjectClientConfig>& type) {
  type.Attribute(JsonSerializationAttribute()).Base<VBClientConfig>();
}

void HiddenObjectConfig::Describe(Core::TypeTable<HiddenObjectConfig>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("nodes", &HiddenObjectConfig::nodes)
      .Field("milestones", &HiddenObjectConfig::milestones);
}

void HiddenObjectConfigGenerator::Describe(Core::TypeTable<HiddenObjectConfigGenerator>& type) {
  type.Base<Engine::Component>().Field("config", &HiddenObjectConfigGenerator::config);
}

// The request's names differ from the members' for three fields: isComplete, clientData and
// objectUnhide. The save data is nested as a whole under clientData, while the revealed ids sit
// beside it.
void MetaHiddenObjectMiniGameSpinParams::Describe(Core::TypeTable<MetaHiddenObjectMiniGameSpinParams>& type) {
  using Self = MetaHiddenObjectMiniGameSpinParams;
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"})
      .Field("currentLevel", &Self::currentLevel)
      .Field("revealedObjectIds", &Self::revealedObjectIds, JsonPropertyAttribute{"objectUnhide"});
}

void MetaHiddenObjectSpinResultVO::Describe(Core::TypeTable<MetaHiddenObjectSpinResultVO>& type) {
  DescribeReply(type);
}

// With no root object the state is written as an explicit null, so the key is present in the
// request either way.
Core::Value MetaHiddenObjectMiniGameRoot::ToValue() const {
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// Model

void MetaHiddenObjectModel::AddRevealedObject(RevealedObject revealed) {
  // Keeps the ids in revealedObjects unique. If 7 is already there, a second 7 is logged and
  // dropped, and the list sent to the server holds it once.
  if (IsRevealed(revealed.id)) {
    VBLog::LogHandledException(LogException(fmt::format("Skipping ID Exists : {}", revealed.id)));
    return;
  }
  revealedObjects.push_back(revealed);
}

bool MetaHiddenObjectModel::IsRevealed(std::int32_t id) const {
  return std::ranges::find(revealedObjects, id, &RevealedObject::id) != revealedObjects.end();
}

// Clears what belongs to the level just finished, including the hint count. The chosen decorative
// options stay, as they are kept per level and go out with later saves.
void MetaHiddenObjectModel::ResetOnNodeComplete() {
  backgroundClickCount = 0;
  hintsUsedInCurrentLevel = 0;
  isHintAvailable = true;
  revealedObjects.clear();
  activeObjectsInLevel.clear();
}

// Differs from ResetOnNodeComplete in one point: hintsUsedInCurrentLevel is left alone, because
// the level is not over and its hints are still to be reported when it completes.
void MetaHiddenObjectModel::ResetOnSave() {
  backgroundClickCount = 0;
  isHintAvailable = true;
  revealedObjects.clear();
  activeObjectsInLevel.clear();
}

// Finds a level by id and returns a pointer into the configuration's own list, or null when there
// is no configuration or no such id. The pointer must not be kept across a reload, since
// ExtractConfigData replaces the configuration.
const MetaLevelInfo* MetaHiddenObjectModel::GetLevel(std::int32_t level) const {
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->nodes, level, &MetaLevelInfo::id);
  return found != engineConfig->nodes.end() ? &*found : nullptr;
}

std::int32_t MetaHiddenObjectModel::GetRoomTemplateId() const {
  const MetaLevelInfo* level = GetLevel(currentLevel);
  // Template ids are one above room ids: roomId 0 gives 1 and roomId 4 gives 5. For room ids from
  // zero up, the result 0 therefore means that the current level was not found.
  return level != nullptr ? level->roomId + 1 : 0;
}

std::string MetaHiddenObjectModel::GetRoomName(std::int32_t level) const {
  const MetaLevelInfo* info = GetLevel(level);
  return info != nullptr ? info->name : std::string();
}

std::string MetaHiddenObjectModel::GetLocationName(std::int32_t level) const {
  const MetaLevelInfo* info = GetLevel(level);
  return info != nullptr ? info->locationName : std::string();
}

// An unknown level gives 0, the same answer as a level that requires nothing; a caller that must
// tell them apart has to use GetLevel.
std::int32_t MetaHiddenObjectModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetaLevelInfo* info = GetLevel(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

void MetaHiddenObjectModel::UpdateDecorativeOptions(
    const std::optional<std::map<std::int32_t, std::int32_t>>& options) {
  if (!options) return;
  // Merges rather than replaces. With {1: 2, 3: 1} stored, a reply of {3: 0} leaves {1: 2, 3: 0}.
  // Levels that the reply leaves out keep their option, and a reply without options changes
  // nothing.
  for (const auto& [level, option] : *options) selectedDecorativeOptions[level] = option;
}

// Binder

void MetagameHiddenObject::InstallBindings(Core::Container& newContainer) {
  // Kept for UnbindInjections, which has no container argument.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaHiddenObjectCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaHiddenObjectCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaHiddenObjectSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaHiddenObjectSessionStateCommand>(
      newContainer);
  // The frame holds the completion signal; the level's completion runs on it.
  injection::AddCommandToSignal<MetaNodeCompletionSignal, OnMetaHiddenObjectNodeCompletionCommand>(
      newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaHiddenObjectDataCommand>(newContainer);
  // Bound under the interface too, so that the frame's code can reach the model as IMetaGameModel
  // while this game's commands ask for the concrete type.
  newContainer.Bind<MetaHiddenObjectModel>().As<IMetaGameModel>();
  newContainer.Bind<MetaHiddenObjectAssets>();
  newContainer.Bind<ProcessMetaSpinResult>();
  newContainer.Bind<LevelCompleteSignal>();
  newContainer.Bind<OnHiddenObjectClick>();
  newContainer.Bind<ShowMissedClickHintSignal>();
  newContainer.Bind<ShowSidebarItem>();
  newContainer.Bind<ShowNextItemInQueue>();
  newContainer.Bind<ResetHiddenObjectLevel>();
  newContainer.Bind<ShowDecorativeOptionsDialog>();
  // Selecting an option runs a command that also triggers node completion, so dispatching this
  // signal finishes the level as well as storing the choice.
  injection::BindSignalToCommand<OnSelectDecorativeOption, UpdateSelectedDecorativeOptionCommand>(
      newContainer);
}

// Runs from the frame's binder after the shared pairs are in. A new view of this game needs its
// pair here to get a mediator.
void MetagameHiddenObject::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<MetaProgressionMapView, MetaProgressionMapMediator>();
  binder.BindViewMediator<MetaProgressionNodeView, MetaProgressionNodeMediator>();
  binder.BindViewMediator<DecorativeOptionsDialog, DecorativeOptionsDialogMediator>();
  binder.BindViewMediator<HiddenObjectGameView, HiddenObjectGameMediator>();
  binder.BindViewMediator<HiddenObjectLevelView, HiddenObjectLevelMediator>();
  binder.BindViewMediator<HiddenObjectItemView, HiddenObjectItemMediator>();
  binder.BindViewMediator<HiddenObjectSidebarItemView, HiddenObjectSidebarItemMediator>();
  binder.BindViewMediator<HiddenObjectHintView, HiddenObjectHintMediator>();
  binder.BindViewMediator<HiddenObjectFTUEView, HiddenObjectFTUEMediator>();
}

void MetagameHiddenObject::UnbindInjections() {
  // Nothing is unbound if InstallBindings has not run. A signal added there for this game's play
  // should be added to this list as well.
  if (container) {
    container->Unbind<ProcessMetaSpinResult>();
    container->Unbind<LevelCompleteSignal>();
    container->Unbind<OnHiddenObjectClick>();
    container->Unbind<ShowMissedClickHintSignal>();
    container->Unbind<ShowSidebarItem>();
    container->Unbind<ShowNextItemInQueue>();
    container->Unbind<ResetHiddenObjectLevel>();
    container->Unbind<ShowDecorativeOptionsDialog>();
    container->Unbind<OnSelectDecorativeOption>();
  }
  MetaGameBinder::UnbindInjections();
}

// Commands

void InitMetaHiddenObjectCommand::Describe(Core::TypeTable<InitMetaHiddenObjectCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaHiddenObjectCommand::Init);
}

void InitMetaHiddenObjectCommand::ExtractConfigData() {
  const auto engine = ReadMiniGameEngine<MetaHiddenObjectGameEngine>(*networkService);
  // Without an engine the model keeps the configuration it had. If it had none, GetLevel returns
  // null and the getters built on it fall back to 0 or an empty string.
  if (engine == nullptr) return;
  model->engineConfig = engine;
  Core::LogWarning(" InitMetaHiddenObjectCommand  (metaModel) :\n" + engine->ToString());
}

void ShowMetaHiddenObjectCommand::Describe(Core::TypeTable<ShowMetaHiddenObjectCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaHiddenObjectCommand::Init);
}

void ShowMetaHiddenObjectCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // Dispatched before the request, so that InitMetaHiddenObjectCommand, bound to this signal, can
  // put the level configuration in the model before the reply is handled.
  initMetaGame->Dispatch();
  // The root goes out with no parameters filled in: opening asks for the state and reports no
  // progress.
  MetaHiddenObjectMiniGameRoot root;
  Open(root, LoggedReaderOf<MetaHiddenObjectSpinResultVO>("[ShowMetaHiddenObjectCommand]: Response : ",
                                                          "[ShowMetaHiddenObjectCommand]: Response Failed!!!",
                                                          true));
}

void ShowMetaHiddenObjectCommand::UseTestData() {
  std::string text = MockData::GetMiniGameMoveData();
  // The mock data is written with single quotes, which JSON does not accept. Each one is replaced,
  // so the text must not hold an apostrophe inside a string.
  std::ranges::replace(text, '\'', '"');
  auto result = IVBNetworkService::ConvertOrNull<MetaHiddenObjectSpinResultVO>(Core::ParseJson(text));
  // The command and the reply are passed as arguments instead of captured, because a coroutine
  // copies its parameters into its frame while captures live in the lambda, which is gone after
  // this statement. Holding the command as Own keeps it alive through the half-second wait.
  CoroutineManager::StartCoroutine(COROUTINE_KEY,
                                   [](Core::Own<ShowMetaHiddenObjectCommand> self,
                                      std::shared_ptr<MetaHiddenObjectSpinResultVO> reply) -> Core::Routine {
                                     co_await Core::Seconds(0.5);
                                     self->OnMiniGameCallback(reply, false);
                                     // Last, as it stops this routine too.
                                     CoroutineManager::RemoveManager(COROUTINE_KEY);
                                   }(Core::Own(this), std::move(result)));
}

void MetaHiddenObjectSpinResultCommand::Describe(Core::TypeTable<MetaHiddenObjectSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaHiddenObjectSpinResultCommand::Init);
}

void MetaHiddenObjectSpinResultCommand::Init(NodeStatus& newNodeStatus, MetaHiddenObjectModel& newModel,
                                             ProcessMetaSpinResult& newProcess) {
  nodeStatus = &newNodeStatus;
  model = &newModel;
  process = &newProcess;
}

// Stores the reply in the model first and signals afterwards, so that listeners to NodeStatus and
// ProcessMetaSpinResult find the new level and completion state.
void MetaHiddenObjectSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    auto result = std::dynamic_pointer_cast<MetaHiddenObjectSpinResultVO>(resultVO);
    // A null reply ends here too, since casting null gives null. The throw lands in the catch
    // below, so the model stays as it was and neither signal is dispatched.
    if (result == nullptr) throw std::runtime_error("The reply is not the hidden-object rooms'.");
    VBLog::LeaveBreadcrumb("[MetaHiddenObjectSpinResultCommand]: spinResultVO : " +
                           Core::ToJson(result->ToValue()));
    model->resultVO = result;
    // The map's progression update sets bingo's own meta model; this game's takes the level from the reply.
    model->SetCurrentLevel(result->GetCurrentLevel());
    model->SetMetaGameComplete(result->IsTLCCompleted());
    if (result->metaGameWins.saveData) model->UpdateDecorativeOptions(result->metaGameWins.saveData->options);
    nodeStatus->Dispatch(result->metaGameWins.LevelStatus(), true);
    process->Dispatch();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[MetaHiddenObjectSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

void OnMetaHiddenObjectNodeCompletionCommand::Describe(
    Core::TypeTable<OnMetaHiddenObjectNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaHiddenObjectNodeCompletionCommand::Init);
}

void OnMetaHiddenObjectNodeCompletionCommand::Init(INodeProgressionModel& progression,
                                                   VbSendAnalytics& analytics, MetaHiddenObjectModel& model) {
  progressionModel = &progression;
  vbSendAnalytics = &analytics;
  hiddenObjectModel = &model;
}

// Runs on MetaNodeCompletionSignal and reports the finished level. The level id comes from the
// progression model, not from this game's own model, and objectsState is not filled as it is when
// saving midway.
void OnMetaHiddenObjectNodeCompletionCommand::Execute() {
  OnMetaProgressNodeComplete::Execute();
  auto root = std::make_shared<MetaHiddenObjectMiniGameRoot>();
  MetaHiddenObjectMiniGameSpinParams& params = root->Params();
  params.saveData.levelId = progressionModel->CurrentNode();
  params.saveData.options = hiddenObjectModel->selectedDecorativeOptions;
  params.revealedObjectIds = hiddenObjectModel->revealedObjects;
  // The root is shared, so it can outlive this call while the request is under way, and the log
  // below reads the same object.
  ProcessNodeComplete(root, HiddenObjectReader(), true, E_MetaGameOptions::Save, true);
  VBLog::LeaveBreadcrumb("[OnMetaHiddenObjectNodeCompletionCommand]: Request : " +
                         Core::ToJson(root->ToValue()));
}

Core::Routine OnMetaHiddenObjectNodeCompletionCommand::DispatchResult(
    std::shared_ptr<IMetaSpinResultVO> result, bool hasException, bool checkForIntroMilestone) {
  // The base routine is awaited on this same object, so the command has to survive each
  // suspension. Without this owner it could be destroyed while the routine still uses it.
  const Core::Own<OnMetaHiddenObjectNodeCompletionCommand> keep(this);
  // Logging and analytics are kept apart from the result: if either throws, the error is logged
  // and the base still handles the reply below.
  try {
    VBLog::LeaveBreadcrumb("[OnMetaHiddenObjectNodeCompletionCommand]: Response : " +
                           (result != nullptr ? Core::ToJson(result->ToValue()) : std::string("null")));
    // Limits a value to what 16 unsigned bits hold before the cast: -3 becomes 0 and 70000 becomes
    // 65535. A bare cast would wrap 70000 round to 4464.
    const auto clamp16 = [](std::int32_t value) {
      return static_cast<std::uint16_t>(std::clamp(value, 0, 65535));
    };
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::Metagame,
                               {std::any(clamp16(hiddenObjectModel->CurrentLevel())),
                                std::any(clamp16(hiddenObjectModel->hintsUsedInCurrentLevel))}});
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[OnMetaHiddenObjectNodeCompletionCommand]: OnCallbackPvt: Error ", error));
  }
  co_await OnMetaProgressNodeComplete::DispatchResult(result, hasException, checkForIntroMilestone);
}

void SaveMetaHiddenObjectDataCommand::Describe(Core::TypeTable<SaveMetaHiddenObjectDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>().Inject(&SaveMetaHiddenObjectDataCommand::Init);
}

void SaveMetaHiddenObjectDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  auto root = std::make_shared<MetaHiddenObjectMiniGameRoot>();
  // A completed game has no level in progress, so its save goes out without the level's
  // parameters.
  if (!model->isMetaGameComplete()) {
    MetaHiddenObjectMiniGameSpinParams& params = root->Params();
    params.saveData.objectsState.clear();
    // Writes one entry per active item, hidden unless its id has been revealed. With items 3, 5
    // and 8 active and 5 revealed, the entries are hidden, not hidden, hidden. Refs whose view is
    // gone are skipped, so those items get no entry.
    for (const Core::Ref<HiddenObjectItemView>& item : model->activeObjectsInLevel) {
      if (!item) continue;
      params.saveData.objectsState.push_back({.id = item->id, .IsHidden = !model->IsRevealed(item->id)});
    }
    params.saveData.options = model->selectedDecorativeOptions;
    params.saveData.levelId = model->CurrentLevel();
    params.saveData.currentCoolDownTime = model->currentHintCooldownTime;
    // Marks this as a save of a level still being played, in contrast to the node completion
    // command.
    params.currentNodeComplete = false;
    params.revealedObjectIds = model->revealedObjects;
  }
  SendSaveData(root, &SaveMetaHiddenObjectDataCommand::OnSaveCallback);
  VBLog::LeaveBreadcrumb("[SaveMetaHiddenObjectDataCommand] Request : " + Core::ToJson(root->ToValue()));
}

std::shared_ptr<IMetaSpinResultVO> SaveMetaHiddenObjectDataCommand::OnSaveCallback(const Core::Value& reply) {
  return HiddenObjectReader()(reply);
}

bool UpdateMetaHiddenObjectSessionStateCommand::RequestTypedState() {
  VBLog::LeaveBreadcrumb("[UpdateMetaHiddenObjectSessionStateCommand] Executed");
  // The callback uses a bare this, so the Own passed beside it is what keeps the command alive
  // until the reply comes.
  networkService->GetInitialState<MetaHiddenObjectSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaHiddenObjectSessionState> state) {
         VBLog::LeaveBreadcrumb("[UpdateMetaHiddenObjectSessionStateCommand]: Response : " +
                                (state != nullptr ? Core::ToJson(state->ToValue()) : std::string("null")));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  // Tells the caller that a typed request was made, not that it succeeded; the outcome arrives
  // through OnSessionDataReceived.
  return true;
}

void UpdateSelectedDecorativeOptionCommand::Describe(
    Core::TypeTable<UpdateSelectedDecorativeOptionCommand>& type) {
  type.Base<VBCommand>().Inject(&UpdateSelectedDecorativeOptionCommand::Init);
}

void UpdateSelectedDecorativeOptionCommand::Init(OptionsVO newVo, MetaHiddenObjectModel& newModel,
                                                 MetaNodeCompletionSignal& completion) {
  vo = newVo;
  model = &newModel;
  nodeCompletionSignal = &completion;
}

void UpdateSelectedDecorativeOptionCommand::Execute() {
  // The choice must be stored before the dispatch, because the completion command copies
  // selectedDecorativeOptions into its request. Choosing option 2 for level 4 sets entry 4 to 2,
  // overwriting any earlier choice, and that map is then sent.
  model->selectedDecorativeOptions[vo.levelId] = vo.selectedOption;
  nodeCompletionSignal->Dispatch();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
