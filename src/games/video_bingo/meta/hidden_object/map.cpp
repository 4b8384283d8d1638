/*
 * Runs the progression map: nodes drawn by status, a status message over the clicked node, and the
 * choice of a decoration once a level is finished. That choice travels by signals. The map
 * mediator opens the dialog, the dialog's mediator dispatches level and option, and the map
 * mediator plays the node's completion effect and remembers the level until the next spin result,
 * whose payout then floats up from that node. Mediators take their dependencies in Init, subscribe
 * in OnInit and unsubscribe in Cleanup, so that order has to hold. Nodes share one in-progress
 * skeleton from the reference cache and move it among themselves.
 */
#include "games/video_bingo/meta/hidden_object/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/hidden_object/screen_parts.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

using namespace parts;

// Status message

void StatusMessage::Describe(Core::TypeTable<StatusMessage>& type) {
  type.Base<Engine::Component>()
      .Field("locationName", &StatusMessage::locationName)
      .Field("status", &StatusMessage::status)
      .Field("collectibleReq", &StatusMessage::collectibleReq);
}

// Shows the message and starts a fresh countdown to hide it. Labels that are not bound are
// skipped, so a prefab with just a status line works too.
void StatusMessage::SetText(const std::string& location, const std::string& statusText,
                            const std::string& required) {
  GetNode().SetActive(true);
  if (locationName) locationName->text = location;
  if (status) status->text = statusText;
  if (collectibleReq) collectibleReq->text = required;
  // The earlier countdown has to go first. If a second text arrived halfway through the delay, the
  // old routine would hide it after half its time.
  hide.Cancel();
  hide = Core::StartRoutine(this, HideAfterSeconds(HIDE_AFTER_SECONDS));
}

// The empty strings wipe a location or requirement left by an earlier SetText, since the labels
// keep their last text while the message is hidden.
void StatusMessage::SetStatusText(const std::string& text) {
  SetText("", text, "");
}

// Its handle is kept in hide, which is how SetText can stop it before the node is switched off.
Core::Routine StatusMessage::HideAfterSeconds(double seconds) {
  co_await Core::Seconds(seconds);
  GetNode().SetActive(false);
}

// Map

void MetaProgressionNodeView::Describe(Core::TypeTable<MetaProgressionNodeView>& type) {
  using Self = MetaProgressionNodeView;
  type.Base<NodeSceneView>()
      .Field("option1", &Self::option1)
      .Field("option2", &Self::option2)
      .Field("_AddOnOption", &Self::_AddOnOption)
      .Field("_LockIcon", &Self::_LockIcon)
      .Field("_CurProgressIcon", &Self::_CurProgressIcon)
      .Field("inProgressFxRef", &Self::inProgressFxRef)
      .Field("completionFxRef", &Self::completionFxRef);
}

// Both pictures must start inactive, because SetOption takes an active picture to mean that the
// choice has already been applied.
bool MetaProgressionNodeView::InitView() {
  NodeSceneView::InitView();
  ShowNode(option1, false);
  ShowNode(option2, false);
  return true;
}

// Draws the node for a status. The node the progression currently points at gets the in-progress
// look even while LOCKED: with current node 3 locked, node 3 shows the progress icon and effect,
// while a locked node 4 keeps its lock. Without a progression model, the status alone decides.
void MetaProgressionNodeView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  NodeSceneView::UpdateStatus(status);
  // The icons are set from the bare status first; ShowInProgressFx then takes the lock away again
  // for the current node, so it has to come after these lines.
  ShowNode(_LockIcon, status == ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  ShowNode(_CurProgressIcon, false);
  const bool current = progressionModel != nullptr && progressionModel->CurrentNode() == nodeID &&
                       progressionModel->CurrentNodeStatus() == ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  if (status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ||
      status == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS || current)
    ShowInProgressFx();
}

// Swaps the icons in any case, then moves the shared skeleton here if assets and anchor are
// present. As there is one skeleton for the map, the node that calls this last holds it and the
// previous one loses it.
void MetaProgressionNodeView::ShowInProgressFx() {
  ShowNode(_LockIcon, false);
  ShowNode(_CurProgressIcon, true);
  if (assetManager == nullptr || !assetManager->References || !inProgressFxRef) return;
  if (Engine::Skeleton* fireFlies =
          assetManager->References->GetSkeletalAnimByName(MetagameHiddenObjectConstants::INPROGRESS_FX)) {
    Engine::Node& fx = fireFlies->GetNode();
    fx.SetActive(true);
    // Position and scale are local, so they are set after the new parent; they copy the anchor's
    // own local values.
    fx.SetParent(&GetNode());
    fx.SetLocalPosition(inProgressFxRef->LocalPosition());
    fx.SetLocalScale(inProgressFxRef->LocalScale());
  }
}

// Shows the picture of the chosen decoration. 0 means no choice, 1 takes option1 and any other
// number takes option2. Repeated calls are harmless, because a picture that is already active ends
// the method early; ProcessSpinResult relies on this and calls it on each result.
void MetaProgressionNodeView::SetOption(std::int32_t option) {
  if (option == 0) return;
  const Core::Ref<Engine::Node>& chosen = option == 1 ? option1 : option2;
  if (!chosen || chosen->ActiveSelf()) return;
  chosen->SetActive(true);
  // On an ordinary node the picture replaces the status views. An add-on node keeps them and shows
  // the picture as well.
  if (!_AddOnOption) {
    ShowNode(lockedView, false);
    ShowNode(unlockedView, false);
    ShowNode(completedView, false);
  }
}

// Starts the timed sequence after a choice: the effect changes at once, the status becomes
// COMPLETED after 1 second and the picture appears after 2. The particle burst is given 2 seconds
// to live, so it covers the change. Missing assets skip the effects but not the sequence.
void MetaProgressionNodeView::PlayCompletionFx(std::int32_t option) {
  ShowNode(_LockIcon, false);
  ShowNode(_CurProgressIcon, false);
  if (assetManager != nullptr && assetManager->References) {
    if (Engine::Skeleton* fireFlies =
            assetManager->References->GetSkeletalAnimByName(MetagameHiddenObjectConstants::INPROGRESS_FX))
      fireFlies->GetNode().SetActive(false);
    // GetPrefabByName logs a missing prefab before it throws, so the handler has nothing to add.
    // Catching here also lets ChangeState start without the burst.
    try {
      const Engine::Template& particle =
          assetManager->References->GetPrefabByName(MetagameHiddenObjectConstants::COMPLETION_PARTICLE);
      Engine::Node& made = particle.Instantiate(completionFxRef ? completionFxRef.Get() : &GetNode());
      made.SetLocalScale(1);
      made.SetLocalPosition(Engine::Vec2(0));
      made.DestroyAfter(2);
    } catch (const std::exception&) {
    }
  }
  Core::StartRoutine(this, ChangeState(option, 1));
}

// Second step of the sequence, which chains the third with its own one-second wait.
Core::Routine MetaProgressionNodeView::ChangeState(std::int32_t option, double seconds) {
  co_await Core::Seconds(seconds);
  UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
  // A spin result may already have turned the picture on, and then SetOption returns before it
  // reaches its own hiding of completedView. Hiding it here covers that case.
  if (!_AddOnOption) ShowNode(completedView, false);
  Core::StartRoutine(this, ApplyOption(option, 1));
}

// Last step of the sequence; it does nothing if the option is 0 or the picture is showing by now.
Core::Routine MetaProgressionNodeView::ApplyOption(std::int32_t option, double seconds) {
  co_await Core::Seconds(seconds);
  SetOption(option);
}

// Drops the references to assets and child nodes. The base clean-up stands outside the try block,
// so a caught failure here does not skip it.
void MetaProgressionNodeView::Cleanup() {
  try {
    progressionModel = nullptr;
    assetManager = nullptr;
    option1 = nullptr;
    option2 = nullptr;
    _LockIcon = nullptr;
    _CurProgressIcon = nullptr;
    inProgressFxRef = nullptr;
    completionFxRef = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaProgressionNodeView]: Cleanup: Error", error));
  }
  NodeSceneView::Cleanup();
}

// The shared node's set-up is called from this one, so that the view is handed over as this game's node.
void MetaProgressionNodeMediator::Describe(Core::TypeTable<MetaProgressionNodeMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaProgressionNodeMediator::Init);
}

// Keeps plain pointers to what it is given, so the view, model and assets have to outlive the
// mediator. The view receives them later, in OnInit.
void MetaProgressionNodeMediator::Init(MetaProgressionNodeView& view, INodeProgressionModel& newProgression,
                                       MetaHiddenObjectAssets& newAssets, CommonGameObjectRefs* commonRefs) {
  NodeSceneViewMediator::Init(view, commonRefs);
  node = &view;
  progression = &newProgression;
  assets = &newAssets;
}

