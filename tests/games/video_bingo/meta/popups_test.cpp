// The shared meta-screen pieces on plain scene nodes.
#include <gtest/gtest.h>

#include "games/video_bingo/meta/popups.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::meta {
namespace {

// Builds small scenes by hand and checks the popup holder, the collections dialog, the click
// relay, the first-time popup, the paging of a map and the symbols of a bingo card. Components are
// added to plain nodes and their public fields are wired directly; the calls under test follow,
// and the state, signals or reported errors they leave are read. The fixture adds nothing of its
// own, so the tests share only what the scene fixture sets up.
class MetaPopups : public ::Testing::SceneTest {};

TEST_F(MetaPopups, AMilestonePopupByIndexTheLastForTheWholeGame) {
  auto& holder = scene.CreateNode("Popups").Add<MilestoneCompletePopup>();
  // The order of this list is the index that GetDialogById takes: First is 0, Second 1 and Whole
  // 2. So -1 yields Whole as the last entry, and 3 is past the end and gives null with a reported
  // error.
  for (const char* name : {"First", "Second", "Whole"})
    holder.popups.emplace_back(&holder.GetNode().CreateChild(name).Add<DialogSceneView>());
  EXPECT_EQ(&holder.GetDialogById(-1)->GetNode(), holder.GetNode().Find("Whole"));
  EXPECT_EQ(&holder.GetDialogById(1)->GetNode(), holder.GetNode().Find("Second"));
  EXPECT_EQ(holder.GetDialogById(3), nullptr);
  EXPECT_TRUE(TakeError("Missing Popup for MileStoneID : 3"));
}

TEST_F(MetaPopups, CollectionsInIdOrderWithTheirNames) {
  Engine::Node& dialogNode = scene.CreateNode("Collections");
  auto& dialog = dialogNode.Add<CollectionsDialogSceneView>();
  // The ids come as 2, 0, 1, so the ascending order checked below has to be made by the dialog's
  // InitView and cannot be the order of the children.
  for (const std::int32_t id : {2, 0, 1}) {
    Engine::Node& node = dialogNode.CreateChild("Collection" + std::to_string(id));
    auto& collection = node.Add<CollectionSceneView>();
    collection.id = id;
    collection.collectionName = "set " + std::to_string(id);
    collection.enabledState = &node.CreateChild("On");
    collection.disabledState = &node.CreateChild("Off");
    collection.InitView();
  }
  dialog.InitView();
  ASSERT_EQ(dialog._collections.size(), 3u);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(dialog._collections[i]->id, i);
  EXPECT_EQ(dialog.CollectionIdToName(1), "set 1");
  EXPECT_EQ(dialog.CollectionIdToName(7), "none");
  // The list names the unlocked ids: 2 is in it and has its enabled node on, 0 is not and has it
  // off. Indexing by id works because the entries are in id order.
  dialog.UpdateUnlockedCollections({2});
  EXPECT_TRUE(dialog._collections[2]->enabledState->ActiveSelf());
  EXPECT_FALSE(dialog._collections[0]->enabledState->ActiveSelf());
}

TEST_F(MetaPopups, TheClickHandlerReportsEachPressPoint) {
  OnClickSignal clicks;
  auto& handler = scene.CreateNode("Clicks").Add<ClickHandler>();
  handler.Inject(clicks);
  EXPECT_FALSE(handler.AcceptsTap()) << "until the screen keeps it";
  handler.Init();
  std::vector<glm::vec2> points;
  clicks.AddListener(&scene, [&](glm::vec2 point) { points.push_back(point); });
  Engine::Pointer pointer;
  for (const glm::vec2& at : {glm::vec2(10, 20), glm::vec2(-5, 3)}) {
    pointer.pressPosition = at;
    // The pointer now stands 40 away on both axes, at (50, 60) for a press at (10, 20), so the
    // expected list tells the press point from the current one.
    pointer.position = at + glm::vec2(40);
    handler.OnTap(pointer);
  }
  EXPECT_EQ(points, (std::vector<glm::vec2>{{10, 20}, {-5, 3}}));
}

// Closing the wager screen's first-time popup offers the free round when one is on offer; no other does.
TEST_F(MetaPopups, OnlyTheWagerScreensPopupOffersTheFreeRound) {
  struct Case {
    ENUM_META_FTUE_SCREEN screen;
    bool freeRoundEnabled;
    int offers;
  };
  // The last two cases have the free round enabled and still expect 0, so the flag alone is not
  // enough; WAGER with the flag off shows that the screen alone is not enough either.
  for (const Case c :
       {Case{ENUM_META_FTUE_SCREEN::WAGER, true, 1}, Case{ENUM_META_FTUE_SCREEN::WAGER, false, 0},
        Case{ENUM_META_FTUE_SCREEN::MAIN_GAME, true, 0}, Case{ENUM_META_FTUE_SCREEN::META_GAME, true, 0}}) {
    auto& popup = scene.CreateNode("Popup").Add<MetagameFTUEDialogSceneView>();
    popup.ScreenType = c.screen;
    OnMetaFTUEPopupClosed closed;
    ShowFreeRoundFTUE offer;
    PlayerModel player;
    player.IsFreeRoundEnabled = c.freeRoundEnabled;
    int offers = 0;
    offer.AddListener(&scene, [&] { ++offers; });
    const Core::Own<MetagameFTUEDialogSceneMediator> mediator = Core::Make<MetagameFTUEDialogSceneMediator>();
    mediator->Init(popup, closed, player, offer, nullptr);
    mediator->OnClick();
    EXPECT_EQ(offers, c.offers) << Core::EnumName(c.screen) << " " << c.freeRoundEnabled;
  }
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta

#include "games/video_bingo/meta/node_map.h"

namespace com::qorgames::videobingo::meta {
namespace {

TEST(NodeMap, ScreensHoldTheirLevelsAndNeverPassTheLast) {
  const NodeProgressionScreenInfo tens{10, 3};
  struct Case {
    std::int32_t node;
    std::int32_t screen;
  };
  // Nodes count from 1, ten to a screen: node 10 still lies on screen 0 and 11 begins screen 1.
  // Node 95 would fall on screen 9 and is held to the last one, 2.
  for (const Case c :
       {Case{0, 0}, Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 2}, Case{95, 2}})
    EXPECT_EQ(ScreenOfNode(c.node, tens), c.screen) << c.node;
  EXPECT_EQ(ScreenOfNode(2, {1, 1}), 0) << "one screen for every node";
}

TEST_F(MetaPopups, TheVisibleScreenAtTheOriginTheOthersParkedToItsRight) {
  auto& map = scene.CreateNode("Map").Add<ProgressionMapSceneView>();
  for (const char* name : {"A", "B", "C"}) {
    Engine::Node& screen = map.GetNode().CreateChild(name);
    screen.SetSize({100, 50});
    // A start off the origin makes the shown screen's move visible. Hidden screens keep their y of
    // 30 and get a new x, 2100 for the first and 4200 for the next; the shown one takes up no
    // place in that row.
    screen.SetLocalPosition(Engine::Vec3(7, 30, 0));
    map.screens.emplace_back(&screen);
  }
  map.MoveToScreen(1);
  EXPECT_EQ(map.screens[1]->LocalPosition(), Engine::Vec3(0));
  EXPECT_EQ(map.screens[0]->LocalPosition(), Engine::Vec3(2100, 30, 0));
  EXPECT_EQ(map.screens[2]->LocalPosition(), Engine::Vec3(4200, 30, 0));
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta

#include "games/video_bingo/meta/theme_board/views.h"

namespace com::qorgames::videobingo::meta::metaBingo {
namespace {

// A symbol without its picture is reported, and the card goes on with the cells that have theirs.
TEST_F(MetaPopups, ACardOfASymbolWithoutPictureKeepsThatCell) {
  Engine::Node& card = scene.CreateNode("Card");
  auto& view = card.Add<MetaBingoCardView>();
  auto& cache = card.Add<MetaBingoReferenceCache>();
  Core::Own<Engine::Sprite> flower = Core::Make<Engine::Sprite>();
  flower->SetAssetName("garden/icon 5");
  cache.MetaBingoSymbols.push_back(flower);
  cache.Init();
  Core::Own<MetaBingoAssets> assets = Core::Make<MetaBingoAssets>();
  assets->References = &cache;
  view.assetManager = assets.Get();
  for (const std::int32_t id : {0, 1}) {
    Engine::Node& node = card.CreateChild("Cell" + std::to_string(id));
    auto& cell = node.Add<MetaBingoCellView>();
    cell._cellId = id;
    cell.stateDaubed = &node.CreateChild("Daubed").Add<Engine::Image>();
    cell.stateNotDaubed = &node.CreateChild("Symbol").Add<Engine::Image>();
    view._cells.emplace_back(&cell);
  }
  // The symbol at index 0 goes to cell 0 and finds the sprite by the "icon 5" in its asset name.
  // Cell 1 gets -1, which no sprite is named for, so its image stays null.
  view.UpdateSymbols({5, -1});
  EXPECT_EQ(view.GetCellById(0)->stateNotDaubed->sprite.Get(), flower.Get());
  EXPECT_EQ(view.GetCellById(1)->stateNotDaubed->sprite.Get(), nullptr);
  EXPECT_TRUE(TakeError("Sprite with id icon -1 could not be found"));
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::metaBingo
