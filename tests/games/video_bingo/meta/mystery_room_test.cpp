// The mystery room's model and its rules for a room, the name's escape, and the screens' guards against a
// room completed by a late reply, an item id that the layout has no place for and a timed script's stale
// line, the waits of the room's opening and of a newcomer's reply, which go with the screen, and the end of a
// finished game.
#include <gtest/gtest.h>

#include "games/video_bingo/meta/mystery_room/mystery_room.h"
#include "games/video_bingo/meta/mystery_room/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/round_fixture.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"
#include "weft/json/json_helpers.h"

namespace com::qorgames::videobingo::meta::mystery {
namespace {

std::shared_ptr<MetaMysteryGameEngine> Config() {
  auto engine = std::make_shared<MetaMysteryGameEngine>();
  MetaMysteryLevelInfo first{
      .id = 1, .roomId = 2, .award = 5000, .collectiblesRequired = 12, .hintRevealTime = 6};
  for (std::int32_t id = 1; id <= 5; ++id)
    first.items.push_back({.id = id, .name = "Clue", .award = 100 * id});
  engine->nodes = {first, {.id = 2, .roomId = 1, .collectiblesRequired = 9}};
  return engine;
}

// A reply as the backend sends it, with the room's statuses and the client data.
std::shared_ptr<MetaMysterySpinResultVO> Reply(Core::Value statuses, std::int32_t level = 1) {
  const Core::Value data = Core::Value::Map({{"levelId", level},
                                             {"characterName", "Ada+de+L%C3%A9on%2B"},
                                             {"isIntroComplete", true},
                                             {"SkipCountForLevel", 2},
                                             {"HintCountForLevel", 1}});
  const Core::Value params =
      Core::Value::Map({{"type", "MetaMystery"},
                        {"subLevelStatus", std::move(statuses)},
                        {"currentLevel", Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(
                                             Config()->nodes[static_cast<std::size_t>(level - 1)])},
                        {"clientData", data}});
  const Core::Value reply = Core::Value::Map(
      {{"totalPayout", 0},
       {"metaGameWins", Core::Value::Map({{"status", Core::Value::Map({{"1", "INPROGRESS"}})}})},
       {"newGameState", Core::Value::Map({{"tokenBalance", 10}, {"miniGameState", params}})}});
  return IVBNetworkService::ConvertOrNull<MetaMysterySpinResultVO>(reply);
}

class MysteryReplies : public ::Testing::RuntimeTest {};

TEST_F(MysteryReplies, AReplyRebuildsTheRoomWhateverTheCaseOfItsStatuses) {
  MetaMysteryModel model;
  model.engineConfig = Config();
  const auto reply =
      Reply(Core::Value::Map({{"1", "completed"}, {"2", "UNLOCKED"}, {"3", "InProgress"}, {"4", "Locked"}}));
  ASSERT_NE(reply, nullptr);
  model.ApplyResult(reply);
  EXPECT_EQ(model.CurrentLevel(), 1);
  EXPECT_EQ(model.RoomId, 2);
  EXPECT_EQ(model.itemsFound, std::vector<std::int32_t>{1});
  EXPECT_EQ(model.activeItemsInRoom, (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(model.CharacterName, "Ada de L\u00e9on+");
  EXPECT_TRUE(model.IsIntroComplete);
  EXPECT_EQ(model.SkipCountForLevel, 2);
  EXPECT_EQ(model.PickCost(), 2);
  EXPECT_FALSE(model.AllRoomObjectsFound());
  EXPECT_EQ(model.GetItemStatus(3), ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
  EXPECT_THROW(model.GetItemStatus(5), std::out_of_range);
  EXPECT_EQ(model.GetItemStatusForLevel(7, 5), ENUM_NODE_PROGRESSION_STATUS::LOCKED);

  // A find recorded twice changes nothing; INPROGRESS blocks no completion, and an empty room is complete.
  model.AddItemFound(2);
  model.AddItemFound(2);
  EXPECT_TRUE(TakeError("Item already found : id = 2"));
  EXPECT_EQ(model.itemsFound, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(model.activeItemsInRoom, (std::vector<std::int32_t>{3, 4}));
  model.ApplyResult(Reply(Core::Value::Map({{"1", "COMPLETED"}, {"2", "COMPLETED"}, {"3", "INPROGRESS"}})));
  EXPECT_TRUE(model.AllRoomObjectsFound());
  model.ApplyResult(Reply(Core::Value::Map()));
  EXPECT_TRUE(model.AllRoomObjectsFound());
  EXPECT_TRUE(model.activeItemsInRoom.empty());
  model.ApplyResult(Reply(Core::Value::Map(), 2));
  EXPECT_EQ(model.PickCost(), 0);
}

TEST(MysteryModel, APickIsAffordableFromAFifthOfTheRequirement) {
  const struct {
    std::int32_t held, required;
    bool affordable;
  } cases[] = {{2, 12, true}, {1, 12, false}, {0, 4, true}, {3, 15, true}, {2, 15, false}};
  for (const auto& test : cases)
    EXPECT_EQ(MetaMysteryModel::CanAffordPick(test.held, test.required), test.affordable) << test.held;
}

TEST(MysteryModel, TheDetectiveNameComesBackAsTyped) {
  for (const std::string name : {"Ada Quill", "Jos\u00e9 O'Hara & Co. 100%", "a+b", ""}) {
    const std::string escaped = EscapeCharacterName(name);
    EXPECT_EQ(escaped.find(' '), std::string::npos) << escaped;
    EXPECT_EQ(UnescapeCharacterName(escaped), name);
  }
  EXPECT_EQ(EscapeCharacterName("Ada Quill"), "Ada+Quill");
  const MetaMysterySaveData fresh;
  EXPECT_EQ(fresh.levelId, -1);
  EXPECT_TRUE(fresh.itemsState.empty());
}

// The level's completion is posted once; a reply that leaves the level current (a reconnect answers the
// state as it stood) lets it be posted again, a few times at most.
TEST(MysteryModel, ALevelsCompletionIsClaimedOnce) {
  MetaMysteryModel model;
  model.SetCurrentLevel(1);
  EXPECT_TRUE(model.ClaimCompletion());
  EXPECT_FALSE(model.ClaimCompletion());
  model.ReleaseCompletion(1);
  EXPECT_TRUE(model.ClaimCompletion());
  model.ReleaseCompletion(1);
  EXPECT_TRUE(model.ClaimCompletion());
  model.ReleaseCompletion(1);
  EXPECT_FALSE(model.ClaimCompletion());
  model.SetCurrentLevel(2);
  model.ReleaseCompletion(1);
  EXPECT_TRUE(model.ClaimCompletion());
  EXPECT_FALSE(model.ClaimCompletion());
}

struct Heard final : Core::Object {
  std::vector<MetaGameDialogType> ended;
  std::int32_t completions = 0;
};

class MysteryScreens : public ::Testing::SceneTest {
 protected:
  template <class M>
  void Wire(M& mediator, VBSceneView& view) {
    mediator.InjectViewSignals(pause, resume, reset, resetPosition, toggle);
    mediator.view = &view;
    mediator.OnInit();
  }

  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal reset;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  MetaMysteryModel model;
  MetaMysteryAssets assets;
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// A reply that brings the room's last find after the find's script has ended completes the room, once; under
// the script it waits for the script's end.
TEST_F(MysteryScreens, ARoomCompletesWhenALateReplyBringsItsLastFind) {
  model.engineConfig = Config();
  model.SetCurrentLevel(1);
  auto& view = scene.CreateNode("Room").Add<MysteryRoomView>();
  auto& refs = scene.CreateNode("Refs").Add<MetaGameObjectRefs>();
  StartMysteryLevelSignal start;
  UpdateMysteryRoomSignal update;
  UpdateLevelInfoSignal levelInfo;
  MysteryLevelCompletionSignal completion;
  completion.AddListener(heard.Get(), [this](bool complete) { heard->completions += complete ? 1 : 0; });
  MysteryRoomMediator mediator;
  mediator.Init(view, model, assets, start, update, levelInfo, completion, refs);
  Wire(mediator, view);

  model.currentItemsStatus = {{1, ENUM_NODE_PROGRESSION_STATUS::COMPLETED},
                              {2, ENUM_NODE_PROGRESSION_STATUS::UNLOCKED}};
  update.Dispatch();
  model.currentItemsStatus[2] = ENUM_NODE_PROGRESSION_STATUS::COMPLETED;
  model.findScriptItem = 2;
  update.Dispatch();
  EXPECT_EQ(heard->completions, 0);
  model.findScriptItem = 0;
  update.Dispatch();
  update.Dispatch();
  EXPECT_EQ(heard->completions, 1);
}

// A clue tapped in the half second between the end of the previous clue's script and the report of that end
// has its own script still to play: the end of the previous script does not complete the room under it.
TEST_F(MysteryScreens, TheLastFindsScriptEndsTheRoomWhenItFollowsTheEndOfTheOneBefore) {
  model.engineConfig = Config();
  model.SetCurrentLevel(1);
  auto& refs = scene.CreateNode("Refs").Add<MetaGameObjectRefs>();
  UpdateMysteryRoomSignal update;
  ResetMysteryRoomSignal reset;
  ShowHintGlow glow;
  OnMysteryObjectClick click;
  ShowItemSelectionFeedBack feedBack;
  MetaGameMysteryDialogCompleted completed;
  UpdateLevelInfoSignal levelInfo;
  MysteryLevelCompletionSignal completion;
  completion.AddListener(heard.Get(), [this](bool complete) { heard->completions += complete ? 1 : 0; });
  std::vector<std::int32_t> scripts;
  feedBack.AddListener(heard.Get(),
                       [&scripts](MetaGameItemSelectionFeedBackVO vo) { scripts.push_back(vo.itemID); });
  std::vector<std::unique_ptr<MysteryRoomObjectMediator>> mediators;
  Engine::Node& room = scene.CreateNode("Room");
  room.SetActive(false);
  for (const std::int32_t id : {1, 2}) {
    auto& view = room.CreateChild("Item" + std::to_string(id)).Add<MysteryRoomObjectView>();
    view.ItemID = id;
    view.ItemInfo = MysteryItemInfo{.id = id, .name = "Clue", .award = 100};
    auto& mediator = *mediators.emplace_back(std::make_unique<MysteryRoomObjectMediator>());
    mediator.Init(view, model, assets, update, reset, glow, click, feedBack, completed, levelInfo, completion,
                  refs, nullptr);
    Wire(mediator, view);
  }
  model.currentItemsStatus = {{1, ENUM_NODE_PROGRESSION_STATUS::UNLOCKED},
                              {2, ENUM_NODE_PROGRESSION_STATUS::LOCKED}};
  mediators[0]->OnTap();
  StepSeconds(1.1);
  ASSERT_EQ(scripts, std::vector<std::int32_t>{1});
  // The first find's reply opens the second clue; its script is read to the end and, before that end is
  // reported, the second clue is tapped and its reply completes the room's statuses.
  model.currentItemsStatus = {{1, ENUM_NODE_PROGRESSION_STATUS::COMPLETED},
                              {2, ENUM_NODE_PROGRESSION_STATUS::UNLOCKED}};
  mediators[1]->OnTap();
  model.currentItemsStatus[2] = ENUM_NODE_PROGRESSION_STATUS::COMPLETED;
  completed.Dispatch(MetaGameDialogType::SelectionFeedBack);
  EXPECT_EQ(heard->completions, 0) << "the second clue's script is still to play";
  StepSeconds(1.1);
  EXPECT_EQ(scripts, (std::vector<std::int32_t>{1, 2}));
  completed.Dispatch(MetaGameDialogType::SelectionFeedBack);
  EXPECT_EQ(heard->completions, 1);
  for (auto& mediator : mediators) mediator->Cleanup();
}

// Item ids come from the backend: one of 0, one past the layout and one at a gap of the layout find no view.
TEST_F(MysteryScreens, AnItemIdWithoutAPlaceFindsNoView) {
  auto& view = scene.CreateNode("Room").Add<MysteryRoomView>();
  auto& first = scene.CreateNode("Item1").Add<MysteryRoomObjectView>();
  auto& third = scene.CreateNode("Item3").Add<MysteryRoomObjectView>();
  view.ItemViews = {&first, nullptr, &third};
  EXPECT_EQ(view.ItemView(1), &first);
  EXPECT_EQ(view.ItemView(3), &third);
  for (std::int32_t id : {0, 2, 4, -7, 2147483647}) {
    EXPECT_EQ(view.ItemView(id), nullptr) << id;
    EXPECT_TRUE(TakeError("has no place for item")) << id;
  }
}

// A timed script finished by a tap leaves no line of its timer behind: the script's end comes once, and the
// script that follows at once plays from its first line.
TEST_F(MysteryScreens, AFinishedTimedScriptLeavesNoStaleLine) {
  auto& references = scene.CreateNode("Assets").Add<MetaMysteryAssetReferences>();
  references.dialogConfigScriptableObject.MetaScreenIntroOutroData = {
      {.levelId = 1, .introDialogInfo = {{.CharacterId = 1, .Dialog = "intro"}}}};
  references.dialogConfigScriptableObject.MetaGameFTUEData = {
      {.levelId = 1,
       .ftueData = {{.CharacterId = 1, .Dialog = "first"}, {.CharacterId = 1, .Dialog = "second"}}}};
  references.SpriteMapping.CharacterMap.push_back(
      {.CharId = 1, .CharName = "Hobbs", .CharSprite = Engine::Sprite::Target(4, 4)});
  references.Init();
  assets.References = &references;
  // Under a switched-off parent the box never starts, so it needs no binder for its mediator.
  Engine::Node& parked = scene.CreateNode("Parked");
  parked.SetActive(false);
  Engine::Node& box = parked.CreateChild("Dialog");
  auto& line = box.CreateChild("Line").Add<Engine::Label>();
  auto& view = box.Add<MetaGameMysteryDialogView>();
  view.ShowDialogOnTimerBasic = true;
  view.suspectDialog = &line;
  ShowMetaDialog show;
  ShowItemSelectionFeedBack feedBack;
  MetaGameMysteryDialogCompleted completed;
  completed.AddListener(heard.Get(), [&](MetaGameDialogType type) {
    heard->ended.push_back(type);
    if (type == MetaGameDialogType::Intro) show.Dispatch({1, MetaGameDialogType::Ftue});
  });
  MetaGameMysteryDialogMediator mediator;
  mediator.Init(view, model, assets, show, feedBack, completed, nullptr);
  Wire(mediator, view);

  show.Dispatch({1, MetaGameDialogType::Intro});
  EXPECT_EQ(line.text, "intro");
  StepSeconds(0.4);
  mediator.NextLine();
  StepSeconds(0.7);
  EXPECT_EQ(heard->ended, std::vector<MetaGameDialogType>{MetaGameDialogType::Intro});
  EXPECT_EQ(line.text, "first");
  StepSeconds(3);
  EXPECT_EQ(heard->ended,
            (std::vector<MetaGameDialogType>{MetaGameDialogType::Intro, MetaGameDialogType::Ftue}));
  EXPECT_EQ(model.SkipCountForLevel, 0);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::mystery

namespace com::qorgames::videobingo::meta::mystery {
namespace {

// A new room waits for its intro, and a newcomer's for the first-time dialog after it: the command that waits
// goes with the screen's signals when the player leaves first, and one read to the end draws the room once.
class MysteryRoomOpening : public ::Testing::SceneTest {
 protected:
  MysteryRoomOpening() { CoroutineManager::Init(scene.CreateNode("Routines")); }

  // What the room's screen holds and takes with it.
  struct Screen {
    ResetMysteryRoomSignal reset;
    StartMysteryLevelSignal start;
    UpdateMysteryRoomSignal update;
    ShowMetaDialog show;
    MetaGameMysteryDialogCompleted completed;
    OnTLCCompleteSignal tlc;
    ProcessMysterySpinResult process;
    ShowMysteryLevelRewardPanel showReward;
    MysteryLevelRewardPanelClosed rewardClosed;
    OnMetaFTUEPopupClosed ftueClosed;
    NodeStatus nodeStatus;
    UpdateCollectible collectibles;
    MetaFTUEShowInfoSignal showInfo;
  };

  Core::Ref<MysteryRoomCommand> Open(bool newcomer, bool leftAtOnce = false) {
    model.engineConfig = Config();
    model.ApplyResult(Reply(Core::Value::Map({{"1", "INPROGRESS"}})));
    model.IsIntroComplete = false;
    player.IsFirstTimeUser = false;
    player.IsTLCFtueActive = newcomer;
    screen.emplace();
    screen->show.AddListener(&owner, [this](MetaGameDialogVO dialog) { shown.push_back(dialog.dialogType); });
    screen->update.AddListener(&owner, [this] { ++updates; });
    auto command = Core::Make<MysteryRoomCommand>();
    command->Init(true, model, screen->reset, screen->start, screen->update, screen->show, screen->completed,
                  screen->tlc, player, nullptr);
    command->Execute();
    const Core::Ref<MysteryRoomCommand> watched(command);
    command = nullptr;
    if (leftAtOnce) screen.reset();
    StepSeconds(0.6);
    return watched;
  }

  // A newcomer's reply: its command waits for the first-time popup.
  Core::Ref<MetaMysterySpinResultCommand> NewcomersReply() {
    model.engineConfig = Config();
    player.IsFirstTimeUser = false;
    player.IsTLCFtueActive = true;
    screen.emplace();
    screen->process.AddListener(&owner, [this] { ++processed; });
    auto command = Core::Make<MetaMysterySpinResultCommand>();
    command->InjectBase(Reply(Core::Value::Map({{"1", "INPROGRESS"}})), screen->collectibles, player,
                        screen->showInfo);
    command->Init(model, screen->process, screen->showReward, screen->rewardClosed, screen->ftueClosed,
                  screen->nodeStatus, refs, collections);
    command->Execute();
    const Core::Ref<MetaMysterySpinResultCommand> watched(command);
    command = nullptr;
    Step();
    return watched;
  }

  MetaMysteryModel model;
  PlayerModel player;
  CollectionsModel collections;
  MetaGameObjectRefs& refs = scene.CreateNode("Refs").Add<MetaGameObjectRefs>();
  std::optional<Screen> screen;
  int processed = 0;
  std::vector<MetaGameDialogType> shown;
  int updates = 0;
};

TEST_F(MysteryRoomOpening, LeavingWithADialogOpenTakesTheCommandWithTheScreen) {
  for (const bool newcomer : {false, true}) {
    SCOPED_TRACE(newcomer ? "a newcomer" : "a returning player");
    shown.clear();
    const Core::Ref<MysteryRoomCommand> command = Open(newcomer);
    ASSERT_EQ(shown, std::vector<MetaGameDialogType>{MetaGameDialogType::Intro});
    if (newcomer) {
      screen->completed.Dispatch(MetaGameDialogType::Intro);
      ASSERT_EQ(shown,
                (std::vector<MetaGameDialogType>{MetaGameDialogType::Intro, MetaGameDialogType::Ftue}));
    }
    EXPECT_TRUE(command) << "the open dialog keeps it";
    screen.reset();
    Step();
    EXPECT_FALSE(command) << "it goes with the screen";
    EXPECT_EQ(updates, 0);
  }
}

TEST_F(MysteryRoomOpening, AScreenLeftBeforeTheRoomIsShownTakesTheCommandWithIt) {
  const Core::Ref<MysteryRoomCommand> command = Open(true, true);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(updates, 0);
  Step();
  EXPECT_FALSE(command);
}

TEST_F(MysteryRoomOpening, TheDialogsReadToTheEndDrawTheRoomOnceAndLetTheCommandGo) {
  const Core::Ref<MysteryRoomCommand> command = Open(true);
  screen->completed.Dispatch(MetaGameDialogType::Intro);
  EXPECT_TRUE(model.IsIntroComplete);
  EXPECT_EQ(updates, 0) << "the first-time dialog is still open";
  screen->completed.Dispatch(MetaGameDialogType::Ftue);
  EXPECT_EQ(updates, 1);
  Step();
  EXPECT_FALSE(command);
  screen->completed.Dispatch(MetaGameDialogType::Ftue);
  EXPECT_EQ(updates, 1);
}

TEST_F(MysteryRoomOpening, AReplyWaitingForTheFirstTimePopupGoesWithTheScreenOrGoesOnOnceItCloses) {
  Core::Ref<MetaMysterySpinResultCommand> command = NewcomersReply();
  EXPECT_TRUE(command) << "the open popup keeps it";
  screen.reset();
  Step();
  EXPECT_FALSE(command) << "it goes with the screen";

  command = NewcomersReply();
  screen->ftueClosed.Dispatch();
  StepSeconds(0.6);
  EXPECT_EQ(processed, 0)
      << "the reward's turn comes half a second after the popup, the end half a second later";
  StepSeconds(0.6);
  EXPECT_EQ(processed, 1);
  EXPECT_FALSE(command);
}

// The game screen on the mystery's own bindings below the round.
class MysteryGameScreen : public Testing::RoundScene {
 protected:
  MysteryGameScreen() {
    BindRoundWithCommands();
    round->Bind<EnableUIInteraction>();
    round->Bind<CheckMilestoneCompleteSignal>();
    round->Start();
    binder = &scene.CreateNode("Mystery").Add<MetagameMystery>();
    binder->InstallBindings(*meta);
    meta->BindInstance<MetaGameObjectRefs>(refs);
    meta->Start();
  }

  Core::Own<Core::Container> meta = Core::Make<Core::Container>(round.Get());
  MetagameMystery* binder = nullptr;
  MetaGameObjectRefs& refs = scene.CreateNode("Refs").Add<MetaGameObjectRefs>();
};

// A reply that finishes the game marks it in the log and raises the game's completion once, through the room
// command.
TEST_F(MysteryGameScreen, AFinishedGameIsMarkedAndCompletesOnce) {
  Engine::Node& parked = scene.CreateNode("Parked");
  parked.SetActive(false);
  auto& view = parked.CreateChild("Game").Add<MysteryGameView>();
  MysteryGameMediator mediator;
  mediator.Init(view, meta->Resolve<MetaMysteryModel>(), meta->Resolve<MetaMysteryAssets>(),
                meta->Resolve<ProcessMysterySpinResult>(), meta->Resolve<ShowMysteryLevelRewardPanel>(),
                meta->Resolve<LoadMysteryRoomSignal>(), meta->Resolve<OnTLCCompleteSignal>(),
                meta->Resolve<ShowDialogSignal>(), refs);
  mediator.InjectViewSignals(Get<PauseViewSignal>(), Get<ResumeViewSignal>(), Get<ResetViewSignal>(),
                             Get<ResetViewPositionSignal>(), Get<ToggleInteraction>());
  mediator.view = &view;
  mediator.OnInit();
  int completions = 0;
  meta->Resolve<OnTLCCompleteSignal>().AddListener(&owner, [&completions] { ++completions; });
  meta->Resolve<MetaMysteryModel>().SetMetaGameComplete(true);
  meta->Resolve<ProcessMysterySpinResult>().Dispatch();
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(std::ranges::count_if(notes,
                                  [](const std::string& line) {
                                    return line.find("  *********  MetagameComplete ******* ") !=
                                           std::string::npos;
                                  }),
            1);
  mediator.Cleanup();
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::mystery
