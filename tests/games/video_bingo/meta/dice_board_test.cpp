// The dice board's records as replies bring them, the confirmation of a roll, the requests of a roll, a
// level's completion and a save, and the board's walk round its loop.
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/meta/dice_board/dice_board.h"
#include "games/video_bingo/meta/dice_board/views.h"
#include "games/video_bingo/meta/newcomers_reply.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::meta::diceBoard {
namespace {

// Builds a whole reply around the given metaGameWins and converts it to the record through the
// network service's own conversion. The rest is fixed: level 1, 200 coins and four CANDY1 in the
// client data. With isTap and stats a test varies the tap flag and the counts of taps and moves.
std::shared_ptr<MetaDiceBoardSpinResultVO> Reply(const std::string& wins, bool isTap = true,
                                                 const std::string& stats = R"("tapsPL": 3, "movedPL": 11)") {
  const std::string clientData = R"({"levelId": 1, "isTap": )" + std::string(isTap ? "true" : "false") +
                                 ", " + stats + R"(, "coinsPL": 200, "candysPL": {"CANDY1": 4}})";
  const Core::Value reply = Core::ParseJson(R"({"totalPayout": 1000, "metaGameCompletionTriggered": false,
    "metaGameWins": )" + wins + R"(, "newGameState": {"tokenBalance": 5000, "collectibles": {"1": 7},
      "miniGameState": {"type": "DiceBoard", "currentLevel": {"id": 1}, "clientData": )" +
                                            clientData + "}}}");
  return IVBNetworkService::ConvertOrNull<MetaDiceBoardSpinResultVO>(reply);
}

// A roll that still needs confirming: the start position is 14 while the roll leads to 2. The
// positions are given as they are, not worked out from diceNumber. CANDY2 stands ahead of CANDY1
// and the award names mix their case, because the tests check both order and case.
constexpr char kRoll[] = R"({"diceState": {"rollCount": 2, "collectiblesRequired": 2},
  "currentLevelState": {"startPosition": 14, "itemState": {"CANDY2": {"itemsColleced": 7, "itemsRequired": 5},
                                                           "CANDY1": {"itemsColleced": 1, "itemsRequired": 5}}},
  "diceResult": {"diceNumber": 4, "fromPosition": 14, "toPosition": 2, "awardType": "item",
                 "awards": {"level_complete": 5000, "Bucket": 1000}}})";

class DiceBoardModelTest : public ::Testing::RuntimeTest {
 protected:
  // Level 1 is the level that Reply names, so a reply finds it here. Its board number and its
  // tiles exist only in this configuration, not in the reply.
  DiceBoardModelTest() {
    model.engineConfig = std::make_shared<MetaDiceBoardGameEngine>();
    MetaDiceBoardLevelInfo level;
    level.id = 1;
    level.boardId = 2;
    level.levelAward = 5000;
    level.tiles[2] = {"CANDY1", "ITEM", 3};
    model.engineConfig->levels.push_back(level);
  }
  MetaDiceBoardModel model;
};

// Award names are read ignoring case; the buckets keep the reply's order; the reply's statistics are taken.
TEST_F(DiceBoardModelTest, ARollReplyFillsTheModel) {
  MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(kRoll));
  // The reply names only level 1; board 2 and the tile's count of 3 come from the configured
  // level.
  EXPECT_EQ(model.BoardId, 2);
  EXPECT_EQ(model.currentTilesState.at(2).awardCount, 3);
  EXPECT_EQ(model.currentDiceResult->GetAwardType(), E_META_TILE_AWARD_TYPE::ITEM);
  EXPECT_EQ(model.GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE::LEVEL_COMPLETE), 5000);
  EXPECT_TRUE(model.HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE::BUCKET));
  EXPECT_FALSE(model.HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE::TOKEN));
  // Asking for the amount of an award that the roll lacks throws, so a caller that is not sure has
  // to ask HasTokenAwardOfType first.
  EXPECT_THROW(model.GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE::TOKEN), std::out_of_range);
  const auto buckets = model.currentLevelInfoState.GetBucketState();
  ASSERT_EQ(buckets.size(), 2u);
  EXPECT_EQ(buckets[0].first, E_META_BOARD_TILE_TYPE::CANDY2);
  EXPECT_EQ(buckets[1].first, E_META_BOARD_TILE_TYPE::CANDY1);
  EXPECT_EQ(model.diceTapsPerLevel, 3);
  EXPECT_EQ(model.positionsMovedPerLevel, 11);
  EXPECT_EQ(model.candysWonPerLevel["CANDY1"].ToInt64(), 4);
}

