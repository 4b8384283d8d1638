/*
 * Runs the map of the saga: the view moves between screens, and the mediator turns signals into
 * changes on that view. A spin result arrives in ProcessSpinResult, which either shows the
 * finished map or updates the current node and then asks the information panel to refresh. Moves
 * between screens go through MoveToScreen, where isPanning lets one pan run at a time and
 * whichever path does the move has to clear it. The character's walk and its gift flight start
 * from PlayNPCAnimation, and both take their target from the progression model's current node.
 */
#include "games/video_bingo/meta/saga/views.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tweens.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/saga/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

using namespace sagaScreen;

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
  // Parks the map on screen 0 until a later call chooses another one.
  ParkScreens(screens, 0);
  return true;
}

// levelsPerScreen holds the last node id of each screen, not a count, and has to rise from entry
// to entry because the first entry that reaches the node wins. With {5, 10, 15}, node 5 gives
// screen 0 and node 6 gives screen 1. A node past the last entry, such as 16, falls back to screen
// 0, as does an empty list.
std::int32_t MetaSagaMapView::GetScreenNumber(std::int32_t node) const {
  for (std::size_t i = 0; i < levelsPerScreen.size(); ++i) {
    if (levelsPerScreen[i] >= node) return static_cast<std::int32_t>(i);
  }
  return 0;
}

// Gives nullptr when the id has no view or the view is of another node type, so callers check the
// result before using it.
MetaSagaNodeView* MetaSagaMapView::NodeView(std::int32_t id) const {
  return dynamic_cast<MetaSagaNodeView*>((*this)[id]);
}

// Moves one scroll view along the map's axis, at once or by a tween. Pass endsPan for just one of
// the scrolls that run together: that one clears isPanning and lets the next pan start. A missing
// rect returns before the flag is touched, so a caller that needs it cleared checks the rect
// first, as MoveToScreen does.
void MetaSagaMapView::ScrollTo(Core::Ref<Engine::ScrollView>& rect, float from, float to, float seconds,
                               Engine::Ease ease, bool endsPan) {
  if (!rect) return;
  Engine::ScrollView* scroll = rect.Get();
  const bool vertical = MapScrollAlignment == MAP_ALIGNMENT::VERTICAL;
  const auto apply = [scroll, vertical](float value) {
    // The position is read afresh at each step and one axis replaced, which leaves the other axis
    // as it stands.
    Engine::Vec2 at = scroll->NormalizedPosition();
    (vertical ? at.y : at.x) = value;
    scroll->SetNormalizedPosition(at);
  };
  // With no duration there is no tween and so no completion callback; the flag has to be cleared
  // here instead.
  if (seconds <= 0) {
    apply(to);
    if (endsPan) isPanning = false;
    return;
  }
  // The tween belongs to the scroll view's node, which is the node Cleanup cancels on.
  Engine::Tween& tween =
      Engine::Tweens::Value(scroll->GetNode(), from, to, seconds, {&scroll->GetNode(), apply}).WithEase(ease);
  if (endsPan) tween.OnComplete({this, [this] { isPanning = false; }});
}

