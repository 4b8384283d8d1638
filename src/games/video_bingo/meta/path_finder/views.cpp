/*
 * Draws the path finder map and plays a node's completion. Node and map views hold the scene
 * objects, and their mediators feed them models and connect them to signals. A spin result reaches
 * the map mediator, which refreshes the counter and the current node; an open current node then
 * runs a timed sequence that ends in COMPLETED. That change travels from the node view through its
 * mediator to the map mediator, which dispatches the node completion signal. The nodes take their
 * templates from the shared MetaPathFinderAssets, which the map mediator must fill first. The
 * reward panel's mediator adds a picture and a sound.
 */
#include "games/video_bingo/meta/path_finder/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/type_registry.h"
#include "games/video_bingo/meta/hidden_object/views.h"
#include "games/video_bingo/meta/saga/saga.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

using parts::Show;

// Both statuses take the same branch in UpdateStatus, so either one can start the completion
// sequence on the current node.
bool IsOpen(ENUM_NODE_PROGRESSION_STATUS status) {
  return status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ||
         status == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS;
}

// Keeps what follows the last slash, so "effects/LevelCompleteParticle" becomes
// "LevelCompleteParticle". A name without a slash comes back whole.
std::string TemplateNameOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Count over required, full when nothing is required.
float Ratio(std::int32_t count, std::int32_t required) {
  // Handles zero before the division. Past this point the clamp keeps surplus collectibles from
  // overfilling: 12 of 10 gives 1.0, and 3 of 4 gives 0.75.
  if (required <= 0) return 1.0f;
  return std::clamp(static_cast<float>(count) / static_cast<float>(required), 0.0f, 1.0f);
}

}  // namespace

// Asset references

void MetaPathFinderAssetReferences::Describe(Core::TypeTable<MetaPathFinderAssetReferences>& type) {
  type.Base<Engine::Component>()
      .Field("Prefabs", &MetaPathFinderAssetReferences::Prefabs)
      .Field("statusMessage", &MetaPathFinderAssetReferences::statusMessage);
}

// Must run before the first GetPrefabByName, and the map mediator calls it from OnInit. The table
// holds plain pointers to templates that Prefabs owns, so a change to Prefabs calls for another
// Init.
void MetaPathFinderAssetReferences::Init() {
  _prefabMap.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    // Empty slots are skipped. If two templates share the same last path part, the later one in
    // Prefabs wins.
    if (prefab) _prefabMap[TemplateNameOf(prefab->AssetName())] = prefab.Get();
  }
}

