#include "games/video_bingo/meta/saga/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/type_registry.h"
#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

using parts::Show;
using Status = ENUM_NODE_PROGRESSION_STATUS;

bool IsOpenStatus(Status status) {
  return status == Status::UNLOCKED || status == Status::INPROGRESS;
}

Core::Ref<Engine::Skeleton> MarkerOf(const Core::Ref<Engine::Node>& marker) {
  if (!marker) return nullptr;
  if (auto* skeleton = marker->Get<Engine::Skeleton>()) return skeleton;
  return marker->GetInChildren<Engine::Skeleton>(Engine::Inactive::Include);
}

void PlayMarker(const Core::Ref<Engine::Skeleton>& marker, const char* name) {
  if (marker && marker->HasAnimation(name)) marker->SetAnimation(name, false);
}

// "+<award>" floating up from the marker, with the map's award template.
void FloatAward(MetaSagaAssetReferences* assets, const Core::Ref<Engine::Node>& marker, std::int64_t award) {
  if (assets == nullptr || !marker) return;
  try {
    const Engine::Template& text = assets->GetPrefabByName(MetaSagaConstants::SUB_NODE_REWARD);
    CoinAnimator::ShowTextFloatEffect(text, *marker, "+" + parts::Amount(award), 2, {});
  } catch (const std::exception&) {
  }
}

void CopyParticles(const std::vector<Core::Ref<Engine::Node>>& effects,
                   const std::vector<Core::Ref<Engine::Node>>& markers, std::size_t index) {
  if (index >= markers.size() || !markers[index]) return;
  for (const Core::Ref<Engine::Node>& effect : effects) {
    if (!effect) continue;
    Engine::Node& copy = Engine::Instantiate(Engine::Copy(*effect), markers[index].Get());
    copy.SetActive(true);
    copy.SetLocalPosition(Engine::Vec3(0));
    copy.SetLocalRotation(Engine::Vec3(0));
    copy.DestroyAfter(2);
  }
}

}  // namespace

void SagaAnimStateInfo::Describe(Core::TypeTable<SagaAnimStateInfo>& type) {
  type.Field("State", &SagaAnimStateInfo::State)
      .Field("animName", &SagaAnimStateInfo::animName)
      .Field("isLoop", &SagaAnimStateInfo::isLoop)
      .Field("canShowParticleEffect", &SagaAnimStateInfo::canShowParticleEffect);
}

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

bool MetaSagaNodeView::IsCurrentNode() const {
  return progressionModel != nullptr && progressionModel->CurrentNode() == nodeID;
}

MetaSagaSubNodeView* MetaSagaNodeView::SubNode(std::int32_t id) const {
  if (id < 1 || id > static_cast<std::int32_t>(subNodes.size())) return nullptr;
  return subNodes[static_cast<std::size_t>(id - 1)].Get();
}

// Only a reply's update may start the completion, once: a completed node's own update leaves none pending for
// a later update that still finds it open.
void MetaSagaNodeView::UpdateCurrentNodeStatus(Status status) {
  updateCurNodeProgress = true;
  UpdateStatus(status);
  if (status == Status::COMPLETED) updateCurNodeProgress = false;
  if (status == Status::UNLOCKED && canPlayNodeUnlockedAudio)
    parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Node_Unlocked");
  if (status == Status::COMPLETED) levelCompleteSignal->Dispatch();
  UpdateCurrentSubNodeStatus();
}

// Without a current sub-node, or one that the node has no view for, there is nothing to update: the node's
// own completion goes on without it.
void MetaSagaNodeView::UpdateCurrentSubNodeStatus() {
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
  eCurrentState = status;
  UpdateSubNodeStatus();
}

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
  if (!updateCurNodeProgress) return;
  updateCurNodeProgress = false;
  DisplayStateChange(Status::INPROGRESS);
  if (sagaModel == nullptr) return;
  if (!sagaModel->HasCurrentSubLevel() || sagaModel->subNodeCompleteID == 3) StartNodeUnlock();
}

void MetaSagaNodeView::UpdateCompletedView(Status status) {
  if (!UseStateAnimation || !MainNodeStateAnim) {
    SetImageState(status);
  } else if (PlayAnimAfterSubNodeProgress) {
    DisplayStateChange(Status::COMPLETED);
  } else {
    MainNodeStateAnim->GetNode().SetActive(false);
  }
  if (isStateChanged && status != eCurrentState) {
    isStateChanged = false;
    UpdateCurrentNodeStatus(status);
  }
}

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
    if (canShowAccumulatedReward) award += sagaModel->GetLevelAwards(nodeID);
    TxtTokenReward->text = parts::Amount(award);
  }
  Show(InProgressMarker, false);
}

void MetaSagaNodeView::DisplayStateChange(Status status) {
  if (!UseStateAnimation || !MainNodeStateAnim) SetImageState(status);
  ShowMainNodeAnim(status, -1);
}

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

Core::Routine MetaSagaNodeView::Particles() {
  for (std::size_t i = 0; i < spawnParticlesTime.size(); ++i) {
    co_await Core::Seconds(spawnParticlesTime[i]);
    SpawnParticle(i);
  }
}

void MetaSagaNodeView::StartNodeUnlock() {
  if (metaGameObjectRefs != nullptr) {
    if (Engine::Button* back = metaGameObjectRefs->GetBackToBingoBtn()) back->GetNode().SetActive(false);
    if (Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn()) help->SetInteractable(false);
  }
  enableInteractionSignal->Dispatch(false);
  CoroutineManager::StartCoroutine(ROUTINES, NodeCompletion());
}

