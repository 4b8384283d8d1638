// The node map that meta games lay their levels out on: screens of nodes, each locked, open or completed,
// with arrows between the screens and a tooltip over a node. NodeStatus (UpdateProgressionDataCommand,
// commands.h) turns the backend's table into the current node; the map repaints its nodes and shows the
// current node's screen. Games derive their maps, mediators and nodes from these.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/frame.h"

namespace com::qorgames::videobingo::meta {

class IMetaGameModel;

CORE_ENUM(ENUM_MAP_SCREEN, FIRST_PAGE = 0, LAST_PAGE = 1);

// The screen that shows a node: screens hold `levelsPerScreen` nodes each, from node 1; node 0 (every node
// completed) is on the first. Never beyond the last screen.
std::int32_t ScreenOfNode(std::int32_t node, const NodeProgressionScreenInfo& info);

class NodeSceneView : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<NodeSceneView>& type);
  bool InitView() override;
  // A status that it shows already changes nothing; a change to UNLOCKED plays the unlock sound.
  virtual void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status);
  virtual void SetImageState(ENUM_NODE_PROGRESSION_STATUS status);
  void Cleanup() override;

  std::int32_t nodeID = 0;
  Core::Ref<Engine::Node> lockedView;
  Core::Ref<Engine::Node> unlockedView;
  Core::Ref<Engine::Node> completedView;
  Core::Ref<Engine::Button> statusBtn;
  Core::Ref<Engine::Node> statusPos;
  ENUM_NODE_PROGRESSION_STATUS eCurrentState = ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  VBAudioController* audioController = nullptr;
};

class NodeSceneViewMediator : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<NodeSceneViewMediator>& type);
  void Init(NodeSceneView& view, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;

 private:
  NodeSceneView* node = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

class ProgressionMapSceneView : public VBSceneView {
 public:
  static constexpr float PARKED_GAP = 2000.0f;

  static void Describe(Core::TypeTable<ProgressionMapSceneView>& type);
  bool InitView() override;
  // The visible screen at the origin, the others parked to its right.
  virtual void MoveToScreen(std::int32_t screenIndex);
  // Node numbers start at 1; null beyond the list.
  NodeSceneView* operator[](std::int32_t index) const;
  NodeSceneView* GetNodeForLevel(std::int32_t id) const;
  void UpdateNodeAt(std::int32_t id, ENUM_NODE_PROGRESSION_STATUS status);
  void EnablePrevBtn(bool enable);
  void EnableNextBtn(bool enable);
  void EnableArrowButtons(bool enable);
  void Cleanup() override;

  bool _ShowToolTip = false;
  std::vector<Core::Ref<NodeSceneView>> nodes;
  std::vector<Core::Ref<Engine::Node>> screens;
  Core::Ref<Engine::Button> nextBtn;
  Core::Ref<Engine::Button> prevBtn;
  ENUM_MAP_SCREEN MapScreenOnTLCComplete = ENUM_MAP_SCREEN::FIRST_PAGE;
  std::int32_t activeScreen = -1;
};

class ProgressionMapSceneViewMediator : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.ProgressionMapSceneViewMediator";

  static void Describe(Core::TypeTable<ProgressionMapSceneViewMediator>& type);
  void Init(ProgressionMapSceneView& view, INodeProgressionModel& progressionModel,
            OnUpdateProgressionData& onUpdateProgressionData, OpenProgressionMiniGame& openMiniGame,
            EnableUIInteraction& enableUIInteraction, MetaGameBinder& binder);
  void OnInit() override;
  void Cleanup() override;

  virtual void OnClickNode(NodeSceneView&) {}
  virtual void OnEnableUIInteraction(bool) {}
  virtual void OnUpdateProgression();
  virtual void UpdateNavigationBtns();
  virtual std::int32_t GetScreenNumber() const;
  void OnClickNext();
  void OnClickPrev();

 protected:
  ProgressionMapSceneView* map = nullptr;
  INodeProgressionModel* progressionModel = nullptr;
  Core::Ref<OnUpdateProgressionData> onUpdateProgressionData;
  Core::Ref<OpenProgressionMiniGame> openMiniGame;
  Core::Ref<EnableUIInteraction> enableUIInteraction;
  MetaGameBinder* binder = nullptr;
};

// Places the shown screen of the list at the origin and parks the others to its right, out of sight but still
// hearing the map's updates; -1 parks them all.
void ParkScreens(const std::vector<Core::Ref<Engine::Node>>& screens, std::int32_t shown);

// A map whose arrows page only through the screens reached: those up to the current node's, or all of them
// once the map is complete.
class ReachedScreensMapView : public ProgressionMapSceneView {
 public:
  // The first `count` screens, within the list.
  void SetScreensToShow(std::int32_t count);
  // The screen that a complete map shows: its last or its first, as `MapScreenOnTLCComplete` says.
  std::int32_t CompletedMapScreen() const;
  void Cleanup() override;

  std::vector<Core::Ref<Engine::Node>> screensToShow;
  std::int32_t availableScreens = 0;
};

class ReachedScreensMapMediator : public ProgressionMapSceneViewMediator {
 public:
  // The previous arrow past the first screen, the next one short of the last screen reached.
  void UpdateNavigationBtns() override;

 protected:
  void Keep(ReachedScreensMapView& view, const IMetaGameModel& model);
  // Every screen of a complete map, else those up to the current node's.
  void SetAvailableScreens();

 private:
  ReachedScreensMapView* reachedMap = nullptr;
  const IMetaGameModel* metaGameModel = nullptr;
};

class NodeTooltipView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<NodeTooltipView>& type);
  void Cleanup() override;

  Core::Ref<Engine::Label> NodeName;
  Core::Ref<Engine::Label> Status;
  Core::Ref<Engine::Label> CollectibleReq;
};

// Shows the tooltip where it is asked for and hides it three seconds after the last show.
class NodeTooltipMediator final : public VBSceneMediator {
 public:
  static constexpr float HIDE_AFTER_SECONDS = 3.0f;

  static void Describe(Core::TypeTable<NodeTooltipMediator>& type);
  void Init(NodeTooltipView& view, ShowNodeTooltip& showNodeTooltip);
  void OnInit() override;
  void Cleanup() override;
  void OnShowTooltip(NodeTooltipVO vo);

 private:
  NodeTooltipView* tooltip = nullptr;
  Core::Ref<ShowNodeTooltip> showNodeTooltip;
  Core::Handle hide;
};

void RegisterNodeMap(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta
