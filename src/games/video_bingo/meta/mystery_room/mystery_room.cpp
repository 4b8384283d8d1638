/*
 * Runs the mystery room metagame: a config of levels and hidden items, a model rebuilt from server
 * replies, and commands that signals start. A find or a finished room is posted by the completion
 * command; the result command loads a reply into the model with ApplyResult, then steps through
 * popups and the reward panel before it dispatches the next stage. The room command resets and
 * starts a room and plays its intro. Commands wait on dialogs by adding themselves as listeners
 * with an owning handle, and they share the one model, so the config must be in it before a reply
 * is applied.
 */
#include "games/video_bingo/meta/mystery_room/mystery_room.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/json.h"
#include "core/text.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/mystery_room/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::mystery {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Callers pass the result of a button getter straight in, so a null button is skipped here instead
// of being checked at each call.
void SetButtonInteractable(Engine::Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

void SetButtonActive(Engine::Button* button, bool active) {
  if (button != nullptr) button->GetNode().SetActive(active);
}

// The completion of one level may be claimed again this often after a reply that left it current.
constexpr std::int32_t kCompletionClaims = 3;

}  // namespace

// Produces the form style of escaping, where a space is a plus: "Ann Lee" becomes "Ann%20Lee" and
// then "Ann+Lee". UnescapeCharacterName is the inverse that ApplyResult uses on the name in a
// reply, so the two must change together.
std::string EscapeCharacterName(const std::string& name) {
  const std::string escaped = Core::EscapeUrl(name);
  std::string form;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // compare() clamps its length at the end of the string, so the last one or two characters can
    // be tested without reading past the end.
    if (escaped.compare(i, 3, "%20") == 0) {
      form += '+';
      // Two more characters are skipped here and the loop's own increment skips the third, which
      // consumes the whole "%20".
      i += 2;
    } else {
      form += escaped[i];
    }
  }
  return form;
}

std::string UnescapeCharacterName(const std::string& escaped) {
  std::string spaced = escaped;
  // Pluses must turn into spaces before the percent codes are decoded. In the other order a "%2B"
  // would first become a plus that belongs to the name and then be lost as a space.
  std::ranges::replace(spaced, '+', ' ');
  return Core::UnescapeUrl(spaced);
}

// Records

void MysteryItemInfo::Describe(Core::TypeTable<MysteryItemInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &MysteryItemInfo::id)
      .Field("name", &MysteryItemInfo::name)
      .Field("award", &MysteryItemInfo::award)
      .Field("collectiblesRequired", &MysteryItemInfo::collectiblesRequired);
}

// The strings are the JSON keys of the level config, so renaming one breaks reading it. The items
// list is the one member here whose JSON name, "mysteryItems", differs from its field name.
void MetaMysteryLevelInfo::Describe(Core::TypeTable<MetaMysteryLevelInfo>& type) {
  using Self = MetaMysteryLevelInfo;
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &Self::id)
      .Field("roomId", &Self::roomId)
      .Field("name", &Self::name)
      .Field("award", &Self::award)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("hintRefreshTime", &Self::hintRefreshTime)
      .Field("hintRevealTime", &Self::hintRevealTime)
      .Field("items", &Self::items, JsonPropertyAttribute{"mysteryItems"});
}

void MetaMysteryGameEngine::Describe(Core::TypeTable<MetaMysteryGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("nodes", &MetaMysteryGameEngine::nodes);
}

std::string MetaMysteryGameEngine::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

// IsFound is written as "isFound" through the attribute; the C++ spelling does not reach the JSON.
void MysteryItemState::Describe(Core::TypeTable<MysteryItemState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &MysteryItemState::id)
      .Field("IsFound", &MysteryItemState::IsFound, JsonPropertyAttribute{"isFound"});
}

// The two counters carry an explicit JSON name with a capital first letter, unlike the other keys
// of this record. Keep that spelling, since ApplyResult reads both counters back from a reply's
// save data.
void MetaMysterySaveData::Describe(Core::TypeTable<MetaMysterySaveData>& type) {
  using Self = MetaMysterySaveData;
  type.Attribute(JsonSerializationAttribute())
      .Field("levelId", &Self::levelId)
      .Field("itemsState", &Self::itemsState)
      .Field("characterName", &Self::characterName)
      .Field("isIntroComplete", &Self::isIntroComplete)
      .Field("isOutroComplete", &Self::isOutroComplete)
      .Field("isNodeComplete", &Self::isNodeComplete)
      .Field("SkipCountForLevel", &Self::SkipCountForLevel, JsonPropertyAttribute{"SkipCountForLevel"})
      .Field("HintCountForLevel", &Self::HintCountForLevel, JsonPropertyAttribute{"HintCountForLevel"});
}

