/*
 * Draws one main node of the saga map and carries it from open to completed. A spin reply enters
 * through UpdateCurrentNodeStatus; if the node itself is due, a routine plays the marker, walk and
 * completed look, then feeds COMPLETED back through UpdateStatus. That second pass raises
 * levelCompleteSignal, and the mediator reports the completion after a delay. Two flags steer
 * this: updateCurNodeProgress lets a reply start the routine, and isStateChanged lets the
 * routine's end report once.
 */
#include "games/video_bingo/meta/saga/views.h"

#include <algorithm>

#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/saga/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

using namespace sagaScreen;

// Node view

void MetaSagaNodeView::Describe(Core::TypeTable<MetaSagaNodeView>& type) {
  using Self = MetaSagaNodeView;
  type.Base<NodeSceneView>()
      .Field("UseStateAnimation", &Self::UseStateAnimation)
      .Field("MainNodeStateAnim", &Self::MainNodeStateAnim)
      .Field("MainNodeAnimState", &Self::MainNodeAnimState)
      .Field("PlayAnimAfterSubNodeProgress", &Self::PlayAnimAfterSubNodeProgress)
      .Field("particleEffects", &Self::particleEffects)
      .Field("particleMarkers", &Self::particleMarkers)
      .Field("spawnParticlesTime", &Self::spawnParticlesTime)
      .Field("NPCMarker", &Self::NPCMarker)
      .Field("TxtTokenReward", &Self::TxtTokenReward)
      .Field("levelTxt", &Self::levelTxt)
      .Field("InProgressMarker", &Self::InProgressMarker)
      .Field("subNodes", &Self::subNodes)
      .Field("ShowOnlyActiveSubnodes", &Self::ShowOnlyActiveSubnodes)
      .Field("canPlayNodeCompleteAudio", &Self::canPlayNodeCompleteAudio)
      .Field("canPlayNodeUnlockedAudio", &Self::canPlayNodeUnlockedAudio)
      .Field("rewardMarker", &Self::rewardMarker)
      .Field("canShowTokenAward", &Self::canShowTokenAward)
      .Field("nodeCompleteSound", &Self::nodeCompleteSound)
      .Field("markerAnimWaitTime", &Self::markerAnimWaitTime)
      .Field("playCompletedStateAnimWaitTime", &Self::playCompletedStateAnimWaitTime)
      .Field("changeStateWaitTime", &Self::changeStateWaitTime)
      .Field("canShowAccumulatedReward", &Self::canShowAccumulatedReward);
}

bool MetaSagaNodeView::InitView() {
  NodeSceneView::InitView();
  markerAnim = MarkerOf(InProgressMarker);
  parts::SetText(levelTxt, parts::Fill(MetaSagaConstants::LEVEL_NAME_TEXT, std::to_string(nodeID)));
  return true;
}

// Also false while no progression model has been set, in which case open and locked nodes are both
// drawn as locked.
bool MetaSagaNodeView::IsCurrentNode() const {
  return progressionModel != nullptr && progressionModel->CurrentNode() == nodeID;
}

// Ids start at 1 while the list starts at 0: id 1 is entry 0. An id outside the list, 0 included,
// gives nullptr, and callers use 0 to mean no sub-node.
MetaSagaSubNodeView* MetaSagaNodeView::SubNode(std::int32_t id) const {
  if (id < 1 || id > static_cast<std::int32_t>(subNodes.size())) return nullptr;
  return subNodes[static_cast<std::size_t>(id - 1)].Get();
}

// Only a reply's update may start the completion, once: whatever it showed, it leaves none pending for a
// later update, such as the map's progression update after the reply that opens a node found LOCKED before.
void MetaSagaNodeView::UpdateCurrentNodeStatus(Status status) {
  updateCurNodeProgress = true;
  UpdateStatus(status);
  updateCurNodeProgress = false;
  if (status == Status::UNLOCKED && canPlayNodeUnlockedAudio)
    parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Node_Unlocked");
  // The mediator's NotifyLevelComplete listens to this and starts the delayed report.
  if (status == Status::COMPLETED) levelCompleteSignal->Dispatch();
  UpdateCurrentSubNodeStatus();
}

