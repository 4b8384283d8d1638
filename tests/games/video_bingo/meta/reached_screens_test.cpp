// The saga map and the path finder page only through the screens reached: the current node's screen and those
// before it, or every screen of a complete map, which opens on its first or last screen as it says.
#include <gtest/gtest.h>

#include "games/video_bingo/meta/path_finder/path_finder.h"
#include "games/video_bingo/meta/path_finder/views.h"
#include "games/video_bingo/meta/saga/saga.h"
#include "games/video_bingo/meta/saga/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

// Runs one table of cases through two kinds of map and checks which screen opens and how many can
// be paged to. Each case builds a map under an inactive node and gives it to a mediator with a
// fresh model and signals. The progress goes into the shared progression model before
// OnUpdateProgression, which works from it. The outcome is read through the view type both maps
// share, and the map is destroyed before the next case.
struct Case {
  const char* map;
  std::int32_t currentNode;
  bool complete;
  ENUM_MAP_SCREEN onComplete;
  std::int32_t screen;
  std::int32_t available;
};

class ReachedScreens : public Testing::RoundScene {
 protected:
  ReachedScreens() {
    parked.SetActive(false);
    CoroutineManager::Init(scene.CreateNode("Routines"));
  }
  // Init in the constructor is paired with this for every test. A derived destructor runs before
  // its base, so the scene holding the routines' node still exists here.
  ~ReachedScreens() override { CoroutineManager::Cleanup(); }

  // A map of `count` screens with its arrows, parked out of the way.
  template <class View>
  View& Map(std::size_t count) {
    Engine::Node& node = parked.CreateChild("Map");
    auto& view = node.Add<View>();
    for (std::size_t i = 0; i < count; ++i) {
      Engine::Node& screen = node.CreateChild("Screen" + std::to_string(i));
      screen.SetSize({1000, 400});
      view.screens.emplace_back(&screen);
    }
    view.nextBtn = &node.CreateChild("Next").Add<Engine::Button>();
    view.prevBtn = &node.CreateChild("Prev").Add<Engine::Button>();
    return view;
  }

  // The screen layout comes from the binder of the map under test, while the node comes from the
  // case.
  void SetProgress(const Case& test, NodeProgressionScreenInfo info) {
    progression.ScreenInfo() = info;
    progression.SetCurrentNode(test.currentNode);
    progression.SetCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  }

  Engine::Node& parked = scene.CreateNode("Parked");
  CollectionsModel collections;
  // Takes the collections when it is constructed, so they have to be declared above it; the game
  // model further down depends on its config and player in the same way.
  NodeProgressionModel progression{collections};
  OnUpdateProgressionData update;
  OpenProgressionMiniGame openMiniGame;
  EnableUIInteraction enable;
  ShowMetaPathFinderRewardPanel showReward;
  ShowDialogSignal showDialog;
  OnTLCCompleteSignal tlcComplete;
  ConfigModel config;
  PlayerModel player;
  GameModel gameModel{config, player};
};