// A reply without a roll keeps the awards, but none is answered for, so it shows no roll and completes no
// level.
TEST_F(DiceBoardModelTest, AReplyWithoutARollAnswersNoAward) {
  MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(kRoll));
  MetaDiceBoardSpinResultCommand::TakeResult(
      model, Reply(R"({"diceState": {"rollCount": 0}, "currentLevelState": {"startPosition": 2}})", false));
  EXPECT_FALSE(model.currentDiceResult);
  // Both awards of the first roll, 5000 and 1000, are still stored. HasTokenAwardOfType answers
  // false all the same, so AwardPayouts must not be read by itself as the current roll's awards.
  EXPECT_EQ(model.AwardPayouts.size(), 2u);
  EXPECT_FALSE(model.HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE::LEVEL_COMPLETE));
  EXPECT_FALSE(model.NeedsAckCall()) << "nothing to confirm";
}

// A name of no member stops the reply: the award kinds, the tile and sprite types and a level not configured.
TEST_F(DiceBoardModelTest, AnUnknownNameOrLevelStopsTheReply) {
  std::string roll = kRoll;
  // JACKPOT replaces one award key in a copy of the roll, so the rest of the reply stays valid and
  // that name alone causes the error.
  roll.replace(roll.find("Bucket"), 6, "JACKPOT");
  EXPECT_THROW(MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(roll)), std::invalid_argument);
  EXPECT_THROW(ParseTileType("CANDY9"), std::invalid_argument);
  model.engineConfig->levels.clear();
  // The two lookups answer 0 for a level that is not configured, while applying a reply for it
  // throws. A caller of the lookups therefore has to treat 0 as a possible missing level.
  EXPECT_EQ(model.GetBoardId(1), 0);
  EXPECT_EQ(model.GetAwardForLevel(1), 0);
  EXPECT_THROW(MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(kRoll)), std::out_of_range);
}

TEST(DiceBoardSprites, ATokenOrASingleCandyShowsItsOwnSpriteMoreCandiesTheGroup) {
  using Sprite = E_META_BOARD_TILE_SPRITE_TYPE;
  // Only a count of exactly one gives a candy its single sprite, so 0 falls to the group just as 3
  // does; a token ignores the count. Lower-case candy4 shows that the name is matched ignoring
  // case.
  const struct {
    const char* type;
    std::int32_t count;
    Sprite sprite;
  } cases[] = {{"CANDY2", 1, Sprite::CANDY2},
               {"CANDY2", 0, Sprite::CANDY2_GROUP},
               {"candy4", 3, Sprite::CANDY4_GROUP},
               {"TOKEN", 5, Sprite::TOKEN},
               {"TOKEN", 1, Sprite::TOKEN}};
  for (const auto& c : cases)
    EXPECT_EQ(MetaDiceBoardModel::GetSpriteType(c.type, c.count), c.sprite) << c.type << " " << c.count;
}

