/*
 * Connects the theme board's JSON records, model, dependency bindings and commands. A spin reply
 * is stored in the model as a queue of entries, and the commands consume it from the front: each
 * run plays one daub, and the signal that the cell has finished brings the next run. An entry
 * whose daubs are used up is either dropped at once or, if it matched a pattern, kept through the
 * animation until the card reset drops it. The model's getters read the first entry, so what they
 * answer changes as soon as an entry is removed. Show and save requests are built from the session
 * state that the network service holds.
 */
#include "games/video_bingo/meta/theme_board/theme_board.h"

#include <fmt/format.h>

#include "core/json.h"
#include "games/video_bingo/meta/theme_board/views.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/components.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::metaBingo {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

}  // namespace

// Records

void VBMetaBingoEngine::Describe(Core::TypeTable<VBMetaBingoEngine>& type) {
  using Self = VBMetaBingoEngine;
  // The attribute carries the name used in the JSON where it differs from the field's, so renaming
  // a C++ field is harmless as long as the attribute stays the same.
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("patterns", &Self::patterns, JsonPropertyAttribute{"bingoPatterns"})
      .Field("bingoTokenAmount", &Self::bingoTokenAmount, JsonPropertyAttribute{"winPerBingo"})
      .Field("maxProgress", &Self::maxProgress, JsonPropertyAttribute{"maxBingoCount"})
      .Field("metaGameCompleteBonusTokens", &Self::metaGameCompleteBonusTokens,
             JsonPropertyAttribute{"megaPrize"});
}

// Prints the wire names rather than the field names, so the text can be compared with a reply.
// Absent patterns and an empty list look the same here.
std::string VBMetaBingoEngine::ToString() const {
  std::vector<std::string> texts;
  if (patterns) {
    for (const Pattern& pattern : *patterns) texts.push_back(pattern.ToString());
  }
  // In the format string, doubled braces print a literal brace: the opening three are one brace
  // plus the placeholder for the base text.
  return fmt::format("{{{}, winPerBingo: {}, maxBingoCount: {}, megaPrize: {}, bingoPatterns: {}}}",
                     VBMetaGameEngine::ToString(), bingoTokenAmount, maxProgress, metaGameCompleteBonusTokens,
                     fmt::join(texts, ", "));
}

void VBMetaBingoDaub::Describe(Core::TypeTable<VBMetaBingoDaub>& type) {
  // Only the two coordinates are described; the cell id is derived from them. Row 2, column 2
  // gives 2 + 2 x 5 = 12, the centre cell.
  type.Attribute(JsonSerializationAttribute())
      .Field("rowIndex", &VBMetaBingoDaub::rowIndex)
      .Field("columnIndex", &VBMetaBingoDaub::columnIndex);
}

void VBMetaBingoDaubData::Describe(Core::TypeTable<VBMetaBingoDaubData>& type) {
  using Self = VBMetaBingoDaubData;
  // The list of anticipation cells has a singular key on the wire, "anticipationCell", although it
  // holds several cells.
  type.Attribute(JsonSerializationAttribute())
      .Field("daubConfig", &Self::daubConfig)
      .Field("daubList", &Self::daubList)
      .Field("anticipationCells", &Self::anticipationCells, JsonPropertyAttribute{"anticipationCell"})
      .Field("isPatternMatch", &Self::isPatternMatch)
      .Field("matchedPatternIds", &Self::matchedPatternIds)
      .Field("cardConfig", &Self::cardConfig)
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("currentBingoCount", &Self::currentBingoCount);
}

