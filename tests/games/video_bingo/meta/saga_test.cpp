// The saga map's model, a node that completes once, with no current sub-node or after LOCKED replies, the
// map's foreground on any count of screens, and the count of a node's collectibles that the information panel
// and the tooltip share.
#include <gtest/gtest.h>

#include "games/video_bingo/meta/saga/saga.h"
#include "games/video_bingo/meta/saga/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

std::shared_ptr<MetaSagaGameEngine> Engine() {
  auto engine = std::make_shared<MetaSagaGameEngine>();
  engine->nodes = {{.id = 1,
                    .award = 1000,
                    .name = "Willow Gate",
                    .collectiblesRequired = 10,
                    .subNodes = {{1, 100, 4}, {2, 150, 3}, {3, 200, 3}}}};
  return engine;
}

std::shared_ptr<MetaSagaSpinResultVO> Reply(std::map<std::int32_t, std::string> subStatus,
                                            bool withSubLevel) {
  auto reply = std::make_shared<MetaSagaSpinResultVO>();
  MetaSagaMiniGameSpinParams& params = reply->newSessionState.miniGameSpinParams;
  params.currentLevel = Engine()->nodes[0];
  params.subLevelStatus = ToWireMap(subStatus);
  params.currentSubLevel =
      withSubLevel ? std::optional<SagaSubNodeInfo>(SagaSubNodeInfo{2, 150, 3}) : std::nullopt;
  params.levelAward = std::map<std::int32_t, std::int64_t>{{1, 100}};
  params.saveData = MetaSagaSaveData(1, 1, false);
  reply->metaGameWins.levelStatus = ToWireMap({{1, "LOCKED"}, {2, "LOCKED"}});
  return reply;
}

class SagaModelTest : public ::Testing::RuntimeTest {};