// A roll is confirmed until the backend's start position is the roll's destination. The confirmation's reply
// changes only what the confirmation reports and keeps its statistics, which the next roll echoes; a backend
// that never answers the destination is asked a few times, and the roll is shown then.
TEST_F(DiceBoardModelTest, AConfirmationIsSentUntilItMatchesAndAtMostAFewTimes) {
  MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(kRoll));
  ASSERT_TRUE(model.NeedsAckCall());
  // Marks the next reply as the answer to a confirmation. TakeResult goes by that state in
  // deciding how much of the reply to apply, so this call has to come before the reply is taken.
  model.BeginAckCall();
  MetaDiceBoardSpinResultCommand::TakeResult(
      model,
      Reply(R"({"diceState": {"rollCount": 0}, "currentLevelState": {"startPosition": 2, "itemState": {}}})",
            true, R"("tapsPL": 4, "movedPL": 15)"));
  EXPECT_EQ(model.startPositionFromACK, 2);
  EXPECT_EQ(model.currentDiceState.rollCount, 2) << "a confirmation's reply is not applied";
  EXPECT_EQ(model.currentDiceResult->toPosition, 2);
  EXPECT_EQ(model.currentLevelInfoState.GetBucketState().size(), 2u);
  EXPECT_EQ(model.diceTapsPerLevel, 4) << "the confirmation's statistics are kept";
  // The request must echo 15, the confirmation's count, and not the 11 that came with the roll.
  EXPECT_EQ(OnMetaDiceBoardNodeCompletionCommand::BuildRoot(true, model)
                ->ToValue()["state"]["miniGameState"]["clientData"]["movedPL"]
                .ToInt64(),
            15);
  EXPECT_FALSE(model.NeedsAckCall()) << "the positions agree";
  EXPECT_FALSE(model.isAckCall);

  // A start position of 9 against the destination 2 reopens the question without another reply, so
  // the loop below can end only by the limit of calls.
  model.startPositionFromACK = 9;
  std::int32_t sent = 0;
  // The bound of 10 keeps the test finite should the limit not hold. NeedsAckCall changes state as
  // well as answering, so it is asked once a round; after its refusal ackCalls is back at 0 and
  // the next roll has its full number of tries.
  while (model.NeedsAckCall() && sent < 10) {
    model.BeginAckCall();
    ++sent;
  }
  EXPECT_EQ(sent, MetaDiceBoardConstants::MAX_ACK_CALLS);
  EXPECT_FALSE(model.isAckCall);
  EXPECT_EQ(model.ackCalls, 0);
}

TEST_F(DiceBoardModelTest, TheRequestsOfARollACompletionAndASave) {
  MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(kRoll));
  model.isAckCall = true;
  // The first argument tells a roll from a finished level: true sends isTap and isSubLevelComplete
  // as true along with the model's counts, false sends both as false.
  const Core::Value roll = OnMetaDiceBoardNodeCompletionCommand::BuildRoot(true, model)->ToValue();
  const Core::Value& params = roll["state"]["miniGameState"];
  EXPECT_EQ(params["ack"], Core::Value(true));
  EXPECT_EQ(params["isComplete"], Core::Value(false));
  EXPECT_EQ(params["isSubLevelComplete"], Core::Value(true));
  EXPECT_EQ(params["saveData"], Core::Value(true));
  EXPECT_EQ(params["currentLevel"]["id"].ToInt64(), 0) << "the level travels in the client data only";
  EXPECT_EQ(params["clientData"]["levelId"].ToInt64(), 1);
  EXPECT_EQ(params["clientData"]["isTap"], Core::Value(true));
  EXPECT_EQ(params["clientData"]["tapsPL"].ToInt64(), 3);
  EXPECT_EQ(roll["engineConfig"].TryText(), "useSUMM");
  EXPECT_EQ(roll["tokensBet"].ToInt64(), 100);

  // A finished level starts its counts afresh, so the request carries 0 taps where the model has
  // 3. Building it does not clear the model's coins: the save further down still sends all 200.
  const Core::Value done =
      OnMetaDiceBoardNodeCompletionCommand::BuildRoot(false, model)->ToValue()["state"]["miniGameState"];
  EXPECT_EQ(done["isSubLevelComplete"], Core::Value(false));
  EXPECT_EQ(done["clientData"]["isTap"], Core::Value(false));
  EXPECT_EQ(done["clientData"]["tapsPL"].ToInt64(), 0);
  EXPECT_TRUE(done["clientData"]["candysPL"].Members().empty());

  // With true the save names level -1 in place of the model's level 1; with false it carries the
  // model's coins and leaves isTap false.
  const Core::Value click =
      SaveMetaDiceBoardDataCommand::BuildRoot(true, model)->ToValue()["state"]["miniGameState"];
  EXPECT_EQ(click["clientData"]["levelId"].ToInt64(), -1);
  const Core::Value save =
      SaveMetaDiceBoardDataCommand::BuildRoot(false, model)->ToValue()["state"]["miniGameState"];
  EXPECT_EQ(save["clientData"]["coinsPL"].ToInt64(), 200);
  EXPECT_EQ(save["clientData"]["isTap"], Core::Value(false));
  // Once the whole game is complete, a save leaves clientData empty but still sets saveData.
  model.SetMetaGameComplete(true);
  const Core::Value last =
      SaveMetaDiceBoardDataCommand::BuildRoot(false, model)->ToValue()["state"]["miniGameState"];
  EXPECT_FALSE(last["clientData"].HasValue());
  EXPECT_EQ(last["saveData"], Core::Value(true));
}

