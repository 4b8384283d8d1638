/*
 * Keeps the collection's puzzle data and runs the commands that open it, apply replies, play the
 * board and save. MetagameCollection_1 binds signals to these commands, which work on an injected
 * MetagameCollection1Model. Opening fills the model and sends a request; ProcessData writes a
 * reply into the model, a reward is shown if tokens were earned, and ShowMetagameCollection1 then
 * refreshes the map and opens the puzzle in progress. Piece clicks swap pieces until the order is
 * sorted, and closing the solved board dispatches the node's completion. Levels in replies count
 * from 1, puzzle and location ids from 0.
 */
#include "games/video_bingo/meta/puzzle/puzzle.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "core/json.h"
#include "engine/animation/tweens.h"
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/puzzle/views.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/references.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

using Constants = MetagameCollection1Constants;
using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Level statuses for the shared node map, where a location still waiting for tickets reads as locked.
std::map<std::int32_t, std::string> ForNodeMap(const Core::Value& status) {
  std::map<std::int32_t, std::string> statuses = StatusMapOf(status);
  // Only this local map is changed; ProcessData reads the reply itself and still sees UNLOCKED.
  for (auto& [level, text] : statuses) {
    if (MetaUtility::StatusToEnum(text) == ENTRY_STATUS::Unlocked) text = "LOCKED";
  }
  return statuses;
}

}  // namespace

// Records

void CollectionNode::Describe(Core::TypeTable<CollectionNode>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &CollectionNode::id)
      .Field("collectiblesRequired", &CollectionNode::collectiblesRequired)
      .Field("tokenAward", &CollectionNode::tokenAward)
      .Field("name", &CollectionNode::name)
      .Field("stretchPuzzle", &CollectionNode::stretchPuzzle);
}

std::string CollectionNode::ToString() const {
  return fmt::format("{{id: {0}, collectiblesRequired: {1}, tokenAward: {2}, name: {3}, stretchPuzzle: {4}}}",
                     id, collectiblesRequired, tokenAward, name, stretchPuzzle ? "True" : "False");
}

std::vector<PuzzleStaticData>& CollectionStaticData::Puzzles() {
  // Built once, at the first call, and handed out for writing: InitModel puts the names, prices
  // and awards in later. PuzzleData keeps pointers to the entries, so the vector must not change
  // size after that.
  static std::vector<PuzzleStaticData> puzzles = [] {
    std::vector<PuzzleStaticData> table;
    // Eleven puzzles with six images each, numbered from 1 with two digits: p = 0 gives
    // Puzzle_01_01 to Puzzle_01_06, and p = 10 gives Puzzle_11_01 to Puzzle_11_06.
    for (std::int32_t p = 0; p < 11; ++p) {
      PuzzleStaticData data;
      for (std::int32_t piece = 1; piece <= 6; ++piece)
        data.images.push_back(fmt::format("Puzzle_{:02}_{:02}", p + 1, piece));
      data.bgImage = "Map Screen BG";
      table.push_back(std::move(data));
    }
    return table;
  }();
  return puzzles;
}

PuzzleStaticData& CollectionStaticData::GetPuzzleStaticData(std::int32_t id) {
  // A negative id becomes a huge index in the cast, so at() throws for it just as for an id past
  // the end.
  return Puzzles().at(static_cast<std::size_t>(id));
}

void VBCollectionMiniGameEngine::Describe(Core::TypeTable<VBCollectionMiniGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("tileNodes", &VBCollectionMiniGameEngine::tileNodes);
}

std::string VBCollectionMiniGameEngine::ToString() const {
  std::string nodes;
  for (const CollectionNode& node : tileNodes) nodes += (nodes.empty() ? "" : ", ") + node.ToString();
  return fmt::format("{{{0}, tileNodes: [{1}], mileStones:[]}}", VBMetaGameEngine::ToString(), nodes);
}

void VBCollectionMiniGameSpinParams::Describe(Core::TypeTable<VBCollectionMiniGameSpinParams>& type) {
  // currentNodeComplete is read under the key isComplete, the same key that
  // VBCollectionMiniGameRoot::ToValue writes.
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &VBCollectionMiniGameSpinParams::currentNodeComplete,
             JsonPropertyAttribute{"isComplete"})
      .Field("tilePositions", &VBCollectionMiniGameSpinParams::tilePositions);
}

// Returns the first level that is unlocked or in progress, or -1 when there is none. With 1
// COMPLETED, 2 INPROGRESS and 3 LOCKED the answer is 2. It is a level, so the matching puzzle id
// is one lower.
std::int32_t VBCollectionMiniGameSpinParams::GetCurrentMetagameLevel() const {
  for (const auto& [level, text] : GetLevelStatus()) {
    const ENTRY_STATUS status = MetaUtility::StatusToEnum(text);
    if (status == ENTRY_STATUS::InProgress || status == ENTRY_STATUS::Unlocked) return level;
  }
  return -1;
}

// An empty list of positions still goes, so that the backend reads what the game holds.
Core::Value VBCollectionMiniGameRoot::ToValue() const {
  Core::Value state = rootObject.ToValue();
  Core::Value params = state["miniGameState"];
  params.Set("isComplete", rootObject.miniGameSpinParams.currentNodeComplete);
  Core::Value positions = Core::Value::Array();
  for (std::int32_t position : rootObject.miniGameSpinParams.tilePositions) positions.Add(position);
  params.Set("tilePositions", positions);
  // Stored back so that the two added entries are in the state whether the lookup above gave a
  // copy or a shared value.
  state.Set("miniGameState", params);
  return Core::Value::Map({{"state", state}, {"engineConfig", engineConfig}, {"tokensBet", tokensBet}});
}

void MetaTilePuzzleSpinResult::Describe(Core::TypeTable<MetaTilePuzzleSpinResult>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("tokensEarned", &MetaTilePuzzleSpinResult::tokensEarned)
      .Field("tilePositions", &MetaTilePuzzleSpinResult::tilePositions)
      .Field("levelStatus", &MetaTilePuzzleSpinResult::levelStatus);
}

void MetagameCollection1SpinResultVO::Describe(Core::TypeTable<MetagameCollection1SpinResultVO>& type) {
  DescribeReply(type).Field("badgesWon", &MetagameCollection1SpinResultVO::badgesWon);
}

