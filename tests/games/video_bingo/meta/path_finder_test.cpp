// The path finder's waystones: a node reported UNLOCKED plays its completion once however often the map shows
// it, only the current node plays one, and a requirement of nothing shows the gauge full; the recorded reply
// for development reads as the game's.
#include <gtest/gtest.h>

#include "core/type_registry.h"
#include "engine/content/bundle.h"
#include "engine/content/template.h"
#include "games/video_bingo/meta/path_finder/path_finder.h"
#include "games/video_bingo/meta/path_finder/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

class PathFinderNodes : public ::Testing::SceneTest {
 protected:
  PathFinderNodes() {
    parked.SetActive(false);
    CoroutineManager::Init(scene.CreateNode("Routines"));
    model.engineConfig = std::make_shared<MetaPathFinderGameEngine>();
    model.engineConfig->nodes = {{.id = 1, .award = 1500, .name = "Pebble Ford", .collectiblesRequired = 3},
                                 {.id = 2, .award = 1500, .name = "Reed Marsh", .collectiblesRequired = 0}};
    Engine::Node& prefabs = scene.CreateNode("Prefabs");
    references = &prefabs.Add<MetaPathFinderAssetReferences>();
    bundle =
        ::Testing::PackYaml("LevelCompleteParticle: {size: 10}", container.Resolve<Core::TypeRegistry>());
    references->Prefabs.push_back(bundle->Load<Engine::Template>("LevelCompleteParticle"));
    references->Init();
    assets.References = references;
  }
  ~PathFinderNodes() override { CoroutineManager::Cleanup(); }

  MetaPathFinderNodeView& Node(std::int32_t id) {
    // Never started, so that it needs no binder for its mediator.
    Engine::Node& node = parked.CreateChild("Node" + std::to_string(id));
    auto& view = node.Add<MetaPathFinderNodeView>();
    view.nodeID = id;
    view.lockedView = &node.CreateChild("Locked");
    view.unlockedView = &node.CreateChild("Gauge");
    view.unlockedView->Add<Engine::Image>();
    view.completedView = &node.CreateChild("Done");
    view.InitView();
    view.progressionModel = &progression;
    view.assetManager = &assets;
    view.pathFinderModel = &model;
    view.collectionsModel = &collections;
    return view;
  }

  Engine::Node& parked = scene.CreateNode("Parked");
  Core::Own<Engine::Bundle> bundle;
  CollectionsModel collections;
  NodeProgressionModel progression{collections};
  MetaPathFinderModel model;
  MetaPathFinderAssets assets;
  MetaPathFinderAssetReferences* references = nullptr;
};

// The map shows every node on its progression update and the current one again on the reply: one completion
// plays, and it raises the node's completion once, 2.5 s on.
TEST_F(PathFinderNodes, AnUnlockedNodeCompletesOnceHoweverOftenItIsShown) {
  progression.SetCurrentNode(1);
  MetaPathFinderNodeView& current = Node(1);
  MetaPathFinderNodeView& later = Node(2);
  int completions = 0;
  int laterCompletions = 0;
  current.levelCompleteSignal->AddListener(&current, [&completions] { ++completions; });
  later.levelCompleteSignal->AddListener(&later, [&laterCompletions] { ++laterCompletions; });
  current.UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  later.UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  current.UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  EXPECT_TRUE(current.IsCompletionRunning());
  EXPECT_FALSE(later.IsCompletionRunning());
  StepSeconds(2.2);
  EXPECT_EQ(completions, 0);
  StepSeconds(0.6);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(current.eCurrentState, ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
  EXPECT_TRUE(current.completedView->ActiveSelf());
  StepSeconds(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(laterCompletions, 0);

  // Reported UNLOCKED again, after a completion whose post failed, it plays again.
  current.UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  StepSeconds(3);
  EXPECT_EQ(completions, 2);
}

// Without its particle template the completion stops before the state change, and the node can start again.
TEST_F(PathFinderNodes, AMissingParticleEndsTheCompletionWithoutACompletion) {
  references->Prefabs.clear();
  references->Init();
  progression.SetCurrentNode(1);
  MetaPathFinderNodeView& current = Node(1);
  int completions = 0;
  current.levelCompleteSignal->AddListener(&current, [&completions] { ++completions; });
  current.UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  StepSeconds(4);
  EXPECT_TRUE(TakeError("Prefab with id LevelCompleteParticle could not be found"));
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(current.IsCompletionRunning());
}

// The gauge and the status text follow the collectibles held; a node that needs none is full.
TEST_F(PathFinderNodes, TheGaugeAndTheStatusTextFollowTheCount) {
  collections.UpdateCollectible({{1, 2}});
  progression.SetCurrentNode(1);
  MetaPathFinderNodeView& first = Node(1);
  EXPECT_FLOAT_EQ(first.Fill(), 2.0f / 3.0f);
  EXPECT_EQ(first.StatusText(ENUM_NODE_PROGRESSION_STATUS::LOCKED), "1 Left");
  EXPECT_EQ(first.StatusText(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED), "0 Left");
  EXPECT_EQ(first.StatusText(ENUM_NODE_PROGRESSION_STATUS::COMPLETED), "DONE");
  collections.UpdateCollectible({{1, 9}});
  EXPECT_EQ(first.StatusText(ENUM_NODE_PROGRESSION_STATUS::LOCKED), "0 Left");
  EXPECT_FLOAT_EQ(first.Fill(), 1.0f);
  MetaPathFinderNodeView& second = Node(2);
  EXPECT_EQ(second.StatusText(ENUM_NODE_PROGRESSION_STATUS::LOCKED), "LOCKED");
  EXPECT_FLOAT_EQ(second.Fill(), 1.0f);
}

// The development reply reads as the path finder's: twelve waystones, the first reached with its gems held.
TEST(PathFinderTestData, TheRecordedReplyReadsAsAPathFinderReply) {
  const auto reply = IVBNetworkService::ConvertOrNull<MetaPathFinderSpinResultVO>(
      ParseJson(ShowMetaPathFinderCommand::TestReply()));
  ASSERT_NE(reply, nullptr);
  const std::map<std::int32_t, std::string> status = reply->metaGameWins.LevelStatus();
  ASSERT_EQ(status.size(), 12u);
  EXPECT_EQ(status.at(1), "UNLOCKED");
  EXPECT_EQ(status.at(12), "LOCKED");
  EXPECT_EQ(reply->GetCurrentLevel(), 1);
  EXPECT_EQ(reply->GetCollectibles(), (std::map<std::int32_t, std::int32_t>{{1, 3}}));
  EXPECT_EQ(reply->totalPayout, 0);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::hiddenobject
