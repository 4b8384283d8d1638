/*
 * Runs a map of level nodes spread over several screens, along with a tooltip that hides itself.
 * Views hold the parts and their state; mediators receive views, models and signals by injection,
 * add listeners in OnInit and drop signal listeners in Cleanup. A progression update copies the
 * statuses from the model to the nodes, brings up the screen of the current node, sets the arrows
 * and may open the mini game. The arrows depend on the view's activeScreen, so a move has to come
 * before UpdateNavigationBtns.
 */
#include "games/video_bingo/meta/node_map.h"

#include <algorithm>

#include "core/type_registry.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta {
namespace {

void SetActive(const Core::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// Zero-based screen of a one-based node. With 5 levels on each of 3 screens, node 5 gives 4 / 5 =
// 0, node 6 gives 1, and node 99 gives 19, clamped to 2. A node of 0 or less goes to the first
// screen. The two max calls prevent a division by zero and a clamp whose upper bound lies below
// its lower one.
std::int32_t ScreenOfNode(std::int32_t node, const NodeProgressionScreenInfo& info) {
  if (node <= 0) return 0;
  const std::int32_t perScreen = std::max(info.levelsPerScreen, 1);
  return std::clamp((node - 1) / perScreen, 0, std::max(info.numScreens - 1, 0));
}

// Nodes

void NodeSceneView::Describe(Core::TypeTable<NodeSceneView>& type) {
  using Self = NodeSceneView;
  type.Base<VBSceneView>()
      .Field("nodeID", &Self::nodeID)
      .Field("lockedView", &Self::lockedView)
      .Field("unlockedView", &Self::unlockedView)
      .Field("completedView", &Self::completedView)
      .Field("statusBtn", &Self::statusBtn)
      .Field("statusPos", &Self::statusPos);
}

bool NodeSceneView::InitView() {
  VBSceneView::InitView();
  // 0 is the sign of a node that was never numbered. GetNodeForLevel finds nodes by this id, so
  // such a node could not be matched to a level.
  if (nodeID == 0) throw std::invalid_argument("Node id not set!!!");
  SetActive(unlockedView, false);
  SetActive(completedView, false);
  // lockedView is not touched here, and a later LOCKED update returns early in UpdateStatus, so
  // whether the locked art shows at first is up to the layout.
  eCurrentState = ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  return true;
}

void NodeSceneView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  // OnUpdateProgression sends every status in the model on each update. Without this test the
  // unlock sound would play again each time for a node that was already unlocked.
  if (status == eCurrentState) return;
  SetImageState(status);
  if (status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED && audioController != nullptr)
    audioController->PlaySound("SFX_LocationUnlocked", false);
  eCurrentState = status;
}

void NodeSceneView::SetImageState(ENUM_NODE_PROGRESSION_STATUS status) {
  SetActive(lockedView, status == ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  // Both states share the same art, so going from UNLOCKED to INPROGRESS changes eCurrentState but
  // nothing on the screen.
  SetActive(unlockedView, status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ||
                              status == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
  SetActive(completedView, status == ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
}

void NodeSceneView::Cleanup() {
  try {
    VBSceneView::Cleanup();
    lockedView = unlockedView = completedView = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[NodeSceneView]: Cleanup: Error", error));
  }
}

void NodeSceneViewMediator::Describe(Core::TypeTable<NodeSceneViewMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&NodeSceneViewMediator::Init);
}

void NodeSceneViewMediator::Init(NodeSceneView& view, CommonGameObjectRefs* refs) {
  node = &view;
  commonGameObjectRefs = refs;
}

void NodeSceneViewMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Set before InitView and left null without the shared references; the node then changes its
  // state silently.
  node->audioController =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
  node->InitView();
}

// The map

void ProgressionMapSceneView::Describe(Core::TypeTable<ProgressionMapSceneView>& type) {
  using Self = ProgressionMapSceneView;
  type.Base<VBSceneView>()
      .Field("_ShowToolTip", &Self::_ShowToolTip)
      .Field("nodes", &Self::nodes)
      .Field("screens", &Self::screens)
      .Field("nextBtn", &Self::nextBtn)
      .Field("prevBtn", &Self::prevBtn)
      .Field("MapScreenOnTLCComplete", &Self::MapScreenOnTLCComplete);
}

bool ProgressionMapSceneView::InitView() {
  VBSceneView::InitView();
  try {
    for (VBSceneView* child : GetNode().GetAllInChildren<VBSceneView>()) {
      if (child != this) child->Init();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException(std::string("[ProgressionMapSceneView]: Exception : ") + error.what()));
  }
  // Forces the move below to happen. If activeScreen were still 0 from an earlier run,
  // MoveToScreen(0) would return at once and leave the screens where they were.
  activeScreen = -1;
  MoveToScreen(0);
  return true;
}

// Puts the shown screen at the origin and lines up the others to the right, in list order. With
// three screens 1000 wide, a gap of G and screen 1 shown, screen 0 goes to 1000 + G and screen 2
// to 2000 + 2G. Parked screens keep their y and z. An index outside the list parks them all.
void ParkScreens(const std::vector<Core::Ref<Engine::Node>>& screens, std::int32_t shown) {
  float parkedAt = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (!screens[i]) continue;
    Engine::Node& screen = *screens[i];
    if (static_cast<std::int32_t>(i) == shown) {
      screen.SetLocalPosition(Engine::Vec3(0));
      continue;
    }
    parkedAt += screen.Size().x + ProgressionMapSceneView::PARKED_GAP;
    const Engine::Vec3 at = screen.LocalPosition();
    screen.SetLocalPosition(Engine::Vec3(parkedAt, at.y, at.z));
  }
}

void ProgressionMapSceneView::MoveToScreen(std::int32_t screenIndex) {
  if (screenIndex == activeScreen) return;
  ParkScreens(screens, screenIndex);
  activeScreen = screenIndex;
}

// Counts from 1: with 10 nodes, 1 gives the first, 10 the last, and 0 or 11 gives null. This is
// the position in the list, whereas GetNodeForLevel goes by nodeID, and the two need not agree.
NodeSceneView* ProgressionMapSceneView::operator[](std::int32_t index) const {
  if (index < 1 || index > static_cast<std::int32_t>(nodes.size())) return nullptr;
  return nodes[static_cast<std::size_t>(index - 1)].Get();
}

NodeSceneView* ProgressionMapSceneView::GetNodeForLevel(std::int32_t id) const {
  for (const Core::Ref<NodeSceneView>& node : nodes) {
    if (node && node->nodeID == id) return node.Get();
  }
  return nullptr;
}

void ProgressionMapSceneView::UpdateNodeAt(std::int32_t id, ENUM_NODE_PROGRESSION_STATUS status) {
  if (NodeSceneView* node = GetNodeForLevel(id)) node->UpdateStatus(status);
}

void ProgressionMapSceneView::EnablePrevBtn(bool enable) {
  if (prevBtn) prevBtn->GetNode().SetActive(enable);
}

void ProgressionMapSceneView::EnableNextBtn(bool enable) {
  if (nextBtn) nextBtn->GetNode().SetActive(enable);
}

// Changes whether the arrows react, not whether they are visible, so switching them back on does
// not reveal one that EnablePrevBtn or EnableNextBtn has hidden.
void ProgressionMapSceneView::EnableArrowButtons(bool enable) {
  if (prevBtn) prevBtn->SetInteractable(enable);
  if (nextBtn) nextBtn->SetInteractable(enable);
}

void ProgressionMapSceneView::Cleanup() {
  nodes.clear();
  screens.clear();
  VBSceneView::Cleanup();
}

void ProgressionMapSceneViewMediator::Describe(Core::TypeTable<ProgressionMapSceneViewMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ProgressionMapSceneViewMediator::Init);
}