// Model

void MetagameCollection1Model::ResetOnNodeComplete() {
  SetMetaGameComplete(false);
  // If this stayed set, closing the next board would report a completion before that puzzle was
  // solved.
  currentPuzzleSolved = false;
}

const CollectionNode* MetagameCollection1Model::GetNodeDataForLevel(std::int32_t level) const {
  if (configData == nullptr) return nullptr;
  // Matched by the node's own id, not by its place in the list. The result points into configData
  // and is good only while that engine is held; with no config or no match it is null, and
  // GetCollectiblesRequiredForLevel then answers 0.
  const auto found = std::ranges::find(configData->tileNodes, level, &CollectionNode::id);
  return found != configData->tileNodes.end() ? &*found : nullptr;
}

std::int32_t MetagameCollection1Model::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const CollectionNode* node = GetNodeDataForLevel(level);
  return node != nullptr ? node->collectiblesRequired : 0;
}

PuzzleData* MetagameCollection1Model::Puzzle(std::int32_t id) {
  // An id is also the position in puzzlesData, because InitModel adds the puzzles from 0 up. The
  // id -1, used for no puzzle, therefore gives null, and callers have to test for it.
  if (id < 0 || id >= static_cast<std::int32_t>(puzzleSetData.puzzlesData.size())) return nullptr;
  return &puzzleSetData.puzzlesData[static_cast<std::size_t>(id)];
}

MapLocationData* MetagameCollection1Model::Location(std::int32_t id) {
  if (id < 0 || id >= static_cast<std::int32_t>(mapData.locationsData.size())) return nullptr;
  return &mapData.locationsData[static_cast<std::size_t>(id)];
}

Core::Value MetagameCollection1Model::ToValue() const {
  Core::Value puzzles = Core::Value::Array();
  for (const PuzzleData& puzzle : puzzleSetData.puzzlesData) {
    puzzles.Add(
        Core::Value::Map({{"id", puzzle.id},
                          {"status", MetaUtility::StatusToString(static_cast<std::int32_t>(puzzle.status))},
                          {"order", MetaUtility::PrintCollection(puzzle.order)},
                          {"isNew", puzzle.isNew}}));
  }
  return Core::Value::Map({{"currentPuzzleId", currentPuzzleId},
                           {"openPuzzleId", openPuzzleId},
                           {"metagameComplete", metagameComplete},
                           {"isInitDataReceived", isInitDataReceived},
                           {"puzzles", puzzles}});
}

void MetagameCollectionAssets::Init(const std::vector<Core::Own<Engine::Sprite>>& list,
                                    const std::vector<std::string>& names) {
  // Sprites and names are paired by position, and what the longer list has left over is ignored.
  // An empty sprite slot is left out, so asking for its name later throws. If a name occurs twice,
  // the later sprite wins.
  for (std::size_t i = 0; i < list.size() && i < names.size(); ++i) {
    if (list[i]) sprites[names[i]] = list[i].Get();
  }
}

const Engine::Sprite& MetagameCollectionAssets::GetSpriteByName(const std::string& spr) const {
  const auto found = sprites.find(spr);
  // Logged and then thrown, so a caller gets a valid sprite or an exception and has no null to
  // test for.
  if (found == sprites.end() || found->second == nullptr) {
    const std::string message = "[MetagameCollectionAssets]: Sprite with id " + spr + " could not be found";
    VBLog::LogHandledException(message);
    throw std::out_of_range(message);
  }
  return *found->second;
}

void MetagameCollectionAssets::CheckMaterial(const std::string& mat) const {
  if (HasMaterial(mat)) return;
  const std::string message = "[MetagameCollectionAssets]: Material with id " + mat + " could not be found";
  VBLog::LogHandledException(message);
  throw std::out_of_range(message);
}

// Utilities

ENTRY_STATUS MetaUtility::StatusToEnum(const std::string& st) {
  if (st == "UNLOCKED") return ENTRY_STATUS::Unlocked;
  if (st == "INPROGRESS") return ENTRY_STATUS::InProgress;
  if (st == "COMPLETED") return ENTRY_STATUS::Completed;
  // Text that matches none of the three exactly, an empty one or one in lower case included, reads
  // as locked.
  return ENTRY_STATUS_Locked;
}

std::string MetaUtility::StatusToString(std::int32_t en) {
  // These numbers have to match the values of ENTRY_STATUS, which the model's ToValue casts and
  // passes in.
  switch (en) {
    case 0:
      return "LOCKED";
    case 1:
      return "UNLOCKED";
    case 2:
      return "INPROGRESS";
    case 3:
      return "COMPLETED";
    default:
      return "NONE";
  }
}

// The solved arrangement, with piece i in slot i: a count of 6 gives 0, 1, 2, 3, 4, 5. OnSwapDone
// compares a board with it, and completed puzzles are set to it.
std::vector<std::int32_t> MetaUtility::GetOredredList(std::int32_t count) {
  std::vector<std::int32_t> order;
  for (std::int32_t i = 0; i < count; ++i) order.push_back(i);
  return order;
}

// Shuffles so that no piece starts in its own slot. The walk needs a count of 3 or more: with 2,
// slot 0 can draw only itself and would start over without end.
std::vector<std::int32_t> MetaUtility::GetRandomOrder(std::int32_t count) {
  const std::vector<std::int32_t> solved = GetOredredList(count);
  std::vector<std::int32_t> order = solved;
  std::mt19937 random{std::random_device{}()};
  const auto n = static_cast<std::int32_t>(order.size());
  do {
    for (std::int32_t index = 0; index < n; ++index) {
      // Slots before the last draw from themselves up to n - 2, so the last piece stays where it
      // is until the walk reaches it. With 6 pieces, slot 2 draws from 2 to 4 and slot 5 takes
      // itself.
      const std::int32_t j =
          index < n - 1 ? std::uniform_int_distribution<std::int32_t>(index, n - 2)(random) : n - 1;
      std::swap(order[static_cast<std::size_t>(index)], order[static_cast<std::size_t>(j)]);
      // A piece found at home trades places with its neighbour below. With 1, 2, 0, 4, 3, 5 at
      // slot 5 the result is 1, 2, 0, 4, 5, 3. Neither of the two can be at home afterwards, since
      // the neighbour did not hold this slot's piece.
      if (order[static_cast<std::size_t>(index)] == index) {
        if (index > 0) {
          std::swap(order[static_cast<std::size_t>(index)], order[static_cast<std::size_t>(index - 1)]);
        } else {
          // Slot 0 has no neighbour below, so the walk starts over; the loop's increment turns -1
          // into 0.
          index = -1;
        }
      }
    }
  } while (order == solved);
  return order;
}