void MetaProgressionNodeMediator::OnInit() {
  // Set before the base set-up, because without the model UpdateStatus cannot recognise the
  // current node, and without the assets ShowInProgressFx stops after the icons.
  node->progressionModel = progression;
  node->assetManager = assets;
  NodeSceneViewMediator::OnInit();
}

void MetaProgressionMapView::Describe(Core::TypeTable<MetaProgressionMapView>& type) {
  type.Base<ProgressionMapSceneView>()
      .Field("decorativeOptionsDialog", &MetaProgressionMapView::decorativeOptionsDialog)
      .Field("referenceCache", &MetaProgressionMapView::referenceCache);
}

// Has no effect until the mediator's OnInit has handed over the signal, or when no dialog is
// bound. The dialog is passed with an empty set of values, since it reads the level from the model
// when it is shown.
void MetaProgressionMapView::ShowDecorativeOptionsDialog() {
  if (showDialogSignal != nullptr && decorativeOptionsDialog)
    showDialogSignal->Dispatch(std::make_shared<DialogVO>(), decorativeOptionsDialog.Get());
}

void MetaProgressionMapView::Cleanup() {
  try {
    decorativeOptionsDialog = nullptr;
    referenceCache = nullptr;
    showDialogSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaProgressionMapView]: Cleanup: Error", error));
  }
  ProgressionMapSceneView::Cleanup();
}

// The shared map's set-up is called from this one, so that the view is handed over as this game's map.
void MetaProgressionMapMediator::Describe(Core::TypeTable<MetaProgressionMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaProgressionMapMediator::Init);
}

void MetaProgressionMapMediator::Init(MetaProgressionMapView& view, INodeProgressionModel& progression,
                                      OnUpdateProgressionData& update, OpenProgressionMiniGame& openMiniGame,
                                      EnableUIInteraction& enable, MetaGameBinder& binder,
                                      OnSelectDecorativeOption& newOnSelect,
                                      ProcessMetaSpinResult& newProcess, MetaHiddenObjectModel& newModel,
                                      ShowDialogSignal& newShowDialog,
                                      ShowDecorativeOptionsDialog& newShowDecorations,
                                      CollectionsModel& newCollections, MetaGameObjectRefs& newRefs) {
  ProgressionMapSceneViewMediator::Init(view, progression, update, openMiniGame, enable, binder);
  mapView = &view;
  onSelectOption = &newOnSelect;
  processResult = &newProcess;
  hiddenObjectModel = &newModel;
  showDialog = &newShowDialog;
  showDecorations = &newShowDecorations;
  collections = &newCollections;
  refs = &newRefs;
}

// Hides the status message until a node is clicked, gives the view its dialog signal and
// subscribes to the three signals that carry a decoration from request to payout.
void MetaProgressionMapMediator::OnInit() {
  ProgressionMapSceneViewMediator::OnInit();
  if (mapView->referenceCache && mapView->referenceCache->statusMessage)
    mapView->referenceCache->statusMessage->GetNode().SetActive(false);
  mapView->showDialogSignal = showDialog;
  using Self = MetaProgressionMapMediator;
  onSelectOption->AddListener(this, &Self::OnLevelOptionReceived);
  processResult->AddListener(this, &Self::ProcessSpinResult);
  showDecorations->AddListener(this, &Self::ShowDecorativeOptions);
}

// Mirrors OnInit: a listener added there needs its removal here, or the signal would go on calling
// a mediator that is gone.
void MetaProgressionMapMediator::Cleanup() {
  try {
    using Self = MetaProgressionMapMediator;
    if (onSelectOption) onSelectOption->RemoveListener(this, &Self::OnLevelOptionReceived);
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (showDecorations) showDecorations->RemoveListener(this, &Self::ShowDecorativeOptions);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaProgressionMapMediator]: Cleanup: Error", error));
  }
  ProgressionMapSceneViewMediator::Cleanup();
}

// Applies the chosen decorations the model knows of, then pays out for the level decorated last.
// Levels whose node is absent or of another type are passed over by the cast.
void MetaProgressionMapMediator::ProcessSpinResult() {
  for (const auto& [level, option] : hiddenObjectModel->selectedDecorativeOptions) {
    if (auto* node = dynamic_cast<MetaProgressionNodeView*>(mapView->GetNodeForLevel(level)))
      node->SetOption(option);
  }
  // The first reply after a decoration is chosen is its level's completion.
  const std::int32_t level = std::exchange(decoratedLevel, 0);
  // The level was cleared as it was read, so one choice floats at most one payout. With level 4
  // remembered and a result of 500, the amount rises from node 4, and the next result finds 0. A
  // first result without payout uses up the level as well.
  if (level != 0 && hiddenObjectModel->resultVO != nullptr && hiddenObjectModel->resultVO->totalPayout > 0)
    FloatPayout(level, hiddenObjectModel->resultVO->totalPayout);
}