void ProgressionMapSceneViewMediator::Init(ProgressionMapSceneView& view, INodeProgressionModel& model,
                                           OnUpdateProgressionData& update, OpenProgressionMiniGame& open,
                                           EnableUIInteraction& enable, MetaGameBinder& gameBinder) {
  map = &view;
  progressionModel = &model;
  onUpdateProgressionData = &update;
  openMiniGame = &open;
  enableUIInteraction = &enable;
  binder = &gameBinder;
}

void ProgressionMapSceneViewMediator::OnInit() {
  VBSceneMediator::OnInit();
  map->InitView();
  using Self = ProgressionMapSceneViewMediator;
  onUpdateProgressionData->AddListener(this, &Self::OnUpdateProgression);
  enableUIInteraction->AddListener(this, &Self::OnEnableUIInteraction);
  progressionModel->ScreenInfo() = binder->GetProgressionScreenInfo();
  const NodeProgressionScreenInfo& info = *progressionModel->ScreenInfo();
  // The arrows take the last screen from numScreens, while the moves work on the view's own list.
  // If the two differed, the next arrow would vanish too early or lead past the last screen.
  if (info.numScreens != static_cast<std::int32_t>(map->screens.size())) {
    throw std::invalid_argument("Available Screen count(" + std::to_string(map->screens.size()) +
                                ") not matching with Screen count in screen info(" +
                                std::to_string(info.numScreens) + ")");
  }
  UpdateNavigationBtns();
  if (map->nextBtn && map->prevBtn) {
    map->nextBtn->onClick.Add(this, &Self::OnClickNext);
    map->prevBtn->onClick.Add(this, &Self::OnClickPrev);
  }
  if (map->_ShowToolTip) {
    for (const Core::Ref<NodeSceneView>& node : map->nodes) {
      if (!node || !node->statusBtn) continue;
      // The lambda keeps its own copy of the reference, since the loop variable is gone by the
      // time of a click, and tests it again then.
      node->statusBtn->onClick.Add(this, [this, clicked = node] {
        if (clicked) OnClickNode(*clicked);
      });
    }
  }
}

