// The hidden-object rooms' model, the room's offer of its objects to the sidebar and its own mediator, the
// reference cache's misses, a sidebar slot's cross-out, the missed-tap message, a hint that a room's reset
// ends before the room goes, and a saved cooldown that waits for its room to show.
#include <gtest/gtest.h>

#include "games/video_bingo/meta/hidden_object/hidden_object.h"
#include "games/video_bingo/meta/hidden_object/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

std::shared_ptr<MetaHiddenObjectGameEngine> Config() {
  auto engine = std::make_shared<MetaHiddenObjectGameEngine>();
  const auto level = [](std::int32_t id, std::string name, std::int32_t required, std::int32_t room,
                        std::string location) {
    MetaLevelInfo info;
    info.id = id;
    info.name = std::move(name);
    info.collectiblesRequired = required;
    info.roomId = room;
    info.locationName = std::move(location);
    return info;
  };
  engine->nodes = {level(2, "The Pirates Loot", 75, 1, "Jewels"),
                   level(4, "The Lost Ship", 250, 0, "Treasure Box")};
  return engine;
}

class HiddenObjectModelTest : public ::Testing::RuntimeTest {};

TEST_F(HiddenObjectModelTest, LevelsAnswerFromTheConfigurationAndDecorationsMerge) {
  MetaHiddenObjectModel model;
  model.engineConfig = Config();
  model.SetCurrentLevel(4);
  EXPECT_EQ(model.GetRoomTemplateId(), 1);
  EXPECT_EQ(model.GetRoomName(4), "The Lost Ship");
  EXPECT_EQ(model.GetLocationName(2), "Jewels");
  EXPECT_EQ(model.GetCollectiblesRequiredForLevel(2), 75);
  EXPECT_EQ(model.GetRoomName(9), "");
  EXPECT_EQ(model.GetCollectiblesRequiredForLevel(9), 0);
  model.SetCurrentLevel(9);
  EXPECT_EQ(model.GetRoomTemplateId(), 0);

  model.selectedDecorativeOptions = {{1, 1}, {2, 2}};
  model.UpdateDecorativeOptions(std::nullopt);
  model.UpdateDecorativeOptions(std::map<std::int32_t, std::int32_t>{{3, 2}});
  EXPECT_EQ(model.selectedDecorativeOptions, (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 2}, {3, 2}}));

  model.AddRevealedObject({3});
  model.AddRevealedObject({3});
  EXPECT_TRUE(TakeError("Skipping ID Exists : 3"));
  EXPECT_EQ(model.revealedObjects.size(), 1u);
  model.hintsUsedInCurrentLevel = 2;
  model.ResetOnSave();
  EXPECT_EQ(model.hintsUsedInCurrentLevel, 2);
  EXPECT_TRUE(model.revealedObjects.empty());
  model.ResetOnNodeComplete();
  EXPECT_EQ(model.hintsUsedInCurrentLevel, 0);

  const MetaHiddenObjectSaveData fresh;
  EXPECT_EQ(fresh.levelId, -1);
  EXPECT_EQ(fresh.currentCoolDownTime, 0);
}