void MetaSagaNodeView::ShowMarkerAnim(bool show) {
  PlayMarker(markerAnim, show ? "NodePopIn" : "NodePopOut");
}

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
  isStateChanged = true;
  UpdateStatus(Status::COMPLETED);
}

void MetaSagaNodeView::Cleanup() {
  try {
    markerAnim = nullptr;
    if (CoroutineManager::IsReady()) CoroutineManager::RemoveManager(ROUTINES);
    NodeSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaNodeView]: Cleanup: Error", error));
  }
}

// Sub-node view

void MetaSagaSubNodeView::Describe(Core::TypeTable<MetaSagaSubNodeView>& type) {
  using Self = MetaSagaSubNodeView;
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
  markerAnim = InProgressMarker ? InProgressMarker->GetInChildren<Engine::Skeleton>(Engine::Inactive::Include)
                                : nullptr;
  return true;
}

bool MetaSagaSubNodeView::IsOnCurrentNode() const {
  return progressionModel != nullptr && progressionModel->CurrentNode() == nodeID;
}

bool MetaSagaSubNodeView::IsCurrentSubNode() const {
  return sagaModel != nullptr && sagaModel->HasCurrentSubLevel() &&
         sagaModel->currentSubLevel->id == SubNodeID;
}

void MetaSagaSubNodeView::UpdateCurrentSubNodeStatus(Status status) {
  updateCurSubNodeProgress = true;
  UpdateStatus(status);
  if (!IsOpenStatus(status)) updateCurSubNodeProgress = false;
  if (status == Status::COMPLETED) {
    subLevelCompleteSignal->Dispatch();
    if (sagaModel != nullptr) sagaModel->subNodeCompleteID = SubNodeID;
  } else if (status == Status::LOCKED && canPlaySubNodeLockedAudio && IsOnCurrentNode() &&
             IsCurrentSubNode()) {
    parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Subnode_Unlocked");
  }
}

void MetaSagaSubNodeView::UpdateStatus(Status status) {
  if (status == Status::COMPLETED) {
    UpdateCompletedView(status);
  } else if (!IsCurrentSubNode()) {
    SetImageState(Status::LOCKED);
  } else if (IsOpenStatus(status)) {
    UpdateUnlockedView();
  } else {
    UpdateLockedView();
  }
  eCurrentState = status;
}

void MetaSagaSubNodeView::UpdateLockedView() {
  SetImageState(IsOnCurrentNode() ? Status::INPROGRESS : Status::LOCKED);
}

void MetaSagaSubNodeView::UpdateUnlockedView() {
  if (!updateCurSubNodeProgress) return;
  updateCurSubNodeProgress = false;
  SetImageState(Status::INPROGRESS);
  if (metaGameObjectRefs != nullptr) {
    if (Engine::Button* back = metaGameObjectRefs->GetBackToBingoBtn()) back->GetNode().SetActive(false);
    if (Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn()) help->SetInteractable(false);
  }
  enableInteractionSignal->Dispatch(false);
  CoroutineManager::StartCoroutine(ROUTINES, SubNodeCompletion());
}

void MetaSagaSubNodeView::UpdateCompletedView(Status status) {
  SetImageState(status);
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
  const std::int32_t required = sagaModel != nullptr && sagaModel->HasCurrentSubLevel()
                                    ? sagaModel->currentSubLevel->collectiblesRequired
                                    : 0;
  std::int32_t count = collectionsModel != nullptr ? collectionsModel->GetCollectiblesCount() : 0;
  if (sagaModel != nullptr && IsOpenStatus(sagaModel->GetSubNodeStatusForLevel(nodeID, SubNodeID))) {
    count = required;
    if (InProgressMarker) InProgressMarker->SetLocalScale(Engine::Vec3(0.01f, 0.01f, 1));
  }
  parts::SetText(TxtCollectibles, fmt::format("{}/{}", std::min(count, required), required));
}

void MetaSagaSubNodeView::ChangeSubNodeState(bool showOnlyActive, Status status) {
  const bool onCurrent = IsOnCurrentNode();
  ShowSubNode(!showOnlyActive || onCurrent);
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
  if (nodeID < progressionModel->CurrentNode() && nodeStatus == Status::COMPLETED) {
    UpdateStatus(Status::COMPLETED);
  } else if (nodeID > progressionModel->CurrentNode() && nodeStatus == Status::LOCKED) {
    UpdateStatus(Status::LOCKED);
  }
}

void MetaSagaSubNodeView::ShowMarkerAnim(bool show) {
  if (show) parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Subnode_Unlocked");
  if (canShowCameraAnimation) {
    if (show) PlayMarker(markerAnim, "NodePopIn");
    return;
  }
  PlayMarker(markerAnim, show ? "NodePopIn" : "NodePopOut");
}