// Changes screen, or just records it when there is nothing to move from (activeScreen is -1), the
// screen is the same or the index is out of range. Calls made during a pan are dropped, not
// queued. Each accepted call also advances canPan by one step, from None to No to Yes, and a move
// made while it is No takes no time. Starting from None, the first call records the screen, a
// second one jumps, and from the third on moves are animated.
void MetaSagaMapView::MoveToScreen(std::int32_t screenIndex) {
  if (isPanning) return;
  if (activeScreen != -1 && activeScreen != screenIndex && screenIndex >= 0 &&
      screenIndex < static_cast<std::int32_t>(screens.size())) {
    isPanning = true;
    if (canPlayPanSound && commonGameObjectRefs != nullptr)
      parts::PlaySound(commonGameObjectRefs, "SFX_Saga_Map_Panning");
    const float seconds = canPan == CanPan::No ? 0.0f : MapScrollDuration;
    // An index with no entry in the position list reads as 0 rather than reaching outside the
    // list.
    const auto at = [](const std::vector<float>& list, std::int32_t index) {
      return index >= 0 && index < static_cast<std::int32_t>(list.size())
                 ? list[static_cast<std::size_t>(index)]
                 : 0.0f;
    };
    if (MapScrollAlignment != MAP_ALIGNMENT::None && MapScrollRect) {
      ScrollTo(MapScrollRect, at(MapScrollPos, activeScreen), at(MapScrollPos, screenIndex), seconds,
               MapScreenEaseType, true);
    } else {
      // The routine keeps its own copy of activeScreen, so the assignment at the end of this
      // method does not change the direction it computes.
      Core::StartRoutine(this, ShowMapTransition(screenIndex, activeScreen, seconds));
    }
    // A foreground of no screens is left alone; more foreground screens than map screens count as one each.
    if (ForeGroundScrollRect && !ForeGroundScreens.empty()) {
      // k is the number of map screens that share one foreground screen. With 6 map screens and 2
      // foreground screens k is 3: map screens 0 to 2 use foreground position 0, and 3 to 5 use
      // position 1. The lower bound of 1 also keeps the divisions below from dividing by zero.
      const std::int32_t k = std::max<std::int32_t>(
          1, static_cast<std::int32_t>(screens.size()) / static_cast<std::int32_t>(ForeGroundScreens.size()));
      const float from =
          k == 1 ? at(ForeGroundScrollPos, activeScreen) : at(ForeGroundScrollPos, activeScreen / k);
      // The foreground may take longer or shorter than the map, so it passes false and leaves
      // isPanning to the map's own movement.
      ScrollTo(ForeGroundScrollRect, from, at(ForeGroundScrollPos, screenIndex / k),
               canPan == CanPan::No ? 0.0f : ForegroundScrollDuration, ForeGroundScreenEaseType, false);
    }
  }
  // Set after the scrolls have been started, because they take their starting position from the
  // old value.
  activeScreen = screenIndex;
  if (canPan != CanPan::Yes) canPan = canPan == CanPan::None ? CanPan::No : CanPan::Yes;
}

// The picture crosses the screen; half-way over, the new screen takes the old one's place.
Core::Routine MetaSagaMapView::ShowMapTransition(std::int32_t screenIndex, std::int32_t activeIndex,
                                                 float seconds) {
  const bool forward = screenIndex > activeIndex;
  // Without a picture, or with no duration, the screens are still swapped below; just the picture
  // is left out.
  if (transitionImage && seconds > 0) {
    Engine::Node& image = *transitionImage;
    image.SetActive(true);
    const Engine::Vec3 at = image.LocalPosition();
    // The picture starts and ends outside the screen. With a width of 1000, a forward move runs
    // from -1250 to 1500 and a backward one from 1250 to -1500.
    image.SetLocalPosition(Engine::Vec3((forward ? -1.25f : 1.25f) * screenWidth, at.y, at.z));
    Engine::Tweens::MoveLocalX(image, (forward ? 1.5f : -1.5f) * screenWidth, seconds);
  }
  co_await Core::Seconds(seconds / 2);
  ParkScreens(screens, screenIndex);
  co_await Core::Seconds(seconds / 2);
  Show(transitionImage, false);
  // This path has no scroll tween to end the pan, so the routine clears the flag as its last step.
  isPanning = false;
}

void MetaSagaMapView::Cleanup() {
  try {
    // The tweens write to the scroll views and their completion writes to this view, so they are
    // cancelled before the base class cleans up.
    if (MapScrollRect) Engine::Tweens::Cancel(MapScrollRect->GetNode());
    if (ForeGroundScrollRect) Engine::Tweens::Cancel(ForeGroundScrollRect->GetNode());
    ReachedScreensMapView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaMapView]: Cleanup: Error", error));
  }
}

// Map mediator

void MetaSagaMapMediator::Describe(Core::TypeTable<MetaSagaMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaSagaMapMediator::Init);
}

// Keeps the addresses of the injected objects, which therefore have to outlive the mediator. The
// common references come as a pointer and may be null; MoveToScreen checks for that before it
// plays a sound.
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
  Keep(view, model);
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
  // Handed over before the base OnInit, so that the view already has its sounds if the base setup
  // moves the map.
  mapView->commonGameObjectRefs = commonGameObjectRefs;
  ProgressionMapSceneViewMediator::OnInit();
  assets->Init();
  mapView->progressionModel = progressionModel;
  // Node views read the animation type from the model, not from the map, when they decide whether
  // to ask for an idle or a walking character.
  sagaModel->NPCAnimType = mapView->NPCAnimType;
  using Self = MetaSagaMapMediator;
  processResult->AddListener(this, &Self::ProcessSpinResult);
  showReward->AddListener(this, &Self::ShowRewardDialog);
  playNPC->AddListener(this, &Self::PlayNPCAnimation);
  loadingActive->AddListener(this, &Self::HideMapObjects);
  loadingInactive->AddListener(this, &Self::ShowMapObjects);
  // ProcessSpinResult shows the completion effect whatever this flag says; the flag just adds the
  // signal as a second trigger.
  if (mapView->ShowTLCCompletionEffect) tlcComplete->AddListener(this, &Self::ShowMetagameCompletionEffect);
  // In this mode the character is seen during a flight alone: Flight switches it on and hides it
  // again at the end.
  if (mapView->NPCAnimType == SAGA_NPC_ANIM_TYPE::FLY_FOR_SUB_NODE_ONLY && mapView->NPCAnim)
    mapView->NPCAnim->GetNode().SetActive(false);
}