void ProgressionMapSceneViewMediator::Cleanup() {
  try {
    using Self = ProgressionMapSceneViewMediator;
    if (onUpdateProgressionData) onUpdateProgressionData->RemoveListener(this, &Self::OnUpdateProgression);
    if (enableUIInteraction) enableUIInteraction->RemoveListener(this, &Self::OnEnableUIInteraction);
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    if (map != nullptr && map->nextBtn && map->prevBtn) {
      map->nextBtn->onClick.RemoveAll(this);
      map->prevBtn->onClick.RemoveAll(this);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ProgressionMapSceneViewMediator]: Cleanup: Error", error));
  }
  // Outside the try block, so the base is cleaned up even after an error that was caught and
  // logged above.
  VBSceneMediator::Cleanup();
}

void ProgressionMapSceneViewMediator::OnClickNext() {
  map->MoveToScreen(map->activeScreen + 1);
  UpdateNavigationBtns();
}

void ProgressionMapSceneViewMediator::OnClickPrev() {
  map->MoveToScreen(map->activeScreen - 1);
  UpdateNavigationBtns();
}

void ProgressionMapSceneViewMediator::OnUpdateProgression() {
  for (const auto& [id, status] : progressionModel->NodeStatus())
    map->UpdateNodeAt(id, ParseNodeStatus(status));
  map->MoveToScreen(GetScreenNumber());
  UpdateNavigationBtns();
  const ENUM_NODE_PROGRESSION_STATUS current = progressionModel->CurrentNodeStatus();
  // Comes last, so that whoever hears the signal finds the map already on the right screen with
  // its statuses and arrows up to date.
  if (current == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS ||
      current == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED)
    openMiniGame->Dispatch();
}

// The next arrow is hidden on the last screen; elsewhere it needs a current node beyond the first
// screen, or 0. With 5 levels a screen, node 3 hides it and node 6 shows it. Without screen info
// the fallback counts as one screen, so neither arrow shows on screen 0.
void ProgressionMapSceneViewMediator::UpdateNavigationBtns() {
  const NodeProgressionScreenInfo info =
      progressionModel->ScreenInfo().value_or(NodeProgressionScreenInfo{1, 1});
  map->EnablePrevBtn(map->activeScreen > 0);
  if (map->activeScreen == info.numScreens - 1) {
    map->EnableNextBtn(false);
    return;
  }
  const std::int32_t current = progressionModel->CurrentNode();
  map->EnableNextBtn(current > info.levelsPerScreen || current == 0);
}

std::int32_t ProgressionMapSceneViewMediator::GetScreenNumber() const {
  return ScreenOfNode(progressionModel->CurrentNode(),
                      progressionModel->ScreenInfo().value_or(NodeProgressionScreenInfo{1, 1}));
}

// A map of the screens reached

void ReachedScreensMapView::SetScreensToShow(std::int32_t count) {
  // With 4 screens, a count of 9 becomes 4 and -1 becomes 0, so the end iterator below stays
  // within the list. The full list in screens is left as it is.
  const auto reached = std::clamp<std::ptrdiff_t>(count, 0, static_cast<std::ptrdiff_t>(screens.size()));
  screensToShow.assign(screens.begin(), screens.begin() + reached);
  availableScreens = static_cast<std::int32_t>(screensToShow.size());
}