void MetaSagaSubNodeView::ShowCameraEffect() {
  if (cameraFlash) {
    Engine::Node& flash = cameraFlash->GetNode();
    Engine::Tweens::Scale(flash, Engine::Vec3(1.5f), 0.15f)
        .OnComplete({&flash, [&flash] {
                       Engine::Tweens::Scale(flash, Engine::Vec3(2), 0.15f)
                           .OnComplete(
                               {&flash, [&flash] { Engine::Tweens::Scale(flash, Engine::Vec3(0), 0.1f); }});
                     }});
  }
  if (photoFrame) {
    Engine::Node& frame = photoFrame->GetNode();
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
    Engine::Tweens::Value(frame, 1.0f, 0.0f, 0.25f,
                          {&frame, [picture](float alpha) { picture->color.a = alpha; }})
        .WithDelay(1.4f)
        .OnComplete({&frame, [picture] { picture->color = Engine::Color::White(); }});
  }
}

void MetaSagaSubNodeView::PlaySubNodeAnim(const std::string& name, bool loop) {
  if (!subNodeStateAnim || !subNodeStateAnim->HasAnimation(name)) return;
  subNodeStateAnim->ClearAnimation();
  subNodeStateAnim->SetAnimation(name, loop);
}

void MetaSagaSubNodeView::ShowSubNodeReward() {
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
    CoroutineManager::StartCoroutine(ROUTINES,
                                     [](Core::Ref<MetaSagaSubNodeView> self, double wait) -> Core::Routine {
                                       co_await Core::Seconds(wait);
                                       if (self) self->ShowMarkerAnim(true);
                                     }(this, 4 + 0.5 * (SubNodeID - 1)));
    playNPCAnimSignal->Dispatch(E_NPC_AnimState::Move_To_Drop_Gift);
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
  NodeSceneViewMediator::Init(view, newCommonRefs);
  node = &view;
  sagaModel = &model;
  progression = &newProgression;
  playNPC = &newPlayNPC;
  showMainNodeAnim = &newShowAnim;
  levelCompletion = &newCompletion;
  enableUI = &newEnable;
  tlcComplete = &newTlc;
  assets = &newAssets;
  metaGameObjectRefs = newMetaRefs;
  commonGameObjectRefs = newCommonRefs;
}

void MetaSagaNodeMediator::OnInit() {
  NodeSceneViewMediator::OnInit();
  node->commonGameObjectRefs = commonGameObjectRefs;
  node->progressionModel = progression;
  node->sagaModel = sagaModel;
  node->assetReferences = assets;
  node->metaGameObjectRefs = metaGameObjectRefs;
  using Self = MetaSagaNodeMediator;
  node->playNPCAnimSignal->AddListener(this, &Self::OnPlayNPC);
  node->levelCompleteSignal->AddListener(this, &Self::NotifyLevelComplete);
  node->enableInteractionSignal->AddListener(this, &Self::OnEnableInteraction);
  if (node->UseStateAnimation) showMainNodeAnim->AddListener(this, &Self::ShowMainNodeAnim);
}