// Two JSON names differ from their fields: currentNodeComplete travels as "isComplete" and
// saveData as "clientData". Search for the JSON names when matching a logged request to this code.
void MetaMysteryMiniGameSpinParams::Describe(Core::TypeTable<MetaMysteryMiniGameSpinParams>& type) {
  using Self = MetaMysteryMiniGameSpinParams;
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("isSubLevelComplete", &Self::isSubLevelComplete)
      .Field("currentLevel", &Self::currentLevel)
      .Field("itemsFound", &Self::itemsFound)
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"});
}

std::string MetaMysteryMiniGameSpinParams::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void MetaMysterySpinResultVO::Describe(Core::TypeTable<MetaMysterySpinResultVO>& type) {
  DescribeReply(type);
}

// The "state" key is present even without a root object; it then holds null.
Core::Value MetaMysteryMiniGameRoot::ToValue() const {
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// Model

const MetaMysteryLevelInfo* MetaMysteryModel::GetLevelInfo(std::int32_t level) const {
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->nodes, level, &MetaMysteryLevelInfo::id);
  return found != engineConfig->nodes.end() ? &*found : nullptr;
}

const MysteryItemInfo* MetaMysteryModel::GetItemInfo(std::int32_t level, std::int32_t itemId) const {
  const MetaMysteryLevelInfo* info = GetLevelInfo(level);
  if (info == nullptr) return nullptr;
  const auto found = std::ranges::find(info->items, itemId, &MysteryItemInfo::id);
  return found != info->items.end() ? &*found : nullptr;
}

// An unknown level gives 0 here, as in the room id and collectibles lookups below, so a caller
// can't tell a missing level from one configured with 0.
std::int32_t MetaMysteryModel::GetAwardForLevel(std::int32_t level) const {
  const MetaMysteryLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->award : 0;
}

std::int32_t MetaMysteryModel::GetRoomId(std::int32_t level) const {
  const MetaMysteryLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->roomId : 0;
}

std::int32_t MetaMysteryModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetaMysteryLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

// The level serves only as a check that the config knows it; the status itself comes from
// subLevelStatus, which describes the room of the last applied reply. An unknown level gives
// LOCKED for any item, while a known level without statuses throws, so callers test subLevelStatus
// first, as UpdateRoomData does.
ENUM_NODE_PROGRESSION_STATUS MetaMysteryModel::GetItemStatusForLevel(std::int32_t level,
                                                                     std::int32_t itemID) const {
  if (GetLevelInfo(level) == nullptr) return ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  if (!subLevelStatus) throw std::out_of_range("The room has no item statuses.");
  return ParseNodeStatus(subLevelStatus->at(itemID));
}

// Rebuilds the found list, the active list and the status map from subLevelStatus. With item 1
// completed and item 2 unlocked, it ends with 1 in itemsFound and 2 in activeItemsInRoom. Without
// statuses the three stay empty. currentLevel must already be set, because the status lookup
// depends on it.
void MetaMysteryModel::UpdateRoomData() {
  ResetOnSave();
  if (!subLevelStatus) return;
  for (const auto& [id, name] : *subLevelStatus) {
    // Each id goes into the active list first, because AddItemFound below takes a completed one
    // out again.
    activeItemsInRoom.push_back(id);
    const ENUM_NODE_PROGRESSION_STATUS status = GetItemStatusForLevel(currentLevel, id);
    currentItemsStatus[id] = status;
    if (status == ENUM_NODE_PROGRESSION_STATUS::COMPLETED) AddItemFound(id);
  }
}

// Moves an id from the active list to the found list. A repeated id is logged and ignored, so
// itemsFound gets no duplicate from here. currentItemsStatus isn't touched, so a find recorded
// this way does not by itself change what AllRoomObjectsFound answers.
void MetaMysteryModel::AddItemFound(std::int32_t itemId) {
  if (std::ranges::count(itemsFound, itemId) > 0) {
    VBLog::LogHandledException(LogException(fmt::format("Item already found : id = {}", itemId)));
    return;
  }
  itemsFound.push_back(itemId);
  if (auto active = std::ranges::find(activeItemsInRoom, itemId); active != activeItemsInRoom.end())
    activeItemsInRoom.erase(active);
}

// Looks for an item that is still locked or unlocked; any other status counts as found. An empty
// status map gives true, because none_of holds for an empty range, so the answer means something
// only after UpdateRoomData has filled the map.
bool MetaMysteryModel::AllRoomObjectsFound() const {
  return std::ranges::none_of(currentItemsStatus, [](const auto& entry) {
    return entry.second == ENUM_NODE_PROGRESSION_STATUS::LOCKED ||
           entry.second == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED;
  });
}