void MetaUtility::AnimateAlpha(Engine::Node& obj, float alphaFrom, float alphaTo, float durationInSec,
                               std::function<void()> callback, Engine::Ease ease) {
  std::vector<Core::Ref<Engine::Graphic>> graphics;
  for (Engine::Graphic* graphic : obj.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    // Set at once instead of at the tween's first step, and on inactive children too, so that the
    // old alpha is not seen.
    graphic->alpha = alphaFrom;
    graphics.emplace_back(graphic);
  }
  Engine::Tween& tween =
      Engine::Tweens::Start(obj, durationInSec, {}, [graphics, alphaFrom, alphaTo](float progress) {
        // The refs are tested at each step because a graphic may be gone before the tween ends.
        // The alpha is a straight blend: from 1 to 0, a progress of 0.25 gives 0.75.
        for (const Core::Ref<Engine::Graphic>& graphic : graphics) {
          if (graphic) graphic->alpha = alphaFrom + (alphaTo - alphaFrom) * progress;
        }
      });
  tween.WithEase(ease);
  if (callback) tween.OnComplete({&obj, [callback] { callback(); }});
}

void MetaUtility::AnimateScale(Engine::Node& obj, float scaleFrom, float scaleTo, float durationInSec,
                               std::function<void()> callback, Engine::Ease ease) {
  // The tween below is told only the end scale, so the start has to be set here first.
  obj.SetLocalScale(Engine::Vec3(scaleFrom));
  Engine::Tween& tween = Engine::Tweens::Scale(obj, Engine::Vec3(scaleTo), durationInSec);
  tween.WithEase(ease);
  if (callback) tween.OnComplete({&obj, [callback] { callback(); }});
}

std::string MetaUtility::PrintCollection(const std::vector<std::int32_t>& col) {
  std::string text;
  // The comma follows each value, so 2, 0, 1 prints as "2,0,1," and an empty list as an empty
  // text.
  for (std::int32_t value : col) text += std::to_string(value) + ",";
  return text;
}

// Binder

void MetagameCollection_1::Describe(Core::TypeTable<MetagameCollection_1>& type) {
  type.Base<MetaGameBinder>().Inject(&MetagameCollection_1::Inject);
}

void MetagameCollection_1::InstallBindings(Core::Container& newContainer) {
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetagameCollection1Command>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetagameCollection1Command>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetagameCollection1SpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaCollectionSessionStateCommand>(
      newContainer);
  injection::AddCommandToSignal<MetaNodeCompletionSignal, OnMetaNodeCompletionCommand>(newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetagameDataCommand>(newContainer);
  newContainer.Bind<MetagameCollection1Model>().As<IMetaGameModel>();
  newContainer.Bind<MetagameCollectionAssets>();
  // The signals from here to PuzzleRewardPanelClosed are bound without a command; mediators and
  // commands have them injected. One added here also needs its line in UnbindInjections.
  newContainer.Bind<MetagameInitialized>();
  newContainer.Bind<MapUpdate>();
  newContainer.Bind<ShowProgressionPanel>();
  newContainer.Bind<ProgressionPanelResponsiveness>();
  newContainer.Bind<ShowPuzzlePanel>();
  newContainer.Bind<RestorePuzzleState>();
  newContainer.Bind<PuzzleInit>();
  newContainer.Bind<PuzzlePanelResponsiveness>();
  newContainer.Bind<PuzzlePieceHighlight>();
  newContainer.Bind<PuzzlePieceGrayed>();
  newContainer.Bind<PuzzlePieceResponsive>();
  newContainer.Bind<SwapPieces>();
  newContainer.Bind<SwapAnimComplete>();
  newContainer.Bind<ShowTooltip>();
  newContainer.Bind<ShowPuzzleRewardPanel>();
  newContainer.Bind<PuzzleRewardPanelClosed>();
  // Dispatching one of these five signals runs its command. The id sent with MapLocationClicked or
  // PuzzlePieceClicked arrives as the first parameter of the command's Init.
  injection::BindSignalToCommand<ShowMetagameCollection1, DisplayMetaTilePuzzleCommand>(newContainer);
  injection::BindSignalToCommand<PuzzleComplete, PuzzleCompleteCommand>(newContainer);
  injection::BindSignalToCommand<MapLocationClicked, ShowPuzzlePanelCommand>(newContainer);
  injection::BindSignalToCommand<PuzzlePieceClicked, PuzzlePcClickCommand>(newContainer);
  injection::BindSignalToCommand<PuzzlePanelClosed, PuzzlePanelClosedCommand>(newContainer);
}

void MetagameCollection_1::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<MetagameCollection_1View, MetagameCollection_1Mediator>();
  binder.BindViewMediator<PuzzleView, PuzzleMediator>();
  binder.BindViewMediator<PuzzlePieceView, PuzzlePieceMediator>();
  binder.BindViewMediator<ProgressionMapView, ProgressionMapMediator>();
  binder.BindViewMediator<MapLocationGroupView, MapLocationGroupMediator>();
  binder.BindViewMediator<MapLocationView, MapLocationMediator>();
  binder.BindViewMediator<TooltipView, TooltipMediator>();
  binder.BindViewMediator<PanelPuzzleRewardView, PanelPuzzleRewardMediator>();
}

void MetagameCollection_1::InitSpinService() {
  MetaGameBinder::InitSpinService();
  // Read here only for the breadcrumb, with an empty text when there is no engine. InitModel is
  // what puts the engine into the model.
  const std::shared_ptr<VBCollectionMiniGameEngine> engine =
      networkService != nullptr ? ReadMiniGameEngine<VBCollectionMiniGameEngine>(*networkService) : nullptr;
  VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData : " +
                         (engine != nullptr ? engine->ToString() : ""));
}

