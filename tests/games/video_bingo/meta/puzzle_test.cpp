// The picture collection's records, its model as replies fill it, the requests it sends, and the board's
// commands for a swap, a solved picture and the closing of the board.
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/meta/puzzle/puzzle.h"
#include "games/video_bingo/meta/puzzle/views.h"
#include "games/video_bingo/round/caller.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

// Checks a collection of eleven pictures from parsed replies to the board and the map. Reply
// builds a spin result from JSON, ProcessData writes it into a model that InitModel has laid out,
// and BuildRoot turns the model back into a save request. On the board, commands work through the
// shared model and signals: taps select and swap, and the report of the finished animation settles
// the swap. Level keys in replies count from 1, while picture ids and list indexes count from 0.
std::shared_ptr<MetagameCollection1SpinResultVO> Reply(const std::string& wins) {
  return IVBNetworkService::ConvertOrNull<MetagameCollection1SpinResultVO>(Core::ParseJson(
      R"({"totalPayout": 0, "metaGameWins": )" + wins +
      R"(, "newGameState": {"tokenBalance": 100, "collectiblesRequired": 6, "miniGameState": {"status": {}}}})"));
}

// The model as an opening leaves it, before any engine configuration.
MetagameCollection1Model& Filled(MetagameCollection1Model& model) {
  // A null engine still lays out all eleven pictures and locations, which is why the tests can
  // index puzzlesData and locationsData right after this call.
  InitMetagameCollection1Command::InitModel(model, nullptr);
  return model;
}

TEST(PuzzleRecords, StatusesOrdersAndTheCurrentLevel) {
  EXPECT_EQ(MetaUtility::StatusToEnum("INPROGRESS"), ENTRY_STATUS::InProgress);
  // The match is case-sensitive, and text that matches no status falls back to locked.
  EXPECT_EQ(MetaUtility::StatusToEnum("inprogress"), ENTRY_STATUS_Locked);
  EXPECT_EQ(MetaUtility::StatusToString(7), "NONE");
  EXPECT_EQ(MetaUtility::StatusToString(-1), "NONE");
  // The order is random, so one draw would prove little. For each draw no slot may hold its own
  // piece, so a new picture never starts with a piece already home, and the sorted copy must be 0
  // to 5, which rules out lost or doubled pieces.
  for (int draw = 0; draw < 500; ++draw) {
    const std::vector<std::int32_t> order = MetaUtility::GetRandomOrder(6);
    ASSERT_EQ(order.size(), 6u);
    for (std::int32_t slot = 0; slot < 6; ++slot) ASSERT_NE(order[static_cast<std::size_t>(slot)], slot);
    std::vector<std::int32_t> sorted = order;
    std::ranges::sort(sorted);
    ASSERT_EQ(sorted, MetaUtility::GetOredredList(6));
  }
  VBCollectionMiniGameSpinParams params;
  // Level "3" is the one in progress and comes back as 2, its index from 0; the merely unlocked
  // level 2 is passed over. With no level in progress the result is -1.
  params.status = Core::ParseJson(R"({"1": "COMPLETED", "2": "UNLOCKED", "3": "INPROGRESS"})");
  EXPECT_EQ(params.GetCurrentMetagameLevel(), 2);
  params.status = Core::ParseJson(R"({"1": "COMPLETED", "2": "COMPLETED"})");
  EXPECT_EQ(params.GetCurrentMetagameLevel(), -1);
  // The index counts from 0 but the image names count from 1: index 0 starts at Puzzle_01_01 and
  // index 10 ends at Puzzle_11_06.
  EXPECT_EQ(CollectionStaticData::GetPuzzleStaticData(0).images.front(), "Puzzle_01_01");
  EXPECT_EQ(CollectionStaticData::GetPuzzleStaticData(10).images.back(), "Puzzle_11_06");
}

TEST(PuzzleRecords, ANewRootAndTheSaveOfTheOpenPicture) {
  const Core::Value root = VBCollectionMiniGameRoot().ToValue();
  EXPECT_EQ(root["engineConfig"].TryText(), "useSUMM");
  EXPECT_EQ(root["tokensBet"].ToInt64(), 100);
  EXPECT_EQ(root["state"]["miniGameState"]["isComplete"], Core::Value(false));
  // With nothing to save, the positions go out as an empty array, not as null or a left-out key.
  EXPECT_EQ(root["state"]["miniGameState"]["tilePositions"], Core::Value::Array());

  MetagameCollection1Model model;
  Filled(model).currentPuzzleId = 2;
  model.puzzleSetData.puzzlesData[2].order = {1, 2, 0, 4, 5, 3};
  // The open picture is now the current one, both 2, and this is what lets its order into the
  // save.
  model.openPuzzleId = 2;
  EXPECT_EQ(SaveMetagameDataCommand::BuildRoot(model)->ToValue()["state"]["miniGameState"]["tilePositions"],
            Core::ParseJson("[1, 2, 0, 4, 5, 3]"));
  // A completed picture on the board is not the current one: nothing of its order goes.
  model.openPuzzleId = 0;
  EXPECT_EQ(SaveMetagameDataCommand::BuildRoot(model)->ToValue()["state"]["miniGameState"]["tilePositions"],
            Core::Value::Array());
}