// Without a current sub-node, or one that the node has no view for, there is nothing to update: the node's
// own completion goes on without it.
void MetaSagaNodeView::UpdateCurrentSubNodeStatus() {
  // At subNodeCompleteID 3 the sub-node is left alone, because UpdateUnlockedView starts the main
  // node's completion for that same value. ReportAfter later sets the id back to 0.
  if (subNodes.empty() || sagaModel == nullptr || sagaModel->subNodeCompleteID == 3 ||
      !sagaModel->HasCurrentSubLevel())
    return;
  const std::int32_t id = sagaModel->currentSubLevel->id;
  if (MetaSagaSubNodeView* sub = SubNode(id))
    sub->UpdateCurrentSubNodeStatus(sagaModel->GetSubNodeStatusForLevel(nodeID, id));
}

void MetaSagaNodeView::UpdateStatus(Status status) {
  if (IsOpenStatus(status)) {
    UpdateUnlockedView();
  } else if (status == Status::COMPLETED) {
    UpdateCompletedView(Status::COMPLETED);
  } else {
    UpdateLockedView();
  }
  // Stored after the views have been updated, since UpdateCompletedView compares the new status
  // with the previous one.
  eCurrentState = status;
  UpdateSubNodeStatus();
}

// A locked node that is the current one is drawn as in progress. If the character walks between
// nodes, it is also asked to stand idle.
void MetaSagaNodeView::UpdateLockedView() {
  if (!IsCurrentNode()) {
    DisplayStateChange(Status::LOCKED);
    return;
  }
  DisplayStateChange(Status::INPROGRESS);
  if (sagaModel != nullptr && sagaModel->NPCAnimType == SAGA_NPC_ANIM_TYPE::WALK_TO_MAIN_NODE)
    playNPCAnimSignal->Dispatch(E_NPC_AnimState::Idle);
}

void MetaSagaNodeView::UpdateUnlockedView() {
  if (!IsCurrentNode()) {
    DisplayStateChange(Status::LOCKED);
    return;
  }
  // An ordinary refresh stops here and leaves the look of the current node unchanged; just a spin
  // reply sets the flag.
  if (!updateCurNodeProgress) return;
  updateCurNodeProgress = false;
  DisplayStateChange(Status::INPROGRESS);
  if (sagaModel == nullptr) return;
  // The node completes by itself when no sub-node is current or subNodeCompleteID is 3. Otherwise
  // the reply goes on to the sub-node through UpdateCurrentSubNodeStatus.
  if (!sagaModel->HasCurrentSubLevel() || sagaModel->subNodeCompleteID == 3) StartNodeUnlock();
}

// Shows the completed look by picture, by animation or by hiding the animation, depending on the
// node's settings. Then, if NodeCompletion has set isStateChanged, it passes the change on for
// reporting.
void MetaSagaNodeView::UpdateCompletedView(Status status) {
  if (!UseStateAnimation || !MainNodeStateAnim) {
    SetImageState(status);
  } else if (PlayAnimAfterSubNodeProgress) {
    DisplayStateChange(Status::COMPLETED);
  } else {
    MainNodeStateAnim->GetNode().SetActive(false);
  }
  if (isStateChanged && status != eCurrentState) {
    // Cleared before the call, because UpdateCurrentNodeStatus comes back into this method while
    // eCurrentState still holds the old status; with the flag set it would call itself without
    // end.
    isStateChanged = false;
    UpdateCurrentNodeStatus(status);
  }
}

// Runs at the end of each UpdateStatus. Ids that have no view on this node are skipped.
void MetaSagaNodeView::UpdateSubNodeStatus() {
  if (subNodes.empty() || sagaModel == nullptr) return;
  for (const auto& [id, status] : sagaModel->subLevelStatus) {
    if (MetaSagaSubNodeView* sub = SubNode(id))
      sub->ChangeSubNodeState(ShowOnlyActiveSubnodes, ParseNodeStatus(status));
  }
}