void VBMetaBingoSpinResultVO::Describe(Core::TypeTable<VBMetaBingoSpinResultVO>& type) {
  using Self = VBMetaBingoSpinResultVO;
  // Three fields differ from their keys here: the entries arrive as "metaGameWins", the completion
  // flag as "metaGameCompletionTriggered" and the state as "newGameState".
  type.Attribute(JsonSerializationAttribute())
      .Field("totalPayout", &Self::totalPayout)
      .Field("badgesWon", &Self::badgesWon)
      .Field("collectibleCount", &Self::collectibleCount)
      .Field("metaDaubData", &Self::metaDaubData, JsonPropertyAttribute{"metaGameWins"})
      .Field("preProcessBingoCount", &Self::preProcessBingoCount)
      .Field("isMetaGameCompleted", &Self::isMetaGameCompleted,
             JsonPropertyAttribute{"metaGameCompletionTriggered"})
      .Field("newSessionState", &Self::newSessionState, JsonPropertyAttribute{"newGameState"});
}

Core::Value VBMetaBingoSpinResultVO::ToValue() const {
  return JsonPreSerialize(*this);
}

Core::Value MetaBingoMiniGameRoot::ToValue() const {
  // Without a session state the "state" key is still written, with an explicit null.
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// Null when there is no state or it has another type, so callers must cope with null. The result
// shares ownership with the service's own pointer, so a change made through it changes the held
// state too.
std::shared_ptr<VBLumoSessionState> HeldLumoState(const IVBNetworkService& network) {
  return std::dynamic_pointer_cast<VBLumoSessionState>(network.GetSessionState());
}

// Model

void MetaBingoTheme1Model::UpdatePatterns(const std::vector<Pattern>& newPatterns) {
  patterns = newPatterns;
  // After the turn, an overlay read column by column follows the cell ids: row 1 of column 2 is at
  // [2][1], the position 2 x 5 + 1 = 11, which is also its cell id.
  for (Pattern& pattern : patterns) pattern.overlay = Utility::Transpose(pattern.overlay);
}

// The pointer leads into the model's own vector, so it must not be kept across a call to
// UpdatePatterns, which replaces the contents.
const Pattern* MetaBingoTheme1Model::GetPatternById(std::int32_t id) const {
  const auto found = std::ranges::find(patterns, id, &Pattern::patternId);
  return found != patterns.end() ? &*found : nullptr;
}

// Although the method is const, the entry can be changed through the pointer, and GetDaub relies
// on that. The pointer is good only until RemoveDaubData erases the entry or a new reply replaces
// the result.
VBMetaBingoDaubData* MetaBingoTheme1Model::GetDaubData() const {
  if (resultVo == nullptr || resultVo->metaDaubData.empty()) return nullptr;
  return &resultVo->metaDaubData.front();
}

// Takes the next daub out of the first entry, so each call advances the replay. It throws when
// there is no entry or no daub, so check for both first, as OnUpdateDaubbedDataCommand does.
VBMetaBingoDaub MetaBingoTheme1Model::GetDaub() {
  VBMetaBingoDaubData* data = GetDaubData();
  if (data == nullptr || data->daubList.empty()) throw std::out_of_range("No daub is left to replay.");
  // Copied before the erase, which destroys the element at the front.
  const VBMetaBingoDaub daub = data->daubList.front();
  data->daubList.erase(data->daubList.begin());
  return daub;
}

void MetaBingoTheme1Model::RemoveDaubData() {
  if (resultVo != nullptr && !resultVo->metaDaubData.empty())
    resultVo->metaDaubData.erase(resultVo->metaDaubData.begin());
}

// Not a plain getter: every call lowers the stored count by one and returns the new value, so a
// count of 3 gives 2, then 1. Call it once for each daub played. Without a result it returns 0 and
// changes nothing.
std::int32_t MetaBingoTheme1Model::GetCollectibleCount() {
  if (resultVo == nullptr) return 0;
  return --resultVo->collectibleCount;
}

// Counts the daubs left in the first entry only; those of later entries are not included.
std::int32_t MetaBingoTheme1Model::availableDaubCount() const {
  const VBMetaBingoDaubData* data = GetDaubData();
  return data != nullptr ? static_cast<std::int32_t>(data->daubList.size()) : 0;
}

bool MetaBingoTheme1Model::isMetaBingo() const {
  const VBMetaBingoDaubData* data = GetDaubData();
  return data != nullptr && data->isPatternMatch;
}

std::vector<std::int32_t> MetaBingoTheme1Model::patternId() const {
  const VBMetaBingoDaubData* data = GetDaubData();
  return data != nullptr ? data->matchedPatternIds : std::vector<std::int32_t>{};
}

std::int32_t MetaBingoTheme1Model::tokensEarned() const {
  const VBMetaBingoDaubData* data = GetDaubData();
  return data != nullptr ? data->tokensEarned : 0;
}

// Without an entry, the reply's count before its entries.
std::int32_t MetaBingoTheme1Model::currentBingoCount() const {
  const VBMetaBingoDaubData* data = GetDaubData();
  if (data != nullptr) return data->currentBingoCount;
  return resultVo != nullptr ? resultVo->preProcessBingoCount : 0;
}

// A fraction, not a figure out of a hundred: 3 bingos of 12 give 0.25. The test on maxProgress
// avoids a division by zero while no engine data has been read.
float MetaBingoTheme1Model::progressPercentage() const {
  return maxProgress > 0 ? static_cast<float>(currentBingoCount()) / static_cast<float>(maxProgress) : 0.f;
}

// Number of entries still queued, including the one being played.
std::int32_t MetaBingoTheme1Model::availableCount() const {
  return resultVo != nullptr ? static_cast<std::int32_t>(resultVo->metaDaubData.size()) : 0;
}

// Binder

void MetaBingoTheme1::InstallBindings(Core::Container& newContainer) {
  // Kept so that UnbindInjections can reach the same container later.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaBingoCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaBingoCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaBingoSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaBingoSessionStateCommand>(
      newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaBingoDataCommand>(newContainer);
  // Also bound as IMetaGameModel, so code that asks for the interface can be given this board's
  // model.
  newContainer.Bind<MetaBingoTheme1Model>().As<IMetaGameModel>();
  newContainer.Bind<MetaBingoAssets>();
  newContainer.Bind<PlayMetaBingoAutoDaub>();
  newContainer.Bind<PlayMetaBingoAnimation>();
  newContainer.Bind<UpdateMetaDaubCount>();
  newContainer.Bind<UpdateMetaBingoCount>();
  newContainer.Bind<ShowAnticipationHighlightSignal>();
  // Two signals run the same command: OnUpdateDaubbedData asks for a step directly, and
  // OnPlayAutoDaubCellComplete asks for the next one when a cell has finished. Together they form
  // the replay loop.
  injection::BindSignalToCommand<OnUpdateDaubbedData, OnUpdateDaubbedDataCommand>(newContainer);
  injection::BindSignalToCommand<OnPlayAutoDaubCellComplete, OnUpdateDaubbedDataCommand>(newContainer);
  injection::BindSignalToCommand<MetaBingoResetCard, MetaBingoResetCardCommand>(newContainer);
}

void MetaBingoTheme1::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<MetaBingoView, MetaBingoMediator>();
  binder.BindViewMediator<MetaBingoCardView, MetaBingoCardMediator>();
  binder.BindViewMediator<MetaBingoCellView, MetaBingoCellMediator>();
  binder.BindViewMediator<MetaBingoProgressbarView, MetaBingoProgressbarMediator>();
}