// Drops the progress of the room together with its skip and hint counts, but leaves
// currentItemsStatus alone. ResetOnSave is the counterpart that clears the statuses and keeps the
// counts.
void MetaMysteryModel::ResetOnNodeComplete() {
  itemsFound.clear();
  activeItemsInRoom.clear();
  SkipCountForLevel = 0;
  HintCountForLevel = 0;
}

void MetaMysteryModel::ResetOnSave() {
  itemsFound.clear();
  activeItemsInRoom.clear();
  currentItemsStatus.clear();
}

// Splits the room's price evenly over its items with integer division, so a remainder is dropped:
// 10 collectibles over 3 items cost 3 a pick, or 9 in all. The check for an empty item list also
// guards the division by zero.
std::int32_t MetaMysteryModel::PickCost() const {
  const MetaMysteryLevelInfo* info = GetCurrentLevelInfo();
  if (info == nullptr || info->items.empty()) return 0;
  return info->collectiblesRequired / static_cast<std::int32_t>(info->items.size());
}

// Makes the model mirror a reply. Local counts, flags and found items are overwritten, so a change
// that was not posted before the reply is lost. The result must not be null, because it is
// dereferenced at once.
void MetaMysteryModel::ApplyResult(std::shared_ptr<MetaMysterySpinResultVO> result) {
  resultVO = std::move(result);
  // The level is set first, because the room id and, through UpdateRoomData, the item statuses are
  // looked up with it. subLevelStatus has to be in place before UpdateRoomData for the same
  // reason.
  currentLevel = resultVO->GetCurrentLevel();
  complete = resultVO->metaGameWins.metaGameCompletionTriggered;
  RoomId = GetRoomId(currentLevel);
  const MetaMysteryMiniGameSpinParams& params = resultVO->newSessionState.miniGameSpinParams;
  subLevelStatus = params.SubLevelStatus();
  UpdateRoomData();
  saveData = params.saveData;
  CharacterName = UnescapeCharacterName(saveData->characterName);
  IsIntroComplete = saveData->isIntroComplete;
  IsOutroComplete = saveData->isOutroComplete;
  SkipCountForLevel = saveData->SkipCountForLevel;
  HintCountForLevel = saveData->HintCountForLevel;
}

// Lets a level's completion be claimed once until ReleaseCompletion reopens it, and three times at
// most. claimedLevel holds the level while claimed and -2 - level once released. For level 5, the
// first claim stores 5 with claims at 1, and a second call returns false. A release stores -7, so
// the next claim keeps the count and raises it to 2. After the third claim and another release,
// the count reaches 4 and the call is refused.
bool MetaMysteryModel::ClaimCompletion() {
  if (claimedLevel == currentLevel) return false;
  // A level other than the one just released starts with a fresh count. For levels from 0 up, -2 -
  // level is -2 or lower, so the released mark can't be mistaken for a level.
  if (claimedLevel != -2 - currentLevel) claims = 0;
  if (++claims > kCompletionClaims) return false;
  claimedLevel = currentLevel;
  return true;
}

// Reopens the claim only if the level is both the claimed one and still current. If level 4 was
// posted and the reply moved the model to 5, claimedLevel stays 4, which does not block a claim
// for level 5.
void MetaMysteryModel::ReleaseCompletion(std::int32_t level) {
  if (claimedLevel == level && currentLevel == level) claimedLevel = -2 - level;
}

Core::Value MetaMysteryModel::ToValue() const {
  Core::Value found = Core::Value::Array();
  for (std::int32_t id : itemsFound) found.Add(id);
  Core::Value active = Core::Value::Array();
  for (std::int32_t id : activeItemsInRoom) active.Add(id);
  return Core::Value::Map({{"currentLevel", currentLevel},
                           {"RoomId", RoomId},
                           {"itemsFound", found},
                           {"activeItemsInRoom", active},
                           {"IsIntroComplete", IsIntroComplete},
                           {"IsOutroComplete", IsOutroComplete},
                           {"CharacterName", CharacterName},
                           {"SkipCountForLevel", SkipCountForLevel},
                           {"HintCountForLevel", HintCountForLevel},
                           {"isMetaGameComplete", complete}});
}

// Binder

void MetagameMystery::Describe(Core::TypeTable<MetagameMystery>& type) {
  type.Base<MetaGameBinder>().Inject(&MetagameMystery::Inject);
}