// Gives back a reference, so there is no null result to test. An unknown name is logged and then
// thrown, and a caller that has to carry on must catch it, as CompletionSequence does.
const Engine::Template& MetaPathFinderAssetReferences::GetPrefabByName(const std::string& name) const {
  const auto found = _prefabMap.find(name);
  if (found == _prefabMap.end()) {
    const LogException error(
        fmt::format("[MetaPathFinderAssetReferences]: Prefab with id {} could not be found", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// Map view

void MetaPathFinderMapView::Describe(Core::TypeTable<MetaPathFinderMapView>& type) {
  using Self = MetaPathFinderMapView;
  type.Base<ProgressionMapSceneView>()
      .Field("_ShowCollectibleCounter", &Self::_ShowCollectibleCounter)
      .Field("_CollectibleCounterObject", &Self::_CollectibleCounterObject)
      .Field("_TxtCollectibleCount", &Self::_TxtCollectibleCount)
      .Field("_SliderCollectibleCount", &Self::_SliderCollectibleCount)
      .Field("npcAnimation", &Self::npcAnimation)
      .Field("assetManager", &Self::assetManager)
      .Field("_RewardDialog", &Self::_RewardDialog)
      .Field("_ShowTLCCompletionEffect", &Self::_ShowTLCCompletionEffect)
      .Field("TLC_Completion_Text", &Self::TLC_Completion_Text)
      .Field("celebrationParticlePos", &Self::celebrationParticlePos);
}

bool MetaPathFinderMapView::InitView() {
  return ProgressionMapSceneView::InitView();
}

void MetaPathFinderMapView::MoveToScreen(std::int32_t screenIndex) {
  // The index counts within screensToShow, the screens on offer, and not within the full screens
  // list that OnUpdateProgression parks.
  ParkScreens(screensToShow, screenIndex);
  activeScreen = screenIndex;
}

// The text prints both numbers as given, while the slider goes through Ratio and stays between 0
// and 1. OnSpinResult caps the count before it calls this, so a surplus does not show as "12/10".
void MetaPathFinderMapView::UpdateCollectibleCount(std::int32_t shown, std::int32_t required) {
  parts::SetText(_TxtCollectibleCount, fmt::format("{}/{}", shown, required));
  if (_SliderCollectibleCount) _SliderCollectibleCount->SetNormalizedValue(Ratio(shown, required));
}

void MetaPathFinderMapView::Cleanup() {
  try {
    ReachedScreensMapView::Cleanup();
  } catch (const std::exception& error) {
    // The error is logged and goes no further, so a failure here does not interrupt the caller's
    // own teardown.
    VBLog::LogHandledException(LogException("[MetaPathFinderMapView]: Cleanup: Error", error));
  }
}

// Node view

void MetaPathFinderNodeView::Describe(Core::TypeTable<MetaPathFinderNodeView>& type) {
  using Self = MetaPathFinderNodeView;
  type.Base<NodeSceneView>()
      .Field("ShowNodeStatus", &Self::ShowNodeStatus)
      .Field("ShowLevelStatus", &Self::ShowLevelStatus)
      .Field("ShowStretchLevelStatus", &Self::ShowStretchLevelStatus)
      .Field("NodeProgressionEnabled", &Self::NodeProgressionEnabled)
      .Field("FillUpwards", &Self::FillUpwards)
      .Field("statusText", &Self::statusText)
      .Field("particlePos", &Self::particlePos)
      .Field("crossOutAnim", &Self::crossOutAnim);
}

bool MetaPathFinderNodeView::InitView() {
  NodeSceneView::InitView();
  // Stays null when there is no unlocked view or it has no image. The code that sets the fill
  // checks for that.
  fillImage = unlockedView ? unlockedView->Get<Engine::Image>() : nullptr;
  return true;
}

// False while no progression model is set, so a node that its mediator has not yet wired cannot
// start the completion sequence.
bool MetaPathFinderNodeView::IsCurrentNode() const {
  return progressionModel != nullptr && progressionModel->CurrentNode() == nodeID;
}

// Progress of this node by the collectibles held now. The count is not tied to any node, so
// callers use the result only for the current one. Without a model, required is 0 and Ratio
// returns a full bar.
float MetaPathFinderNodeView::Fill() const {
  const std::int32_t required =
      pathFinderModel != nullptr ? pathFinderModel->GetCollectiblesRequiredForLevel(nodeID) : 0;
  const std::int32_t count = collectionsModel != nullptr ? collectionsModel->GetCollectiblesCount() : 0;
  return Ratio(count, required);
}

// Refreshes the look for a status without reporting a completion, except when ChangeState has set
// isStateChanged. UpdateCurrentNodeStatus is the variant that reports it.
void MetaPathFinderNodeView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  if (IsOpen(status)) {
    UpdateUnlockedView();
  } else if (status == ENUM_NODE_PROGRESSION_STATUS::COMPLETED) {
    UpdateCompletedView(status);
  } else {
    UpdateLockedView();
  }
  if (ShowNodeStatus) parts::SetText(statusText, StatusText(status));
  if (ShowLevelStatus) UpdateCrossOut(status);
  // Written last, because UpdateCompletedView compares the incoming status with the previous one
  // kept here.
  eCurrentState = status;
}

// Dispatches on every call with COMPLETED, not just on a change, so callers must use it only where
// the completion is meant to be reported.
void MetaPathFinderNodeView::UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  UpdateStatus(status);
  if (status == ENUM_NODE_PROGRESSION_STATUS::COMPLETED) levelCompleteSignal->Dispatch();
}

void MetaPathFinderNodeView::UpdateLockedView() {
  Show(lockedView, true);
  Show(completedView, false);
  if (!NodeProgressionEnabled) {
    Show(unlockedView, false);
    return;
  }
  // With progression enabled, the locked and unlocked views are both shown, and the fill of the
  // unlocked image tells how far the node has come.
  Show(unlockedView, true);
  if (!fillImage) return;
  const float fill = IsCurrentNode() ? Fill() : 0.0f;
  // Without FillUpwards the image drains instead of growing. At 3 of 4 collectibles the amount is
  // 0.75 with the flag and 0.25 without it.
  fillImage->fillAmount = FillUpwards ? fill : 1.0f - fill;
}

void MetaPathFinderNodeView::UpdateUnlockedView() {
  if (NodeProgressionEnabled) {
    Show(unlockedView, true);
    if (fillImage) {
      // An open node already has its collectibles, so the current one is drawn full without asking
      // Fill for the count.
      const float fill = IsCurrentNode() ? 1.0f : 0.0f;
      fillImage->fillAmount = FillUpwards ? fill : 1.0f - fill;
    }
  } else {
    Show(lockedView, false);
    Show(unlockedView, true);
    Show(completedView, false);
  }
  // Status refreshes can arrive while the sequence is still waiting. This test keeps them from
  // starting it twice and keeps nodes other than the current one from starting it at all.
  if (!IsCurrentNode() || completionRunning) return;
  parts::ShowSharedButtons(metaGameObjectRefs, false);
  // Set before the coroutine starts, so that a refresh during any of its waits finds the flag up.
  // ChangeState lowers it at the end, and the failure path in CompletionSequence does too.
  completionRunning = true;
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, CompletionSequence());
}

void MetaPathFinderNodeView::UpdateCompletedView(ENUM_NODE_PROGRESSION_STATUS status) {
  Show(lockedView, false);
  Show(unlockedView, false);
  Show(completedView, true);
  // True once per completion, after ChangeState. The flag is cleared before the nested call
  // because that call comes back here while eCurrentState still has the old status; with the flag
  // still set it would recurse without end. The nested call stores COMPLETED and dispatches the
  // signal, then the outer UpdateStatus finishes.
  if (isStateChanged && status != eCurrentState) {
    isStateChanged = false;
    UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
  }
}

std::string MetaPathFinderNodeView::StatusText(ENUM_NODE_PROGRESSION_STATUS status) const {
  const std::int32_t required =
      pathFinderModel != nullptr ? pathFinderModel->GetCollectiblesRequiredForLevel(nodeID) : 0;
  const std::int32_t count = collectionsModel != nullptr ? collectionsModel->GetCollectiblesCount() : 0;
  switch (status) {
    case ENUM_NODE_PROGRESSION_STATUS::INPROGRESS:
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      return MetaPathFinderConstants::COMPLETED_STATUS_TEXT;
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
      // The collectibles are complete at this status, so the text is "0 Left" whatever the
      // collections model counts.
      return parts::Fill(MetaPathFinderConstants::UNLOCKED_STATUS_TEXT, "0");
    default:
      break;
  }
  // Only the current node counts down. With 10 required and 7 held it reads "3 Left", and the
  // other locked nodes read "LOCKED".
  if (!IsCurrentNode()) return MetaPathFinderConstants::LOCKED_STATUS_TEXT;
  return parts::Fill(MetaPathFinderConstants::UNLOCKED_STATUS_TEXT,
                     std::to_string(std::max(0, required - count)));
}

void MetaPathFinderNodeView::UpdateCrossOut(ENUM_NODE_PROGRESSION_STATUS status) {
  if (!crossOutAnim) return;
  // The marker is the parent of the animated node, so switching it hides the cross together with
  // whatever else sits under that parent.
  Engine::Node* marker = crossOutAnim->GetNode().Parent();
  // Once the whole map is complete, the markers are hidden and no animation is played.
  if (pathFinderModel != nullptr && pathFinderModel->isMetaGameComplete()) {
    if (marker != nullptr) marker->SetActive(false);
    return;
  }
  const MetagameLevelInfo* level =
      pathFinderModel != nullptr ? pathFinderModel->GetLevelInfo(nodeID) : nullptr;
  if (!ShowStretchLevelStatus && level != nullptr && marker != nullptr) {
    const MetagameLevelInfo* current = pathFinderModel->GetLevelInfo(pathFinderModel->CurrentLevel());
    // Ordinary nodes keep their marker. A stretch node shows it only when the current level is
    // itself a stretch goal, so the extra nodes stay unmarked during the normal part of the path.
    marker->SetActive(!level->isStretchGoal || (current != nullptr && current->isStretchGoal));
  }
  // COMPLETED shows the finished cross at once, UNLOCKED plays the stroke being drawn, and the
  // other statuses clear it.
  const char* state = status == ENUM_NODE_PROGRESSION_STATUS::COMPLETED  ? "StaticCross"
                      : status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ? "CrossOut"
                                                                         : "ResetCross";
  crossOutAnim->Play(state, 0, 0);
}

// The character plays, the particle bursts, the sound plays, and a second later the node turns COMPLETED.
// A missing particle template ends the sequence there, with no completion.
Core::Routine MetaPathFinderNodeView::CompletionSequence() {
  co_await Core::Seconds(0.5);
  playNPCAnimation->Dispatch();
  co_await Core::Seconds(1);
  try {
    // Thrown into the handler below, so missing templates end the sequence the same way as an
    // unknown particle name.
    if (assetManager == nullptr || !assetManager->References)
      throw std::runtime_error("The map has no templates.");
    const Engine::Template& particle =
        assetManager->References->GetPrefabByName(MetaPathFinderConstants::LEVEL_COMPLETE_PARTICLE);
    Engine::Node& made =
        particle.Instantiate(GetNode().Parent() != nullptr ? GetNode().Parent() : &GetNode());
    // Scale and position are local to the parent, so they are set after the move under
    // particlePos.
    if (particlePos) made.SetParent(particlePos.Get());
    made.SetLocalScale(1);
    made.SetLocalPosition(Engine::Vec2(0));
    // The burst removes itself after two seconds, so no reference to it has to be kept.
    made.DestroyAfter(2);
  } catch (const std::exception&) {
    // Lowered again so that a later refresh of the open node can make another attempt.
    completionRunning = false;
    co_return;
  }
  parts::PlaySound(commonGameObjectRefs, "SFX_PF_LevelComplete");
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, ChangeState());
}