void MetaSagaNodeView::SetImageState(Status status) {
  NodeSceneView::SetImageState(status);
  if (!IsOpenStatus(status)) return;
  if (TxtTokenReward && sagaModel != nullptr) {
    std::int64_t award = sagaModel->GetAwardForLevel(nodeID);
    // With an own award of 50 and 120 from GetLevelAwards, the text shows 170.
    if (canShowAccumulatedReward) award += sagaModel->GetLevelAwards(nodeID);
    TxtTokenReward->text = parts::Amount(award);
  }
  // The marker stays hidden on an open node until NodeCompletion brings it up.
  Show(InProgressMarker, false);
}

void MetaSagaNodeView::DisplayStateChange(Status status) {
  if (!UseStateAnimation || !MainNodeStateAnim) SetImageState(status);
  // Called even when the picture is used, because the status entry may also start particle
  // effects. The -1 asks for the animation number to be worked out from the model.
  ShowMainNodeAnim(status, -1);
}

// Plays the animation listed for the status; a status with no entry does nothing. For an open node
// whose animation follows its sub-nodes, the name is a pattern filled with the next sub-node's
// number: with sub-node 1 completed and animID -1 the number is 2, and animID 2 gives 3. Particles
// start even if the skeleton lacks the animation.
void MetaSagaNodeView::ShowMainNodeAnim(Status status, std::int32_t animID) {
  const auto entry = std::ranges::find(MainNodeAnimState, status, &SagaAnimStateInfo::State);
  if (entry == MainNodeAnimState.end()) return;
  std::string name = entry->animName;
  if (PlayAnimAfterSubNodeProgress && !subNodes.empty() && IsOpenStatus(status) && sagaModel != nullptr) {
    const std::int32_t n = animID == -1 ? sagaModel->GetCompletedSubNodeID() + 1 : animID + 1;
    name = parts::Fill(name, std::to_string(n));
  }
  if (MainNodeStateAnim && MainNodeStateAnim->HasAnimation(name)) {
    MainNodeStateAnim->GetNode().SetActive(true);
    MainNodeStateAnim->SetAnimation(name, entry->isLoop);
  }
  if (entry->canShowParticleEffect) CoroutineManager::StartCoroutine(ROUTINES, Particles());
}

// The times are gaps, not moments from the start: {0.5, 0.3} spawns the first effect after 0.5 s
// and the second after 0.8 s.
Core::Routine MetaSagaNodeView::Particles() {
  for (std::size_t i = 0; i < spawnParticlesTime.size(); ++i) {
    co_await Core::Seconds(spawnParticlesTime[i]);
    SpawnParticle(i);
  }
}

void MetaSagaNodeView::StartNodeUnlock() {
  parts::ShowSharedButtons(metaGameObjectRefs, false);
  // Interaction is switched off before the routine starts, so it is already off during the
  // routine's waits.
  enableInteractionSignal->Dispatch(false);
  CoroutineManager::StartCoroutine(ROUTINES, NodeCompletion());
}

void MetaSagaNodeView::ShowMarkerAnim(bool show) {
  PlayMarker(markerAnim, show ? "NodePopIn" : "NodePopOut");
}

// Shows the award just for a result that paid something. The amount comes from the reply's current
// level, or is 0 if the reply has none, and not from the model's award table.
void MetaSagaNodeView::UpdateNodeReward() {
  if (sagaModel == nullptr || sagaModel->resultVO == nullptr || sagaModel->resultVO->totalPayout <= 0) return;
  const auto& level = sagaModel->resultVO->Params().currentLevel;
  FloatAward(assetReferences, rewardMarker, level ? level->award : 0);
}

void MetaSagaNodeView::SpawnParticle(std::size_t index) {
  CopyParticles(particleEffects, particleMarkers, index);
}