// The container is remembered so that UnbindInjections can take the signals out again. A signal
// bound to a command starts that command when it is dispatched; the plain signals below are only
// bound for injection, and their listeners attach themselves.
void MetagameMystery::InstallBindings(Core::Container& newContainer) {
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaMysteryCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaMysteryCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaMysterySpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaMysterySessionStateCommand>(
      newContainer);
  injection::BindSignalToCommand<MysteryLevelCompletionSignal, OnMetaMysteryNodeCompletionCommand>(
      newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaMysteryDataCommand>(newContainer);
  // Bound under the interface as well, so code that asks for IMetaGameModel works on the mystery
  // model.
  newContainer.Bind<MetaMysteryModel>().As<IMetaGameModel>();
  newContainer.Bind<MetaMysteryAssets>();
  newContainer.Bind<ProcessMysterySpinResult>();
  newContainer.Bind<UpdateMysteryRoomSignal>();
  newContainer.Bind<StartMysteryLevelSignal>();
  newContainer.Bind<UpdateLevelInfoSignal>();
  newContainer.Bind<ShowItemSelectionFeedBack>();
  newContainer.Bind<ShowMetaDialog>();
  newContainer.Bind<ResetMysteryRoomSignal>();
  newContainer.Bind<MetaGameMysteryDialogCompleted>();
  newContainer.Bind<ShowHintGlow>();
  newContainer.Bind<OnMysteryObjectClick>();
  newContainer.Bind<UpdateCollectibleInfoSignal>();
  newContainer.Bind<ShowMysteryLevelRewardPanel>();
  newContainer.Bind<MysteryLevelRewardPanelClosed>();
  injection::BindSignalToCommand<LoadMysteryRoomSignal, MysteryRoomCommand>(newContainer);
}

void MetagameMystery::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<MysteryGameView, MysteryGameMediator>();
  binder.BindViewMediator<MysteryRoomView, MysteryRoomMediator>();
  binder.BindViewMediator<MysteryRoomObjectView, MysteryRoomObjectMediator>();
  binder.BindViewMediator<MysteryItemMenuView, MysteryItemMenuMediator>();
  binder.BindViewMediator<MysteryItemMenuObjectView, MysteryItemMenuObjectMediator>();
  binder.BindViewMediator<MysteryLevelInfoView, MysteryLevelInfoMediator>();
  binder.BindViewMediator<MetaGameMysteryDialogView, MetaGameMysteryDialogMediator>();
  binder.BindViewMediator<MetaGameMysteryFTUEDialogView, MetaGameMysteryFTUEDialogMediator>();
  binder.BindViewMediator<MetaGameMysteryHintView, MetaGameMysteryHintMediator>();
  binder.BindViewMediator<MysteryLevelRewardView, MysteryLevelRewardMediator>();
}

// The engine config is read here just to log it. The copy that the game uses is stored in the
// model by InitMetaMysteryCommand::ExtractConfigData.
void MetagameMystery::InitSpinService() {
  MetaGameBinder::InitSpinService();
  if (networkService == nullptr) return;
  if (const auto engine = ReadMiniGameEngine<MetaMysteryGameEngine>(*networkService))
    VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" + engine->ToString());
}

// The container is null until InstallBindings has run; the base class cleans up in either case.
void MetagameMystery::UnbindInjections() {
  if (container) {
    container->Unbind<ProcessMysterySpinResult>();
    container->Unbind<ResetMysteryRoomSignal>();
    container->Unbind<LoadMysteryRoomSignal>();
    container->Unbind<StartMysteryLevelSignal>();
    container->Unbind<UpdateLevelInfoSignal>();
    container->Unbind<UpdateMysteryRoomSignal>();
    container->Unbind<OnMysteryObjectClick>();
    container->Unbind<ShowItemSelectionFeedBack>();
    container->Unbind<ShowMetaDialog>();
    container->Unbind<MetaGameMysteryDialogCompleted>();
    container->Unbind<ShowHintGlow>();
    container->Unbind<UpdateCollectibleInfoSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Init

void InitMetaMysteryCommand::Describe(Core::TypeTable<InitMetaMysteryCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaMysteryCommand::Init);
}

// Without a readable config the model keeps the one it has. A model that has none answers its
// level lookups with null or 0 and treats each item as locked.
void InitMetaMysteryCommand::ExtractConfigData() {
  const std::shared_ptr<MetaMysteryGameEngine> engine =
      ReadMiniGameEngine<MetaMysteryGameEngine>(*networkService);
  if (engine == nullptr) return;
  model->engineConfig = engine;
  Core::LogWarning(" InitMetaMysteryCommand  (metaModel) :\n" + engine->ToString());
}

// Show

void ShowMetaMysteryCommand::Describe(Core::TypeTable<ShowMetaMysteryCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaMysteryCommand::Init);
}