// The board on plain nodes: twenty tiles numbered 1 to 20 under the board's level object and a walker.
class DiceBoardWalk : public ::Testing::SceneTest {
 protected:
  DiceBoardWalk() {
    model.engineConfig = std::make_shared<MetaDiceBoardGameEngine>();
    MetaDiceBoardLevelInfo level;
    level.id = 1;
    level.boardId = 1;
    model.engineConfig->levels.push_back(level);
    model.currentLevel = 1;
    CoroutineManager::Init(scene.CreateNode("Routines"));
    // The views stay out of the running scene, which has no binder for them; the walker walks in it.
    auto& root = scene.CreateNode("Board");
    root.SetActive(false);
    auto& trail = root.CreateChild("Trail");
    // Tiles are made from 20 down to 1, so the order of the children is the reverse of TileID. The
    // first child is tile 20, and a lookup by place among the children would land on the wrong
    // tile.
    for (std::int32_t k = 20; k >= 1; --k) {
      auto& tile = trail.CreateChild("Tile" + std::to_string(k));
      // Tile k stands at x = 100k, so a position names its tile: 1900 is tile 19 and 200 is tile
      // 2.
      tile.SetLocalPosition(Engine::Vec3(static_cast<float>(k) * 100, 0, 0));
      tile.Add<DiceBoardTileView>().TileID = k;
    }
    layout = &root.Add<DiceBoardLayoutView>();
    layout->NPCAnim = &scene.CreateNode("NPC").Add<Engine::Skeleton>();
    layout->BoardLevelObjects.emplace_back(&trail);
    mediator.Init(*layout, assets, model, load, reset, start, nullptr);
  }
  ~DiceBoardWalk() override { CoroutineManager::Cleanup(); }
  MetaDiceBoardModel model;
  MetaDiceBoardAssets assets;
  OnLoadNewBoardSignal load;
  ResetDiceBoardSignal reset;
  StartNPCMovement start;
  DiceBoardLayoutView* layout = nullptr;
  // Declared last and so destroyed first, before the model, the assets and the signals that were
  // handed to its Init.
  DiceBoardLayoutMediator mediator;
};