// The flag must be up before UpdateStatus runs: it tells UpdateCompletedView that this COMPLETED
// comes from a sequence just played, not from a node that was already done when the map was drawn.
Core::Routine MetaPathFinderNodeView::ChangeState() {
  co_await Core::Seconds(1);
  isStateChanged = true;
  completionRunning = false;
  UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
}

void MetaPathFinderNodeView::Cleanup() {
  try {
    crossOutAnim = nullptr;
    // Both coroutines of this view run under the named manager, so it is removed before the base
    // cleanup.
    if (CoroutineManager::IsReady()) CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
    NodeSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaPathFinderNodeView]: Cleanup: Error", error));
  }
}

// Node mediator

void MetaPathFinderNodeMediator::Describe(Core::TypeTable<MetaPathFinderNodeMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaPathFinderNodeMediator::Init);
}

// Only stores what is injected. The view receives it in OnInit, after its own InitView.
void MetaPathFinderNodeMediator::Init(MetaPathFinderNodeView& view, INodeProgressionModel& newProgression,
                                      MetaPathFinderLevelCompleteSignal& newLevelComplete,
                                      MetaPathFinderAssets& newAssets, MetaPathFinderModel& newModel,
                                      CollectionsModel& newCollections, PlayNPCAnimationSignal& newNpc,
                                      MetaGameObjectRefs* newMetaRefs, CommonGameObjectRefs* newCommonRefs) {
  NodeSceneViewMediator::Init(view, newCommonRefs);
  node = &view;
  progression = &newProgression;
  levelComplete = &newLevelComplete;
  assets = &newAssets;
  model = &newModel;
  collections = &newCollections;
  npcSkeletonAnimation = &newNpc;
  metaGameObjectRefs = newMetaRefs;
  commonGameObjectRefs = newCommonRefs;
}