// The switched-off test data reads as the game's own records, with the twelve levels of three rooms.
TEST_F(HiddenObjectModelTest, TheMockDataIsOffAndReadsAsTheGamesRecords) {
  EXPECT_FALSE(MockData::IsActive());
  EXPECT_EQ(MockData::GetMiniGameSaveData(), "");
  EXPECT_EQ(MockData::GetMiniGameNodeCompletionData(), "");
  const auto json = [](std::string text) {
    std::ranges::replace(text, '\'', '"');
    return Core::ParseJson(text);
  };
  const auto engine = ReadRecord<MetaHiddenObjectGameEngine>(json(MockData::GetMiniGameConfigData()));
  ASSERT_EQ(engine->nodes.size(), 12u);
  for (const MetaLevelInfo& level : engine->nodes) EXPECT_EQ(level.objects.size(), 5u) << level.id;
  MetaHiddenObjectModel model;
  model.engineConfig = engine;
  model.SetCurrentLevel(4);
  EXPECT_EQ(model.GetRoomTemplateId(), 1);
  EXPECT_EQ(model.GetRoomName(4), "The Lost Ship");
  EXPECT_EQ(model.GetLocationName(4), "Treasure Box");
  EXPECT_EQ(model.GetLocationName(2), "Jewels");
  EXPECT_EQ(model.GetCollectiblesRequiredForLevel(12), 450);
  EXPECT_EQ(model.GetLevel(1)->objects[2].name, "Treasure Chest");

  const auto reply = ReadRecord<MetaHiddenObjectSpinResultVO>(json(MockData::GetMiniGameMoveData()));
  EXPECT_EQ(reply->GetTokenBalance(), 157840);
  EXPECT_EQ(reply->GetCurrentLevel(), 1);
  EXPECT_EQ(reply->metaGameWins.LevelStatus().at(1), "UNLOCKED");
  EXPECT_EQ(reply->metaGameWins.LevelStatus().at(12), "LOCKED");
  ASSERT_TRUE(reply->metaGameWins.saveData);
  EXPECT_EQ(reply->metaGameWins.saveData->levelId, 3);
  EXPECT_EQ(reply->metaGameWins.saveData->currentCoolDownTime, 100);
  ASSERT_EQ(reply->metaGameWins.saveData->objectsState.size(), 5u);
  EXPECT_TRUE(reply->metaGameWins.saveData->objectsState[1].IsHidden);
  EXPECT_FALSE(reply->metaGameWins.saveData->objectsState[2].IsHidden);
}

// The signals that every view's mediator is given.
struct ViewSignals {
  template <class Mediator>
  void Give(Mediator& mediator) {
    mediator.InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
  }

  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal resetView;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
};

// The hint's mediator on its view, with the signals of the room's screen; a test sets the model before Start.
struct HintScreen : ViewSignals {
  void Start(HiddenObjectHintView& view) {
    mediator.Init(view, model, missed, click, open, complete, reset);
    Give(mediator);
    mediator.view = &view;
    mediator.OnInit();
  }

  MetaHiddenObjectModel model;
  ShowMissedClickHintSignal missed;
  OnHiddenObjectClick click;
  OpenProgressionMiniGame open;
  LevelCompleteSignal complete;
  ResetHiddenObjectLevel reset;
  HiddenObjectHintMediator mediator;
};

class HiddenObjectRoom : public ::Testing::SceneTest {
 protected:
  HiddenObjectRoom() { parked.SetActive(false); }

  // An object of the room, never started, so that it needs no binder for its mediator.
  HiddenObjectItemView& Item(Engine::Node& room, std::int32_t id) {
    Engine::Node& node = room.CreateChild("Obj" + std::to_string(id));
    auto& item = node.Add<HiddenObjectItemView>();
    item.id = id;
    item.button = &node.Add<Engine::Button>();
    return item;
  }

  Engine::Node& parked = scene.CreateNode("Parked");
};

// Seven objects: five enter the sidebar, two wait, shown but not tappable, and one comes forward at each
// call; an object that the room has no place for is skipped.
TEST_F(HiddenObjectRoom, TheFirstFiveObjectsAreListedAndTheOthersWait) {
  Engine::Node& roomNode = parked.CreateChild("Room");
  auto& room = roomNode.Add<HiddenObjectLevelView>();
  std::vector<MetaObjectInfo> objects;
  for (std::int32_t id = 1; id <= 7; ++id) {
    room.hiddenObjects.emplace_back(&Item(roomNode, id));
    objects.push_back({{.id = id, .name = "Object"}});
  }
  objects.insert(objects.begin() + 2, {{.id = 42, .name = "Nowhere"}});
  std::vector<std::int32_t> listed;
  for (const Core::Ref<HiddenObjectItemView>& item : room.hiddenObjects) {
    item->sidebarSignal->AddListener(item.Get(), [&listed, id = item->id] { listed.push_back(id); });
    item->ToggleItemInteractable(true);
  }
  room.InitLevel(objects);
  EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(room.objectMediatorQueue.size(), 2u);
  EXPECT_EQ(room.objectMediatorQueue[0]->id, 6);
  room.ShowNextItemInQueue();
  EXPECT_EQ(listed.back(), 6);
  ASSERT_EQ(room.objectMediatorQueue.size(), 1u);
  EXPECT_EQ(room.objectMediatorQueue[0]->id, 7);
}