TEST_F(DiceBoardWalk, ARollFromNineteenToTwoWalksThroughTwentyAndOne) {
  model.currentLevelInfoState.startPosition = 19;
  mediator.OnLoadNewBoard();
  Engine::Node& npc = layout->NPCAnim->GetNode();
  EXPECT_FLOAT_EQ(npc.Position().x, 1900);
  // Three steps from 19 pass the end of the loop: 19 + 3 = 22, and 22 - 20 = 2.
  model.currentDiceResult =
      DiceResult{.diceNumber = 3, .fromPosition = 19, .toPosition = 2, .awardType = "NONE"};
  bool arrived = false;
  (*layout)[2]->ShowTileAwardSignal->AddListener(&mediator, [&] { arrived = true; });
  std::vector<std::pair<std::int32_t, AnimType>> steps;
  // Sets the walk going from the roll in the model, so currentDiceResult has to be filled before
  // this call.
  mediator.InitializeNPCPosition();
  while (!arrived && steps.size() < 10) {
    // Many steps can fall on one tile, so a tile is noted only when it changes, together with the
    // animation at that moment.
    if (steps.empty() || steps.back().first != mediator.CurrentTile())
      steps.emplace_back(mediator.CurrentTile(), layout->curAnimtype);
    Step();
  }
  // Tile 19 is missing because CurrentTile already gives 20 when it is first read. Only tile 1 is
  // noted with Front_Walk; the other two have None at the moment they are noted.
  EXPECT_EQ(steps, (std::vector<std::pair<std::int32_t, AnimType>>{
                       {20, AnimType::None}, {1, AnimType::Front_Walk}, {2, AnimType::None}}));
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(npc.Position().x, 200) << "the walker stands on the roll's destination";
}

class DiceBoardBucket : public ::Testing::SceneTest {};

// A bucket shows its count capped at what it needs, with its check mark once full; one without its text
// shows neither.
TEST_F(DiceBoardBucket, ShowsItsCountCappedWithItsCheckMark) {
  auto& node = scene.CreateNode("Bucket");
  auto& bucket = node.Add<DiceBoardBucketItemView>();
  bucket.ItemCollectedText = &node.CreateChild("Count").Add<Engine::Label>();
  bucket.CheckmarkImage = &node.CreateChild("Check");
  bucket.InitItemData(E_META_BOARD_TILE_TYPE::CANDY1);
  bucket.SetItemCollectionInfo(3, 5);
  EXPECT_EQ(bucket.ItemCollectedText->text, "3/5");
  EXPECT_FALSE(bucket.CheckmarkImage->ActiveSelf());
  EXPECT_FALSE(bucket.IsBucketFull);
  // Two more than needed: 7 of 5 is shown as 5/5 and the bucket counts as full.
  bucket.SetItemCollectionInfo(7, 5);
  EXPECT_EQ(bucket.ItemCollectedText->text, "5/5");
  EXPECT_TRUE(bucket.CheckmarkImage->ActiveSelf());
  EXPECT_TRUE(bucket.IsBucketFull);

  // The bucket is still full and checked from the call before, so the last two checks also show
  // that neither state is left over once it is set up again without a text.
  bucket.InitItemData(E_META_BOARD_TILE_TYPE::CANDY2);
  bucket.ItemCollectedText = nullptr;
  bucket.SetItemCollectionInfo(7, 5);
  EXPECT_FALSE(bucket.CheckmarkImage->ActiveSelf());
  EXPECT_FALSE(bucket.IsBucketFull);
}