void MetaPathFinderNodeMediator::OnInit() {
  NodeSceneViewMediator::OnInit();
  node->InitView();
  // The view's description has no Inject, so the mediator hands over the models and references.
  // They are set before the listeners are added, so a signal handled here comes from a view that
  // is already wired.
  node->progressionModel = progression;
  node->assetManager = assets;
  node->pathFinderModel = model;
  node->collectionsModel = collections;
  node->metaGameObjectRefs = metaGameObjectRefs;
  node->commonGameObjectRefs = commonGameObjectRefs;
  node->levelCompleteSignal->AddListener(this, &MetaPathFinderNodeMediator::OnLevelComplete);
  node->playNPCAnimation->AddListener(this, &MetaPathFinderNodeMediator::OnPlayNPCAnimation);
}

void MetaPathFinderNodeMediator::Cleanup() {
  try {
    if (node != nullptr) {
      node->levelCompleteSignal->RemoveListener(this, &MetaPathFinderNodeMediator::OnLevelComplete);
      node->playNPCAnimation->RemoveListener(this, &MetaPathFinderNodeMediator::OnPlayNPCAnimation);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaPathFinderNodeMediator]: Cleanup: Error", error));
  }
  // Stands outside the try block so that the base cleanup runs even when removing a listener
  // throws.
  VBSceneMediator::Cleanup();
}