void MetaSagaNodeMediator::Cleanup() {
  try {
    using Self = MetaSagaNodeMediator;
    if (node != nullptr) {
      node->playNPCAnimSignal->RemoveListener(this, &Self::OnPlayNPC);
      node->levelCompleteSignal->RemoveListener(this, &Self::NotifyLevelComplete);
      node->enableInteractionSignal->RemoveListener(this, &Self::OnEnableInteraction);
    }
    if (showMainNodeAnim) showMainNodeAnim->RemoveListener(this, &Self::ShowMainNodeAnim);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaNodeMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MetaSagaNodeMediator::OnPlayNPC(E_NPC_AnimState state) {
  if (playNPC) playNPC->Dispatch(state);
}

void MetaSagaNodeMediator::OnEnableInteraction(bool enable) {
  if (enableUI) enableUI->Dispatch(enable);
}

void MetaSagaNodeMediator::NotifyLevelComplete() {
  Core::StartRoutine(this, ReportAfter(MetaSagaConstants::LEVEL_REWARD_POPUP_DELAY));
}

Core::Routine MetaSagaNodeMediator::ReportAfter(double seconds) {
  co_await Core::Seconds(seconds);
  if (tlcComplete) tlcComplete->Dispatch();
  if (levelCompletion) levelCompletion->Dispatch(true);
  sagaModel->subNodeCompleteID = 0;
}

void MetaSagaNodeMediator::ShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status) {
  if (node->UseStateAnimation && node->IsCurrentNode())
    node->ShowMainNodeAnim(status, sagaModel->SubNodeCompleteForNodeAnim);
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
  NodeSceneViewMediator::Init(view, newCommonRefs);
  node = &view;
  sagaModel = &model;
  progression = &newProgression;
  playNPC = &newPlayNPC;
  showMainNodeAnim = &newShowAnim;
  levelCompletion = &newCompletion;
  enableUI = &newEnable;
  collections = &newCollections;
  assets = &newAssets;
  metaGameObjectRefs = newMetaRefs;
  commonGameObjectRefs = newCommonRefs;
}

void MetaSagaSubNodeMediator::OnInit() {
  NodeSceneViewMediator::OnInit();
  node->commonGameObjectRefs = commonGameObjectRefs;
  node->progressionModel = progression;
  node->sagaModel = sagaModel;
  node->collectionsModel = collections;
  node->assetReferences = assets;
  node->metaGameObjectRefs = metaGameObjectRefs;
  using Self = MetaSagaSubNodeMediator;
  node->playNPCAnimSignal->AddListener(this, &Self::OnPlayNPC);
  node->showMainNodeAnimSignal->AddListener(this, &Self::OnShowMainNodeAnim);
  node->enableInteractionSignal->AddListener(this, &Self::OnEnableInteraction);
  node->subLevelCompleteSignal->AddListener(this, &Self::OnSubLevelComplete);
}

void MetaSagaSubNodeMediator::Cleanup() {
  try {
    using Self = MetaSagaSubNodeMediator;
    if (node != nullptr) {
      node->playNPCAnimSignal->RemoveListener(this, &Self::OnPlayNPC);
      node->showMainNodeAnimSignal->RemoveListener(this, &Self::OnShowMainNodeAnim);
      node->enableInteractionSignal->RemoveListener(this, &Self::OnEnableInteraction);
      node->subLevelCompleteSignal->RemoveListener(this, &Self::OnSubLevelComplete);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaSubNodeMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MetaSagaSubNodeMediator::OnPlayNPC(E_NPC_AnimState state) {
  if (playNPC) playNPC->Dispatch(state);
}

void MetaSagaSubNodeMediator::OnShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status) {
  if (showMainNodeAnim) showMainNodeAnim->Dispatch(status);
}

void MetaSagaSubNodeMediator::OnEnableInteraction(bool enable) {
  if (enableUI) enableUI->Dispatch(enable);
}

void MetaSagaSubNodeMediator::OnSubLevelComplete() {
  if (levelCompletion) levelCompletion->Dispatch(false);
}

// Map view

void MetaSagaMapView::Describe(Core::TypeTable<MetaSagaMapView>& type) {
  using Self = MetaSagaMapView;
  type.Base<ProgressionMapSceneView>()
      .Field("MapScrollRect", &Self::MapScrollRect)
      .Field("MapScrollAlignment", &Self::MapScrollAlignment)
      .Field("MapScrollDuration", &Self::MapScrollDuration)
      .Field("MapScrollPos", &Self::MapScrollPos)
      .Field("MapScreenEaseType", &Self::MapScreenEaseType)
      .Field("ForeGroundScrollRect", &Self::ForeGroundScrollRect)
      .Field("ForeGroundScreens", &Self::ForeGroundScreens)
      .Field("ForegroundScrollDuration", &Self::ForegroundScrollDuration)
      .Field("ForeGroundScrollPos", &Self::ForeGroundScrollPos)
      .Field("ForeGroundScreenEaseType", &Self::ForeGroundScreenEaseType)
      .Field("NPCAnim", &Self::NPCAnim)
      .Field("NPCAnimType", &Self::NPCAnimType)
      .Field("NPCStartMarker", &Self::NPCStartMarker)
      .Field("NpcOnFinishLine", &Self::NpcOnFinishLine)
      .Field("transitionImage", &Self::transitionImage)
      .Field("ShowTLCCompletionEffect", &Self::ShowTLCCompletionEffect)
      .Field("RewardDialog", &Self::RewardDialog)
      .Field("levelsPerScreen", &Self::levelsPerScreen)
      .Field("canPlayPanSound", &Self::canPlayPanSound)
      .Field("sagaMapObjects", &Self::sagaMapObjects);
}

bool MetaSagaMapView::InitView() {
  ProgressionMapSceneView::InitView();
  screenWidth = GetNode().Size().x;
  ShowOnly(0);
  return true;
}

std::int32_t MetaSagaMapView::GetScreenNumber(std::int32_t node) const {
  for (std::size_t i = 0; i < levelsPerScreen.size(); ++i) {
    if (levelsPerScreen[i] >= node) return static_cast<std::int32_t>(i);
  }
  return 0;
}

MetaSagaNodeView* MetaSagaMapView::NodeView(std::int32_t id) const {
  return dynamic_cast<MetaSagaNodeView*>((*this)[id]);
}

// The other screens are parked out of sight rather than switched off, so that their nodes keep hearing the
// map's updates.
void MetaSagaMapView::ShowOnly(std::int32_t screenIndex) {
  float parkedAt = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (!screens[i]) continue;
    const Engine::Vec3 at = screens[i]->LocalPosition();
    if (static_cast<std::int32_t>(i) == screenIndex) {
      screens[i]->SetLocalPosition(Engine::Vec3(0, at.y, at.z));
      continue;
    }
    parkedAt += screens[i]->Size().x + PARKED_GAP;
    screens[i]->SetLocalPosition(Engine::Vec3(parkedAt, at.y, at.z));
  }
}

void MetaSagaMapView::ScrollTo(Core::Ref<Engine::ScrollView>& rect, float from, float to, float seconds,
                               Engine::Ease ease, bool endsPan) {
  if (!rect) return;
  Engine::ScrollView* scroll = rect.Get();
  const bool vertical = MapScrollAlignment == MAP_ALIGNMENT::VERTICAL;
  const auto apply = [scroll, vertical](float value) {
    Engine::Vec2 at = scroll->NormalizedPosition();
    (vertical ? at.y : at.x) = value;
    scroll->SetNormalizedPosition(at);
  };
  if (seconds <= 0) {
    apply(to);
    if (endsPan) isPanning = false;
    return;
  }
  Engine::Tween& tween =
      Engine::Tweens::Value(scroll->GetNode(), from, to, seconds, {&scroll->GetNode(), apply}).WithEase(ease);
  if (endsPan) tween.OnComplete({this, [this] { isPanning = false; }});
}

void MetaSagaMapView::MoveToScreen(std::int32_t screenIndex) {
  if (isPanning) return;
  if (activeScreen != -1 && activeScreen != screenIndex && screenIndex >= 0 &&
      screenIndex < static_cast<std::int32_t>(screens.size())) {
    isPanning = true;
    if (canPlayPanSound && commonGameObjectRefs != nullptr)
      parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Map_Panning");
    const float seconds = canPan == CanPan::No ? 0.0f : MapScrollDuration;
    const auto at = [](const std::vector<float>& list, std::int32_t index) {
      return index >= 0 && index < static_cast<std::int32_t>(list.size())
                 ? list[static_cast<std::size_t>(index)]
                 : 0.0f;
    };
    if (MapScrollAlignment != MAP_ALIGNMENT::None && MapScrollRect) {
      ScrollTo(MapScrollRect, at(MapScrollPos, activeScreen), at(MapScrollPos, screenIndex), seconds,
               MapScreenEaseType, true);
    } else {
      Core::StartRoutine(this, ShowMapTransition(screenIndex, activeScreen, seconds));
    }
    // A foreground of no screens is left alone; more foreground screens than map screens count as one each.
    if (ForeGroundScrollRect && !ForeGroundScreens.empty()) {
      const std::int32_t k = std::max<std::int32_t>(
          1, static_cast<std::int32_t>(screens.size()) / static_cast<std::int32_t>(ForeGroundScreens.size()));
      const float from =
          k == 1 ? at(ForeGroundScrollPos, activeScreen) : at(ForeGroundScrollPos, activeScreen / k);
      ScrollTo(ForeGroundScrollRect, from, at(ForeGroundScrollPos, screenIndex / k),
               canPan == CanPan::No ? 0.0f : ForegroundScrollDuration, ForeGroundScreenEaseType, false);
    }
  }
  activeScreen = screenIndex;
  if (canPan != CanPan::Yes) canPan = canPan == CanPan::None ? CanPan::No : CanPan::Yes;
}

// The picture crosses the screen; half-way over, the new screen takes the old one's place.
Core::Routine MetaSagaMapView::ShowMapTransition(std::int32_t screenIndex, std::int32_t activeIndex,
                                                 float seconds) {
  const bool forward = screenIndex > activeIndex;
  if (transitionImage && seconds > 0) {
    Engine::Node& image = *transitionImage;
    image.SetActive(true);
    const Engine::Vec3 at = image.LocalPosition();
    image.SetLocalPosition(Engine::Vec3((forward ? -1.25f : 1.25f) * screenWidth, at.y, at.z));
    Engine::Tweens::MoveLocalX(image, (forward ? 1.5f : -1.5f) * screenWidth, seconds);
  }
  co_await Core::Seconds(seconds / 2);
  ShowOnly(screenIndex);
  co_await Core::Seconds(seconds / 2);
  Show(transitionImage, false);
  isPanning = false;
}

void MetaSagaMapView::Cleanup() {
  try {
    if (MapScrollRect) Engine::Tweens::Cancel(MapScrollRect->GetNode());
    if (ForeGroundScrollRect) Engine::Tweens::Cancel(ForeGroundScrollRect->GetNode());
    screensToShow.clear();
    ProgressionMapSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaMapView]: Cleanup: Error", error));
  }
}

// Map mediator

void MetaSagaMapMediator::Describe(Core::TypeTable<MetaSagaMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaSagaMapMediator::Init);
}

