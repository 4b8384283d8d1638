/*
 * Runs one sub-node of the saga map: draws its status and collectibles counter, and plays the
 * timed sequence that completes it. UpdateCurrentSubNodeStatus arms a flag and passes an open
 * status to UpdateStatus, which starts the SubNodeCompletion routine. The routine's last step
 * sends COMPLETED back through the same methods, and that raises the completion signal. The view
 * works on models it is given by pointer and checks them for null. The mediator hands them over
 * and relays the view's own signals to the shared ones, so its Init has to run before OnInit.
 */
#include "games/video_bingo/meta/saga/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animation/tweens.h"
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

// Sub-node view

void MetaSagaSubNodeView::Describe(Core::TypeTable<MetaSagaSubNodeView>& type) {
  using Self = MetaSagaSubNodeView;
  // Lists the configured members alone. The model pointers, the signals and the two progress flags
  // stay out, as the mediator or the view itself fills them in at run time.
  type.Base<NodeSceneView>()
      .Field("SubNodeID", &Self::SubNodeID)
      .Field("TxtCollectibles", &Self::TxtCollectibles)
      .Field("subNodeStateAnim", &Self::subNodeStateAnim)
      .Field("animName", &Self::animName)
      .Field("canShowAnimation", &Self::canShowAnimation)
      .Field("particleEffects", &Self::particleEffects)
      .Field("particleMarkers", &Self::particleMarkers)
      .Field("spawnParticlesTime", &Self::spawnParticlesTime)
      .Field("canShowParticleEffect", &Self::canShowParticleEffect)
      .Field("InProgressMarker", &Self::InProgressMarker)
      .Field("rewardMarker", &Self::rewardMarker)
      .Field("canShowTokenAward", &Self::canShowTokenAward)
      .Field("canShowCameraAnimation", &Self::canShowCameraAnimation)
      .Field("cameraFlash", &Self::cameraFlash)
      .Field("photoFrame", &Self::photoFrame)
      .Field("canShowTranstion", &Self::canShowTranstion)
      .Field("completeState", &Self::completeState)
      .Field("inprogessObject", &Self::inprogessObject)
      .Field("hideInProgressObject", &Self::hideInProgressObject)
      .Field("canPlaySubNodeCompleteAudio", &Self::canPlaySubNodeCompleteAudio)
      .Field("canPlaySubNodeLockedAudio", &Self::canPlaySubNodeLockedAudio)
      .Field("changeStateWaitTime", &Self::changeStateWaitTime)
      .Field("markerAnimWaitTime", &Self::markerAnimWaitTime);
}

bool MetaSagaSubNodeView::InitView() {
  NodeSceneView::InitView();
  Show(lockedView, false);
  // The marker may start inactive, so the search takes in inactive children. With no skeleton
  // markerAnim stays null, and the completion skips the pop-out and its one-second wait.
  markerAnim = InProgressMarker ? InProgressMarker->GetInChildren<Engine::Skeleton>(Engine::Inactive::Include)
                                : nullptr;
  return true;
}

bool MetaSagaSubNodeView::IsOnCurrentNode() const {
  return progressionModel != nullptr && progressionModel->CurrentNode() == nodeID;
}

bool MetaSagaSubNodeView::IsCurrentSubNode() const {
  // Compares the sub-node id alone, not the node, so a caller that depends on the node has to ask
  // IsOnCurrentNode as well. HasCurrentSubLevel comes first because currentSubLevel is
  // dereferenced after it.
  return sagaModel != nullptr && sagaModel->HasCurrentSubLevel() &&
         sagaModel->currentSubLevel->id == SubNodeID;
}

// The flag holds only during the nested call. An open status passed in here therefore starts the
// completion, while the same status coming from ChangeSubNodeState does not.
void MetaSagaSubNodeView::UpdateCurrentSubNodeStatus(Status status) {
  updateCurSubNodeProgress = true;
  UpdateStatus(status);
  updateCurSubNodeProgress = false;
  if (status == Status::COMPLETED) {
    subLevelCompleteSignal->Dispatch();
    if (sagaModel != nullptr) sagaModel->subNodeCompleteID = SubNodeID;
  } else if (status == Status::LOCKED && canPlaySubNodeLockedAudio && IsOnCurrentNode() &&
             IsCurrentSubNode()) {
    // A LOCKED current sub-node on the current node is drawn as in progress by UpdateLockedView,
    // so this status too can have something new to announce.
    parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Subnode_Unlocked");
  }
}