// Floats the amount with a plus sign over the level's node. A missing node or cache ends it
// quietly; a missing text prefab is reported and the map carries on.
void MetaProgressionMapMediator::FloatPayout(std::int32_t level, std::int64_t payout) {
  auto* node = dynamic_cast<MetaProgressionNodeView*>(mapView->GetNodeForLevel(level));
  if (node == nullptr || !mapView->referenceCache) return;
  try {
    const Engine::Template& text =
        mapView->referenceCache->GetPrefabByName(MetagameHiddenObjectConstants::PREFAB_AWARD_TEXT);
    // From the node itself, where its completion bursts: the status message's place above a node of the top
    // row would carry the rise into the map's title.
    Engine::Node& at = node->completionFxRef ? *node->completionFxRef : node->GetNode();
    CoinAnimator::ShowTextFloatEffect(text, at, "+" + meta::parts::Amount(payout), 2.5f, {});
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaProgressionMapMediator]: FloatPayout: Error", error));
  }
}

// Receives the choice made in the dialog. The level is noted for the reply that follows, and the
// help button, which the room's Continue routine had locked, works again.
void MetaProgressionMapMediator::OnLevelOptionReceived(OptionsVO options) {
  decoratedLevel = options.levelId;
  if (auto* node = dynamic_cast<MetaProgressionNodeView*>(mapView->GetNodeForLevel(options.levelId)))
    node->PlayCompletionFx(options.selectedOption);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(true);
}

void MetaProgressionMapMediator::ShowDecorativeOptions() {
  mapView->ShowDecorativeOptionsDialog();
}

// The base handles the click first; the message then follows with the status as it stands after
// that.
void MetaProgressionMapMediator::OnClickNode(NodeSceneView& node) {
  ProgressionMapSceneViewMediator::OnClickNode(node);
  ShowStatusMessage(node);
}

// There is one message for the whole map, so it is hung under the clicked node instead of being
// created. Position and scale are reset after the change of parent because both are relative to
// it; a node without an anchor gets the message at its origin.
void MetaProgressionMapMediator::ShowStatusMessage(NodeSceneView& node) {
  StatusMessage* message = mapView->referenceCache && mapView->referenceCache->statusMessage
                               ? mapView->referenceCache->statusMessage.Get()
                               : nullptr;
  if (message == nullptr) return;
  message->GetNode().SetParent(&node.GetNode());
  message->GetNode().SetLocalPosition(node.statusPos ? node.statusPos->LocalPosition() : Engine::Vec3(0));
  message->GetNode().SetLocalScale(1);
  SetNodeTooltip(node);
}

// Picks the text by the node's status and shows it, which also restarts the message's countdown. A
// status outside the listed cases gives an empty text.
void MetaProgressionMapMediator::SetNodeTooltip(NodeSceneView& node) {
  StatusMessage* message = mapView->referenceCache ? mapView->referenceCache->statusMessage.Get() : nullptr;
  if (message == nullptr) return;
  const std::int32_t required = hiddenObjectModel->GetCollectiblesRequiredForLevel(node.nodeID);
  // Clamped at zero for a player who holds more than needed: 75 required and 30 held leaves 45,
  // while 90 held gives 0 and not -15.
  const std::int32_t left = std::max(0, required - collections->GetCollectiblesCount());
  const std::string pearlsLeft =
      Replace(MetagameHiddenObjectConstants::UNLOCKED_STATUS_TEXT, "{0}", std::to_string(left));
  std::string text;
  switch (progressionModel->GetNodeStatus(node.nodeID)) {
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
    case ENUM_NODE_PROGRESSION_STATUS::INPROGRESS:
      text = pearlsLeft;
      break;
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      text = Replace(Replace(MetagameHiddenObjectConstants::COMPLETED_STATUS_TEXT, "{0}",
                             hiddenObjectModel->GetLocationName(node.nodeID)),
                     "{1}", hiddenObjectModel->GetRoomName(node.nodeID));
      break;
    case ENUM_NODE_PROGRESSION_STATUS::LOCKED:
      // Same rule as in UpdateStatus: the current node counts as reachable though locked, so it
      // tells how many are left. Locked nodes further on get the plain locked text.
      text = progressionModel->CurrentNode() == node.nodeID
                 ? pearlsLeft
                 : std::string(MetagameHiddenObjectConstants::LOCKED_STATUS_TEXT);
      break;
    default:
      break;
  }
  message->SetStatusText(text);
}