void MetaSagaMapMediator::Init(MetaSagaMapView& view, INodeProgressionModel& progression,
                               OnUpdateProgressionData& update, OpenProgressionMiniGame& openMiniGame,
                               EnableUIInteraction& enable, MetaGameBinder& gameBinder,
                               MetaSagaAssetReferences& newAssets, MetaSagaModel& model,
                               CollectionsModel& newCollections, ProcessMetaSagaSpinResult& newProcess,
                               ShowMetaPathFinderRewardPanel& newShowReward, ShowDialogSignal& newShowDialog,
                               PlaySagaNPCAnimationSignal& newPlayNPC, OnTLCCompleteSignal& newTlc,
                               ShowNodeTooltip& newTooltip, OnLoadingScreenActive& newLoadingActive,
                               OnLoadingScreenInactive& newLoadingInactive, UpdateSagaNodeInfo& newNodeInfo,
                               GameModel& newGameModel, IContainerManager& newContainerManager,
                               CommonGameObjectRefs* newCommonRefs) {
  ProgressionMapSceneViewMediator::Init(view, progression, update, openMiniGame, enable, gameBinder);
  mapView = &view;
  assets = &newAssets;
  sagaModel = &model;
  collections = &newCollections;
  processResult = &newProcess;
  showReward = &newShowReward;
  showDialog = &newShowDialog;
  playNPC = &newPlayNPC;
  tlcComplete = &newTlc;
  showTooltip = &newTooltip;
  loadingActive = &newLoadingActive;
  loadingInactive = &newLoadingInactive;
  updateNodeInfo = &newNodeInfo;
  gameModel = &newGameModel;
  containerManager = &newContainerManager;
  commonGameObjectRefs = newCommonRefs;
}