void MetaPathFinderNodeMediator::OnLevelComplete() {
  Core::StartRoutine(
      this, [](Core::Ref<MetaPathFinderLevelCompleteSignal> signal, std::int32_t id) -> Core::Routine {
        co_await Core::Seconds(1);
        if (signal) signal->Dispatch(id);
      }(levelComplete, node->nodeID));
}

void MetaPathFinderNodeMediator::OnPlayNPCAnimation() {
  if (npcSkeletonAnimation) npcSkeletonAnimation->Dispatch();
}

// Map mediator

void MetaPathFinderMapMediator::Describe(Core::TypeTable<MetaPathFinderMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaPathFinderMapMediator::Init);
}

void MetaPathFinderMapMediator::Init(
    MetaPathFinderMapView& view, INodeProgressionModel& progression, OnUpdateProgressionData& update,
    OpenProgressionMiniGame& openMiniGame, EnableUIInteraction& enable, MetaGameBinder& gameBinder,
    CollectionsModel& newCollections, ProcessMetaPathFinderSpinResult& newProcess,
    MetaPathFinderModel& newModel, MetaPathFinderAssets& newAssets,
    ShowMetaPathFinderRewardPanel& newShowReward, ShowDialogSignal& newShowDialog,
    MetaPathFinderLevelCompleteSignal& newLevelComplete, MetaNodeCompletionSignal& newNodeCompletion,
    PlayNPCAnimationSignal& newPlayNPC, OnTLCCompleteSignal& newTlcComplete, OnBackToBingo& newBackToBingo) {
  // Passes the shared dependencies to the base first; the rest are kept for this map's own
  // signals.
  ProgressionMapSceneViewMediator::Init(view, progression, update, openMiniGame, enable, gameBinder);
  Keep(view, newModel);
  mapView = &view;
  collections = &newCollections;
  process = &newProcess;
  model = &newModel;
  assets = &newAssets;
  showReward = &newShowReward;
  showDialog = &newShowDialog;
  levelComplete = &newLevelComplete;
  nodeCompletion = &newNodeCompletion;
  playNPC = &newPlayNPC;
  tlcComplete = &newTlcComplete;
  backToBingo = &newBackToBingo;
}