void MetaSagaSubNodeView::UpdateStatus(Status status) {
  // COMPLETED is tested before the current sub-node check, so that a finished sub-node keeps its
  // completed image once the model has moved on. Any other status is drawn as locked unless this
  // is the current sub-node.
  if (status == Status::COMPLETED) {
    UpdateCompletedView(status);
  } else if (!IsCurrentSubNode()) {
    SetImageState(Status::LOCKED);
  } else if (IsOpenStatus(status)) {
    UpdateUnlockedView();
  } else {
    UpdateLockedView();
  }
  // Stored last, because UpdateCompletedView compares the new status with the previous one; stored
  // earlier, a completion would not count as a change.
  eCurrentState = status;
}

void MetaSagaSubNodeView::UpdateLockedView() {
  SetImageState(IsOnCurrentNode() ? Status::INPROGRESS : Status::LOCKED);
}

void MetaSagaSubNodeView::UpdateUnlockedView() {
  // A redraw without the flag leaves the image and the counter as they are. Clearing the flag
  // below makes each arming good for one start of the routine.
  if (!updateCurSubNodeProgress) return;
  updateCurSubNodeProgress = false;
  SetImageState(Status::INPROGRESS);
  // Buttons and interaction go off before the sequence starts. This class turns neither back on.
  parts::ShowSharedButtons(metaGameObjectRefs, false);
  enableInteractionSignal->Dispatch(false);
  CoroutineManager::StartCoroutine(ROUTINES, SubNodeCompletion());
}

void MetaSagaSubNodeView::UpdateCompletedView(Status status) {
  SetImageState(status);
  // SubNodeCompletion sets the flag at its end. It is dropped before the call below, which comes
  // back here through UpdateStatus while eCurrentState still holds the old status; left set, the
  // methods would call each other without end. A redraw as COMPLETED without the flag changes the
  // image and signals nothing.
  if (isStateChanged && status != eCurrentState) {
    isStateChanged = false;
    UpdateCurrentSubNodeStatus(status);
  }
}

void MetaSagaSubNodeView::SetImageState(Status status) {
  NodeSceneView::SetImageState(status);
  if (IsOpenStatus(status)) UpdateSubNodeInfo();
}

void MetaSagaSubNodeView::UpdateSubNodeInfo() {
  // The requirement is that of the model's current sub-level, whatever this view's id, which fits
  // because the status updates draw an open image only for the current sub-node.
  const std::int32_t required = sagaModel != nullptr && sagaModel->HasCurrentSubLevel()
                                    ? sagaModel->currentSubLevel->collectiblesRequired
                                    : 0;
  std::int32_t count = collectionsModel != nullptr ? collectionsModel->GetCollectiblesCount() : 0;
  // An open status means the requirement was met, so the counter reads full whatever is still
  // held: 2 held of 5 gives "5/5". The marker is shrunk to a hundredth before the routine pops it
  // in.
  if (sagaModel != nullptr && IsOpenStatus(sagaModel->GetSubNodeStatusForLevel(nodeID, SubNodeID))) {
    count = required;
    if (InProgressMarker) InProgressMarker->SetLocalScale(Engine::Vec3(0.01f, 0.01f, 1));
  }
  // A surplus is cut off: 7 held of 5 gives "5/5", while 3 held gives "3/5".
  parts::SetText(TxtCollectibles, fmt::format("{}/{}", std::min(count, required), required));
}

void MetaSagaSubNodeView::ChangeSubNodeState(bool showOnlyActive, Status status) {
  const bool onCurrent = IsOnCurrentNode();
  ShowSubNode(!showOnlyActive || onCurrent);
  // Node 0 alone does not mean a finished map; the saga model has to confirm it. The given status
  // is then ignored.
  const bool mapComplete = progressionModel != nullptr && progressionModel->CurrentNode() == 0 &&
                           sagaModel != nullptr && sagaModel->isMetaGameComplete();
  if (mapComplete) {
    if (!showOnlyActive) UpdateStatus(Status::COMPLETED);
    return;
  }
  if (onCurrent) {
    UpdateStatus(status);
    return;
  }
  if (showOnlyActive || progressionModel == nullptr) return;
  const Status nodeStatus = progressionModel->GetNodeStatus(nodeID);
  // The model's status has to agree with the node's place. With node 4 current, node 2 is redrawn
  // only if COMPLETED and node 6 only if LOCKED; otherwise the view keeps what it shows.
  if (nodeID < progressionModel->CurrentNode() && nodeStatus == Status::COMPLETED) {
    UpdateStatus(Status::COMPLETED);
  } else if (nodeID > progressionModel->CurrentNode() && nodeStatus == Status::LOCKED) {
    UpdateStatus(Status::LOCKED);
  }
}

void MetaSagaSubNodeView::ShowMarkerAnim(bool show) {
  if (show) parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Subnode_Unlocked");
  // With the camera animation the marker pops in but gets no pop-out, so a call with false does
  // nothing.
  if (canShowCameraAnimation) {
    if (show) PlayMarker(markerAnim, "NodePopIn");
    return;
  }
  PlayMarker(markerAnim, show ? "NodePopIn" : "NodePopOut");
}