// The init signal goes out before the opening request, because the reply can be resolved into a
// room and item statuses only against a config that is already in the model.
void ShowMetaMysteryCommand::Execute() {
  ShowMetaGameCommand::Execute();
  initMetaGame->Dispatch();
  MetaMysteryMiniGameRoot root;
  if (playerModel->IsTLCFtueActive) root.Params().isTlcFTUE = true;
  Open(root, LoggedReaderOf<MetaMysterySpinResultVO>(
                 "[ShowMetaMysteryCommand]: Response : ", "[ShowMetaMysteryCommand] : MiniGameMove Failed!!!",
                 true));
}

// Session state

void UpdateMetaMysterySessionStateCommand::Execute() {
  // The owning handle is passed along with the callback because the lambda captures a bare this,
  // and the reply arrives after Execute has returned.
  networkService->GetInitialState<MetaMysterySessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaMysterySessionState> state) {
         VBLog::LeaveBreadcrumb("[UpdateMetaMysterySessionStateCommand]]: Response : " +
                                (state != nullptr ? Core::ToJson(state->ToValue()) : std::string("null")));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  VBLog::LeaveBreadcrumb("[UpdateMetaMysterySessionStateCommand] Executed");
}

// Result

void MetaMysterySpinResultCommand::Describe(Core::TypeTable<MetaMysterySpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaMysterySpinResultCommand::Init);
}

void MetaMysterySpinResultCommand::Init(MetaMysteryModel& newModel, ProcessMysterySpinResult& newProcess,
                                        ShowMysteryLevelRewardPanel& newShowReward,
                                        MysteryLevelRewardPanelClosed& newRewardClosed,
                                        OnMetaFTUEPopupClosed& newFtueClosed, NodeStatus& newNodeStatus,
                                        MetaGameObjectRefs& newRefs, CollectionsModel& newCollections) {
  model = &newModel;
  process = &newProcess;
  showReward = &newShowReward;
  rewardClosed = &newRewardClosed;
  ftueClosed = &newFtueClosed;
  nodeStatus = &newNodeStatus;
  refs = &newRefs;
  collections = &newCollections;
}

// Applies the reply, then runs a chain: the first-time popup if the player is new, the reward
// panel if something was won, and Finish. An exception on the way, including a reply of the wrong
// type, is logged and ends the chain, so Finish does not run and neither nodeStatus nor process is
// dispatched.
void MetaMysterySpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    // The base class holds the reply by its interface; the cast gives null for another game's
    // reply, and the throw sends that case to the same handler as other failures.
    result = std::dynamic_pointer_cast<MetaMysterySpinResultVO>(resultVO);
    if (result == nullptr) throw std::runtime_error("The reply is not the mystery room's.");
    VBLog::LeaveBreadcrumb("[MetaMysterySpinResultCommand]: spinResultVO: " +
                           Core::ToJson(result->ToValue()));
    model->ApplyResult(result);
    // Each room asks for its own collectibles: the next clue's price and bingo's button go by the room that
    // the reply leaves current, not by the one that the game opened on.
    if (const std::int32_t required = result->newSessionState.GetCollectiblesRequired(); required > 0)
      collections->maxRequired = required;
    VBLog::LeaveBreadcrumb("[MetaMysterySpinResultCommand]: MysteryModel : " +
                           Core::ToJson(model->ToValue()));
    if (playerModel->IsUserNewToMetagame()) {
      // The listener keeps the command until the popup closes, or until the screen goes with the signal.
      ftueClosed->AddListener(OnMetaFTUEPopupClosed::Callback(Core::Own<MetaMysterySpinResultCommand>(this),
                                                              &MetaMysterySpinResultCommand::OnFTUEClosed));
      return;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[MetaMysterySpinResultCommand]: DispatchResult: Error: ", error));
    return;
  }
  ShowReward();
}

void MetaMysterySpinResultCommand::OnFTUEClosed() {
  // Removing the listener drops the handle it held, which may be the last one. This local handle
  // keeps the command alive until the method ends.
  const Core::Own<MetaMysterySpinResultCommand> keep(this);
  ftueClosed->RemoveListener(this, &MetaMysterySpinResultCommand::OnFTUEClosed);
  CoroutineManager::StartCoroutine(COROUTINE_KEY, After(0.5, &MetaMysterySpinResultCommand::ShowReward));
}

// Waits, then calls the given member. The handle is a local of the coroutine and so lives across
// the suspension, which keeps the command valid when it resumes.
Core::Routine MetaMysterySpinResultCommand::After(double seconds,
                                                  void (MetaMysterySpinResultCommand::*next)()) {
  const Core::Own<MetaMysterySpinResultCommand> keep(this);
  co_await Core::Seconds(seconds);
  (this->*next)();
}