void MetaPathFinderMapMediator::OnInit() {
  ProgressionMapSceneViewMediator::OnInit();
  if (mapView->assetManager) {
    // Builds the name table before the templates are published to the nodes through assets below.
    mapView->assetManager->Init();
    if (mapView->assetManager->statusMessage)
      mapView->assetManager->statusMessage->GetNode().SetActive(false);
  }
  assets->References = mapView->assetManager;
  using Self = MetaPathFinderMapMediator;
  process->AddListener(this, &Self::OnSpinResult);
  showReward->AddListener(this, &Self::ShowRewardDialog);
  levelComplete->AddListener(this, &Self::OnLevelComplete);
  playNPC->AddListener(this, &Self::PlayNPCAnimation);
  // A map without the celebration effect does not listen for it, so ShowCelebration is not reached
  // and needs no test of the flag.
  if (mapView->_ShowTLCCompletionEffect) tlcComplete->AddListener(this, &Self::ShowCelebration);
  backToBingo->AddListener(this, &Self::RemoveCelebration);
}

void MetaPathFinderMapMediator::Cleanup() {
  try {
    using Self = MetaPathFinderMapMediator;
    if (process) process->RemoveListener(this, &Self::OnSpinResult);
    if (showReward) showReward->RemoveListener(this, &Self::ShowRewardDialog);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelComplete);
    if (playNPC) playNPC->RemoveListener(this, &Self::PlayNPCAnimation);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::ShowCelebration);
    if (backToBingo) backToBingo->RemoveListener(this, &Self::RemoveCelebration);
    // Stops the character routine, which would otherwise wake after its wait and use the view.
    character.Cancel();
    completeParticle = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaPathFinderMapMediator]: Cleanup: Error", error));
  }
  ProgressionMapSceneViewMediator::Cleanup();
}

// Index of the screen with the current node, counted from 0, or -1 when there is no current node
// and the map is not complete.
std::int32_t MetaPathFinderMapMediator::GetScreenNumber() const {
  const std::int32_t current = progressionModel->CurrentNode();
  const bool complete = model->isMetaGameComplete();
  if (current == 0 && complete) return mapView->CompletedMapScreen();
  if (current == 0) return -1;
  // The lower bound of 1 protects the division and the remainder from screen info that holds zero.
  const std::int32_t perScreen =
      std::max(1, progressionModel->ScreenInfo().value_or(NodeProgressionScreenInfo{3, 4}).levelsPerScreen);
  // Nodes count from 1, so the last node of a screen divides evenly and needs one taken off. With
  // three on a screen, node 2 gives 0, node 3 gives 1 - 1 = 0, node 4 gives 1 and node 12 gives 3.
  return current % perScreen != 0 ? current / perScreen : current / perScreen - 1;
}

void MetaPathFinderMapMediator::OnUpdateProgression() {
  // No screen has index -1, so none is picked as active before the available screens are worked
  // out and the base shows the progression.
  ParkScreens(mapView->screens, -1);
  SetAvailableScreens();
  ProgressionMapSceneViewMediator::OnUpdateProgression();
}

// Brings the map in line with the models after a reply. For an open current node this is what sets
// off the completion sequence, by way of UpdateCurrentNodeStatus.
void MetaPathFinderMapMediator::OnSpinResult() {
  const std::int32_t current = progressionModel->CurrentNode();
  const ENUM_NODE_PROGRESSION_STATUS status = progressionModel->CurrentNodeStatus();
  if (!model->isMetaGameComplete()) {
    if (mapView->_CollectibleCounterObject) {
      Show(mapView->_CollectibleCounterObject, mapView->_ShowCollectibleCounter);
      if (mapView->_ShowCollectibleCounter) {
        const std::int32_t count = collections->GetCollectiblesCount();
        const std::int32_t required = model->GetCollectiblesRequiredForLevel(current);
        // The real count is shown only while the node still collects: 4 of 10 on a LOCKED node
        // gives "4/10". An UNLOCKED node, or a count that has reached the requirement, gives
        // "10/10".
        const bool counting = (status == ENUM_NODE_PROGRESSION_STATUS::LOCKED ||
                               status == ENUM_NODE_PROGRESSION_STATUS::COMPLETED) &&
                              count < required;
        mapView->UpdateCollectibleCount(counting ? count : required, required);
      }
    }
    // The cast yields null both for a missing node and for a node of another type, and the update
    // is then skipped.
    if (auto* node = dynamic_cast<MetaPathFinderNodeView*>(mapView->GetNodeForLevel(current)))
      node->UpdateCurrentNodeStatus(status);
  } else {
    Show(mapView->_CollectibleCounterObject, false);
  }
  if (mapView->_ShowTLCCompletionEffect) Show(mapView->TLC_Completion_Text, model->isMetaGameComplete());
}