void MetagameCollection_1::UnbindInjections() {
  // The collection's own signals go before the base class does its unbinding, and only if
  // InstallBindings has set a container. Shared signals such as SaveMetaGameDataSignal are not in
  // this list.
  if (container) {
    container->Unbind<ShowMetagameCollection1>();
    container->Unbind<MetagameInitialized>();
    container->Unbind<MapUpdate>();
    container->Unbind<ShowProgressionPanel>();
    container->Unbind<ProgressionPanelResponsiveness>();
    container->Unbind<MapLocationClicked>();
    container->Unbind<ShowPuzzlePanel>();
    container->Unbind<RestorePuzzleState>();
    container->Unbind<PuzzleInit>();
    container->Unbind<PuzzlePanelResponsiveness>();
    container->Unbind<PuzzlePieceClicked>();
    container->Unbind<PuzzlePieceHighlight>();
    container->Unbind<PuzzlePieceGrayed>();
    container->Unbind<PuzzlePieceResponsive>();
    container->Unbind<SwapPieces>();
    container->Unbind<SwapAnimComplete>();
    container->Unbind<PuzzleComplete>();
    container->Unbind<PuzzlePanelClosed>();
    container->Unbind<ShowTooltip>();
    container->Unbind<ShowPuzzleRewardPanel>();
    container->Unbind<PuzzleRewardPanelClosed>();
  }
  MetaGameBinder::UnbindInjections();
}

// Opening

void InitMetagameCollection1Command::Describe(Core::TypeTable<InitMetagameCollection1Command>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetagameCollection1Command::Init);
}

void InitMetagameCollection1Command::Init(MetagameCollection1Model& newModel, MetagameInitialized& done,
                                          MetaGameObjectRefs& newRefs) {
  model = &newModel;
  initialized = &done;
  refs = &newRefs;
}

void InitMetagameCollection1Command::InitModel(MetagameCollection1Model& model,
                                               const std::shared_ptr<VBCollectionMiniGameEngine>& engine) {
  // No puzzle is current until ProcessData picks one from a reply.
  model.currentPuzzleId = -1;
  // Filled only when empty, so a second opening keeps the piece orders and statuses, although
  // currentPuzzleId is reset each time. The entries point into the static table and so see the
  // configs that are written further down.
  if (model.puzzleSetData.puzzlesData.empty()) {
    for (std::int32_t id = 0; id < CollectionStaticData::GetMaxPuzzleCount(); ++id) {
      model.puzzleSetData.puzzlesData.push_back(
          {.id = id,
           .order = MetaUtility::GetRandomOrder(CollectionStaticData::PiecesPerPuzzle()),
           .staticData = &CollectionStaticData::GetPuzzleStaticData(id),
           .status = ENTRY_STATUS_Locked,
           .isNew = true});
    }
  }
  if (model.mapData.locationsData.empty()) {
    for (std::int32_t id = 0; id < CollectionStaticData::GetMaxPuzzleCount(); ++id)
      model.mapData.locationsData.push_back({.id = id, .status = ENTRY_STATUS_Locked});
  }
  // With no engine, or one that belongs to another metagame, the lists above exist but
  // isInitDataReceived is not set. DisplayMetaTilePuzzleCommand then shows only a map that does
  // not react.
  if (engine == nullptr || engine->id != Constants::METAGAME_ID) return;
  model.configData = engine;
  model.isInitDataReceived = true;
  // Node i configures puzzle i by position; the node's own id is not looked at. The loop stops at
  // the shorter list: 9 nodes for 11 puzzles leave the last two configs as they were.
  for (std::size_t i = 0; i < engine->tileNodes.size() && i < CollectionStaticData::Puzzles().size(); ++i)
    CollectionStaticData::Puzzles()[i].config = engine->tileNodes[i];
}

void InitMetagameCollection1Command::ExtractConfigData() {
  InitMetaGameCommand::ExtractConfigData();
  // The first child's ordered setup runs before the model is filled and MetagameInitialized goes
  // out. Without a container, a child or that component the step is skipped.
  if (Engine::Node* content = refs->GetTlcContainer(); content != nullptr && content->ChildCount() > 0) {
    if (auto* execution = content->Child(0).Get<OrderedExecution>()) execution->Init();
  }
  InitModel(*model, ReadMiniGameEngine<VBCollectionMiniGameEngine>(*networkService));
  Core::LogWarning(" InitMetagameCollection1Command (metaModel) :\n" + Core::ToJson(model->ToValue()));
  initialized->Dispatch();
}

void ShowMetagameCollection1Command::Describe(Core::TypeTable<ShowMetagameCollection1Command>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetagameCollection1Command::Init);
}

void ShowMetagameCollection1Command::Execute() {
  ShowMetaGameCommand::Execute();
  // The model is set up before the request is sent, because ProcessData skips levels for which the
  // model has no puzzle.
  initMetaGameSignal->Dispatch();
  VBCollectionMiniGameRoot root;
  Open(root, LoggedReaderOf<MetagameCollection1SpinResultVO>(
                 "[ShowMetagameCollection1Command]: Response : ",
                 "[ShowMetagameCollection1Command]: Response Failed!!!", false));
  parts::PlaySound(commonGameObjectRefs, "SFX_ProgressionOpenClose");
}

// A reply

void MetagameCollection1SpinResultCommand::Describe(
    Core::TypeTable<MetagameCollection1SpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetagameCollection1SpinResultCommand::Init);
}

void MetagameCollection1SpinResultCommand::Init(MetagameCollection1Model& newModel,
                                                ShowMetagameCollection1& show, ShowPuzzleRewardPanel& reward,
                                                PuzzleRewardPanelClosed& closed, NodeStatus& status,
                                                OnMetaFTUEPopupClosed& ftue, CollectionsModel& newCollections,
                                                CheckMilestoneCompleteSignal& milestone,
                                                IVBNetworkService& net) {
  model = &newModel;
  showMeta = &show;
  showReward = &reward;
  rewardClosed = &closed;
  nodeStatus = &status;
  ftueClosed = &ftue;
  collections = &newCollections;
  checkMilestone = &milestone;
  network = &net;
}