// Removes the signals that belong to this board, then lets the base class do its part. A signal
// added to the board needs a line here as well as in InstallBindings. The container is null if the
// bindings were never installed.
void MetaBingoTheme1::UnbindInjections() {
  if (container) {
    container->Unbind<OnUpdateDaubbedData>();
    container->Unbind<PlayMetaBingoAutoDaub>();
    container->Unbind<OnPlayAutoDaubCellComplete>();
    container->Unbind<PlayMetaBingoAnimation>();
    container->Unbind<MetaBingoResetCard>();
    container->Unbind<UpdateMetaDaubCount>();
    container->Unbind<UpdateMetaBingoCount>();
    container->Unbind<ShowAnticipationHighlightSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Commands

void InitMetaBingoCommand::Describe(Core::TypeTable<InitMetaBingoCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaBingoCommand::Init);
}

void InitMetaBingoCommand::Init(MetaBingoTheme1Model& newModel, MetaGameObjectRefs& newRefs) {
  model = &newModel;
  refs = &newRefs;
}

void InitMetaBingoCommand::ExtractConfigData() {
  Engine::Node* content = refs->GetTlcContainer();
  // The component is looked for on the first child of the container only, so the board's content
  // has to be that child. A missing container, child or component ends in the same error.
  auto* execution =
      content != nullptr && content->ChildCount() > 0 ? content->Child(0).Get<OrderedExecution>() : nullptr;
  if (execution == nullptr) {
    const LogException error("[InitMetaBingoCommand] Missing Component in MetaGame - Ordered Execution");
    VBLog::LogHandledException(error);
    throw error;
  }
  execution->Init();
  const std::shared_ptr<VBMetaBingoEngine> engine = ReadMiniGameEngine<VBMetaBingoEngine>(*networkService);
  // Without engine data the model keeps the limits and patterns it already had.
  if (engine == nullptr) return;
  model->maxProgress = engine->maxProgress;
  model->metaGameCompleteBonusTokens = engine->metaGameCompleteBonusTokens;
  // An engine that lacks patterns clears the model's list instead of leaving the old one.
  model->UpdatePatterns(engine->patterns.value_or(std::vector<Pattern>{}));
}

void ShowMetaBingoCommand::Describe(Core::TypeTable<ShowMetaBingoCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaBingoCommand::Init);
}