void MetaSagaSubNodeView::ShowCameraEffect() {
  if (cameraFlash) {
    Engine::Node& flash = cameraFlash->GetNode();
    // The flash grows to 1.5, then to 2, and vanishes: 0.15 + 0.15 + 0.1 = 0.4 seconds.
    Engine::Tweens::Scale(flash, Engine::Vec3(1.5f), 0.15f)
        .OnComplete({&flash, [&flash] {
                       Engine::Tweens::Scale(flash, Engine::Vec3(2), 0.15f)
                           .OnComplete(
                               {&flash, [&flash] { Engine::Tweens::Scale(flash, Engine::Vec3(0), 0.1f); }});
                     }});
  }
  if (photoFrame) {
    Engine::Node& frame = photoFrame->GetNode();
    // The frame appears at 0.15 s, pulses to 1.25 by 0.4 s and back to 1 by 0.65 s, then rests for
    // half a second, swells until 1.4 s and shrinks away by 1.65 s. SubNodeCompletion waits
    // exactly that long.
    Engine::Tweens::Scale(frame, Engine::Vec3(1), 0.01f)
        .WithDelay(0.14f)
        .OnComplete({&frame, [&frame] {
                       Engine::Tweens::Scale(frame, Engine::Vec3(1.25f), 0.25f)
                           .OnComplete({&frame, [&frame] {
                                          Engine::Tweens::Scale(frame, Engine::Vec3(1), 0.25f)
                                              .OnComplete(
                                                  {&frame, [&frame] {
                                                     Engine::Tweens::Scale(frame, Engine::Vec3(1.25f), 0.25f)
                                                         .WithDelay(0.5f)
                                                         .OnComplete({&frame, [&frame] {
                                                                        Engine::Tweens::Scale(
                                                                            frame, Engine::Vec3(0), 0.25f);
                                                                      }});
                                                   }});
                                        }});
                     }});
    Engine::Image* picture = photoFrame.Get();
    // The fade starts with the final shrink at 1.4 s. White is put back at the end so that the
    // picture is opaque the next time the frame is scaled up.
    Engine::Tweens::Value(frame, 1.0f, 0.0f, 0.25f,
                          {&frame, [picture](float alpha) { picture->color.a = alpha; }})
        .WithDelay(1.4f)
        .OnComplete({&frame, [picture] { picture->color = Engine::Color::White(); }});
  }
}

void MetaSagaSubNodeView::PlaySubNodeAnim(const std::string& name, bool loop) {
  // A name the skeleton lacks is turned down before the clear, so the running animation is not
  // lost.
  if (!subNodeStateAnim || !subNodeStateAnim->HasAnimation(name)) return;
  subNodeStateAnim->ClearAnimation();
  subNodeStateAnim->SetAnimation(name, loop);
}

void MetaSagaSubNodeView::ShowSubNodeReward() {
  // The award is read from the current sub-level, so this has to run before the completion is
  // signalled and the model can move on.
  const std::int32_t award =
      sagaModel != nullptr && sagaModel->HasCurrentSubLevel() ? sagaModel->currentSubLevel->award : 0;
  if (award <= 0) return;
  parts::PlaySound(commonGameObjectRefs, "SFX_Coin_Reward");
  FloatAward(assetReferences, rewardMarker, award);
}

void MetaSagaSubNodeView::SpawnParticle(std::size_t index) {
  CopyParticles(particleEffects, particleMarkers, index);
}