TEST(PuzzleModel, AReplyGivesThePictureInProgressItsSavedOrder) {
  MetagameCollection1Model model;
  // Level "3" is in progress, so the six saved positions go to picture 2, which then no longer
  // counts as new. Level "1" is completed, and picture 0 has its pieces in plain order 0 to 5.
  MetagameCollection1SpinResultCommand::ProcessData(
      Filled(model), *Reply(R"({"tokensEarned": 0, "tilePositions": [1, 2, 0, 4, 5, 3],
                        "levelStatus": {"1": "COMPLETED", "2": "COMPLETED", "3": "INPROGRESS", "4": "LOCKED"}})"));
  EXPECT_EQ(model.puzzleSetData.puzzlesData[2].order, (std::vector<std::int32_t>{1, 2, 0, 4, 5, 3}));
  EXPECT_FALSE(model.puzzleSetData.puzzlesData[2].isNew);
  EXPECT_EQ(model.puzzleSetData.puzzlesData[0].order, MetaUtility::GetOredredList(6));
  EXPECT_EQ(model.currentPuzzleId, 2);
  EXPECT_EQ(model.mapData.locationsData[1].status, ENTRY_STATUS::Completed);

  MetagameCollection1Model fresh;
  // One position is missing here. The saved list is dropped as a whole, and the picture gets a
  // fresh order of six pieces and stays marked as new.
  MetagameCollection1SpinResultCommand::ProcessData(
      Filled(fresh), *Reply(R"({"tokensEarned": 0, "tilePositions": [1, 2, 0, 4, 5],
                        "levelStatus": {"1": "INPROGRESS"}})"));
  EXPECT_TRUE(fresh.puzzleSetData.puzzlesData[0].isNew) << "five positions are no order";
  EXPECT_EQ(fresh.puzzleSetData.puzzlesData[0].order.size(), 6u);
}

TEST(PuzzleModel, AllCompletedEndsTheCollectionAndOpeningsAgainAddNothing) {
  MetagameCollection1Model model;
  Filled(model).currentPuzzleId = 10;
  std::string statuses;
  // Joins the keys "1" to "11", each COMPLETED, with a comma before every entry but the first, so
  // that the text stays valid JSON.
  for (int level = 1; level <= 11; ++level)
    statuses += (level > 1 ? ", " : "") + ("\"" + std::to_string(level) + "\": \"COMPLETED\"");
  MetagameCollection1SpinResultCommand::ProcessData(model, *Reply(R"({"levelStatus": {)" + statuses + "}}"));
  EXPECT_TRUE(model.metagameComplete);
  // No level is in progress in this reply, so the current picture keeps its earlier value of 10
  // and does not become -1.
  EXPECT_EQ(model.currentPuzzleId, 10);
  // A second opening must not append another eleven entries; it does put the current picture back
  // to -1 until a reply names one.
  InitMetagameCollection1Command::InitModel(model, nullptr);
  EXPECT_EQ(model.puzzleSetData.puzzlesData.size(), 11u);
  EXPECT_EQ(model.mapData.locationsData.size(), 11u);
  EXPECT_EQ(model.currentPuzzleId, -1);

  auto other = std::make_shared<VBCollectionMiniGameEngine>();
  other->id = "TilePuzzleMiniGame";
  InitMetagameCollection1Command::InitModel(model, other);
  EXPECT_FALSE(model.isInitDataReceived) << "the engine's id must be the collection's";
  other->id = MetagameCollection1Constants::METAGAME_ID;
  // Node id 1 configures picture 0, whose name is then read through a static call and not through
  // the model. GetCollectiblesRequiredForLevel, by contrast, takes the level counted from 1.
  other->tileNodes = {{.id = 1, .collectiblesRequired = 6, .tokenAward = 2000, .name = "Old Mill"}};
  InitMetagameCollection1Command::InitModel(model, other);
  EXPECT_TRUE(model.isInitDataReceived);
  EXPECT_EQ(CollectionStaticData::GetPuzzleStaticData(0).config.name, "Old Mill");
  EXPECT_EQ(model.GetCollectiblesRequiredForLevel(1), 6);
}