void MetaPathFinderMapMediator::OnClickNode(NodeSceneView& node) {
  ProgressionMapSceneViewMediator::OnClickNode(node);
  StatusMessage* message = mapView->assetManager && mapView->assetManager->statusMessage
                               ? mapView->assetManager->statusMessage.Get()
                               : nullptr;
  if (message == nullptr) return;
  // One message object serves the whole map and moves under the clicked node. Its position and
  // scale are relative to the parent, so they are set after the move.
  message->GetNode().SetParent(&node.GetNode());
  message->GetNode().SetLocalPosition(node.statusPos ? node.statusPos->LocalPosition() : Engine::Vec3(0));
  message->GetNode().SetLocalScale(1);
  const ENUM_NODE_PROGRESSION_STATUS status = progressionModel->GetNodeStatus(node.nodeID);
  // The award is given for the current node and for those no longer locked. Other locked nodes
  // show their name with an empty award text.
  const bool shown =
      status != ENUM_NODE_PROGRESSION_STATUS::LOCKED || progressionModel->CurrentNode() == node.nodeID;
  message->SetText(
      model->GetNodeName(node.nodeID), "",
      shown ? parts::Fill("{0} Tokens", parts::Amount(model->GetAwardForLevel(node.nodeID))) : std::string());
}

void MetaPathFinderMapMediator::ShowRewardDialog(std::shared_ptr<MetaPathFinderRewardVO> record) {
  showDialog->Dispatch(std::move(record), mapView->_RewardDialog.Get());
}

// The id is not needed, because MetaNodeCompletionSignal is dispatched without one. With the node
// mediator's second before it, the signal leaves two seconds after the node view reports the
// completion.
void MetaPathFinderMapMediator::OnLevelComplete(std::int32_t) {
  Core::StartRoutine(this, NodeCompletionAfter(1));
}

Core::Routine MetaPathFinderMapMediator::NodeCompletionAfter(double seconds) {
  co_await Core::Seconds(seconds);
  nodeCompletion->Dispatch();
}

void MetaPathFinderMapMediator::PlayNPCAnimation() {
  if (!mapView->npcAnimation) return;
  // An earlier run may still be waiting to switch to "Idle", which would cut the new "Main" short,
  // so it is cancelled first.
  character.Cancel();
  character = Core::StartRoutine(this, CharacterAnimation());
}

// "Main" once, then "Idle" on a loop.
Core::Routine MetaPathFinderMapMediator::CharacterAnimation() {
  Engine::Skeleton& npc = *mapView->npcAnimation;
  npc.SetAnimation(MetaPathFinderConstants::NPC_ANIM_ACTION, false);
  // Waits for the length of "Main". A skeleton without that animation waits 0 seconds and goes on
  // to "Idle".
  co_await Core::Seconds(npc.HasAnimation(MetaPathFinderConstants::NPC_ANIM_ACTION)
                             ? npc.Length(MetaPathFinderConstants::NPC_ANIM_ACTION)
                             : 0.0f);
  // Checked again because the skeleton may have gone during the wait.
  if (mapView->npcAnimation)
    mapView->npcAnimation->SetAnimation(MetaPathFinderConstants::NPC_ANIM_IDLE, true);
}