std::int32_t ReachedScreensMapView::CompletedMapScreen() const {
  return MapScreenOnTLCComplete == ENUM_MAP_SCREEN::LAST_PAGE
             ? std::max<std::int32_t>(0, static_cast<std::int32_t>(screens.size()) - 1)
             : 0;
}

void ReachedScreensMapView::Cleanup() {
  ProgressionMapSceneView::Cleanup();
  screensToShow.clear();
}

void ReachedScreensMapMediator::Keep(ReachedScreensMapView& view, const IMetaGameModel& model) {
  reachedMap = &view;
  metaGameModel = &model;
}

// GetScreenNumber counts from 0, hence the + 1: a current node on screen 1 opens two screens. A
// finished game is handled apart, because the current node then need not lie on the last screen.
void ReachedScreensMapMediator::SetAvailableScreens() {
  reachedMap->SetScreensToShow(metaGameModel->isMetaGameComplete()
                                   ? static_cast<std::int32_t>(reachedMap->screens.size())
                                   : GetScreenNumber() + 1);
}

// Stops at the last screen reached, not at the last one on the map: with 2 available, the next
// arrow shows on screen 0 and hides on screen 1. SetAvailableScreens has to run first for the
// count to be current.
void ReachedScreensMapMediator::UpdateNavigationBtns() {
  reachedMap->EnablePrevBtn(reachedMap->activeScreen > 0);
  reachedMap->EnableNextBtn(reachedMap->activeScreen < reachedMap->availableScreens - 1);
}

// Tooltip

void NodeTooltipView::Describe(Core::TypeTable<NodeTooltipView>& type) {
  type.Base<VBSceneView>()
      .Field("NodeName", &NodeTooltipView::NodeName)
      .Field("Status", &NodeTooltipView::Status)
      .Field("CollectibleReq", &NodeTooltipView::CollectibleReq);
}

void NodeTooltipView::Cleanup() {
  try {
    VBSceneView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[NodeTooltipView]: Cleanup: Error", error));
  }
}

void NodeTooltipMediator::Describe(Core::TypeTable<NodeTooltipMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&NodeTooltipMediator::Init);
}

void NodeTooltipMediator::Init(NodeTooltipView& view, ShowNodeTooltip& show) {
  tooltip = &view;
  showNodeTooltip = &show;
}

void NodeTooltipMediator::OnInit() {
  VBSceneMediator::OnInit();
  tooltip->InitView();
  tooltip->GetNode().SetActive(false);
  showNodeTooltip->AddListener(this, &NodeTooltipMediator::OnShowTooltip);
}

void NodeTooltipMediator::Cleanup() {
  try {
    if (showNodeTooltip) showNodeTooltip->RemoveListener(this, &NodeTooltipMediator::OnShowTooltip);
    hide.Cancel();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[NodeTooltipMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// A show while one is up keeps it for its own three seconds: the earlier hide is cancelled first.
void NodeTooltipMediator::OnShowTooltip(NodeTooltipVO vo) {
  Engine::Node& node = tooltip->GetNode();
  // Position and texts are set before the node is switched on, so a tooltip that was hidden does
  // not appear with its old content.
  node.SetPosition(vo.markerPos);
  if (tooltip->NodeName) tooltip->NodeName->text = vo.nodeName;
  if (tooltip->Status) tooltip->Status->text = vo.nodeStatus;
  if (tooltip->CollectibleReq) tooltip->CollectibleReq->text = vo.collectiblesReq;
  node.SetActive(true);
  hide.Cancel();
  // The node is passed as a parameter and not captured. A coroutine copies its parameters into its
  // own frame, while captures live in the lambda object, which is a temporary here and is gone
  // before the wait ends. The reference is tested after the wait, since the tooltip may have been
  // destroyed meanwhile.
  hide = StartCoroutine([](Core::Ref<Engine::Node> shown) -> Core::Routine {
    co_await Core::Seconds(HIDE_AFTER_SECONDS);
    if (shown) shown->SetActive(false);
  }(&node));
}

void RegisterNodeMap(Core::TypeRegistry& registry) {
  registry.Add<NodeSceneView, ProgressionMapSceneView, NodeTooltipView>();
}

}  // namespace com::qorgames::videobingo::meta