void ShowMetaBingoCommand::Init(InitMetaGameSignal& init) {
  initMetaGame = &init;
}

void ShowMetaBingoCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // Runs InitMetaBingoCommand through its binding; the request to open the board is made after
  // this dispatch.
  initMetaGame->Dispatch();
  MetaBingoMiniGameRoot root(HeldLumoState(*networkService));
  Open(root, ReaderOf<VBMetaBingoSpinResultVO>());
}

void MetaBingoSpinResultCommand::Describe(Core::TypeTable<MetaBingoSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaBingoSpinResultCommand::Init);
}

// MetaBingoTheme1Model is itself a MetagameModel, so passing the board's model as the last
// argument would compile, yet bingo's own model would then never be marked complete.
void MetaBingoSpinResultCommand::Init(MetaBingoTheme1Model& newModel, OnMetaGameProgressUpdate& newProgress,
                                      UpdateMetaBingoCount& count, ProcessMetaSpinResult& newProcess,
                                      MetagameModel& bingoModel) {
  model = &newModel;
  bingoMetaModel = &bingoModel;
  progress = &newProgress;
  bingoCount = &count;
  process = &newProcess;
}

void MetaBingoSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  // Assigned before the check, so a reply of another type also clears the previous result, and the
  // model's getters fall back to null, zero or empty values.
  model->resultVo = std::dynamic_pointer_cast<VBMetaBingoSpinResultVO>(resultVO);
  try {
    if (model->resultVo == nullptr) throw std::runtime_error("The reply is not the theme board's.");
    // Bingo learns at once that the board is complete, so that collectibles still held do not open it again.
    if (model->resultVo->isMetaGameCompleted) bingoMetaModel->SetMetaGameComplete(true);
    // Taken from the reply and not from the model's currentBingoCount(), which would answer with
    // the first entry's count while the meter has to start from the value before any entry is
    // replayed.
    const std::int32_t before = model->resultVo->preProcessBingoCount;
    VBLog::LeaveBreadcrumb(
        fmt::format("[MetaBingoSpinResultCommand]: Metagame Progress : {}/{}", before, model->maxProgress));
    progress->Dispatch(static_cast<float>(before), static_cast<float>(model->maxProgress));
    bingoCount->Dispatch(before);
    process->Dispatch(false);
  } catch (const std::exception& error) {
    // Covers the dispatches too: a standard exception from a listener is logged here and the
    // remaining dispatches are skipped.
    VBLog::LogHandledException(LogException("[MetaBingoSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

void OnUpdateDaubbedDataCommand::Describe(Core::TypeTable<OnUpdateDaubbedDataCommand>& type) {
  type.Base<VBCommand>().Inject(&OnUpdateDaubbedDataCommand::Init);
}

void OnUpdateDaubbedDataCommand::Init(MetaBingoTheme1Model& newModel, PlayMetaBingoAnimation& newAnimation,
                                      ProcessMetaSpinResult& newProcess, UpdateMetaDaubCount& count,
                                      PlayMetaBingoAutoDaub& daub,
                                      ShowAnticipationHighlightSignal& highlight) {
  model = &newModel;
  animation = &newAnimation;
  process = &newProcess;
  daubCount = &count;
  autoDaub = &daub;
  anticipation = &highlight;
}

// One step of the replay. For an entry with two daubs and a collectible count of 2, the first run
// sends 1 and plays a daub, the second sends 0, plays the last daub and highlights the
// anticipation cells, and the third finds the list empty and closes the entry.
void OnUpdateDaubbedDataCommand::Execute() {
  VBMetaBingoDaubData* data = model->GetDaubData();
  if (data == nullptr) return;
  if (data->daubList.empty()) {
    if (data->isPatternMatch) {
      // The entry stays in the model during the animation, so its award and pattern ids can still
      // be read; MetaBingoResetCardCommand removes it afterwards.
      animation->Dispatch(data->matchedPatternIds);
      return;
    }
    // Removed before the dispatch, so that listeners find the next entry at the front, or none.
    model->RemoveDaubData();
    process->Dispatch(false);
    return;
  }
  daubCount->Dispatch(model->GetCollectibleCount());
  std::vector<VBMetaBingoDaub> remembered;
  // Only the last daub of an entry brings highlights; for earlier ones the list stays empty.
  if (data->daubList.size() == 1) remembered = data->anticipationCells;
  const VBMetaBingoDaub daub = model->GetDaub();
  autoDaub->Dispatch(daub);
  if (data->daubList.empty()) {
    for (const VBMetaBingoDaub& cell : remembered) anticipation->Dispatch(cell.GetCellId());
  }
}

void MetaBingoResetCardCommand::Describe(Core::TypeTable<MetaBingoResetCardCommand>& type) {
  type.Base<VBCommand>().Inject(&MetaBingoResetCardCommand::Init);
}

void MetaBingoResetCardCommand::Init(MetaBingoTheme1Model& newModel, ProcessMetaSpinResult& newProcess) {
  model = &newModel;
  process = &newProcess;
}

// Closes an entry that matched a pattern. It dispatches true, where a new reply and an entry
// without a match dispatch false, so listeners can tell a card reset from the other cases.
void MetaBingoResetCardCommand::Execute() {
  model->RemoveDaubData();
  process->Dispatch(true);
}

void SaveMetaBingoDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  // Shared ownership lets the root still be read for the breadcrumb after it has been handed to
  // SendSaveData.
  auto root = std::make_shared<MetaBingoMiniGameRoot>(HeldLumoState(*networkService));
  SendSaveData(root, ReaderOf<VBMetaBingoSpinResultVO>());
  VBLog::LeaveBreadcrumb("[SaveMetaBingoDataCommand]: " + Core::ToJson(root->ToValue()));
}

// The theme board's own record of the state is asked for once the shared routine has ended, so that the
// two replies never share one runner and the typed one is the state kept.
bool UpdateMetaBingoSessionStateCommand::RequestTypedState() {
  // The type matters: HeldLumoState casts to VBLumoSessionState, and with any other state held the
  // show and save requests would carry a null state.
  networkService->GetInitialState<VBLumoSessionState>(
      {Core::Own(this), [this](std::shared_ptr<VBLumoSessionState> state) {
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  return true;
}

// Lists the binder, the four views and the sprite cache. Commands and signals are bound in
// InstallBindings instead, and a new view also needs its mediator in InstallViewMediatorBindings.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetaBingoTheme1, MetaBingoView, MetaBingoCardView, MetaBingoCellView, MetaBingoProgressbarView,
               MetaBingoReferenceCache>();
}

}  // namespace com::qorgames::videobingo::meta::metaBingo