// The panel is shown only for a reply that pays out and whose save data marks the node complete. A
// payout of 500 on a finished room opens it; the same payout with isNodeComplete false, or a
// payout of 0, goes on to Finish after half a second.
void MetaMysterySpinResultCommand::ShowReward() {
  const std::optional<MetaMysterySaveData>& move = result->metaGameWins.saveData;
  if (result->totalPayout > 0 && move && move->isNodeComplete) {
    // The listener is added before the panel is asked for, so a close that follows immediately is
    // not missed.
    rewardClosed->AddListener(MysteryLevelRewardPanelClosed::Callback(
        Core::Own<MetaMysterySpinResultCommand>(this), &MetaMysterySpinResultCommand::OnRewardClosed));
    showReward->Dispatch(
        std::make_shared<MetaMysteryRewardVO>(result->GetCurrentLevel(), result->totalPayout));
    return;
  }
  CoroutineManager::StartCoroutine(COROUTINE_KEY, After(0.5, &MetaMysterySpinResultCommand::Finish));
}

void MetaMysterySpinResultCommand::OnRewardClosed() {
  const Core::Own<MetaMysterySpinResultCommand> keep(this);
  rewardClosed->RemoveListener(this, &MetaMysterySpinResultCommand::OnRewardClosed);
  CoroutineManager::StartCoroutine(COROUTINE_KEY, After(0.5, &MetaMysterySpinResultCommand::Finish));
}

// Last step of the chain, reached with a result that Execute has already checked for null.
void MetaMysterySpinResultCommand::Finish() {
  const std::optional<MetaMysterySaveData>& move = result->metaGameWins.saveData;
  // Undoes what OnOutroCompleted did to the two buttons when it hid one and disabled the other. A
  // reply to a single find, with save data whose isNodeComplete is false, leaves them as they are.
  if (!move || move->isNodeComplete) {
    SetButtonActive(refs->GetBackToBingoBtn(), true);
    SetButtonInteractable(refs->GetMetagameHelpBtn(), true);
  }
  nodeStatus->Dispatch(result->metaGameWins.LevelStatus(), true);
  process->Dispatch();
}

// Room

void MysteryRoomCommand::Describe(Core::TypeTable<MysteryRoomCommand>& type) {
  type.Base<VBCommand>().Inject(&MysteryRoomCommand::Init);
}

// commonRefs is the one dependency taken as a pointer, so it may be null, and Execute checks it
// before playing a sound.
void MysteryRoomCommand::Init(bool newRoom, MetaMysteryModel& newModel, ResetMysteryRoomSignal& newReset,
                              StartMysteryLevelSignal& newStart, UpdateMysteryRoomSignal& newUpdate,
                              ShowMetaDialog& newShowDialog, MetaGameMysteryDialogCompleted& newCompleted,
                              OnTLCCompleteSignal& newTlcComplete, PlayerModel& newPlayerModel,
                              CommonGameObjectRefs* newCommonRefs) {
  loadNewRoom = newRoom;
  model = &newModel;
  reset = &newReset;
  start = &newStart;
  update = &newUpdate;
  showDialog = &newShowDialog;
  dialogCompleted = &newCompleted;
  tlcComplete = &newTlcComplete;
  playerModel = &newPlayerModel;
  commonRefs = newCommonRefs;
}

// A finished metagame has no further room to show: the fanfare plays, if there is audio, the
// completion signal goes out and no coroutine is started.
void MysteryRoomCommand::Execute() {
  if (model->isMetaGameComplete()) {
    Core::Log(Core::LogLevel::Debug, "  *********  MetagameComplete ******* ");
    if (commonRefs != nullptr) {
      if (VBAudioController* audio = commonRefs->GetAudioController())
        audio->PlaySound("MUSIC_Collection_Completion_Fanfare", false);
    }
    tlcComplete->Dispatch();
    return;
  }
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Room());
}

// Resets and starts the room if a new one is wanted, waits half a second, then either refreshes it
// or shows its intro first. An error in the first part is logged and the refresh or intro is still
// attempted. The intro is skipped when the same room is only being redrawn or when the model says
// it has been seen.
Core::Routine MysteryRoomCommand::Room() {
  const Core::Own<MysteryRoomCommand> keep(this);
  try {
    if (loadNewRoom) {
      reset->Dispatch();
      start->Dispatch();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryRoomCommand]: DispatchResult: Error: ", error));
  }
  co_await Core::Seconds(0.5);
  // A screen left in that half second has taken its signals with it: there is no room left to show.
  if (!update || !showDialog || !dialogCompleted) co_return;
  try {
    if (!loadNewRoom || model->IsIntroComplete) {
      update->Dispatch();
      Release();
      co_return;
    }
    // The listener keeps the command while the intro and the first-time dialogs are open, or until the
    // screen goes with the signal.
    dialogCompleted->AddListener(MetaGameMysteryDialogCompleted::Callback(
        Core::Own<MysteryRoomCommand>(this), &MysteryRoomCommand::OnDialogCompleted));
    showDialog->Dispatch({model->CurrentLevel(), MetaGameDialogType::Intro});
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryRoomCommand]: DispatchResult: Error: ", error));
    Release();
  }
}