// The room's own mediator brings the next queued object forward when a slot frees, and takes the room away
// at a reset; after its cleanup neither signal reaches the room.
TEST_F(HiddenObjectRoom, TheLevelMediatorMovesTheQueueAndTakesTheRoomAway) {
  Engine::Node& roomNode = parked.CreateChild("Room");
  auto& room = roomNode.Add<HiddenObjectLevelView>();
  std::vector<MetaObjectInfo> objects;
  std::vector<std::int32_t> listed;
  for (std::int32_t id = 1; id <= 7; ++id) {
    HiddenObjectItemView& item = Item(roomNode, id);
    room.hiddenObjects.emplace_back(&item);
    objects.push_back({{.id = id, .name = "Object"}});
    item.sidebarSignal->AddListener(&item, [&listed, id] { listed.push_back(id); });
  }
  ShowNextItemInQueue next;
  ResetHiddenObjectLevel reset;
  ViewSignals signals;
  HiddenObjectLevelMediator mediator;
  mediator.Init(room, next, reset);
  signals.Give(mediator);
  mediator.OnInit();
  mediator.OnInit();
  room.InitLevel(objects);
  ASSERT_EQ(listed.size(), 5u);
  next.Dispatch();
  EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(room.objectMediatorQueue.size(), 1u);
  EXPECT_EQ(room.objectMediatorQueue[0]->id, 7);
  EXPECT_FALSE(roomNode.IsBeingDestroyed());
  reset.Dispatch();
  EXPECT_TRUE(roomNode.IsBeingDestroyed());

  mediator.Cleanup();
  next.Dispatch();
  EXPECT_EQ(listed.size(), 6u);
}

// A name the cache does not hold is reported with the name in place and thrown to the caller; the stored
// skeleton is found by its node's name.
TEST_F(HiddenObjectRoom, TheReferenceCacheReportsAndThrowsForAMissingName) {
  Engine::Node& cacheNode = parked.CreateChild("Cache");
  auto& cache = cacheNode.Add<HiddenObjectReferenceCache>();
  cache.Init();
  EXPECT_THROW(cache.GetPrefabByName("PfHiddenObjectFloatText"), std::exception);
  EXPECT_TRUE(
      TakeError("[HiddenObjectReferenceCache]: Prefab with id PfHiddenObjectFloatText could not be found1"));
  EXPECT_THROW(cache.GetSpriteByName("ho_icon"), std::exception);
  EXPECT_TRUE(TakeError("[HiddenObjectReferenceCache]: Sprite with id ho_icon could not be found2"));
  EXPECT_EQ(cache.GetSkeletalAnimByName("InProgress-FX"), nullptr);
  Engine::Node& fx = cacheNode.CreateChild("InProgress-FX");
  cache.skeletalAnims.emplace_back(&fx.Add<Engine::Skeleton>());
  EXPECT_EQ(cache.GetSkeletalAnimByName("InProgress-FX"), cache.skeletalAnims[0].Get());
}

// A slot takes the object's icon for the room scene and its name, hiding the icon it showed before; a find
// of its own object crosses it out, frees it at once and asks for the next queued object 1.5 s later, while a
// find of another object leaves it alone.
TEST_F(HiddenObjectRoom, ASidebarSlotShowsItsIconAndCrossesOutItsOwnFind) {
  CoroutineManager::Init(scene.CreateNode("Routines"));
  Engine::Node& slotNode = parked.CreateChild("Slot");
  auto& slot = slotNode.Add<HiddenObjectSidebarItemView>();
  slot.text = &slotNode.CreateChild("Name").Add<Engine::Label>();
  for (std::int32_t id = 1; id <= 3; ++id) {
    slot.shipItems.emplace_back(&slotNode.CreateChild("Ship" + std::to_string(id)));
    slot.planeItems.emplace_back(&slotNode.CreateChild("Plane" + std::to_string(id)));
    slot.shipItems.back()->SetActive(false);
    slot.planeItems.back()->SetActive(false);
  }
  OnHiddenObjectClick click;
  ShowNextItemInQueue next;
  ResetHiddenObjectLevel reset;
  ViewSignals signals;
  HiddenObjectSidebarItemMediator mediator;
  mediator.Init(slot, click, next, reset);
  signals.Give(mediator);
  mediator.view = &slot;
  mediator.OnInit();
  std::int32_t asked = 0;
  next.AddListener(&slot, [&asked] { ++asked; });

  slot.InitSidebarItem({{.id = 2, .name = "Barrel"}}, 1);
  EXPECT_TRUE(slotNode.ActiveSelf());
  EXPECT_TRUE(slot.shipItems[1]->ActiveSelf());
  EXPECT_EQ(slot.text->text, "Barrel");
  slot.InitSidebarItem({{.id = 3, .name = "Anchor"}}, 2);
  EXPECT_FALSE(slot.shipItems[1]->ActiveSelf());
  EXPECT_TRUE(slot.planeItems[2]->ActiveSelf());
  slot.SetIcon(nullptr);
  EXPECT_FALSE(slot.planeItems[2]->ActiveSelf());

  click.Dispatch(1);
  EXPECT_EQ(slot.id, 3);
  click.Dispatch(3);
  EXPECT_EQ(slot.id, 0);
  StepSeconds(1);
  EXPECT_TRUE(slotNode.ActiveSelf());
  EXPECT_EQ(asked, 0);
  StepSeconds(1);
  EXPECT_FALSE(slotNode.ActiveSelf());
  EXPECT_EQ(asked, 1);
  mediator.Cleanup();
  CoroutineManager::Cleanup();
}