void MetagameCollection1SpinResultCommand::ProcessData(MetagameCollection1Model& model,
                                                       const MetagameCollection1SpinResultVO& result) {
  const std::map<std::int32_t, std::string> statuses = StatusMapOf(result.metaGameWins.levelStatus);
  for (const auto& [level, text] : statuses) {
    const ENTRY_STATUS status = MetaUtility::StatusToEnum(text);
    // Levels start at 1 and ids at 0, so level 3 sets location 2 and puzzle 2. A level without an
    // entry in the model is passed over.
    if (MapLocationData* location = model.Location(level - 1)) location->status = status;
    PuzzleData* puzzle = model.Puzzle(level - 1);
    if (puzzle == nullptr) continue;
    puzzle->status = status;
    if (status == ENTRY_STATUS::InProgress) {
      const auto& saved = result.metaGameWins.tilePositions;
      // A saved order is taken only if it has the right number of pieces, and a picture restored
      // this way is no longer new, so it opens without the entry animation. Otherwise the pieces
      // are shuffled afresh and isNew stays as it was.
      if (saved && static_cast<std::int32_t>(saved->size()) == CollectionStaticData::PiecesPerPuzzle()) {
        puzzle->order = *saved;
        puzzle->isNew = false;
      } else {
        puzzle->order = MetaUtility::GetRandomOrder(CollectionStaticData::PiecesPerPuzzle());
      }
    } else if (status == ENTRY_STATUS::Completed) {
      // A completed picture is stored as sorted whatever the reply holds, since the board shows it
      // from this order.
      puzzle->order = MetaUtility::GetOredredList(CollectionStaticData::PiecesPerPuzzle());
      puzzle->isNew = false;
    }
  }
  // The lowest id that is open becomes the current puzzle: with puzzle 0 completed and puzzle 1
  // unlocked, currentPuzzleId is 1. Reaching the end means that none is open, which counts as the
  // whole collection being complete.
  for (const PuzzleData& puzzle : model.puzzleSetData.puzzlesData) {
    if (puzzle.status == ENTRY_STATUS::Unlocked || puzzle.status == ENTRY_STATUS::InProgress) {
      model.currentPuzzleId = puzzle.id;
      return;
    }
  }
  model.metagameComplete = true;
}

void MetagameCollection1SpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    result = std::dynamic_pointer_cast<MetagameCollection1SpinResultVO>(resultVO);
    // The cast gives null for a missing reply or one of another type. The throw takes it to the
    // log below before this method has written to the model.
    if (result == nullptr) throw std::runtime_error("The reply is not the collection's.");
    VBLog::LeaveBreadcrumb("[MetagameCollection1SpinResultCommand]: spinResultVO: " +
                           Core::ToJson(result->ToValue()));
    model->resultVO = result;
    model->SetCurrentLevel(result->GetCurrentLevel());
    model->SetMetaGameComplete(result->isMetaGameCompleted);
    // The collectibles limit comes from the new session state, so the counter on the map and this
    // reply agree.
    collections->maxRequired = result->newSessionState.GetCollectiblesRequired();
    nodeStatus->Dispatch(ForNodeMap(result->metaGameWins.levelStatus), true);
    // Done before the wait for the popup, because the reward, the milestone check and the map all
    // read the model afterwards.
    ProcessData(*model, *result);
    if (playerModel->IsUserNewToMetagame()) {
      // The listener keeps the command until the popup closes, or until the screen goes with the signal.
      ftueClosed->AddOnce(this, [this, keep = Core::Own<MetagameCollection1SpinResultCommand>(this)] {
        CoroutineManager::StartCoroutine(ROUTINES,
                                         [](MetagameCollection1SpinResultCommand* self) -> Core::Routine {
                                           // The listener, and the hold it carries, goes once it
                                           // has fired, so the coroutine takes its own hold on the
                                           // command for the wait.
                                           const Core::Own<MetagameCollection1SpinResultCommand> keep(self);
                                           co_await Core::Seconds(0.5f);
                                           self->ProcessTilePuzzleResult();
                                         }(this));
      });
      return;
    }
    ProcessTilePuzzleResult();
  } catch (const std::exception& error) {
    // This covers what runs inside Execute. The part that resumes after the popup and its half
    // second is outside this try.
    VBLog::LogHandledException(
        LogException("[MetagameCollection1SpinResultCommand]: DispatchResult: Error: ", error));
  }
}

void MetagameCollection1SpinResultCommand::ProcessTilePuzzleResult() {
  // Tokens in the reply mean a puzzle has paid out, so the dialog comes first and the milestone
  // check waits until it closes. Without tokens the check runs straight away.
  if (result->metaGameWins.tokensEarned > 0) {
    HandlePuzzleReward();
    return;
  }
  MilestoneGate(0);
}

void MetagameCollection1SpinResultCommand::HandlePuzzleReward() {
  auto reward = std::make_shared<PuzzleCompletePanelVO>();
  // When the reply has opened the next puzzle, currentPuzzleId already points to that one, so the
  // finished puzzle is one lower: a current id of 4 rewards puzzle 3.
  reward->id = model->currentPuzzleId - 1;
  reward->coins = result->metaGameWins.tokensEarned;
  // A negative amount is shown as 0; cast to unsigned as it is, it would turn into a huge number.
  reward->message = fmt::format(
      "{} Coins",
      Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(reward->coins, 0))));
  if (const VbEngineConfig* config = network->GetVBConfig()) {
    if (const auto* client = dynamic_cast<const VBClientConfig*>(&config->GetClientConfig())) {
      // The search uses the finished puzzle's id plus one: badge 4 for puzzle 3. Without a match,
      // or without a client config, badgeData is left unset here.
      const auto found =
          std::ranges::find(client->badgesData, model->currentPuzzleId, &ClientConfigDataVO::id);
      if (found != client->badgesData.end()) reward->badgeData = *found;
    }
  }
  // Added before the dialog is asked for, so that a close is heard however soon it comes.
  rewardClosed->AddOnce(this, [this, keep = Core::Own<MetagameCollection1SpinResultCommand>(this)] {
    // The listener and its captured hold may go while this runs, so the command is held here until
    // MilestoneGate has returned.
    const Core::Own<MetagameCollection1SpinResultCommand> hold(this);
    MilestoneGate(0.5f);
  });
  showReward->Dispatch(reward);
}