void MetaSagaMapMediator::OnInit() {
  mapView->commonGameObjectRefs = commonGameObjectRefs;
  ProgressionMapSceneViewMediator::OnInit();
  assets->Init();
  mapView->progressionModel = progressionModel;
  sagaModel->NPCAnimType = mapView->NPCAnimType;
  using Self = MetaSagaMapMediator;
  processResult->AddListener(this, &Self::ProcessSpinResult);
  showReward->AddListener(this, &Self::ShowRewardDialog);
  playNPC->AddListener(this, &Self::PlayNPCAnimation);
  loadingActive->AddListener(this, &Self::HideMapObjects);
  loadingInactive->AddListener(this, &Self::ShowMapObjects);
  if (mapView->ShowTLCCompletionEffect) tlcComplete->AddListener(this, &Self::ShowMetagameCompletionEffect);
  if (mapView->NPCAnimType == SAGA_NPC_ANIM_TYPE::FLY_FOR_SUB_NODE_ONLY && mapView->NPCAnim)
    mapView->NPCAnim->GetNode().SetActive(false);
}

void MetaSagaMapMediator::Cleanup() {
  try {
    using Self = MetaSagaMapMediator;
    if (CoroutineManager::IsReady()) CoroutineManager::RemoveManager(ROUTINES);
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (showReward) showReward->RemoveListener(this, &Self::ShowRewardDialog);
    if (playNPC) playNPC->RemoveListener(this, &Self::PlayNPCAnimation);
    if (loadingActive) loadingActive->RemoveListener(this, &Self::HideMapObjects);
    if (loadingInactive) loadingInactive->RemoveListener(this, &Self::ShowMapObjects);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::ShowMetagameCompletionEffect);
    if (mapView != nullptr && mapView->NPCAnim) Engine::Tweens::Cancel(mapView->NPCAnim->GetNode());
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaMapMediator]: Cleanup: Error", error));
  }
  ProgressionMapSceneViewMediator::Cleanup();
}

std::int32_t MetaSagaMapMediator::GetScreenNumber() const {
  const std::int32_t current = progressionModel->CurrentNode();
  if (current != 0 || !sagaModel->isMetaGameComplete()) return mapView->GetScreenNumber(current);
  return mapView->MapScreenOnTLCComplete == ENUM_MAP_SCREEN::LAST_PAGE
             ? std::max<std::int32_t>(0, static_cast<std::int32_t>(mapView->screens.size()) - 1)
             : 0;
}

void MetaSagaMapMediator::SetAvailableScreens() {
  const std::int32_t count = sagaModel->isMetaGameComplete()
                                 ? static_cast<std::int32_t>(mapView->screens.size())
                                 : GetScreenNumber() + 1;
  mapView->screensToShow.assign(
      mapView->screens.begin(),
      mapView->screens.begin() +
          std::clamp<std::ptrdiff_t>(count, 0, static_cast<std::ptrdiff_t>(mapView->screens.size())));
  mapView->availableScreens = static_cast<std::int32_t>(mapView->screensToShow.size());
}

void MetaSagaMapMediator::OnUpdateProgression() {
  SetAvailableScreens();
  ProgressionMapSceneViewMediator::OnUpdateProgression();
}

void MetaSagaMapMediator::UpdateNavigationBtns() {
  mapView->EnablePrevBtn(mapView->activeScreen > 0);
  mapView->EnableNextBtn(mapView->activeScreen < mapView->availableScreens - 1);
}

void MetaSagaMapMediator::OnEnableUIInteraction(bool enable) {
  mapView->EnableArrowButtons(enable);
}

void MetaSagaMapMediator::ProcessSpinResult() {
  if (sagaModel->isMetaGameComplete() && progressionModel->CurrentNode() == 0) {
    containerManager->SendAnalyticSignal(ScreenAnalyticSignal(
        containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
        gameModel->metagameType, gameModel->VBSessionID, "metagameComplete", ""));
    ShowMetagameCompletionEffect();
    return;
  }
  Show(mapView->NpcOnFinishLine, false);
  UpdateCurrrentNodeStatus();
  updateNodeInfo->Dispatch();
}

// The current node's update after a reply, the one that may start its animations.
void MetaSagaMapMediator::UpdateCurrrentNodeStatus() {
  if (MetaSagaNodeView* node = mapView->NodeView(progressionModel->CurrentNode()))
    node->UpdateCurrentNodeStatus(progressionModel->CurrentNodeStatus());
}

void MetaSagaMapMediator::ShowMetagameCompletionEffect() {
  if (mapView->NPCAnim) mapView->NPCAnim->GetNode().SetActive(false);
  Show(mapView->NpcOnFinishLine, true);
}

void MetaSagaMapMediator::ShowRewardDialog(std::shared_ptr<MetaPathFinderRewardVO> record) {
  showDialog->Dispatch(std::move(record), mapView->RewardDialog.Get());
}

void MetaSagaMapMediator::OnClickNode(NodeSceneView& clicked) {
  ProgressionMapSceneViewMediator::OnClickNode(clicked);
  SetNodeTooltip(clicked);
}

void MetaSagaMapMediator::SetNodeTooltip(NodeSceneView& clicked) {
  const std::int32_t id = clicked.nodeID;
  const std::int32_t left =
      std::max(0, sagaModel->GetCollectiblesRequiredForLevel(id) - collections->GetCollectiblesCount());
  const std::string tokens = parts::Amount(sagaModel->GetAwardForLevel(id));
  std::string status;
  std::string requirement;
  const Status nodeStatus = progressionModel->GetNodeStatus(id);
  if (nodeStatus == Status::COMPLETED) {
    requirement = MetaSagaConstants::COMPLETED_TOOLTIP_TEXT;
  } else if (IsOpenStatus(nodeStatus) || progressionModel->CurrentNode() == id) {
    status = parts::Fill(MetaSagaConstants::UNLOCKED_TOOLTIP_TEXT, std::to_string(left));
    requirement = parts::Fill(MetaSagaConstants::TOKEN_TOOLTIP_TEXT, tokens);
  } else {
    requirement = MetaSagaConstants::LOCKED_TOOLTIP_TEXT;
  }
  const Engine::Vec3 at = clicked.statusPos ? clicked.statusPos->Position() : clicked.GetNode().Position();
  showTooltip->Dispatch(NodeTooltipVO{sagaModel->GetNodeName(id), status, requirement, at});
}