// A hint moves its object under the overlay; leaving the room during the hint puts it back under its own
// parent at once, so that destroying the room takes the object with it.
TEST_F(HiddenObjectRoom, AResetEndsARunningHintBeforeTheRoomGoes) {
  CoroutineManager::Init(scene.CreateNode("Routines"));
  Engine::Node& screen = parked.CreateChild("Screen");
  Engine::Node& roomNode = screen.CreateChild("Room");
  HiddenObjectItemView& item = Item(roomNode, 1);
  Engine::Node& hintNode = screen.CreateChild("Hint");
  auto& view = hintNode.Add<HiddenObjectHintView>();
  view.hintOverlay = &screen.CreateChild("Overlay");
  view.hintHighlight = &hintNode.CreateChild("Highlight");
  HintScreen hint;
  MetaHiddenObjectModel& model = hint.model;
  model.activeObjectsInLevel.emplace_back(&item);
  model.hintCooldownDuration = 120;
  hint.Start(view);

  hint.mediator.OnHintButtonPressed();
  EXPECT_EQ(item.GetNode().Parent(), view.hintOverlay.Get());
  EXPECT_EQ(model.hintsUsedInCurrentLevel, 1);
  EXPECT_FALSE(model.isHintAvailable);
  StepSeconds(1.5);
  EXPECT_EQ(model.currentHintCooldownTime, 119);
  hint.reset.Dispatch();
  EXPECT_EQ(item.GetNode().Parent(), &roomNode);
  EXPECT_EQ(view.hintHighlight->Parent(), &screen);
  StepSeconds(7);
  EXPECT_EQ(item.GetNode().Parent(), &roomNode);
  EXPECT_EQ(model.currentHintCooldownTime, 119);
  hint.mediator.Cleanup();
  CoroutineManager::Cleanup();
}

// Three background taps bring the missed-tap message of the hint's state for up to 3 s; a second signal while
// it is up changes nothing, and a find ends it at once.
TEST_F(HiddenObjectRoom, TheMissedTapMessageShowsOnceAndAFindEndsIt) {
  CoroutineManager::Init(scene.CreateNode("Routines"));
  Engine::Node& hintNode = parked.CreateChild("Hint");
  auto& view = hintNode.Add<HiddenObjectHintView>();
  view.missedClickHint1 = &hintNode.CreateChild("WithHint");
  view.missedClickHint2 = &hintNode.CreateChild("WithoutHint");
  HintScreen hint;
  hint.Start(view);
  MetaHiddenObjectModel& model = hint.model;
  ShowMissedClickHintSignal& missed = hint.missed;

  model.isHintAvailable = false;
  missed.Dispatch();
  StepSeconds(0.1);
  EXPECT_FALSE(view.missedClickHint1->ActiveSelf());
  EXPECT_TRUE(view.missedClickHint2->ActiveSelf());
  model.isHintAvailable = true;
  missed.Dispatch();
  StepSeconds(2);
  EXPECT_FALSE(view.missedClickHint1->ActiveSelf());
  EXPECT_TRUE(view.missedClickHint2->ActiveSelf());
  StepSeconds(1.5);
  EXPECT_FALSE(view.missedClickHint2->ActiveSelf());

  missed.Dispatch();
  StepSeconds(0.5);
  EXPECT_TRUE(view.missedClickHint1->ActiveSelf());
  hint.click.Dispatch(4);
  StepSeconds(0.1);
  EXPECT_FALSE(view.missedClickHint1->ActiveSelf());

  hint.mediator.Cleanup();
  CoroutineManager::Cleanup();
}