// Handles the dialogs in order. Closing the intro marks it seen and, for a new player, opens the
// first-time dialog while the listener stays attached; closing that one falls through to the room
// update. Other types are ignored, because the completion command uses the same signal for its
// outro.
void MysteryRoomCommand::OnDialogCompleted(MetaGameDialogType type) {
  const Core::Own<MysteryRoomCommand> keep(this);
  if (type == MetaGameDialogType::Intro) {
    model->IsIntroComplete = true;
    if (playerModel->IsUserNewToMetagame()) {
      showDialog->Dispatch({model->CurrentLevel(), MetaGameDialogType::Ftue});
      return;
    }
  } else if (type != MetaGameDialogType::Ftue) {
    return;
  }
  dialogCompleted->RemoveListener(this, &MysteryRoomCommand::OnDialogCompleted);
  update->Dispatch();
  Release();
}

// Stops the coroutines under the key that Room itself was started with, so each path calls it
// last, after the update has been dispatched.
void MysteryRoomCommand::Release() {
  CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
}

// Finds and completion

void OnMetaMysteryNodeCompletionCommand::Describe(Core::TypeTable<OnMetaMysteryNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaMysteryNodeCompletionCommand::Init);
}

void OnMetaMysteryNodeCompletionCommand::Init(bool nodeComplete, MetaMysteryModel& newModel,
                                              INodeProgressionModel& newNodes, ShowMetaDialog& newShowDialog,
                                              MetaGameMysteryDialogCompleted& newCompleted,
                                              VbSendAnalytics& newAnalytics) {
  isNodeComplete = nodeComplete;
  model = &newModel;
  nodes = &newNodes;
  showDialog = &newShowDialog;
  dialogCompleted = &newCompleted;
  analytics = &newAnalytics;
}

// Serves two events, told apart by isNodeComplete. A single find posts the found items and the
// model's flags and counts at once. A finished room fills in just the name, the level and the
// completion flag, then holds the request in root until the outro closes.
void OnMetaMysteryNodeCompletionCommand::Execute() {
  if (metaGameObjectRefs != nullptr) SetButtonInteractable(metaGameObjectRefs->GetBackToBingoBtn(), false);
  enableUIInteraction->Dispatch(false);
  root = std::make_shared<MetaMysteryMiniGameRoot>();
  MetaMysteryMiniGameSpinParams& params = root->Params();
  params.currentNodeComplete = false;
  params.isSubLevelComplete = !isNodeComplete;
  MetaMysterySaveData& data = params.saveData;
  data.characterName = EscapeCharacterName(model->CharacterName);
  data.levelId = nodes->CurrentNode();
  // Remembered now, because applying the reply can change the model's level before DispatchResult
  // needs to know which one was posted.
  postedLevel = model->CurrentLevel();
  if (!isNodeComplete) {
    data.isIntroComplete = model->IsIntroComplete;
    data.isOutroComplete = model->IsOutroComplete;
    data.SkipCountForLevel = model->SkipCountForLevel;
    data.HintCountForLevel = model->HintCountForLevel;
    params.itemsFound = model->itemsFound;
    data.isNodeComplete = false;
    Post();
    return;
  }
  model->itemsFound.clear();
  params.itemsFound.clear();
  data.isNodeComplete = true;
  // The listener keeps the command until the outro closes, or until the screen goes with the signal.
  dialogCompleted->AddListener(
      MetaGameMysteryDialogCompleted::Callback(Core::Own<OnMetaMysteryNodeCompletionCommand>(this),
                                               &OnMetaMysteryNodeCompletionCommand::OnOutroCompleted));
  showDialog->Dispatch({model->CurrentLevel(), MetaGameDialogType::Outro});
}