TEST_F(ReachedScreens, OnlyTheScreensReachedArePagedThrough) {
  // Node 12 opens the saga's last screen and node 3 stays on the path finder's first. A complete
  // map stands on node 0 yet has all its screens available, 3 or 4; the page setting changes only
  // which one opens.
  const Case cases[] = {
      {"saga", 5, false, ENUM_MAP_SCREEN::LAST_PAGE, 1, 2},
      {"saga", 12, false, ENUM_MAP_SCREEN::LAST_PAGE, 2, 3},
      {"saga", 0, true, ENUM_MAP_SCREEN::LAST_PAGE, 2, 3},
      {"saga", 0, true, ENUM_MAP_SCREEN::FIRST_PAGE, 0, 3},
      {"path finder", 5, false, ENUM_MAP_SCREEN::LAST_PAGE, 1, 2},
      {"path finder", 3, false, ENUM_MAP_SCREEN::LAST_PAGE, 0, 1},
      {"path finder", 0, true, ENUM_MAP_SCREEN::LAST_PAGE, 3, 4},
      {"path finder", 0, true, ENUM_MAP_SCREEN::FIRST_PAGE, 0, 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.map) + " on node " + std::to_string(test.currentNode));
    ReachedScreensMapView* view = nullptr;
    if (std::string(test.map) == "saga") {
      auto& map = Map<MetaSagaMapView>(3);
      // Node 5 lies past the 4 of the first entry, so it belongs to screen 1, and node 12 belongs
      // to screen 2.
      map.levelsPerScreen = {4, 8, 12};
      map.MapScreenOnTLCComplete = test.onComplete;
      view = &map;
      MetagameSaga& binder = parked.Add<MetagameSaga>();
      MetaSagaAssetReferences& assets = parked.Add<MetaSagaAssetReferences>();
      MetaSagaModel model;
      model.SetMetaGameComplete(test.complete);
      ProcessMetaSagaSpinResult process;
      PlaySagaNPCAnimationSignal playNPC;
      ShowNodeTooltip tooltip;
      OnLoadingScreenActive loadingActive;
      OnLoadingScreenInactive loadingInactive;
      UpdateSagaNodeInfo nodeInfo;
      MetaSagaMapMediator mediator;
      mediator.Init(map, progression, update, openMiniGame, enable, binder, assets, model, collections,
                    process, showReward, showDialog, playNPC, tlcComplete, tooltip, loadingActive,
                    loadingInactive, nodeInfo, gameModel, *host, nullptr);
      map.InitView();
      // The progress must be stored before the next call, which takes no arguments and finds the
      // node in the progression model.
      SetProgress(test, binder.GetProgressionScreenInfo());
      mediator.OnUpdateProgression();
      Step(2);
    } else {
      auto& map = Map<MetaPathFinderMapView>(4);
      map.MapScreenOnTLCComplete = test.onComplete;
      view = &map;
      MetagamePathFinder& binder = parked.Add<MetagamePathFinder>();
      MetaPathFinderModel model;
      model.SetMetaGameComplete(test.complete);
      MetaPathFinderAssets assets;
      ProcessMetaPathFinderSpinResult process;
      MetaPathFinderLevelCompleteSignal levelComplete;
      MetaNodeCompletionSignal nodeCompletion;
      PlayNPCAnimationSignal playNPC;
      OnBackToBingo backToBingo;
      MetaPathFinderMapMediator mediator;
      mediator.Init(map, progression, update, openMiniGame, enable, binder, collections, process, model,
                    assets, showReward, showDialog, levelComplete, nodeCompletion, playNPC, tlcComplete,
                    backToBingo);
      map.InitView();
      SetProgress(test, binder.GetProgressionScreenInfo());
      mediator.OnUpdateProgression();
      // Only the screen shown stands at the origin.
      for (std::size_t i = 0; i < map.screens.size(); ++i)
        EXPECT_EQ(map.screens[i]->LocalPosition().x == 0, static_cast<std::int32_t>(i) == test.screen) << i;
    }
    EXPECT_EQ(view->activeScreen, test.screen);
    EXPECT_EQ(view->availableScreens, test.available);
    // ActiveSelf is asked because the parked parent is inactive, which makes everything below it
    // inactive in the hierarchy.
    EXPECT_EQ(view->prevBtn->GetNode().ActiveSelf(), test.screen > 0);
    // The next arrow ends at the last reached screen, not the last one there is: the saga on node
    // 5 shows screen 1 of 2 available, so it is off although a third screen exists.
    EXPECT_EQ(view->nextBtn->GetNode().ActiveSelf(), test.screen < test.available - 1);
    // This removes the map and its arrows, but not the binders, which were added to the parked
    // node itself.
    parked.DestroyChildren();
    Step();
  }
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::hiddenobject