// The room screen's mediator with what it is given, on a screen of its own; its room opens once `open` is
// sent.
struct RoomScreen : ViewSignals {
  explicit RoomScreen(Engine::Node& parent, Engine::Scene& scene) : screen(parent.CreateChild("Screen")) {
    Engine::Node& refsNode = scene.CreateNode("Refs");
    refs = &refsNode.Add<MetaGameObjectRefs>();
    back = &refsNode.CreateChild("Back");
    refs->backToBingoBtn = &back->Add<Engine::Button>();
    model.engineConfig = Config();
    progression.SetCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
    mediator.Init(view, model, assets, config, progression, *refs, click, missed, sidebar, open, complete,
                  reset, decorations);
    Give(mediator);
    mediator.view = &view;
  }

  Engine::Node& screen;
  HiddenObjectGameView& view = screen.Add<HiddenObjectGameView>();
  MetaGameObjectRefs* refs = nullptr;
  Engine::Node* back = nullptr;
  MetaHiddenObjectModel model;
  MetaHiddenObjectAssets assets;
  ConfigModel config;
  CollectionsModel collections;
  NodeProgressionModel progression{collections};
  OnHiddenObjectClick click;
  ShowMissedClickHintSignal missed;
  ShowSidebarItem sidebar;
  OpenProgressionMiniGame open;
  LevelCompleteSignal complete;
  ResetHiddenObjectLevel reset;
  ShowDecorativeOptionsDialog decorations;
  ShowNextItemInQueue next;
  HiddenObjectGameMediator mediator;
};

// A current level that the configuration does not hold has no room: nothing opens, the miss is reported and
// the way back to bingo is there again.
TEST_F(HiddenObjectRoom, AnUnconfiguredLevelOpensNoRoom) {
  CoroutineManager::Init(scene.CreateNode("Routines"));
  RoomScreen room(parked, scene);
  room.model.SetCurrentLevel(7);
  room.mediator.OnInit();

  room.open.Dispatch();
  StepSeconds(0.5);
  EXPECT_FALSE(room.back->ActiveSelf());
  StepSeconds(1.5);
  EXPECT_TRUE(TakeError("No room for level 7"));
  EXPECT_TRUE(room.back->ActiveSelf());
  EXPECT_EQ(room.mediator.CurrentLevel(), nullptr);
  CoroutineManager::Cleanup();
}

// On a phone the room shows the phone's panel, and the sidebar's keys move to the phone's place for them; the
// objects' list stays while the app's new toolbar is on, and moves home without it. A tablet keeps all as
// laid out.
TEST_F(HiddenObjectRoom, OnAPhoneTheSidebarsKeysMoveToThePhonesPlace) {
  CoroutineManager::Init(scene.CreateNode("Routines"));
  struct Case {
    ENUM_DEVICE_TYPE device;
    bool newToolbar;
    bool moved;
    bool itemsHome;
  };
  for (const Case& test :
       {Case{ENUM_DEVICE_TYPE::Tablet, false, false, false}, Case{ENUM_DEVICE_TYPE::Phone, true, true, false},
        Case{ENUM_DEVICE_TYPE::Phone, false, true, true}}) {
    SCOPED_TRACE(static_cast<int>(test.device) * 2 + test.newToolbar);
    SetCurrentDeviceType(test.device);
    RoomScreen room(parked, scene);
    room.config.IsNewToolbarActive = test.newToolbar;
    Engine::Node& sidebar = room.screen.CreateChild("Sidebar");
    Engine::Node& items = sidebar.CreateChild("Items");
    Engine::Node& keys = sidebar.CreateChild("Keys");
    Engine::Node& anchor = room.screen.CreateChild("PhoneKeys");
    Engine::Node& panel = room.screen.CreateChild("PhonePanel");
    items.SetLocalPosition(Engine::Vec2(0, 120));
    keys.SetLocalPosition(Engine::Vec2(0, -200));
    anchor.SetLocalPosition(Engine::Vec2(-300, -300));
    room.view.sidebarItemsTransform = &items;
    room.view.sidebarButtonsTransform = &keys;
    room.view.phoneButtonsAnchorTransform = &anchor;
    room.view.rightSidebarPanel = &panel;
    room.model.SetCurrentLevel(7);
    room.mediator.OnInit();
    room.open.Dispatch();
    StepSeconds(2);
    EXPECT_TRUE(TakeError("No room for level 7"));
    EXPECT_EQ(panel.ActiveSelf(), test.device == ENUM_DEVICE_TYPE::Phone);
    EXPECT_EQ(keys.Parent(), test.moved ? &anchor : &sidebar);
    EXPECT_EQ(keys.LocalPosition().y, test.moved ? 0 : -200);
    EXPECT_EQ(items.LocalPosition().y, test.itemsHome ? 0 : 120);
    room.mediator.Cleanup();
    room.screen.DestroyNow();
  }
  SetCurrentDeviceType(ENUM_DEVICE_TYPE::Tablet);
  CoroutineManager::Cleanup();
}