void MetagameCollection1SpinResultCommand::MilestoneGate(float delay) {
  const std::int32_t level = model->CurrentLevel();
  // Only a level that is a milestone, has an index and is an intro one takes this path: the map
  // then waits for the popup to close. The other levels go to the map after the given delay.
  if (model->isAMileStone(level) && model->GetMilestoneIndex(level) != -1 && model->IsIntroMileStone(level)) {
    checkMilestone->Dispatch(true);
    ftueClosed->AddOnce(this, [this, keep = Core::Own<MetagameCollection1SpinResultCommand>(this)] {
      CoroutineManager::StartCoroutine(ROUTINES, ShowGameAfter(0.5f));
    });
    return;
  }
  CoroutineManager::StartCoroutine(ROUTINES, ShowGameAfter(delay));
}

Core::Routine MetagameCollection1SpinResultCommand::ShowGameAfter(float seconds) {
  const Core::Own<MetagameCollection1SpinResultCommand> self(this);
  if (seconds > 0) {
    co_await Core::Seconds(seconds);
  } else {
    // A delay of zero still waits for the next frame, so the map is not refreshed inside the call
    // that handles the reply.
    co_await Core::NextFrame();
  }
  showMeta->Dispatch();
}

// The map and the current puzzle

void DisplayMetaTilePuzzleCommand::Describe(Core::TypeTable<DisplayMetaTilePuzzleCommand>& type) {
  type.Base<VBCommand>().Inject(&DisplayMetaTilePuzzleCommand::Init);
}

void DisplayMetaTilePuzzleCommand::Init(ShowProgressionPanel& progression, ShowPuzzlePanel& puzzle,
                                        MapUpdate& update, MetagameCollection1Model& newModel,
                                        MapLocationClicked& clicked,
                                        ProgressionPanelResponsiveness& responsive,
                                        CommonGameObjectRefs* refs) {
  showProgression = &progression;
  showPuzzle = &puzzle;
  mapUpdate = &update;
  model = &newModel;
  mapLocClicked = &clicked;
  progResponsive = &responsive;
  commonGameObjectRefs = refs;
}

void DisplayMetaTilePuzzleCommand::Execute() {
  // Finds the puzzle whose board should open. It looks for InProgress only, so an unlocked puzzle
  // that still waits for collectibles opens no board.
  const auto inProgress = [this]() -> const PuzzleData* {
    for (const PuzzleData& puzzle : model->puzzleSetData.puzzlesData) {
      if (puzzle.status == ENTRY_STATUS::InProgress) return &puzzle;
    }
    return nullptr;
  };
  // Without the engine's data there are no configs to play with: the board is put away, the map
  // appears and its locations are told not to react.
  if (!model->isInitDataReceived) {
    showPuzzle->Dispatch(false, true);
    showProgression->Dispatch(true, false);
    progResponsive->Dispatch(false);
    VBLog::LogHandledException("[VBTESTLOGGGGG][WARNING]: Incompatible Metagame Engine");
    return;
  }
  // A later display: the map is already up and is only refreshed. The puzzle in progress opens by
  // itself unless a board is open already.
  if (model->initDone) {
    if (model->metagameComplete)
      parts::PlaySound(commonGameObjectRefs, "MUSIC_Collection_Completion_Fanfare");
    mapUpdate->Dispatch();
    if (!model->metagameComplete && model->currentPuzzleId >= 0)
      parts::PlaySound(commonGameObjectRefs, "SFX_Node_Appear");
    const PuzzleData* current = inProgress();
    if (current == nullptr || model->openPuzzleId >= 0) return;
    // Puzzle id 9, the tenth, waits 3 seconds before it opens, the others 1 second.
    CoroutineManager::StartCoroutine(ROUTINES, OpenAfter(current->id == 9 ? 3.0f : 1.0f, current->id));
    return;
  }
  // On the first display the locations and the counter get their values before the map starts to
  // scale in.
  mapUpdate->Dispatch();
  showPuzzle->Dispatch(false, true);
  // The arguments are show and quick, so this is the animated show, whose end sets initDone.
  showProgression->Dispatch(true, false);
  if (const PuzzleData* current = inProgress())
    CoroutineManager::StartCoroutine(ROUTINES, OpenAfter(0.5f, current->id));
}

Core::Routine DisplayMetaTilePuzzleCommand::OpenAfter(float seconds, std::int32_t id) {
  // Holds the command through the wait, after Execute has returned.
  const Core::Own<DisplayMetaTilePuzzleCommand> self(this);
  co_await Core::Seconds(seconds);
  // The player may have opened a puzzle from the map meanwhile.
  if (model->openPuzzleId < 0) mapLocClicked->Dispatch(id);
}

// Completing and saving

void OnMetaNodeCompletionCommand::Describe(Core::TypeTable<OnMetaNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaNodeCompletionCommand::Init);
}

void OnMetaNodeCompletionCommand::Execute() {
  OnMetaProgressNodeComplete::Execute();
  auto root = std::make_shared<VBCollectionMiniGameRoot>();
  // The latest state is the base; the flag and the positions are then cleared, so the finished
  // picture's order does not go out with the completion.
  root->rootObject = LatestStateAs<VBCollectionSessionState>(*networkService, model->resultVO, HostBalance());
  root->rootObject.miniGameSpinParams.currentNodeComplete = false;
  root->rootObject.miniGameSpinParams.tilePositions.clear();
  VBLog::LeaveBreadcrumb("[OnMetaNodeCompletionComman]: Request : " + Core::ToJson(root->ToValue()));
  ProcessNodeComplete(
      root,
      [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
        // A reply that cannot be converted becomes null. It is logged as such and passed on, so
        // ProcessNodeComplete has to deal with a null result.
        std::shared_ptr<MetagameCollection1SpinResultVO> result =
            IVBNetworkService::ConvertOrNull<MetagameCollection1SpinResultVO>(reply);
        VBLog::LeaveBreadcrumb(
            result != nullptr ? "[OnMetaNodeCompletionCommand]: Response : " + Core::ToJson(result->ToValue())
                              : std::string("[OnMetaNodeCompletionCommand]: Response : HasException"));
        return result;
      },
      true, E_MetaGameOptions::Save, false);
}