void MetaSagaMapMediator::PlayNPCAnimation(E_NPC_AnimState state) {
  if (!mapView->NPCAnim) return;
  Engine::Skeleton& npc = *mapView->NPCAnim;
  const std::int32_t current = progressionModel->CurrentNode();
  MetaSagaNodeView* currentNode = mapView->NodeView(current);
  if (mapView->NPCAnimType == SAGA_NPC_ANIM_TYPE::WALK_TO_MAIN_NODE) {
    // The node before the current one on another screen is out of sight: the walk starts from the start
    // marker.
    MetaSagaNodeView* previous = mapView->NodeView(current - 1);
    const bool sameScreen = mapView->GetScreenNumber(current - 1) == mapView->GetScreenNumber(current);
    const Core::Ref<Engine::Node>& start =
        current == 1 || previous == nullptr || !sameScreen ? mapView->NPCStartMarker : previous->NPCMarker;
    if (start) npc.GetNode().SetPosition(start->Position());
    const Core::Ref<Engine::Node>& facing =
        current == 1 || currentNode == nullptr ? mapView->NPCStartMarker : currentNode->NPCMarker;
    if (facing) npc.GetNode().SetLocalScale(facing->LocalScale());
  }
  switch (state) {
    case E_NPC_AnimState::Idle:
      if (npc.HasAnimation(MetaSagaConstants::NPC_ANIM_IDLE))
        npc.SetAnimation(MetaSagaConstants::NPC_ANIM_IDLE, true);
      break;
    case E_NPC_AnimState::Walk_To_Node: {
      if (npc.HasAnimation(MetaSagaConstants::NPC_ANIM_WALK_ACTION))
        npc.SetAnimation(MetaSagaConstants::NPC_ANIM_WALK_ACTION, true);
      if (currentNode == nullptr || !currentNode->NPCMarker) break;
      Core::Ref<Engine::Node> marker = currentNode->NPCMarker;
      Engine::Skeleton* walker = &npc;
      Engine::Tweens::Move(npc.GetNode(), marker->Position(), MetaSagaConstants::NPC_WALK_DURATION)
          .OnComplete({&npc.GetNode(), [walker, marker] {
                         if (marker) walker->GetNode().SetLocalScale(marker->LocalScale());
                         if (walker->HasAnimation(MetaSagaConstants::NPC_ANIM_IDLE))
                           walker->SetAnimation(MetaSagaConstants::NPC_ANIM_IDLE, true);
                       }});
      break;
    }
    case E_NPC_AnimState::Move_To_Drop_Gift:
      CoroutineManager::StartCoroutine(ROUTINES, Flight());
      break;
    default:
      break;
  }
}

// Across the screen from edge to edge over the current node; the gifts drop once it has passed the sub-node.
Core::Routine MetaSagaMapMediator::Flight() {
  co_await Core::Seconds(2);
  MetaSagaNodeView* current = mapView->NodeView(progressionModel->CurrentNode());
  if (!mapView->NPCAnim || current == nullptr) co_return;
  Engine::Node& npc = mapView->NPCAnim->GetNode();
  // The map's points are the canvas's own, so the edge is half the map's width from its centre.
  const float edge = mapView->screenWidth / 2 + MetaSagaConstants::NPC_POSITION_OFFSET;
  npc.SetActive(true);
  if (mapView->NPCAnim->HasAnimation(MetaSagaConstants::NPC_ANIM_WALK_ACTION))
    mapView->NPCAnim->SetAnimation(MetaSagaConstants::NPC_ANIM_WALK_ACTION, true);
  npc.SetParent(&current->GetNode(), Engine::Keep::World);
  const Engine::Vec3 at = npc.LocalPosition();
  npc.SetLocalPosition(Engine::Vec3(-edge, at.y, at.z));
  const std::int32_t subId = sagaModel->HasCurrentSubLevel() ? sagaModel->currentSubLevel->id : 0;
  MetaSagaSubNodeView* sub = current->SubNode(subId);
  const float dropX = sub != nullptr ? sub->GetNode().LocalPosition().x : 0.0f;
  distance = std::abs(npc.LocalPosition().x - dropX);
  Engine::Tweens::MoveLocalX(npc, edge, MetaSagaConstants::NPC_FLY_DURATION);
  const double seconds = MetaSagaConstants::NPC_FLY_DURATION;
  for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60) {
    co_await Core::NextFrame();
    if (distance <= 0) continue;
    const float now = std::abs(npc.LocalPosition().x - dropX);
    if (now > distance) {
      distance = -1;
      DropGifts(current->GetNode());
    } else {
      distance = now;
    }
  }
  co_await Core::Seconds(0.1);
  distance = 1;
  Engine::Tweens::Cancel(npc);
  npc.SetParent(&mapView->GetNode(), Engine::Keep::World);
  npc.SetActive(false);
}