// Sends the hint and skip counts and posts the request that Execute prepared. Other dialogs
// closing on the same signal must not trigger the post, hence the type check before the listener
// is removed.
void OnMetaMysteryNodeCompletionCommand::OnOutroCompleted(MetaGameDialogType type) {
  if (type != MetaGameDialogType::Outro) return;
  const Core::Own<OnMetaMysteryNodeCompletionCommand> keep(this);
  dialogCompleted->RemoveListener(this, &OnMetaMysteryNodeCompletionCommand::OnOutroCompleted);
  if (metaGameObjectRefs != nullptr) {
    SetButtonActive(metaGameObjectRefs->GetBackToBingoBtn(), false);
    SetButtonInteractable(metaGameObjectRefs->GetMetagameHelpBtn(), false);
  }
  model->IsOutroComplete = true;
  // The counts are clamped before the narrowing cast, which would otherwise wrap: 70000 is sent as
  // 65535 and not as 4464. Both are read before Post, since the reply's save data overwrites them
  // in ApplyResult.
  analytics->Dispatch(
      {VB_ANALYTICS_EVENTS::MetaMysteryHintInLevel,
       {std::any(static_cast<std::uint16_t>(std::clamp(model->HintCountForLevel, 0, 65535)))}});
  analytics->Dispatch(
      {VB_ANALYTICS_EVENTS::MetaMysterySkipInLevel,
       {std::any(static_cast<std::uint16_t>(std::clamp(model->SkipCountForLevel, 0, 65535)))}});
  Post();
}

// The milestone check is for finished rooms and is dispatched ahead of the request. The lambda
// tells the shared base code which reply type to build from the JSON.
void OnMetaMysteryNodeCompletionCommand::Post() {
  if (isNodeComplete) checkMileStoneCompleteSignal->Dispatch(false);
  ProcessNodeComplete(
      root,
      [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
        return IVBNetworkService::ConvertOrNull<MetaMysterySpinResultVO>(reply);
      },
      isNodeComplete, E_MetaGameOptions::Save, false);
  VBLog::LeaveBreadcrumb("[OnMetaMysteryNodeCompletionCommand]: Request : " + Core::ToJson(root->ToValue()));
}

// Logging has its own try block, so a reply that can't be written out as text still reaches the
// base class, which does the real handling.
Core::Routine OnMetaMysteryNodeCompletionCommand::DispatchResult(std::shared_ptr<IMetaSpinResultVO> result,
                                                                 bool hasException,
                                                                 bool checkForIntroMilestone) {
  const Core::Own<OnMetaMysteryNodeCompletionCommand> keep(this);
  try {
    if (result != nullptr) {
      VBLog::LeaveBreadcrumb("[OnMetaMysteryNodeCompletionCommand]: Response : " +
                             Core::ToJson(result->ToValue()));
    } else {
      VBLog::LeaveBreadcrumb("[OnMetaMysteryNodeCompletionCommand]: Response : HasException");
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[OnMetaMysteryNodeCompletionCommand]: OnCallbackPvt: Error", error));
  }
  co_await OnMetaProgressNodeComplete::DispatchResult(result, hasException, checkForIntroMilestone);
  // A completion whose reply leaves its level current (a reconnect answers the state as it stood) may be
  // posted again once the room has been redrawn from it.
  if (isNodeComplete) model->ReleaseCompletion(postedLevel);
}

// Save

void SaveMetaMysteryDataCommand::Describe(Core::TypeTable<SaveMetaMysteryDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>().Inject(&SaveMetaMysteryDataCommand::Init);
}

// Sends the progress of the current room without claiming a find or a completion. Once the
// metagame is complete there is no room progress to report, so the request goes out without these
// fields filled in.
void SaveMetaMysteryDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  auto root = std::make_shared<MetaMysteryMiniGameRoot>();
  if (!model->isMetaGameComplete()) {
    MetaMysteryMiniGameSpinParams& params = root->Params();
    params.currentNodeComplete = false;
    params.isSubLevelComplete = false;
    params.itemsFound = model->itemsFound;
    MetaMysterySaveData& data = params.saveData;
    data.characterName = EscapeCharacterName(model->CharacterName);
    data.levelId = model->CurrentLevel();
    // Lists the items from the active list. Ids that AddItemFound has moved out of that list
    // travel in params.itemsFound instead.
    for (std::int32_t id : model->activeItemsInRoom)
      data.itemsState.push_back({.id = id, .IsFound = std::ranges::count(model->itemsFound, id) > 0});
    data.isIntroComplete = model->IsIntroComplete;
    data.isOutroComplete = model->IsOutroComplete;
    data.SkipCountForLevel = model->SkipCountForLevel;
    data.HintCountForLevel = model->HintCountForLevel;
  }
  VBLog::LeaveBreadcrumb("[SaveMetaMysteryDataCommand]: Request: " + Core::ToJson(root->ToValue()));
  SendSaveData(root, [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
    return IVBNetworkService::ConvertOrNull<MetaMysterySpinResultVO>(reply);
  });
}

}  // namespace com::qorgames::videobingo::meta::mystery