// The marker, the walk onto the node, the completed look with its award, and the report 0.7 s later.
Core::Routine MetaSagaNodeView::NodeCompletion() {
  if (markerAnim) {
    Show(InProgressMarker, true);
    // The wait gives the marker time to be seen and is skipped when the node has no marker
    // animation.
    co_await Core::Seconds(markerAnimWaitTime);
  }
  if (sagaModel != nullptr && sagaModel->NPCAnimType == SAGA_NPC_ANIM_TYPE::WALK_TO_MAIN_NODE)
    playNPCAnimSignal->Dispatch(E_NPC_AnimState::Walk_To_Node);
  ShowMarkerAnim(false);
  co_await Core::Seconds(playCompletedStateAnimWaitTime);
  if (canPlayNodeCompleteAudio)
    parts::PlaySound(commonGameObjectRefs,
                     nodeCompleteSound.empty() ? "SFX_Saga_NodeComplete" : nodeCompleteSound);
  DisplayStateChange(Status::COMPLETED);
  if (canShowTokenAward) UpdateNodeReward();
  co_await Core::Seconds(changeStateWaitTime);
  // Has to be set before UpdateStatus: without it the completed look would be drawn again but
  // levelCompleteSignal would not be sent.
  isStateChanged = true;
  UpdateStatus(Status::COMPLETED);
}

void MetaSagaNodeView::Cleanup() {
  try {
    markerAnim = nullptr;
    // Particles and NodeCompletion run in this group and use the view, so it is removed before the
    // base cleanup.
    if (CoroutineManager::IsReady()) CoroutineManager::RemoveManager(ROUTINES);
    NodeSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaNodeView]: Cleanup: Error", error));
  }
}

// Node mediators

void MetaSagaNodeMediator::Describe(Core::TypeTable<MetaSagaNodeMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaSagaNodeMediator::Init);
}

void MetaSagaNodeMediator::Init(MetaSagaNodeView& view, MetaSagaModel& model,
                                INodeProgressionModel& newProgression, PlaySagaNPCAnimationSignal& newPlayNPC,
                                ShowSagaMainNodeAnimSignal& newShowAnim,
                                SagaLevelCompletionSignal& newCompletion, EnableUIInteraction& newEnable,
                                MetaSagaTLCCompleteSignal& newTlc, MetaSagaAssetReferences& newAssets,
                                MetaGameObjectRefs* newMetaRefs, CommonGameObjectRefs* newCommonRefs) {
  Keep(view, model, newProgression, newPlayNPC, newShowAnim, newCompletion, newEnable, newAssets, newMetaRefs,
       newCommonRefs);
  tlcComplete = &newTlc;
}

void MetaSagaNodeMediator::OnInit() {
  Hand();
  using Self = MetaSagaNodeMediator;
  node->levelCompleteSignal->AddListener(this, &Self::NotifyLevelComplete);
  // Nodes without state animation do not listen. Cleanup removes the listener without testing this
  // setting.
  if (node->UseStateAnimation) showMainNodeAnim->AddListener(this, &Self::ShowMainNodeAnim);
}

void MetaSagaNodeMediator::Cleanup() {
  try {
    using Self = MetaSagaNodeMediator;
    StopListening();
    if (node != nullptr) node->levelCompleteSignal->RemoveListener(this, &Self::NotifyLevelComplete);
    if (showMainNodeAnim) showMainNodeAnim->RemoveListener(this, &Self::ShowMainNodeAnim);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaNodeMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MetaSagaNodeMediator::NotifyLevelComplete() {
  Core::StartRoutine(this, ReportAfter(MetaSagaConstants::LEVEL_REWARD_POPUP_DELAY));
}

// Waits, sends both completion signals and then clears subNodeCompleteID. Until that last step a
// value of 3 still keeps UpdateCurrentSubNodeStatus away from the sub-node.
Core::Routine MetaSagaNodeMediator::ReportAfter(double seconds) {
  co_await Core::Seconds(seconds);
  if (tlcComplete) tlcComplete->Dispatch();
  if (levelCompletion) levelCompletion->Dispatch(true);
  sagaModel->subNodeCompleteID = 0;
}

// The signal is not addressed to one node, so each listening mediator checks whether its own node
// is current. The model's SubNodeCompleteForNodeAnim selects the animation number, and -1 there
// falls back to the count of completed sub-nodes.
void MetaSagaNodeMediator::ShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status) {
  if (node->UseStateAnimation && node->IsCurrentNode())
    node->ShowMainNodeAnim(status, sagaModel->SubNodeCompleteForNodeAnim);
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