void MetaPathFinderMapMediator::ShowCelebration() {
  // completeParticle doubles as the sign that a celebration is on show, so a repeated signal does
  // not stack a second one.
  if (completeParticle || !mapView->assetManager) return;
  const Engine::Template& celebration =
      mapView->assetManager->GetPrefabByName(MetaPathFinderConstants::TLC_COMPLETE_PARTICLE);
  Engine::Node& made = celebration.Instantiate(
      mapView->GetNode().Parent() != nullptr ? mapView->GetNode().Parent() : &mapView->GetNode());
  if (mapView->celebrationParticlePos) made.SetParent(mapView->celebrationParticlePos.Get());
  made.SetLocalScale(1);
  made.SetLocalPosition(Engine::Vec2(0));
  // Unlike a node's burst, this one has no timed removal, so it is kept for RemoveCelebration to
  // destroy on the way back to bingo.
  completeParticle = &made;
}

void MetaPathFinderMapMediator::RemoveCelebration() {
  if (completeParticle) completeParticle->Destroy();
  // Cleared so that a later ShowCelebration can make a new one.
  completeParticle = nullptr;
}

// Reward panel

void MetaPathFinderRewardView::Describe(Core::TypeTable<MetaPathFinderRewardView>& type) {
  type.Base<LevelRewardDialogView>()
      .Field("photoFrame", &MetaPathFinderRewardView::photoFrame)
      .Field("canShowPhotoFrame", &MetaPathFinderRewardView::canShowPhotoFrame)
      .Field("canPlayLevelCompleteAudio", &MetaPathFinderRewardView::canPlayLevelCompleteAudio);
}

void MetaPathFinderRewardMediator::Describe(Core::TypeTable<MetaPathFinderRewardMediator>& type) {
  type.Base<LevelRewardDialogMediator>().Inject(&MetaPathFinderRewardMediator::Init);
}

// The references are required, while the dialog manager, common references and saga objects come
// as pointers. OnShow checks both saga pointers before it looks for a picture.
void MetaPathFinderRewardMediator::Init(MetaPathFinderRewardView& view,
                                        MetaPathFinderRewardPanelClosed& closed, DialogManager* dialogManager,
                                        CommonGameObjectRefs* newCommonRefs, MetaSagaModel* newSagaModel,
                                        MetaSagaAssetReferences* newSagaAssets) {
  Keep(view, closed, dialogManager, "[MetaPathFinderRewardMediator]: Cleanup: Error");
  reward = &view;
  commonGameObjectRefs = newCommonRefs;
  sagaModel = newSagaModel;
  sagaAssets = newSagaAssets;
}

void MetaPathFinderRewardMediator::OnShow() {
  LevelRewardDialogMediator::OnShow();
  // Null when the panel was opened with another kind of record, in which case the photo frame is
  // left as it is.
  const auto* vo = dynamic_cast<const MetaPathFinderRewardVO*>(reward->vo().get());
  if (reward->canShowPhotoFrame && reward->photoFrame && vo != nullptr) {
    Engine::Sprite* picture = nullptr;
    if (sagaModel != nullptr && sagaAssets != nullptr)
      picture =
          sagaAssets->GetNodeCompleteSpriteById(sagaModel->isMetaGameComplete() ? vo->id() : vo->id() - 1);
    // Without a picture the frame is hidden, so it cannot appear empty or with the sprite of an
    // earlier level.
    reward->photoFrame->GetNode().SetActive(picture != nullptr);
    if (picture != nullptr) reward->photoFrame->sprite = Core::Own<Engine::Sprite>(picture);
  }
  if (reward->canPlayLevelCompleteAudio) parts::PlaySound(commonGameObjectRefs, "SFX_Level_Complete");
}

// Adds the binder and the four scene types, each of which lists its base and fields in a Describe.
void RegisterPathFinder(Core::TypeRegistry& registry) {
  registry.Add<MetagamePathFinder, MetaPathFinderAssetReferences, MetaPathFinderMapView,
               MetaPathFinderNodeView, MetaPathFinderRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