void SaveMetagameDataCommand::Describe(Core::TypeTable<SaveMetagameDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>().Inject(&SaveMetagameDataCommand::Init);
}

std::shared_ptr<VBCollectionMiniGameRoot> SaveMetagameDataCommand::BuildRoot(
    const MetagameCollection1Model& model, VBCollectionSessionState held) {
  // held comes by value and is moved in, so the caller's state and the model stay as they are.
  auto root = std::make_shared<VBCollectionMiniGameRoot>();
  root->rootObject = std::move(held);
  // Only the open picture's order goes, never one that the state held.
  root->rootObject.miniGameSpinParams.tilePositions.clear();
  root->rootObject.miniGameSpinParams.currentNodeComplete = false;
  if (!model.isMetaGameComplete()) {
    // The order goes along only while the current puzzle's own board is open. After a close
    // openPuzzleId is -1, and with completed puzzle 2 open while 4 is current the ids differ; both
    // cases send an empty list.
    if (model.openPuzzleId == model.currentPuzzleId && model.currentPuzzleId >= 0 &&
        model.currentPuzzleId < static_cast<std::int32_t>(model.puzzleSetData.puzzlesData.size()))
      root->rootObject.miniGameSpinParams.tilePositions =
          model.puzzleSetData.puzzlesData[static_cast<std::size_t>(model.currentPuzzleId)].order;
  }
  return root;
}

void SaveMetagameDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  std::shared_ptr<VBCollectionMiniGameRoot> root =
      BuildRoot(*metaModel, LatestStateAs<VBCollectionSessionState>(*networkService, metaModel->resultVO,
                                                                    containerManager->GetTokenBalance()));
  SendSaveData(root, ReaderOf<MetagameCollection1SpinResultVO>());
  VBLog::LeaveBreadcrumb("[SaveMetagameDataCommand]: " + Core::ToJson(root->ToValue()));
}