// The board's commands on their signals, as the binder pairs them.
class PuzzleBoard : public ::Testing::RuntimeTest {
 protected:
  // The listeners keep what the commands send: highlights as a full sequence, responsiveness and
  // grays as the last value for each piece, swaps and completions as counts.
  PuzzleBoard() {
    Filled(model).currentPuzzleId = 0;
    highlight->AddListener(&owner, [this](std::int32_t id, bool on) { highlights.emplace_back(id, on); });
    responsive->AddListener(&owner, [this](std::int32_t id, bool on) { responsiveness[id] = on; });
    grayed->AddListener(&owner, [this](std::int32_t id, bool gray) { grays[id] = gray; });
    swap->AddListener(&owner, [this](std::int32_t, std::int32_t) { ++swaps; });
    complete->AddListener(&owner, [this] { ++completions; });
  }
  // Each tap runs a new command, so the piece chosen by the first tap reaches the second through
  // clickedPcId in the model. The local handle ends with this function, yet the later dispatch of
  // swapDone still has to finish the swap.
  void Tap(std::int32_t piece) {
    Core::Own<PuzzlePcClickCommand> command = Core::Make<PuzzlePcClickCommand>();
    command->Init(piece, model, *highlight, *responsive, *grayed, *swap, *swapDone, *complete, nullptr);
    command->Execute();
  }

  MetagameCollection1Model model;
  Core::Own<PuzzlePieceHighlight> highlight = Core::Make<PuzzlePieceHighlight>();
  Core::Own<PuzzlePieceResponsive> responsive = Core::Make<PuzzlePieceResponsive>();
  Core::Own<PuzzlePieceGrayed> grayed = Core::Make<PuzzlePieceGrayed>();
  Core::Own<SwapPieces> swap = Core::Make<SwapPieces>();
  Core::Own<SwapAnimComplete> swapDone = Core::Make<SwapAnimComplete>();
  Core::Own<PuzzleComplete> complete = Core::Make<PuzzleComplete>();
  std::vector<std::pair<std::int32_t, bool>> highlights;
  std::map<std::int32_t, bool> responsiveness;
  std::map<std::int32_t, bool> grays;
  int swaps = 0;
  int completions = 0;
};

TEST_F(PuzzleBoard, ASwapThatBringsAPieceHomeLeavesTheOtherGrayAndResponsive) {
  // The slot is the index and the piece is the value: slot 0 holds piece 1 and slot 2 holds piece
  // 0. Tapping pieces 1 and 0 exchanges those two values, giving {0, 2, 1, 3, 4, 5}; taps name
  // pieces, not slots.
  model.puzzleSetData.puzzlesData[0].order = {1, 2, 0, 3, 4, 5};
  Tap(1);
  Tap(0);
  EXPECT_EQ(model.puzzleSetData.puzzlesData[0].order, (std::vector<std::int32_t>{0, 2, 1, 3, 4, 5}));
  // The order is already changed at this point, before the animation ends; the flag shuts out
  // further taps until swapDone arrives.
  EXPECT_TRUE(model.swapInProgress);
  Tap(4);
  EXPECT_EQ(swaps, 1) << "a tap during a swap does nothing";
  swapDone->Dispatch();
  EXPECT_FALSE(model.swapInProgress);
  EXPECT_EQ(model.puzzleSetData.clickedPcId, -1);
  // Piece 0 is home in slot 0, so it gets its colour and takes no more taps. Piece 1 now lies in
  // slot 2 and must stay movable, and as pieces 1 and 2 are both out of place the picture is not
  // complete.
  EXPECT_FALSE(grays[0]);
  EXPECT_FALSE(responsiveness[0]);
  EXPECT_TRUE(grays[1]);
  EXPECT_TRUE(responsiveness[1]);
  EXPECT_EQ(completions, 0);
}

TEST_F(PuzzleBoard, TheLastSwapCompletesThePictureAndATapTwiceDeselects) {
  // One exchange away from solved. The double tap on piece 3 comes first, to show that a dropped
  // selection does not take part in the swap of 0 and 1 that follows.
  model.puzzleSetData.puzzlesData[0].order = {1, 0, 2, 3, 4, 5};
  Tap(3);
  Tap(3);
  EXPECT_EQ(model.puzzleSetData.clickedPcId, -1);
  EXPECT_EQ(highlights.back(), std::pair(3, false));
  Tap(0);
  Tap(1);
  swapDone->Dispatch();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(model.puzzleSetData.puzzlesData[0].order, MetaUtility::GetOredredList(6));
}