// Decorations

void DecorativeOptionsDialog::Describe(Core::TypeTable<DecorativeOptionsDialog>& type) {
  using Self = DecorativeOptionsDialog;
  type.Base<DialogSceneView>()
      .Field("option1", &Self::option1)
      .Field("option2", &Self::option2)
      .Field("options1", &Self::options1)
      .Field("options2", &Self::options2);
}

// The pictures are destroyed along with the dialog and the lists emptied, so no reference to a
// destroyed node stays behind. Empty entries are skipped.
void DecorativeOptionsDialog::Cleanup() {
  try {
    for (auto* list : {&options1, &options2}) {
      for (const Core::Ref<Engine::Node>& picture : *list) {
        if (picture) picture->Destroy();
      }
      list->clear();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DecorativeOptionsDialog]: Cleanup: Error", error));
  }
  DialogSceneView::Cleanup();
}

void DecorativeOptionsDialogMediator::Describe(Core::TypeTable<DecorativeOptionsDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DecorativeOptionsDialogMediator::Init);
}

// The common references and the dialog manager come as pointers and may be null, which Select
// checks for; the other three are required.
void DecorativeOptionsDialogMediator::Init(DecorativeOptionsDialog& view,
                                           OnSelectDecorativeOption& newOptions,
                                           MetaHiddenObjectModel& newModel,
                                           CommonGameObjectRefs* newCommonRefs,
                                           DialogManager* newDialogManager) {
  dialog = &view;
  optionsSignal = &newOptions;
  model = &newModel;
  commonRefs = newCommonRefs;
  dialogManager = newDialogManager;
}

void DecorativeOptionsDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  if (dialog->option1) dialog->option1->onClick.Add(this, &DecorativeOptionsDialogMediator::OnSelectOption1);
  if (dialog->option2) dialog->option2->onClick.Add(this, &DecorativeOptionsDialogMediator::OnSelectOption2);
}

void DecorativeOptionsDialogMediator::Cleanup() {
  try {
    if (dialog != nullptr && dialog->option1) dialog->option1->onClick.RemoveAll(this);
    if (dialog != nullptr && dialog->option2) dialog->option2->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DecorativeOptionsDialogMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

// Clears the pictures of the level shown before, since OnShow only switches pictures on.
void DecorativeOptionsDialogMediator::ResetAll() {
  for (const auto* list : {&dialog->options1, &dialog->options2}) {
    for (const Core::Ref<Engine::Node>& picture : *list) ShowNode(picture, false);
  }
}

// Shows the two pictures of the current level. The lists are ordered by level from 1, so level 3
// uses index 2. Level 0 gives -1 and shows nothing, and a list too short for the level leaves its
// side empty without affecting the other.
void DecorativeOptionsDialogMediator::OnShow() {
  DialogSceneViewMediator::OnShow();
  ResetAll();
  const std::int64_t index = static_cast<std::int64_t>(model->CurrentLevel()) - 1;
  for (const auto* list : {&dialog->options1, &dialog->options2}) {
    if (index >= 0 && index < static_cast<std::int64_t>(list->size()))
      ShowNode((*list)[static_cast<std::size_t>(index)], true);
  }
}

// Plays the sound, sends the current level with the option, and then closes the dialog. The choice
// goes out before the dialog is removed, while this mediator still has its model and signal.
void DecorativeOptionsDialogMediator::Select(std::int32_t option) {
  if (commonRefs != nullptr) {
    if (VBAudioController* audio = commonRefs->GetAudioController())
      audio->PlaySound("SFX_DecorativeSelected", false);
  }
  optionsSignal->Dispatch({model->CurrentLevel(), option});
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

// Registers the component types of the room and the map together. The mediators have a Describe of
// their own but are not part of this list.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameHiddenObject, HiddenObjectConfigGenerator, StatusMessage, HiddenObjectReferenceCache,
               HiddenObjectLevelView, HiddenObjectGameView, HiddenObjectItemView, HiddenObjectSidebarItemView,
               HiddenObjectHintView, HiddenObjectFTUEView, MetaProgressionNodeView, MetaProgressionMapView,
               DecorativeOptionsDialog>();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