TEST_F(SagaModelTest, AReplyGivesTheSubNodesAwardsAndLevels) {
  MetaSagaModel model;
  model.engineConfig = Engine();
  EXPECT_TRUE(model.IsNodeCompletion());
  model.ApplyResult(Reply({{1, "COMPLETED"}, {2, "COMPLETED"}, {3, "LOCKED"}}, true));
  EXPECT_EQ(model.GetCompletedSubNodeID(), 2);
  EXPECT_EQ(model.CurrentLevel(), 1);
  EXPECT_FALSE(model.IsNodeCompletion());
  EXPECT_EQ(model.GetLevelAwards(1), 100);
  EXPECT_EQ(model.GetLevelAwards(7), 0);
  EXPECT_EQ(model.GetNodeStatus(2), ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  EXPECT_EQ(model.GetSubNodeStatusForLevel(1, 2), ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
  EXPECT_EQ(model.GetSubNodeStatusForLevel(9, 2), ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  EXPECT_EQ(model.GetTotalLevelCount(), 2);
  EXPECT_EQ(model.GetNodeName(9), "");

  // A reply without a current sub-node leaves the previous sub-node data in place.
  model.ApplyResult(Reply({{1, "LOCKED"}}, false));
  EXPECT_EQ(model.GetCompletedSubNodeID(), 2);
  model.ApplyResult(Reply({{1, "LOCKED"}, {2, "LOCKED"}}, true));
  EXPECT_EQ(model.GetCompletedSubNodeID(), -1);
  EXPECT_EQ(model.resultVO->GetCurrentLevel(), 1);
}

class SagaViews : public ::Testing::SceneTest {
 protected:
  SagaViews() {
    parked.SetActive(false);
    CoroutineManager::Init(scene.CreateNode("Routines"));
    model.engineConfig = Engine();
  }
  ~SagaViews() override { CoroutineManager::Cleanup(); }

  Engine::Node& parked = scene.CreateNode("Parked");
  CollectionsModel collections;
  NodeProgressionModel progression{collections};
  MetaSagaModel model;

  // Node 1 with one sub-node view, current on the map.
  MetaSagaNodeView& MakeNode() {
    Engine::Node& node = parked.CreateChild("Node1");
    auto& view = node.Add<MetaSagaNodeView>();
    view.nodeID = 1;
    view.UseStateAnimation = false;
    view.lockedView = &node.CreateChild("Locked");
    view.unlockedView = &node.CreateChild("Open");
    view.completedView = &node.CreateChild("Done");
    Engine::Node& subNode = node.CreateChild("Sub1");
    auto& sub = subNode.Add<MetaSagaSubNodeView>();
    sub.nodeID = 1;
    sub.SubNodeID = 1;
    view.subNodes.emplace_back(&sub);
    view.InitView();
    view.progressionModel = &progression;
    view.sagaModel = &model;
    progression.SetCurrentNode(1);
    view.levelCompleteSignal->AddListener(&view, [this] { ++completions; });
    view.enableInteractionSignal->AddListener(&view, [this](bool enable) {
      if (!enable) ++completionsStarted;
    });
    return view;
  }

  int completions = 0;
  int completionsStarted = 0;
};

// A node whose reply has no current sub-node completes all the same, and says so once; an update without a
// new reply does not start it again.
TEST_F(SagaViews, ANodeWithNoCurrentSubNodeCompletesOnce) {
  MetaSagaNodeView& view = MakeNode();
  model.subLevelStatus = {{1, "COMPLETED"}};
  view.UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  view.UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  StepSeconds(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(view.completedView->ActiveSelf());
  view.UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  StepSeconds(1);
  EXPECT_EQ(completions, 1);
}

// The replies that lit the first sub-nodes found the node LOCKED; the one after the third sub-node opens it,
// first through the map's progression update and then through the current node's own update. The node's
// completion (with its award) plays once.
TEST_F(SagaViews, ANodeOpenedAfterLockedRepliesCompletesOnce) {
  MetaSagaNodeView& view = MakeNode();
  model.currentSubLevel = SagaSubNodeInfo{1, 100, 4};
  model.subLevelStatus = {{1, "UNLOCKED"}};
  view.UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  model.subLevelStatus = {{1, "COMPLETED"}};
  model.subNodeCompleteID = 3;
  view.UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  view.UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  StepSeconds(2);
  EXPECT_EQ(completionsStarted, 1);
  EXPECT_EQ(completions, 1);
}

// The foreground follows the map whatever its count of screens: none is left alone, and more than the map's
// count each as one, where a division by their ratio would fail.
TEST_F(SagaViews, TheForegroundTakesAnyCountOfScreens) {
  for (const std::size_t foreground : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
    Engine::Node& mapNode = parked.CreateChild("Map");
    auto& map = mapNode.Add<MetaSagaMapView>();
    for (int i = 0; i < 3; ++i) map.screens.emplace_back(&mapNode.CreateChild("Screen" + std::to_string(i)));
    Engine::Node& front = mapNode.CreateChild("Front");
    map.ForeGroundScrollRect = &front.Add<Engine::ScrollView>();
    for (std::size_t i = 0; i < foreground; ++i) map.ForeGroundScreens.emplace_back(&front.CreateChild("F"));
    map.ForeGroundScrollPos = {0, 0.5f, 1};
    map.MapScrollPos = {0, 0.5f, 1};
    map.InitView();
    map.MoveToScreen(2);
    EXPECT_EQ(map.activeScreen, 2);
    StepSeconds(2);
    EXPECT_FALSE(map.isPanning);
    map.MoveToScreen(1);
    EXPECT_TRUE(map.isPanning);
    map.MoveToScreen(0);
    EXPECT_EQ(map.activeScreen, 1);
    StepSeconds(2);
    mapNode.Destroy();
    Step();
  }
}

// Current sub-node 2, sub-node 1 COMPLETED (4 collectibles), sub-node 2 LOCKED and 3 held: 7 of the
// node's 10, and the tooltip's 3 left agrees; a node after it still needs its whole requirement less those
// held.
TEST_F(SagaViews, ThePanelCountsTheCompletedSubNodesWhole) {
  model.currentSubLevel = SagaSubNodeInfo{2, 150, 3};
  progression.SetCurrentNode(1);
  progression.SetSubNodeStatus(
      std::map<std::int32_t, std::string>{{1, "COMPLETED"}, {2, "LOCKED"}, {3, "LOCKED"}});
  collections.UpdateCollectible({{1, 3}});
  Engine::Node& panel = parked.CreateChild("Info");
  auto& view = panel.Add<MetaSagaNodeInfoView>();
  UpdateSagaNodeInfo update;
  ProcessMetaSagaSpinResult process;
  MetaSagaNodeInfoMediator mediator;
  mediator.Init(view, model, collections, progression, update, process);
  EXPECT_EQ(mediator.CountedCollectibles(), 7);
  EXPECT_EQ(SagaCollectiblesLeft(model, progression, collections, 1), 3);
  model.engineConfig->nodes.push_back(
      {.id = 2, .award = 1000, .name = "Fern Hollow", .collectiblesRequired = 7});
  EXPECT_EQ(SagaCollectiblesLeft(model, progression, collections, 2), 4);
  collections.UpdateCollectible({{1, 12}});
  EXPECT_EQ(mediator.CountedCollectibles(), 16);
  EXPECT_EQ(SagaCollectiblesLeft(model, progression, collections, 1), 0);
  // Sub-node 2 open with its 3 still held, until its report spends them: 4 and 3, not the 3 twice.
  progression.SetSubNodeStatus(
      std::map<std::int32_t, std::string>{{1, "COMPLETED"}, {2, "UNLOCKED"}, {3, "LOCKED"}});
  collections.UpdateCollectible({{1, 3}});
  EXPECT_EQ(mediator.CountedCollectibles(), 7);
  EXPECT_EQ(SagaCollectiblesLeft(model, progression, collections, 1), 3);
}

// The replies' command on the saga's own bindings below the round.
class SagaReplies : public Testing::RoundScene {
 protected:
  SagaReplies() {
    BindRoundWithCommands();
    injection::BindSignalToCommand<NodeStatus, UpdateProgressionDataCommand>(*round);
    round->Bind<EnableUIInteraction>();
    round->Bind<CheckMilestoneCompleteSignal>();
    round->Start();
    binder = &scene.CreateNode("Saga").Add<MetagameSaga>();
    binder->InstallBindings(*meta);
    meta->Start();
    meta->Resolve<ProcessMetaSagaSpinResult>().AddListener(&scene, [this] { ++processed; });
  }

  Core::Own<Core::Container> meta = Core::Make<Core::Container>(round.Get());
  MetagameSaga* binder = nullptr;
  int processed = 0;
};

// A level that is an intro milestone waits for its popup; a popup that raises nothing as it closes, or none
// shown at all, holds the map no longer than the dialog stays open, and a late close runs nothing again.
TEST_F(SagaReplies, AnIntroMilestoneHoldsTheMapOnlyWhileItsPopupIsOpen) {
  auto& model = meta->Resolve<MetaSagaModel>();
  model.engineConfig = Engine();
  model.MileStones() = {{1, true}};
  auto reply = Reply({{1, "UNLOCKED"}, {2, "LOCKED"}, {3, "LOCKED"}}, true);
  reply->newSessionState.miniGameSpinParams.saveData = std::nullopt;
  int milestones = 0;
  round->Resolve<CheckMilestoneCompleteSignal>().AddListener(&scene, [&milestones](bool intro) {
    if (intro) ++milestones;
  });
  meta->Resolve<OnMetaSpinResult>().Dispatch(reply);
  EXPECT_EQ(milestones, 1);
  EXPECT_EQ(processed, 0);
  StepSeconds(1);
  EXPECT_EQ(processed, 1);
  round->Resolve<OnMetaFTUEPopupClosed>().Dispatch();
  StepSeconds(1);
  EXPECT_EQ(processed, 1);
  EXPECT_EQ(Get<INodeProgressionModel>().CurrentNode(), 1);
}

// A paid reply to a sub-node's report goes straight on; a paid node report waits for the reward panel.
TEST_F(SagaReplies, OnlyANodeReportWaitsForTheRewardPanel) {
  meta->Resolve<MetaSagaModel>().engineConfig = Engine();
  std::vector<std::int64_t> panels;
  meta->Resolve<ShowMetaPathFinderRewardPanel>().AddListener(
      &scene, [&panels](std::shared_ptr<MetaPathFinderRewardVO> vo) { panels.push_back(vo->coins()); });
  auto sub = Reply({{1, "COMPLETED"}, {2, "UNLOCKED"}, {3, "LOCKED"}}, true);
  sub->totalPayout = 100;
  sub->metaGameWins.saveData = MetaSagaSaveData(1, 1, false);
  meta->Resolve<OnMetaSpinResult>().Dispatch(sub);
  StepSeconds(1);
  EXPECT_EQ(processed, 1);
  auto node = Reply({{1, "COMPLETED"}, {2, "COMPLETED"}, {3, "COMPLETED"}}, true);
  node->totalPayout = 1000;
  node->metaGameWins.saveData = MetaSagaSaveData(1, 3, true);
  meta->Resolve<OnMetaSpinResult>().Dispatch(node);
  StepSeconds(2);
  EXPECT_EQ(panels, (std::vector<std::int64_t>{1000}));
  EXPECT_EQ(processed, 1);
  meta->Resolve<MetaPathFinderRewardPanelClosed>().Dispatch();
  StepSeconds(1);
  EXPECT_EQ(processed, 2);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::hiddenobject