bool UpdateMetaCollectionSessionStateCommand::RequestTypedState() {
  Core::LogWarning(" UpdateMetaCollectionSessionStateCommand ");
  // The hold passed with the callback keeps the command alive until the state arrives. A missing
  // state skips the breadcrumb and is reported as an error through the first argument of
  // OnSessionDataReceived.
  networkService->GetInitialState<VBCollectionSessionState>(
      {Core::Own(this), [this](std::shared_ptr<VBCollectionSessionState> state) {
         if (state != nullptr)
           VBLog::LeaveBreadcrumb("[UpdateMetaCollectionSessionStateCommand]: Response : " +
                                  Core::ToJson(state->ToValue()));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  return true;
}

// The board's commands

void ShowPuzzlePanelCommand::Describe(Core::TypeTable<ShowPuzzlePanelCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowPuzzlePanelCommand::Init);
}

void ShowPuzzlePanelCommand::Init(std::int32_t id, MetagameCollection1Model& newModel,
                                  ProgressionPanelResponsiveness& progression, ShowPuzzlePanel& show,
                                  RestorePuzzleState& newRestore, PuzzlePanelResponsiveness& panel,
                                  PuzzlePieceGrayed& gray) {
  locId = id;
  model = &newModel;
  progResponsive = &progression;
  showPuzzle = &show;
  restore = &newRestore;
  panelResponsive = &panel;
  grayed = &gray;
}

void ShowPuzzlePanelCommand::Execute() {
  PuzzleData* puzzle = model->Puzzle(locId);
  if (puzzle == nullptr) return;
  // While this is set, OpenAfter opens no second board, and saving can tell whose order is on
  // show.
  model->openPuzzleId = locId;
  // The map under the board must not take taps while the board is open.
  progResponsive->Dispatch(false);
  showPuzzle->Dispatch(true, false);
  const bool completed = puzzle->status == ENTRY_STATUS::Completed;
  // isNew is read for the animation before the line below clears it, so opening the same puzzle
  // again shows the board without it.
  restore->Dispatch(
      {.id = locId, .sequence = puzzle->order, .showAnim = puzzle->isNew, .completed = completed});
  puzzle->isNew = false;
  // A finished picture can be looked at but not played: the panel stops reacting and no piece is
  // grayed.
  if (completed) {
    panelResponsive->Dispatch(false);
    return;
  }
  panelResponsive->Dispatch(true);
  // Grays the pieces that are out of place: with the order 1, 0, 2, 3, 4, 5 these are 0 and 1.
  for (std::size_t s = 0; s < puzzle->order.size(); ++s) {
    if (puzzle->order[s] != static_cast<std::int32_t>(s))
      grayed->Dispatch(static_cast<std::int32_t>(s), true);
  }
}

void PuzzlePcClickCommand::Describe(Core::TypeTable<PuzzlePcClickCommand>& type) {
  type.Base<VBCommand>().Inject(&PuzzlePcClickCommand::Init);
}

void PuzzlePcClickCommand::Init(std::int32_t id, MetagameCollection1Model& newModel,
                                PuzzlePieceHighlight& light, PuzzlePieceResponsive& respond,
                                PuzzlePieceGrayed& gray, SwapPieces& newSwap, SwapAnimComplete& done,
                                PuzzleComplete& solved, CommonGameObjectRefs* refs) {
  currId = id;
  model = &newModel;
  highlight = &light;
  responsive = &respond;
  grayed = &gray;
  swap = &newSwap;
  swapDone = &done;
  complete = &solved;
  commonGameObjectRefs = refs;
}

void PuzzlePcClickCommand::Execute() {
  // Clicks are dropped while a swap is on show; a second one would change the selection and the
  // order that OnSwapDone still has to settle.
  if (model->swapInProgress) return;
  // A reference, so assigning it changes the model. Each click is a command of its own, and this
  // field is how the second click learns of the first; -1 means that no piece is picked.
  std::int32_t& selected = model->puzzleSetData.clickedPcId;
  if (selected == -1) {
    selected = currId;
    highlight->Dispatch(currId, true);
    return;
  }
  // A second click on the same piece only takes the selection back.
  if (selected == currId) {
    highlight->Dispatch(currId, false);
    selected = -1;
    return;
  }
  PuzzleData* puzzle = model->Puzzle(model->currentPuzzleId);
  if (puzzle == nullptr) return;
  // Copied because selected refers to the model, where OnSwapDone writes -1 before it has finished
  // with this id.
  firstId = selected;
  model->swapInProgress = true;
  highlight->Dispatch(currId, true);
  // Neither piece takes clicks while they move. OnSwapDone gives the clicks back to a piece that
  // is still out of place.
  responsive->Dispatch(firstId, false);
  responsive->Dispatch(currId, false);
  parts::PlaySound(commonGameObjectRefs, "SFX_Puzzle_SwapTile");
  // The order lists pieces by slot, so both are found by value and their slots exchanged: in 1, 0,
  // 2, 3, 4, 5, picking 0 and 1 gives the solved order. The model changes now, before the swap has
  // been shown.
  auto first = std::ranges::find(puzzle->order, firstId);
  auto second = std::ranges::find(puzzle->order, currId);
  if (first != puzzle->order.end() && second != puzzle->order.end()) std::iter_swap(first, second);
  // The listener keeps the command until the swap has been shown, or until the board goes with the signal.
  swapDone->AddOnce(this, [this, keep = Core::Own<PuzzlePcClickCommand>(this)] { OnSwapDone(); });
  // Sent only after the listener is in place, so that the end of the swap is heard however soon it
  // comes.
  swap->Dispatch(firstId, currId);
}

void PuzzlePcClickCommand::OnSwapDone() {
  // The listener that kept the command may be gone once it has fired, so the command holds itself
  // until this method ends.
  const Core::Own<PuzzlePcClickCommand> keep(this);
  highlight->Dispatch(firstId, false);
  highlight->Dispatch(currId, false);
  model->puzzleSetData.clickedPcId = -1;
  PuzzleData* puzzle = model->Puzzle(model->currentPuzzleId);
  if (puzzle == nullptr) {
    // Cleared on this early exit too, or the board would ignore further clicks.
    model->swapInProgress = false;
    return;
  }
  // A piece is home when its own slot holds it: in 2, 1, 0 only piece 1 is. The range test comes
  // first because the id is used as an index.
  const auto home = [&](std::int32_t piece) {
    return piece >= 0 && piece < static_cast<std::int32_t>(puzzle->order.size()) &&
           puzzle->order[static_cast<std::size_t>(piece)] == piece;
  };
  // Compared with the full sorted list, so one piece out of place keeps the puzzle open.
  if (puzzle->order == MetaUtility::GetOredredList(static_cast<std::int32_t>(puzzle->order.size()))) {
    complete->Dispatch();
  } else {
    // Only the two moved pieces can have changed, so only they are updated. One that is home loses
    // its gray and stays closed to clicks, which keeps it in place; the other is grayed and can be
    // picked again.
    for (std::int32_t piece : {firstId, currId}) {
      if (home(piece)) {
        responsive->Dispatch(piece, false);
        grayed->Dispatch(piece, false);
      } else {
        grayed->Dispatch(piece, true);
        responsive->Dispatch(piece, true);
      }
    }
  }
  // Cleared last, so that a click during the dispatches above is still dropped.
  model->swapInProgress = false;
}

void PuzzleCompleteCommand::Describe(Core::TypeTable<PuzzleCompleteCommand>& type) {
  type.Base<VBCommand>().Inject(&PuzzleCompleteCommand::Init);
}

void PuzzleCompleteCommand::Init(MetagameCollection1Model& newModel, PuzzlePieceGrayed& gray,
                                 PuzzlePanelResponsiveness& panel, CommonGameObjectRefs* refs) {
  model = &newModel;
  grayed = &gray;
  panelResponsive = &panel;
  commonGameObjectRefs = refs;
}

void PuzzleCompleteCommand::Execute() {
  PuzzleData* puzzle = model->Puzzle(model->currentPuzzleId);
  if (puzzle == nullptr) return;
  // Clears the gray from the whole picture, whichever pieces were moved last.
  for (std::size_t s = 0; s < puzzle->order.size(); ++s)
    grayed->Dispatch(static_cast<std::int32_t>(s), false);
  puzzle->status = ENTRY_STATUS::Completed;
  // Map and puzzle are marked together, so the two lists agree before a reply arrives. No
  // MapUpdate goes out here; the map redraws at the next one.
  if (MapLocationData* location = model->Location(model->currentPuzzleId))
    location->status = ENTRY_STATUS::Completed;
  // PuzzlePanelClosedCommand reads this flag. Nothing is reported at this point: the completion
  // goes out when the player closes the board.
  model->currentPuzzleSolved = true;
  parts::PlaySound(commonGameObjectRefs, "SFX_Puzzle_Complete");
  panelResponsive->Dispatch(false);
}

void PuzzlePanelClosedCommand::Describe(Core::TypeTable<PuzzlePanelClosedCommand>& type) {
  type.Base<VBCommand>().Inject(&PuzzlePanelClosedCommand::Init);
}

void PuzzlePanelClosedCommand::Init(MetagameCollection1Model& newModel,
                                    ProgressionPanelResponsiveness& progression,
                                    SaveMetaGameDataSignal& newSave, MetaNodeCompletionSignal& completion,
                                    ShowMetagameCollection1& show) {
  model = &newModel;
  progResponsive = &progression;
  save = &newSave;
  nodeCompletion = &completion;
  showMeta = &show;
}

// Closing a completed picture opened from the map goes back to the map, where the current puzzle reopens: it
// does not leave for bingo, which would lose the current picture's order.
void PuzzlePanelClosedCommand::Execute() {
  // With no board open, OpenAfter may open one again and a save sends no order.
  model->openPuzzleId = -1;
  // Until the map's first animated show has ended, a close does no more than clear the open id.
  if (!model->initDone) return;
  progResponsive->Dispatch(true);
  // With the whole collection complete the map reacts to taps again, but there is no current
  // puzzle to reopen.
  if (model->metagameComplete) return;
  // A solved board reports its completion instead of refreshing the map here, so the same puzzle
  // is not opened again.
  if (model->currentPuzzleSolved) {
    nodeCompletion->Dispatch();
    return;
  }
  // DisplayMetaTilePuzzleCommand refreshes the map and, as no board is open now, opens the puzzle
  // in progress after its delay.
  showMeta->Dispatch();
}

void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameCollection_1>();
  RegisterViews(registry);
}

}  // namespace com::qorgames::videobingo::meta::collection1