Core::Routine MetaSagaSubNodeView::SubNodeCompletion() {
  if (sagaModel != nullptr && sagaModel->NPCAnimType == SAGA_NPC_ANIM_TYPE::FLY_FOR_SUB_NODE_ONLY) {
    sagaModel->SubNodeCompleteForNodeAnim = SubNodeID;
    // The view and the delay are passed as parameters, which live in the coroutine's frame;
    // captures would die with the temporary lambda. The view is tested after the wait because it
    // may be gone by then. Sub-node 1 pops in after 4 s, sub-node 3 after 5 s.
    CoroutineManager::StartCoroutine(ROUTINES,
                                     [](Core::Ref<MetaSagaSubNodeView> self, double wait) -> Core::Routine {
                                       co_await Core::Seconds(wait);
                                       if (self) self->ShowMarkerAnim(true);
                                     }(this, 4 + 0.5 * (SubNodeID - 1)));
    playNPCAnimSignal->Dispatch(E_NPC_AnimState::Move_To_Drop_Gift);
    // Long enough for sub-nodes 1 to 4, the last of which pops in at 5.5 s; markerAnimWaitTime
    // plays no part on this path.
    co_await Core::Seconds(6);
  } else {
    ShowMarkerAnim(true);
    co_await Core::Seconds(markerAnimWaitTime);
  }
  if (markerAnim) {
    ShowMarkerAnim(false);
    co_await Core::Seconds(1);
  }
  if (hideInProgressObject) Show(inprogessObject, false);
  if (canShowTranstion && completeState) {
    Engine::Image* image = completeState.Get();
    // Made transparent before the fade, so that the completed picture blends in ahead of
    // SetImageState below. The wait matches the tween's quarter second.
    image->color = Engine::Color{1, 1, 1, 0};
    Engine::Tweens::Value(
        image->GetNode(), 0.0f, 1.0f, 0.25f,
        {&image->GetNode(), [image](float alpha) { image->color = Engine::Color{1, 1, 1, alpha}; }});
    co_await Core::Seconds(0.25);
  }
  if (canShowCameraAnimation) {
    parts::PlaySound(commonGameObjectRefs, "SFX_Camera_Click");
    ShowCameraEffect();
    co_await Core::Seconds(1.65);
  }
  if (canPlaySubNodeCompleteAudio) parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Subnode_Complete");
  SetImageState(Status::COMPLETED);
  if (canShowAnimation) {
    PlaySubNodeAnim(animName, false);
    if (canShowParticleEffect) {
      // The times add up, each counted from the spawn before it: 0.5 and 0.25 spawn at 0.5 s and
      // 0.75 s.
      for (std::size_t i = 0; i < spawnParticlesTime.size(); ++i) {
        co_await Core::Seconds(spawnParticlesTime[i]);
        SpawnParticle(i);
      }
    }
  }
  if (canShowTokenAward) {
    ShowSubNodeReward();
    co_await Core::Seconds(1);
  }
  showMainNodeAnimSignal->Dispatch(progressionModel != nullptr ? progressionModel->CurrentNodeStatus()
                                                               : Status::LOCKED);
  co_await Core::Seconds(changeStateWaitTime);
  // Has to be set before the update, which would otherwise change only the image and never report
  // the completion.
  isStateChanged = true;
  UpdateStatus(Status::COMPLETED);
}

void MetaSagaSubNodeView::Cleanup() {
  try {
    markerAnim = nullptr;
    if (CoroutineManager::IsReady()) CoroutineManager::RemoveManager(ROUTINES);
    NodeSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaSubNodeView]: Cleanup: Error", error));
  }
}

void MetaSagaSubNodeMediator::Describe(Core::TypeTable<MetaSagaSubNodeMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaSagaSubNodeMediator::Init);
}

void MetaSagaSubNodeMediator::Init(MetaSagaSubNodeView& view, MetaSagaModel& model,
                                   INodeProgressionModel& newProgression,
                                   PlaySagaNPCAnimationSignal& newPlayNPC,
                                   ShowSagaMainNodeAnimSignal& newShowAnim,
                                   SagaLevelCompletionSignal& newCompletion, EnableUIInteraction& newEnable,
                                   CollectionsModel& newCollections, MetaSagaAssetReferences& newAssets,
                                   MetaGameObjectRefs* newMetaRefs, CommonGameObjectRefs* newCommonRefs) {
  Keep(view, model, newProgression, newPlayNPC, newShowAnim, newCompletion, newEnable, newAssets, newMetaRefs,
       newCommonRefs);
  // Kept here because the base stores only what node and sub-node mediators have in common.
  collections = &newCollections;
}

void MetaSagaSubNodeMediator::OnInit() {
  Hand();
  node->collectionsModel = collections;
  using Self = MetaSagaSubNodeMediator;
  node->showMainNodeAnimSignal->AddListener(this, &Self::OnShowMainNodeAnim);
  node->subLevelCompleteSignal->AddListener(this, &Self::OnSubLevelComplete);
}

void MetaSagaSubNodeMediator::Cleanup() {
  try {
    using Self = MetaSagaSubNodeMediator;
    StopListening();
    if (node != nullptr) {
      node->showMainNodeAnimSignal->RemoveListener(this, &Self::OnShowMainNodeAnim);
      node->subLevelCompleteSignal->RemoveListener(this, &Self::OnSubLevelComplete);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaSubNodeMediator]: Cleanup: Error", error));
  }
  // Stands outside the try block, so the base is cleaned up even after a logged exception.
  VBSceneMediator::Cleanup();
}

void MetaSagaSubNodeMediator::OnShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status) {
  if (showMainNodeAnim) showMainNodeAnim->Dispatch(status);
}

void MetaSagaSubNodeMediator::OnSubLevelComplete() {
  if (levelCompletion) levelCompletion->Dispatch(false);
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