// Undoes OnInit. The pointers are tested because cleanup may come before Init has set them, and
// the completion listener is removed whether or not the view's flag had it added.
void MetaSagaMapMediator::Cleanup() {
  try {
    using Self = MetaSagaMapMediator;
    // Flight runs in this group and uses both the mediator and the view.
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
  // Kept outside the try block so that the base cleanup runs even after a failure above.
  ProgressionMapSceneViewMediator::Cleanup();
}

// Current node 0 has two readings. On a finished game it selects the view's completed screen;
// otherwise it goes through the normal lookup, which gives screen 0.
std::int32_t MetaSagaMapMediator::GetScreenNumber() const {
  const std::int32_t current = progressionModel->CurrentNode();
  if (current != 0 || !sagaModel->isMetaGameComplete()) return mapView->GetScreenNumber(current);
  return mapView->CompletedMapScreen();
}

void MetaSagaMapMediator::OnUpdateProgression() {
  SetAvailableScreens();
  ProgressionMapSceneViewMediator::OnUpdateProgression();
}

void MetaSagaMapMediator::OnEnableUIInteraction(bool enable) {
  mapView->EnableArrowButtons(enable);
}

// The game counts as finished here when the model says so and the current node is 0 as well. That
// branch returns early, so neither the node nor the information panel is updated. Otherwise the
// finish-line figure is hidden, the current node is updated and the panel is told to refresh, in
// that order.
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

// The moving character and the figure on the finish line stand for each other, so one is hidden as
// the other is shown.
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

// Builds the tooltip from the clicked node's status. A completed or locked node gets one fixed
// text and an empty status line; an open one gets the number of collectibles left and its token
// award.
void MetaSagaMapMediator::SetNodeTooltip(NodeSceneView& clicked) {
  const std::int32_t id = clicked.nodeID;
  const std::int32_t left = SagaCollectiblesLeft(*sagaModel, *progressionModel, *collections, id);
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

// Places the character first, if it is one that walks, and then starts the animation for the
// state. Since placing happens for Idle too, an idle character waits at the previous node's marker
// until Walk_To_Node moves it to the current one.
void MetaSagaMapMediator::PlayNPCAnimation(E_NPC_AnimState state) {
  if (!mapView->NPCAnim) return;
  Engine::Skeleton& npc = *mapView->NPCAnim;
  const std::int32_t current = progressionModel->CurrentNode();
  MetaSagaNodeView* currentNode = mapView->NodeView(current);
  if (mapView->NPCAnimType == SAGA_NPC_ANIM_TYPE::WALK_TO_MAIN_NODE) {
    // The node before the current one on another screen is out of sight: the walk starts from the start
    // marker.
    MetaSagaNodeView* previous = mapView->NodeView(current - 1);
    // With levelsPerScreen {5, 10}, node 6 follows node 5 across a screen boundary and starts from
    // the start marker, while node 4 starts from node 3's marker.
    const bool sameScreen = mapView->GetScreenNumber(current - 1) == mapView->GetScreenNumber(current);
    const Core::Ref<Engine::Node>& start =
        current == 1 || previous == nullptr || !sameScreen ? mapView->NPCStartMarker : previous->NPCMarker;
    if (start) npc.GetNode().SetPosition(start->Position());
    const Core::Ref<Engine::Node>& facing =
        current == 1 || currentNode == nullptr ? mapView->NPCStartMarker : currentNode->NPCMarker;
    // The markers carry scale as well as position, and the character takes on the scale of the
    // node it is heading for.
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
      // The target position is read once, when the walk begins. The walking animation loops, so
      // the completion callback has to switch to idle; it tests the marker again because the
      // marker may be gone by then.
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
  // Looked up after the wait, because the current node may have changed or lost its view during
  // it.
  MetaSagaNodeView* current = mapView->NodeView(progressionModel->CurrentNode());
  if (!mapView->NPCAnim || current == nullptr) co_return;
  Engine::Node& npc = mapView->NPCAnim->GetNode();
  // The map's points are the canvas's own, so the edge is half the map's width from its centre.
  const float edge = mapView->screenWidth / 2 + MetaSagaConstants::NPC_POSITION_OFFSET;
  npc.SetActive(true);
  if (mapView->NPCAnim->HasAnimation(MetaSagaConstants::NPC_ANIM_WALK_ACTION))
    mapView->NPCAnim->SetAnimation(MetaSagaConstants::NPC_ANIM_WALK_ACTION, true);
  // Becoming a child of the current node puts the character in the same local coordinates as the
  // sub-nodes, which the distance test below needs. Keeping the world placement avoids a jump.
  npc.SetParent(&current->GetNode(), Engine::Keep::World);
  const Engine::Vec3 at = npc.LocalPosition();
  npc.SetLocalPosition(Engine::Vec3(-edge, at.y, at.z));
  // Sub-node ids start at 1, so 0 finds no view and the drop point becomes x = 0, the node's own
  // origin.
  const std::int32_t subId = sagaModel->HasCurrentSubLevel() ? sagaModel->currentSubLevel->id : 0;
  MetaSagaSubNodeView* sub = current->SubNode(subId);
  const float dropX = sub != nullptr ? sub->GetNode().LocalPosition().x : 0.0f;
  distance = std::abs(npc.LocalPosition().x - dropX);
  Engine::Tweens::MoveLocalX(npc, edge, MetaSagaConstants::NPC_FLY_DURATION);
  const double seconds = MetaSagaConstants::NPC_FLY_DURATION;
  // Watches for the closest point to the drop position: the distance shrinks on the way in, and
  // the first frame on which it grows means the character has passed. With dropX 50 and positions
  // 30, 45 and 60, the distances are 20, 5 and 10, so the gifts fall at 60. Time is counted as
  // sixtieths of a second per frame, not read from a clock.
  for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60) {
    co_await Core::NextFrame();
    if (distance <= 0) continue;
    const float now = std::abs(npc.LocalPosition().x - dropX);
    if (now > distance) {
      // A negative distance marks the drop as done, and the test above then skips the remaining
      // frames.
      distance = -1;
      DropGifts(current->GetNode());
    } else {
      distance = now;
    }
  }
  co_await Core::Seconds(0.1);
  distance = 1;
  // Cancelled before the parent changes, since the tween writes local x and would otherwise place
  // the character in the map's coordinates.
  Engine::Tweens::Cancel(npc);
  npc.SetParent(&mapView->GetNode(), Engine::Keep::World);
  npc.SetActive(false);
}

// Drops the gifts for the current sub-node. One or two required collectibles give as many gifts;
// from three up a single gift falls, so 2 gives two and 5 gives one. Without a current sub-node
// the count is 0. The stacked picture is chosen separately, by comparing the same number with its
// own limit.
void MetaSagaMapMediator::DropGifts(Engine::Node& nodeView) {
  const std::int32_t required =
      sagaModel->HasCurrentSubLevel() ? sagaModel->currentSubLevel->collectiblesRequired : 0;
  const bool stack = required > MetaSagaConstants::MIN_ITEM_COUNT_FOR_GIFT_STACK;
  try {
    const Engine::Template& gift = assets->GetPrefabByName(MetaSagaConstants::DROP_ITEM);
    Engine::Sprite* picture = assets->GetGiftSpriteByIndex(stack ? 1 : 0);
    // The character's local position is valid here because Flight has made it a child of the same
    // node that the gifts are added to.
    CoinAnimator::ObjectRunnerWithDropAnim(
        &gift, &nodeView, mapView->NPCAnim->GetNode().LocalPosition(), Core::Own<Engine::Sprite>(picture), {},
        MetaSagaConstants::DROP_ITEM_DURATION, MetaSagaConstants::DROP_ITEMS_SPAWN_INTERVAL,
        required < 3 ? required : 1);
  } catch (const std::exception&) {
  }
}

// Runs when the loading screen appears; ShowMapObjects brings the same objects back when it goes.
void MetaSagaMapMediator::HideMapObjects() {
  for (const Core::Ref<Engine::Node>& part : mapView->sagaMapObjects) Show(part, false);
}

void MetaSagaMapMediator::ShowMapObjects() {
  for (const Core::Ref<Engine::Node>& part : mapView->sagaMapObjects) Show(part, true);
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