void MetaSagaMapMediator::DropGifts(Engine::Node& nodeView) {
  const std::int32_t required =
      sagaModel->HasCurrentSubLevel() ? sagaModel->currentSubLevel->collectiblesRequired : 0;
  const bool stack = required > MetaSagaConstants::MIN_ITEM_COUNT_FOR_GIFT_STACK;
  try {
    const Engine::Template& gift = assets->GetPrefabByName(MetaSagaConstants::DROP_ITEM);
    Engine::Sprite* picture = assets->GetGiftSpriteByIndex(stack ? 1 : 0);
    CoinAnimator::ObjectRunnerWithDropAnim(
        &gift, &nodeView, mapView->NPCAnim->GetNode().LocalPosition(), Core::Own<Engine::Sprite>(picture), {},
        MetaSagaConstants::DROP_ITEM_DURATION, MetaSagaConstants::DROP_ITEMS_SPAWN_INTERVAL,
        required < 3 ? required : 1);
  } catch (const std::exception&) {
  }
}

void MetaSagaMapMediator::HideMapObjects() {
  for (const Core::Ref<Engine::Node>& part : mapView->sagaMapObjects) Show(part, false);
}

void MetaSagaMapMediator::ShowMapObjects() {
  for (const Core::Ref<Engine::Node>& part : mapView->sagaMapObjects) Show(part, true);
}

// Information panel

void MetaSagaNodeInfoView::Describe(Core::TypeTable<MetaSagaNodeInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("TxtNodeName", &MetaSagaNodeInfoView::TxtNodeName)
      .Field("TxtCollectibles", &MetaSagaNodeInfoView::TxtCollectibles)
      .Field("TxtTokens", &MetaSagaNodeInfoView::TxtTokens)
      .Field("canShowAccumulatedReward", &MetaSagaNodeInfoView::canShowAccumulatedReward);
}

void MetaSagaNodeInfoView::SetNodeInfo(const std::string& name, const std::string& collectibles,
                                       const std::string& tokens) {
  if (!name.empty()) parts::SetText(TxtNodeName, name);
  parts::SetText(TxtCollectibles, collectibles);
  parts::SetText(TxtTokens, tokens);
}

void MetaSagaNodeInfoMediator::Describe(Core::TypeTable<MetaSagaNodeInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaSagaNodeInfoMediator::Init);
}

void MetaSagaNodeInfoMediator::Init(MetaSagaNodeInfoView& view, MetaSagaModel& model,
                                    CollectionsModel& newCollections, INodeProgressionModel& newProgression,
                                    UpdateSagaNodeInfo& newUpdate, ProcessMetaSagaSpinResult& newProcess) {
  info = &view;
  sagaModel = &model;
  collections = &newCollections;
  progression = &newProgression;
  updateNodeInfo = &newUpdate;
  processResult = &newProcess;
}

void MetaSagaNodeInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  info->InitView();
  updateNodeInfo->AddListener(this, &MetaSagaNodeInfoMediator::UpdateNodeInfo);
  processResult->AddListener(this, &MetaSagaNodeInfoMediator::ProcessSagaSpinResult);
}

void MetaSagaNodeInfoMediator::Cleanup() {
  try {
    if (updateNodeInfo) updateNodeInfo->RemoveListener(this, &MetaSagaNodeInfoMediator::UpdateNodeInfo);
    if (processResult) processResult->RemoveListener(this, &MetaSagaNodeInfoMediator::ProcessSagaSpinResult);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaNodeInfoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

std::int32_t MetaSagaNodeInfoMediator::CountedCollectibles() const {
  std::int32_t counted = collections->GetCollectiblesCount();
  const MetagameSagaLevelInfo* level = sagaModel->GetLevelInfo(progression->CurrentNode());
  if (level == nullptr || !sagaModel->HasCurrentSubLevel()) return counted;
  for (std::int32_t id = sagaModel->currentSubLevel->id; id >= 1; --id) {
    if (progression->GetSubNodeStatus(id) == Status::LOCKED) continue;
    if (const SagaSubNodeInfo* sub = level->SubNode(id)) counted += sub->collectiblesRequired;
  }
  return counted;
}

void MetaSagaNodeInfoMediator::UpdateNodeInfo() {
  info->GetNode().SetActive(true);
  const std::int32_t level = progression->CurrentNode();
  const std::int32_t required = sagaModel->GetCollectiblesRequiredForLevel(level);
  const std::string counter = fmt::format("{}/{}", std::min(CountedCollectibles(), required), required);
  if (info->canShowAccumulatedReward) {
    const std::int32_t last = sagaModel->GetTotalLevelCount();
    info->SetNodeInfo("", counter,
                      parts::Amount(sagaModel->GetLevelAwards(last) + sagaModel->GetAwardForLevel(last)));
  } else {
    info->SetNodeInfo(sagaModel->GetNodeName(level), counter,
                      parts::Amount(sagaModel->GetAwardForLevel(level)));
  }
}

void MetaSagaNodeInfoMediator::ProcessSagaSpinResult() {
  info->GetNode().SetActive(!sagaModel->isMetaGameComplete());
}

void RegisterSaga(Core::TypeRegistry& registry) {
  registry.Add<MetagameSaga, MetaSagaAssetReferences, MetaSagaMapView, MetaSagaNodeView, MetaSagaSubNodeView,
               MetaSagaNodeInfoView>();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