TEST_F(PuzzleBoard, ClosingACompletedPictureGoesBackToTheMapWithoutLeaving) {
  auto progression = Core::Make<ProgressionPanelResponsiveness>();
  auto save = Core::Make<SaveMetaGameDataSignal>();
  auto completion = Core::Make<MetaNodeCompletionSignal>();
  auto show = Core::Make<ShowMetagameCollection1>();
  int saves = 0;
  int completions = 0;
  int shows = 0;
  save->AddListener(&owner, [&](bool) { ++saves; });
  completion->AddListener(&owner, [&] { ++completions; });
  show->AddListener(&owner, [&] { ++shows; });
  const auto close = [&] {
    Core::Own<PuzzlePanelClosedCommand> command = Core::Make<PuzzlePanelClosedCommand>();
    command->Init(model, *progression, *save, *completion, *show);
    command->Execute();
  };
  model.initDone = true;
  model.currentPuzzleId = 3;
  model.puzzleSetData.puzzlesData[3].status = ENTRY_STATUS::InProgress;
  // Picture 1 is open while 3 is the current one, so closing has no order to save and just leads
  // back to the map.
  model.openPuzzleId = 1;
  close();
  EXPECT_EQ(model.openPuzzleId, -1);
  EXPECT_EQ(saves, 0) << "the current picture's order stays with the game";
  EXPECT_EQ(shows, 1);
  // A solved current picture takes the other way out: the completion signal goes out and the map
  // is not shown again.
  model.currentPuzzleSolved = true;
  close();
  EXPECT_EQ(completions, 1);
  model.initDone = false;
  close();
  // The sum of 2 is the one show and the one completion from the earlier closings, so this third
  // closing sent neither signal.
  EXPECT_EQ(shows + completions, 2) << "before the map's first show, closing changes nothing more";
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::collection1

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

// The map's pages follow the current puzzle from the first one on: a new player opens on the first page.
class PuzzleMapPages : public ::Testing::SceneTest {
 protected:
  PuzzleMapPages() {
    Filled(model);
    // Nine pictures to a page and two pages, matching the two groups added below: pictures 0 to 8
    // lie on page 0, and 9 and 10 on page 1.
    model.screenInfo = {9, 2};
    auto& root = scene.CreateNode("Map");
    map = &root.Add<ProgressionMapView>();
    map->MapScreenOnTLCComplete = ENUM_MAP_SCREEN::LAST_PAGE;
    for (const char* name : {"Page1", "Page2"})
      map->MapScreens.emplace_back(&root.CreateChild(name).Add<MapLocationGroupView>());
    auto& binder = root.CreateChild("Binder").Add<MetagameCollection_1>();
    mediator.Init(*map, model, assets, collections, dialog, binder, show, update, reward);
  }

  MetagameCollection1Model model;
  MetagameCollectionAssets assets;
  CollectionsModel collections;
  ShowDialogSignal dialog;
  ShowProgressionPanel show;
  MapUpdate update;
  ShowPuzzleRewardPanel reward;
  // Declared after the model and the signals handed to its Init, so it is destroyed before them.
  ProgressionMapMediator mediator;
  ProgressionMapView* map = nullptr;
};

TEST_F(PuzzleMapPages, TheCurrentPuzzlesPageAndThePagesBeforeItAreReachable) {
  const std::pair<std::int32_t, std::int32_t> pages[] = {{0, 0}, {4, 0}, {8, 0}, {9, 1}, {10, 1}};
  for (const auto& [current, page] : pages) {
    model.currentPuzzleId = current;
    EXPECT_EQ(mediator.GetScreenNumber(), page) << current;
    // GetScreenNumber works the page out, and this call brings it to the map. Pages up to the
    // current one are open: picture 9 lies on page 1, so two are available.
    mediator.UpdateMapScreen();
    EXPECT_EQ(map->availableScreens, page + 1) << current;
    EXPECT_EQ(map->activeScreen, page) << current;
  }
  model.SetMetaGameComplete(true);
  // Picture 0 would by itself mean page 0 with one page open; completion overrides it, and
  // LAST_PAGE, set in the constructor, picks page 1.
  model.currentPuzzleId = 0;
  EXPECT_EQ(mediator.GetScreenNumber(), 1) << "the whole collection complete shows the last page";
  mediator.UpdateMapScreen();
  EXPECT_EQ(map->availableScreens, 2);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::collection1