// The game screen on plain nodes, whose confirmations a stand-in for the backend answers as the reply would
// come: with a start position that is never the roll's destination.
class DiceBoardScreen : public ::Testing::SceneTest {
 protected:
  DiceBoardScreen() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    model.engineConfig = std::make_shared<MetaDiceBoardGameEngine>();
    model.engineConfig->levels.push_back(MetaDiceBoardLevelInfo{.id = 1, .boardId = 1});
    // Parked, so that the views start only through their mediators.
    auto& parked = scene.CreateNode("Parked");
    parked.SetActive(false);
    auto& root = parked.CreateChild("Trail");
    back = &root.CreateChild("Back").Add<Engine::Button>();
    auto& refs = root.Add<MetaGameObjectRefs>();
    refs.backToBingoBtn = back;
    game = &root.CreateChild("Game").Add<DiceBoardGameView>();
    game->LevelLoadScreenObject = &game->GetNode().CreateChild("Loading");
    // The mediator is wired by hand: its view and the view signals first, then Init with the
    // fixture's objects, and OnInit last, when all of these are in place.
    mediator->view = game;
    mediator->InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
    mediator->Init(*game, assets, model, player, refs, enableUI, process, load, update, reset, tlc, dialog,
                   rewardClosed, showFtue, hideFtue, rollComplete, completion, balance, ack, failed, nullptr,
                   nullptr);
    mediator->OnInit();
    // Answers within the dispatch of ack itself. The model takes the reply before process tells
    // the mediator to look again, or the mediator would judge an old start position. The answer is
    // 9 while kRoll leads to 2, so the two cannot agree.
    ack.AddListener(heard.Get(), [this](bool) {
      ++heard->acks;
      MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(R"({"diceState": {"rollCount": 1},
                           "currentLevelState": {"startPosition": 9, "itemState": {}}})"));
      process.Dispatch();
    });
    update.AddListener(heard.Get(), [this] { ++heard->updates; });
  }
  ~DiceBoardScreen() override { CoroutineManager::Cleanup(); }
  struct Heard : Core::Object {
    std::int32_t acks = 0;
    std::int32_t updates = 0;
  };

  MetaDiceBoardModel model;
  PlayerModel player;
  MetaDiceBoardAssets assets;
  EnableUIInteraction enableUI;
  ProcessDiceBoardSpinResult process;
  OnLoadNewBoardSignal load;
  OnUpdateBoardSignal update;
  ResetDiceBoardSignal reset;
  OnTLCCompleteSignal tlc;
  ShowDialogSignal dialog;
  DiceBoardLevelRewardClosed rewardClosed;
  ShowDiceBoardFtue showFtue;
  HideDiceBoardFtue hideFtue;
  OnRollCompleteSignal rollComplete;
  DiceBoardLevelCompletionSignal completion;
  SetTokenBalanceSignal balance;
  OnTapDiceACKSignal ack;
  DiceBoardReplyFailedSignal failed;
  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal resetView;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  Engine::Button* back = nullptr;
  DiceBoardGameView* game = nullptr;
  Core::Own<DiceBoardGameMediator> mediator = Core::Make<DiceBoardGameMediator>();
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// A backend that never confirms where the roll took the walker is asked a few times, half a second apart, and
// then the roll is shown as its reply said; nothing is asked after that.
TEST_F(DiceBoardScreen, AConfirmationThatNeverAgreesIsAskedAFewTimesAndTheRollShows) {
  MetaDiceBoardSpinResultCommand::TakeResult(model, Reply(kRoll));
  // Stands for the arrival of the roll's reply. Start position 14 is not the destination 2, so the
  // confirmations begin from here.
  process.Dispatch();
  // Thirty seconds go far beyond a few tries half a second apart, so a try too many would be
  // counted as well.
  StepSeconds(30);
  EXPECT_EQ(heard->acks, MetaDiceBoardConstants::MAX_ACK_CALLS);
  EXPECT_EQ(heard->updates, 1) << "the roll is shown once";
  EXPECT_FALSE(model.isAckCall);
  EXPECT_EQ(model.currentDiceResult->toPosition, 2);
  EXPECT_FALSE(game->LevelLoadScreenObject->ActiveSelf());
}