using HintBinder = Testing::PairsBinder<Testing::Pair<HiddenObjectHintView, HiddenObjectHintMediator>>;

// The hint with the room screen's signals below the round, on a screen that starts hidden.
class HiddenObjectHintOnScreen : public Testing::RoundScene {
 protected:
  HiddenObjectHintOnScreen() {
    BindRoundWithCommands();
    round->Start();
    meta->Bind<MetaHiddenObjectModel>();
    meta->Bind<ShowMissedClickHintSignal>();
    meta->Bind<OnHiddenObjectClick>();
    meta->Bind<OpenProgressionMiniGame>();
    meta->Bind<LevelCompleteSignal>();
    meta->Bind<ResetHiddenObjectLevel>();
    meta->Start();
    auto root = Core::Make<Engine::Node>("Game");
    root->Add<HintBinder>().InstallViewMediatorBindings();
    Engine::Node& screenNode = root->CreateChild("Screen");
    Engine::Node& hintNode = screenNode.CreateChild("Hint");
    view = &hintNode.Add<HiddenObjectHintView>();
    view->hintCooldown = &hintNode.CreateChild("Cooldown");
    view->hintCooldownValueText = &view->hintCooldown->Add<Engine::Label>();
    board = &Engine::Instantiate(std::move(root), nullptr, meta.Get());
    screen = board->Find("Screen");
    Step();
    // As the room's screen sets up its views and hides itself until a room is shown.
    screen->SetActive(false);
  }

  Core::Own<Core::Container> meta = Core::Make<Core::Container>(round.Get());
  HiddenObjectHintView* view = nullptr;
  Engine::Node* screen = nullptr;
};

// A room reopened with 42.5 s of its hint's cooldown saved shows that value behind the loading screen and
// counts down only once the room's screen is shown.
TEST_F(HiddenObjectHintOnScreen, ASavedCooldownGoesOnOnceTheRoomShows) {
  auto& model = meta->Resolve<MetaHiddenObjectModel>();
  model.SetCurrentLevel(2);
  model.resultVO = std::make_shared<MetaHiddenObjectSpinResultVO>();
  model.resultVO->metaGameWins.saveData =
      MetaHiddenObjectSaveData{.levelId = 2, .currentCoolDownTime = 42.5f};
  meta->Resolve<OpenProgressionMiniGame>().Dispatch();
  StepSeconds(2.5);
  EXPECT_EQ(model.currentHintCooldownTime, 42.5f);
  EXPECT_EQ(view->hintCooldownValueText->text, "in 0:42");
  EXPECT_FALSE(model.isHintAvailable);
  screen->SetActive(true);
  StepSeconds(0.5);
  EXPECT_EQ(model.currentHintCooldownTime, 42.5f);
  StepSeconds(1);
  EXPECT_EQ(model.currentHintCooldownTime, 41.5f);
  EXPECT_EQ(view->hintCooldownValueText->text, "in 0:41");
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::hiddenobject