// The die on plain nodes, with two rolls to spend.
class DiceBoardDie : public ::Testing::SceneTest {
 protected:
  DiceBoardDie() {
    auto& root = scene.CreateNode("Dice");
    root.SetActive(false);
    view = &root.Add<DiceBoardRollDiceView>();
    view->TapButton = &root.CreateChild("Die").Add<Engine::Button>();
    view->tapToRoll = &root.CreateChild("TapToRoll");
    view->getMore = &root.CreateChild("GetMore");
    back = &root.CreateChild("Back").Add<Engine::Button>();
    refs = &root.Add<MetaGameObjectRefs>();
    refs->backToBingoBtn = back;
    // Rolls left and no rolls left give the die different states after a failed reply; a later
    // test sets this to 0 for the second.
    model.currentDiceState.rollCount = 2;
    mediator.Init(*view, model, collections, load, update, tap, start, complete, tlc, process, player, *refs,
                  failed, nullptr);
    complete.AddListener(heard.Get(), [this] { ++heard->completions; });
  }
  struct Heard : Core::Object {
    std::int32_t completions = 0;
  };
  MetaDiceBoardModel model;
  CollectionsModel collections;
  PlayerModel player;
  OnLoadNewBoardSignal load;
  OnUpdateBoardSignal update;
  OnTapDiceSignal tap;
  StartNPCMovement start;
  OnRollCompleteSignal complete;
  OnTLCCompleteSignal tlc;
  ProcessDiceBoardSpinResult process;
  DiceBoardReplyFailedSignal failed;
  DiceBoardRollDiceView* view = nullptr;
  Engine::Button* back = nullptr;
  MetaGameObjectRefs* refs = nullptr;
  DiceBoardRollDiceMediator mediator;
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// A tap whose reply brings no roll, or whose reply cannot be applied, must not leave the die spinning and the
// player unable to roll again.
TEST_F(DiceBoardDie, ATapWhoseReplyBringsNoRollEndsTheRoll) {
  mediator.OnDiceTap();
  EXPECT_FALSE(view->TapButton->interactable);
  EXPECT_FALSE(back->interactable);
  // No result was put in the model, so this update brings no roll to walk, and the roll has to be
  // completed here for the tap to end.
  mediator.OnUpdateBoard();
  EXPECT_EQ(heard->completions, 1);
  // The first update has used up the tap; with none waiting, completion is not signalled a second
  // time.
  mediator.OnUpdateBoard();
  EXPECT_EQ(heard->completions, 1) << "a board update with no tap ends nothing";
}

TEST_F(DiceBoardDie, AReplyThatCannotBeAppliedGivesTheDieBack) {
  mediator.OnDiceTap();
  mediator.OnReplyFailed();
  EXPECT_TRUE(view->TapButton->interactable);
  EXPECT_TRUE(view->tapToRoll->ActiveSelf());
  EXPECT_FALSE(view->getMore->ActiveSelf());
  // Without rolls the same handler keeps the die locked and offers getMore instead, so a failed
  // reply does not unlock a roll that the player does not have.
  model.currentDiceState.rollCount = 0;
  mediator.OnReplyFailed();
  EXPECT_FALSE(view->TapButton->interactable);
  EXPECT_TRUE(view->getMore->ActiveSelf());
}

// A newcomer's roll waits for the first-time popup, and the board takes its turn a second after it closes.
class DiceBoardNewcomersRoll : public NewcomersReply<MetaDiceBoardSpinResultCommand, MetaDiceBoardModel,
                                                     ProcessDiceBoardSpinResult, DiceBoardReplyFailedSignal> {
 protected:
  // Level 1 is the one that Reply names and tile 2 is where kRoll ends. Without the level,
  // TakeResult would throw out_of_range before the popup could matter.
  DiceBoardNewcomersRoll() {
    model.engineConfig = std::make_shared<MetaDiceBoardGameEngine>();
    MetaDiceBoardLevelInfo level;
    level.id = 1;
    level.tiles[2] = {"CANDY1", "ITEM", 3};
    model.engineConfig->levels.push_back(level);
  }
};

TEST_F(DiceBoardNewcomersRoll, LeavingWithThePopupOpenTakesTheCommandWithTheScreen) {
  ExpectToGoWithTheScreen(Reply(kRoll));
}

TEST_F(DiceBoardNewcomersRoll, ThePopupClosingGoesOnToTheBoardOnce) {
  // The last argument is the wait in seconds between the popup's closing and the board's turn.
  ExpectToGoOnOnceThePopupCloses(Reply(kRoll), 1.0);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::diceBoard
