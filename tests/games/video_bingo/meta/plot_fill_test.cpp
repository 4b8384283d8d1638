// Plot fill's records as a reply brings them, the model's basket and award rules, the requests of a sowing
// and a level's completion, the farm's plots playing a sowing, and the level panel counting a sowing's crops
// into its baskets.
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/meta/newcomers_reply.h"
#include "games/video_bingo/meta/plot_fill/plot_fill.h"
#include "games/video_bingo/meta/plot_fill/views.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::meta::plotFill {
namespace {

using Kind = E_META_ITEM_TYPE;
using Award = E_META_TOKEN_AWARD_TYPE;

std::shared_ptr<MetaPlotFillSpinResultVO> Reply(const std::string& wins, std::int32_t level = 1) {
  const Core::Value reply = Core::ParseJson(R"({"totalPayout": 300, "metaGameCompletionTriggered": false,
    "metaGameWins": )" + wins + R"(, "newGameState": {"tokenBalance": 5300, "collectibles": {"1": 4},
    "miniGameState": {"type": "MetaPlotFill", "currentLevel": {"id": )" +
                                            std::to_string(level) +
                                            R"(}, "clientData": {"levelId": 1, "isTap": true}}}})");
  return IVBNetworkService::ConvertOrNull<MetaPlotFillSpinResultVO>(reply);
}

const char kSowing[] = R"({"metaGameCompletionTriggered": false,
  "currentLevelState": {"itemState": {"item3": {"itemsColleced": 2, "itemsRequired": 2},
                                      "Item1": {"itemsColleced": 1, "itemsRequired": 3}}},
  "plotResult": {"plots": {"0": "ITEM3", "1": "item1", "4": "Item3"}, "awards": {"Bucket": 250, "extra_item": 50}}})";

class PlotFillModelTest : public ::Testing::RuntimeTest {
 protected:
  PlotFillModelTest() {
    model.engineConfig = std::make_shared<MetaPlotFillGameEngine>();
    MetaPlotFillLevelInfo level;
    level.id = 1;
    level.plotCount = 5;
    level.levelAward = 2500;
    level.collectiblesRequired = 5;
    level.awardForBucket = 250;
    level.awardForExtraItems = 50;
    model.engineConfig->levels.push_back(level);
  }
  MetaPlotFillModel model;
};

// Names are read without regard to case; the baskets keep the reply's order and the plots ascend by index.
TEST_F(PlotFillModelTest, AReplyFillsTheLevelPlotsAndAwards) {
  model.canUpdateBucketData = true;
  model.ApplyResult(Reply(kSowing));
  EXPECT_EQ(model.CurrentLevel(), 1);
  EXPECT_EQ(model.currentPlotCount, 5);
  EXPECT_EQ(model.currentExtraItemReward, 50);
  EXPECT_EQ(model.currentBucketFullReward, 250);
  EXPECT_EQ(model.saveData.levelId, 1);
  EXPECT_TRUE(model.saveData.isTap);
  const BucketStateMap baskets = model.currentLevelInfoState.GetBucketState();
  ASSERT_EQ(baskets.size(), 2u);
  EXPECT_EQ(baskets[0].first, Kind::ITEM3);
  EXPECT_EQ(baskets[1].second.itemsRequired, 3);
  EXPECT_EQ(model.currentPlotTypes,
            (std::map<std::int32_t, Kind>{{0, Kind::ITEM3}, {1, Kind::ITEM1}, {4, Kind::ITEM3}}));
  EXPECT_TRUE(model.HasTokenAwardOfType(Award::BUCKET));
  EXPECT_EQ(model.GetTokenAwardByType(Award::EXTRA_ITEM), 50);
  EXPECT_FALSE(model.HasTokenAwardOfType(Award::LEVEL_COMPLETE));
  ASSERT_NE(model.GetBucketDataForItem(Kind::ITEM1), nullptr);
  EXPECT_EQ(model.GetBucketDataForItem(Kind::ITEM1)->count, 1);
  EXPECT_EQ(model.GetBucketDataForItem(Kind::ITEM4), nullptr);
}

// A sowing's reply leaves the running counts as the baskets show them; an opening or a completion rebuilds
// them. A reply without a plot result keeps the crops and awards, and then no award counts.
TEST_F(PlotFillModelTest, OnlyAnOpeningOrACompletionRebuildsTheRunningCounts) {
  model.canUpdateBucketData = true;
  model.ApplyResult(Reply(kSowing));
  model.UpdateBucketDataForType(Kind::ITEM1, 2, 3);
  model.canUpdateBucketData = false;
  model.ApplyResult(Reply(kSowing));
  EXPECT_EQ(model.GetBucketDataForItem(Kind::ITEM1)->count, 2);

  model.isLevelComplete = true;
  model.canUpdateBucketData = true;
  model.ApplyResult(
      Reply(R"({"currentLevelState": {"itemState": {"ITEM1": {"itemsColleced": 0, "itemsRequired": 4}}}})"));
  EXPECT_FALSE(model.isLevelComplete);
  EXPECT_EQ(model.currentBucketData.size(), 1u);
  EXPECT_EQ(model.GetBucketDataForItem(Kind::ITEM1)->required, 4);
  EXPECT_EQ(model.currentPlotTypes.size(), 3u);
  EXPECT_FALSE(model.HasTokenAwardOfType(Award::BUCKET));
}

// A name of no kind, two awards or baskets of one kind, and a level that the configuration lacks make a reply
// unusable.
TEST_F(PlotFillModelTest, AReplyWithNamesOfNoKindOrTwiceOneKindIsRefused) {
  const std::vector<std::string> unusable = {
      R"({"plotResult": {"plots": {"0": "ITEM9"}, "awards": {}}})",
      R"({"plotResult": {"plots": {}, "awards": {"BUCKET": 1, "bucket": 2}}})",
      R"({"plotResult": {"plots": {}, "awards": {"JACKPOT": 1}}})",
  };
  for (const std::string& wins : unusable)
    EXPECT_THROW(model.ApplyResult(Reply(wins)), std::invalid_argument) << wins;
  EXPECT_THROW(model.ApplyResult(Reply(R"({"plotResult": {"plots": {}, "awards": {}}})", 7)),
               std::invalid_argument);
  PlotLevelState twice;
  twice.itemState = Core::ParseJson(R"({"ITEM1": {"itemsRequired": 1}, "item1": {"itemsRequired": 2}})");
  EXPECT_THROW(twice.GetBucketState(), std::invalid_argument);
  EXPECT_EQ(model.GetAwardForLevel(7), 0);
  EXPECT_EQ(model.GetCollectiblesRequiredForLevel(7), 0);
  EXPECT_EQ(model.GetCollectiblesRequiredForLevel(1), 5);
}

TEST_F(PlotFillModelTest, TheLastBasketToFillIsTheOnlyOneShort) {
  struct Case {
    std::vector<std::pair<std::int32_t, std::int32_t>> baskets;
    bool last;
  };
  for (const Case& c : std::vector<Case>{{{}, false},
                                         {{{3, 3}, {2, 2}}, false},
                                         {{{3, 3}, {1, 2}}, true},
                                         {{{4, 3}, {1, 2}, {0, 1}}, false}}) {
    model.currentBucketData.clear();
    std::int32_t kind = 0;
    for (const auto& [count, required] : c.baskets)
      model.currentBucketData.insert_or_assign(static_cast<Kind>(kind++), BucketData(count, required));
    EXPECT_EQ(model.IsLastBucketToFill(), c.last) << c.baskets.size();
  }
}

// A sowing saves with "sow"; a completion clicks with "isComplete"; both name the level and carry the client
// data.
TEST(PlotFillRequests, ASowingAndACompletionNameTheLevel) {
  const Core::Value sow = OnMetaPlotFillNodeCompletionCommand::BuildRoot(true, 2)->ToValue();
  const Core::Value& params = sow["state"]["miniGameState"];
  EXPECT_EQ(params["sow"], Core::Value(true));
  EXPECT_EQ(params["isComplete"], Core::Value(false));
  EXPECT_EQ(params["saveData"], Core::Value(true));
  EXPECT_EQ(params["clientData"], Core::ParseJson(R"({"levelId": 2, "isTap": true})"));
  EXPECT_EQ(sow["engineConfig"].TryText(), "useSUMM");
  EXPECT_EQ(sow["tokensBet"].ToInt64(), 100);

  const Core::Value done = OnMetaPlotFillNodeCompletionCommand::BuildRoot(false, 2)->ToValue();
  EXPECT_EQ(done["state"]["miniGameState"]["sow"], Core::Value(false));
  EXPECT_EQ(done["state"]["miniGameState"]["clientData"]["isTap"], Core::Value(false));

  const Core::Value fresh = MetaPlotFillMiniGameRoot().ToValue()["state"]["miniGameState"];
  EXPECT_EQ(fresh["clientData"], Core::ParseJson(R"({"levelId": -1, "isTap": false})"));
  EXPECT_EQ(fresh["saveData"], Core::Value(false));
}

// The level panel on plain nodes: three baskets of a level, counted crop by crop as the farm delivers them.
class PlotFillBaskets : public ::Testing::SceneTest {
 protected:
  PlotFillBaskets() {
    model.engineConfig = std::make_shared<MetaPlotFillGameEngine>();
    model.engineConfig->levels.push_back(MetaPlotFillLevelInfo{.id = 1, .plotCount = 3});
    auto& root = scene.CreateNode("Panel");
    info = &root.Add<PlotFillLevelInfoView>();
    for (int i = 0; i < 3; ++i) {
      auto& node = root.CreateChild("Basket" + std::to_string(i));
      auto& bucket = node.Add<PlotFillBucketItemView>();
      bucket.ItemCollectedText = &node.CreateChild("Count").Add<Engine::Label>();
      bucket.CheckmarkImage = &node.CreateChild("Check");
      info->bucketItemViews.push_back(&bucket);
      buckets.push_back(&bucket);
      bucketMediators.push_back(Core::Make<PlotFillBucketItemMediator>());
      bucketMediators.back()->view = &bucket;
      bucketMediators.back()->InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
      bucketMediators.back()->Init(bucket, model);
      bucketMediators.back()->OnInit();
    }
    mediator->view = info;
    mediator->InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
    mediator->Init(*info, model, player, assets, process, load, update, delivered, tapComplete, reset, tlc,
                   nullptr);
    mediator->OnInit();
    tapComplete.AddListener(heard.Get(), [this] { ++heard->completions; });
  }
  // A reply with these baskets, each with its count and required count, and the awards.
  void Level(const std::string& itemState, const std::string& awards) {
    model.canUpdateBucketData = true;
    model.ApplyResult(Reply(R"({"currentLevelState": {"itemState": )" + itemState +
                            R"(}, "plotResult": {"plots": {}, "awards": )" + awards + "}}"));
    info->BucketState = model.currentLevelInfoState.GetBucketState();
    for (std::size_t i = 0; i < info->BucketState->size(); ++i) {
      buckets[i]->InitItemData((*info->BucketState)[i].first);
      info->ItemViews[(*info->BucketState)[i].first] = buckets[i];
    }
    info->UpdateAllBucketState();
  }
  std::string Shown(std::size_t i) const { return buckets[i]->ItemCollectedText->text; }
  struct Heard : Core::Object {
    int completions = 0;
  };

  MetaPlotFillModel model;
  PlayerModel player;
  MetaPlotFillAssets assets;
  ProcessPlotFillSpinResult process;
  OnLoadNewLevelSignal load;
  OnUpdateLevelSignal update;
  UpdatePlotBucketInfoSignal delivered;
  OnTapCompleteSignal tapComplete;
  ResetPlotFillLevelSignal reset;
  OnTLCCompleteSignal tlc;
  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal resetView;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  PlotFillLevelInfoView* info = nullptr;
  std::vector<PlotFillBucketItemView*> buckets;
  std::vector<Core::Own<PlotFillBucketItemMediator>> bucketMediators;
  Core::Own<PlotFillLevelInfoMediator> mediator = Core::Make<PlotFillLevelInfoMediator>();
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// A crop that fills a basket which is not the last, without a basket award, is counted at once with the check
// mark; one for a full basket stays capped and still counts; the last crop of the sowing ends it half a
// second later, and the count starts again.
TEST_F(PlotFillBaskets, CropsAreCountedIntoTheirBasketsAndTheSowingEnds) {
  Level(
      R"({"ITEM1": {"itemsColleced": 2, "itemsRequired": 3}, "ITEM2": {"itemsColleced": 2, "itemsRequired": 2},
            "ITEM3": {"itemsColleced": 0, "itemsRequired": 4}})",
      R"({"EXTRA_ITEM": 50})");
  EXPECT_EQ(Shown(0), "2/3");
  delivered.Dispatch(Kind::ITEM1);
  EXPECT_EQ(Shown(0), "3/3");
  EXPECT_TRUE(buckets[0]->IsBucketFull);
  EXPECT_TRUE(buckets[0]->CheckmarkImage->ActiveSelf());
  EXPECT_EQ(model.GetBucketDataForItem(Kind::ITEM1)->count, 3);
  delivered.Dispatch(Kind::ITEM2);
  EXPECT_EQ(Shown(1), "2/2");
  EXPECT_EQ(mediator->PlotCollectedCount(), 2);
  delivered.Dispatch(Kind::ITEM3);
  EXPECT_EQ(Shown(2), "1/4");
  EXPECT_EQ(mediator->PlotCollectedCount(), 0);
  EXPECT_EQ(heard->completions, 0);
  StepSeconds(0.6);
  EXPECT_EQ(heard->completions, 1);
}

// The crop that fills the last short basket only sounds, whatever the awards say, and is counted at once.
TEST_F(PlotFillBaskets, TheLastBasketToFillShowsNoAwardText) {
  Level(
      R"({"ITEM1": {"itemsColleced": 3, "itemsRequired": 3}, "ITEM2": {"itemsColleced": 1, "itemsRequired": 2}})",
      R"({"BUCKET": 250, "LEVEL_COMPLETE": 2500})");
  delivered.Dispatch(Kind::ITEM2);
  EXPECT_EQ(Shown(1), "2/2");
  EXPECT_EQ(mediator->PlotCollectedCount(), 1);
}

// A crop of a kind that the level has no basket for is reported and not counted.
TEST_F(PlotFillBaskets, ACropWithoutItsBasketIsNotCounted) {
  Level(R"({"ITEM1": {"itemsColleced": 0, "itemsRequired": 3}})", "{}");
  delivered.Dispatch(Kind::ITEM5);
  EXPECT_EQ(mediator->PlotCollectedCount(), 0);
  EXPECT_TRUE(TakeError("No basket for ITEM5"));
}

// The farm's layout on plain plots whose farm chains the test ends itself.
class PlotFillFarm : public ::Testing::SceneTest {
 protected:
  PlotFillFarm() { CoroutineManager::Init(scene.CreateNode("Routines")); }
  ~PlotFillFarm() override { CoroutineManager::Cleanup(); }
  void Plots(int count) {
    // Parked, so that the views start only through their mediators.
    auto& parked = scene.CreateNode("Parked");
    parked.SetActive(false);
    auto& root = parked.CreateChild("Farm");
    layout = &root.Add<PlotFillLayoutView>();
    for (int i = 0; i < count; ++i) {
      auto& plot = root.CreateChild("Plot" + std::to_string(i)).Add<PlotFillFarmView>();
      layout->PlotViews.push_back(&plot);
      plot.FarmAnimSignal->AddListener(heard.Get(),
                                       [this, i](FarmAnimSequence) { heard->sown.push_back(i); });
      plot.PlotAwardSignal->AddListener(heard.Get(), [this, i] { heard->awarded.push_back(i); });
    }
    mediator->view = layout;
    mediator->InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
    mediator->Init(*layout, assets, model, load, update, start, complete);
    mediator->OnInit();
  }
  struct Heard : Core::Object {
    std::vector<int> sown;
    std::vector<int> awarded;
    int updates = 0;
  };

  MetaPlotFillModel model;
  MetaPlotFillAssets assets;
  OnLoadNewLevelSignal load;
  OnUpdateLevelSignal update;
  StartFarmAnimSignal start;
  FarmAnimCompleteSignal complete;
  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal resetView;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  PlotFillLayoutView* layout = nullptr;
  Core::Own<PlotFillLayoutMediator> mediator = Core::Make<PlotFillLayoutMediator>();
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// The plots start 3 s apart; the awards, 1.5 s apart, follow the fifth farm chain's end whatever the number
// of plots: never with four, at the fifth end with six, whose sixth end starts the count again.
struct FarmCase {
  int plots;
  std::size_t awards;
  int countAfter;
};

class PlotFillFarmChains : public PlotFillFarm, public ::testing::WithParamInterface<FarmCase> {};

TEST_P(PlotFillFarmChains, TheAwardsFollowTheFifthFarmChain) {
  const FarmCase c = GetParam();
  Plots(c.plots);
  start.Dispatch();
  EXPECT_EQ(heard->sown, std::vector<int>{0});
  StepSeconds(3.1);
  EXPECT_EQ(heard->sown.size(), 2u);
  StepSeconds(3.0 * c.plots);
  EXPECT_EQ(heard->sown.size(), static_cast<std::size_t>(c.plots));
  for (int i = 0; i < c.plots; ++i) complete.Dispatch();
  EXPECT_EQ(heard->awarded.size(), c.awards == 0 ? 0u : 1u);
  StepSeconds(1.6);
  EXPECT_EQ(heard->awarded.size(), c.awards == 0 ? 0u : 2u);
  StepSeconds(1.5 * c.plots);
  EXPECT_EQ(heard->awarded.size(), c.awards);
  EXPECT_EQ(layout->plotAnimationCompleteCount, c.countAfter);
}

INSTANTIATE_TEST_SUITE_P(Plots, PlotFillFarmChains,
                         ::testing::Values(FarmCase{5, 5, 0}, FarmCase{4, 0, 4}, FarmCase{6, 6, 1}));

// The plots named by the sowing take their crops and the others keep theirs; a plot past the farm is
// reported, and the panels hearing the same signal still play the sowing.
TEST_F(PlotFillFarm, ASowingPaintsThePlotsItNames) {
  Plots(3);
  update.AddListener(heard.Get(), [this] { ++heard->updates; });
  model.currentPlotResult = PlotResult{};
  model.currentPlotTypes = {{0, Kind::ITEM2}, {2, Kind::ITEM5}, {7, Kind::ITEM3}};
  update.Dispatch();
  EXPECT_EQ((*layout)[0].ItemType, Kind::ITEM2);
  EXPECT_EQ((*layout)[1].ItemType, Kind::ITEM1);
  EXPECT_EQ((*layout)[2].ItemType, Kind::ITEM5);
  EXPECT_TRUE(TakeError("[PlotFillLayoutMediator]: SetLayoutTypes: Error"));
  EXPECT_EQ(heard->updates, 1);
}

// The tap panel and the game screen on plain nodes, around a sowing that fails.
class PlotFillTapPanel : public ::Testing::SceneTest {
 protected:
  PlotFillTapPanel() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    model.engineConfig = std::make_shared<MetaPlotFillGameEngine>();
    model.engineConfig->levels.push_back(
        MetaPlotFillLevelInfo{.id = 1, .plotCount = 5, .collectiblesRequired = 5});
    model.SetCurrentLevel(1);
    collections.collectionCount[1] = 5;
    // Parked, so that the views start only through their mediators.
    auto& parked = scene.CreateNode("Parked");
    parked.SetActive(false);
    auto& root = parked.CreateChild("Farm");
    back = &root.CreateChild("Back").Add<Engine::Button>();
    auto& refs = root.Add<MetaGameObjectRefs>();
    refs.backToBingoBtn = back;
    panel = &root.CreateChild("TapPanel").Add<PlotFillTapPanelView>();
    panel->TapButton = &panel->GetNode().CreateChild("SOW").Add<Engine::Button>();
    panel->CollectibleForTapText = &panel->GetNode().CreateChild("Count").Add<Engine::Label>();
    panel->Info_TapToSow = &panel->GetNode().CreateChild("TapToSow");
    panel->Info_GetMore = &panel->GetNode().CreateChild("GetMore");
    panel->LoadingObj = &panel->GetNode().CreateChild("Loading");
    game = &root.CreateChild("Game").Add<PlotFillGameView>();
    game->LevelLoadScreenObject = &game->GetNode().CreateChild("Loading");
    tapMediator->view = panel;
    tapMediator->InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
    tapMediator->Init(*panel, model, player, collections, process, load, update, clicked, tapComplete, tlc,
                      start, failed, refs, nullptr);
    tapMediator->OnInit();
    gameMediator->view = game;
    gameMediator->InjectViewSignals(pause, resume, resetView, resetPosition, toggle);
    gameMediator->Init(*game, assets, model, player, enableUI, process, load, update, tapComplete, completion,
                       showFtue, ftueClosed, dialog, rewardClosed, reset, tlc, balance, failed, refs,
                       nullptr);
    gameMediator->OnInit();
    clicked.AddListener(heard.Get(), [this](bool tap) { heard->taps += tap ? 1 : 0; });
    start.AddListener(heard.Get(), [this] { ++heard->farms; });
    dialog.AddListener(heard.Get(), [this](DialogVOPtr vo, IDialog*) {
      if (auto* reward = dynamic_cast<const MetaPlotFillRewardVO*>(vo.get()))
        heard->rewards.push_back(reward->LevelAward);
    });
    completion.AddListener(heard.Get(), [this](bool) { ++heard->completions; });
  }
  ~PlotFillTapPanel() override { CoroutineManager::Cleanup(); }
  struct Heard : Core::Object {
    int taps = 0;
    int farms = 0;
    int completions = 0;
    std::vector<std::int64_t> rewards;
  };

  MetaPlotFillModel model;
  PlayerModel player;
  CollectionsModel collections;
  MetaPlotFillAssets assets;
  ProcessPlotFillSpinResult process;
  OnLoadNewLevelSignal load;
  OnUpdateLevelSignal update;
  OnTapPanelClickedSignal clicked;
  OnTapCompleteSignal tapComplete;
  OnTLCCompleteSignal tlc;
  StartFarmAnimSignal start;
  PlotFillMoveFailedSignal failed;
  EnableUIInteraction enableUI;
  PlotFillLevelCompletionSignal completion;
  ShowPlotFillFtue showFtue;
  PlotFillFtueClosed ftueClosed;
  ShowDialogSignal dialog;
  PlotFillRewardPanelClosed rewardClosed;
  ResetPlotFillLevelSignal reset;
  SetTokenBalanceSignal balance;
  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal resetView;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  Engine::Button* back = nullptr;
  PlotFillTapPanelView* panel = nullptr;
  PlotFillGameView* game = nullptr;
  Core::Own<PlotFillTapPanelMediator> tapMediator = Core::Make<PlotFillTapPanelMediator>();
  Core::Own<PlotFillGameMediator> gameMediator = Core::Make<PlotFillGameMediator>();
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// Holding exactly the sowing's cost offers the tap; one fewer asks for more.
TEST_F(PlotFillTapPanel, TheTapIsOfferedForTheLevelsCost) {
  load.Dispatch();
  EXPECT_EQ(panel->CollectibleForTapText->text, "5/5");
  EXPECT_TRUE(panel->TapButton->interactable);
  EXPECT_TRUE(panel->Info_TapToSow->ActiveSelf());
  collections.collectionCount[1] = 4;
  load.Dispatch();
  EXPECT_FALSE(panel->TapButton->interactable);
  EXPECT_TRUE(panel->Info_GetMore->ActiveSelf());
  EXPECT_FALSE(panel->Info_TapToSow->ActiveSelf());
}

// A tap posts the sowing and spins the indicator with the way back shut; a sowing that fails, or whose reply
// sows nothing, stops the indicator, plays no farm and gives back the tap and the way back.
TEST_F(PlotFillTapPanel, ASowingThatFailsOrSowsNothingGivesTheFarmBack) {
  // The opening's reply loads the level.
  model.ApplyResult(Reply(R"({"currentLevelState": {"itemState": {}}})"));
  process.Dispatch();
  StepSeconds(1);
  for (const bool failing : {true, false}) {
    tapMediator->OnTapPanelClicked();
    EXPECT_FALSE(back->interactable);
    EXPECT_FALSE(panel->TapButton->interactable);
    EXPECT_TRUE(panel->LoadingObj->ActiveSelf());
    Step(3);
    EXPECT_TRUE(tapMediator->CheckForLoading());
    if (failing) {
      failed.Dispatch();
    } else {
      model.canUpdateBucketData = false;
      model.ApplyResult(Reply(R"({"currentLevelState": {"itemState": {}}})"));
      process.Dispatch();
    }
    StepSeconds(1);
    EXPECT_FALSE(tapMediator->CheckForLoading()) << failing;
    EXPECT_FALSE(panel->LoadingObj->ActiveSelf()) << failing;
    EXPECT_TRUE(panel->TapButton->interactable) << failing;
    EXPECT_TRUE(back->interactable) << failing;
    EXPECT_FALSE(game->LevelLoadScreenObject->ActiveSelf()) << failing;
  }
  EXPECT_EQ(heard->taps, 2);
  EXPECT_EQ(heard->farms, 0);
}

// A level's completion that fails, or whose reply leaves the level current, shows the reward dialog again,
// whose closing posts the completion again; the loading screen does not stay.
TEST_F(PlotFillTapPanel, ACompletionThatIsNotTakenOffersTheRewardAgain) {
  const char kFilling[] = R"({"currentLevelState": {"itemState": {}},
    "plotResult": {"plots": {}, "awards": {"LEVEL_COMPLETE": 2500}}})";
  model.ApplyResult(Reply(kFilling));
  process.Dispatch();
  StepSeconds(1);
  EXPECT_TRUE(model.isLevelComplete);
  tapComplete.Dispatch();
  StepSeconds(1.1);
  ASSERT_EQ(heard->rewards, std::vector<std::int64_t>{2500});
  for (const bool failing : {true, false}) {
    rewardClosed.Dispatch();
    EXPECT_EQ(heard->completions, failing ? 1 : 2);
    StepSeconds(0.6);
    EXPECT_TRUE(game->LevelLoadScreenObject->ActiveSelf());
    if (failing) {
      failed.Dispatch();
    } else {
      // A reconnect's fetch answers with the sowing as it stood.
      model.ApplyResult(Reply(kFilling));
      process.Dispatch();
    }
    Step(2);
    EXPECT_FALSE(game->LevelLoadScreenObject->ActiveSelf()) << failing;
    EXPECT_EQ(heard->rewards.size(), failing ? 2u : 3u);
    EXPECT_EQ(heard->rewards.back(), 2500);
  }
}

// A completion answered within the half second before the loading screen would show leaves no loading screen
// over the next level.
TEST_F(PlotFillTapPanel, AQuickCompletionLeavesNoLoadingScreenOverTheNextLevel) {
  model.engineConfig->levels.push_back(
      MetaPlotFillLevelInfo{.id = 2, .plotCount = 5, .collectiblesRequired = 6});
  model.ApplyResult(Reply(R"({"currentLevelState": {"itemState": {}},
    "plotResult": {"plots": {}, "awards": {"LEVEL_COMPLETE": 2500}}})"));
  process.Dispatch();
  StepSeconds(1);
  tapComplete.Dispatch();
  StepSeconds(1.1);
  rewardClosed.Dispatch();
  Step(2);
  model.canUpdateBucketData = true;
  model.ApplyResult(Reply(R"({"currentLevelState": {"itemState": {}}})", 2));
  process.Dispatch();
  StepSeconds(1.5);
  EXPECT_FALSE(game->LevelLoadScreenObject->ActiveSelf());
  EXPECT_TRUE(back->interactable);
  EXPECT_EQ(panel->CollectibleForTapText->text, "5/6");
}

// A newcomer's sowing waits for the first-time popup, and the farm takes its turn the frame after it closes.
class PlotFillNewcomersSowing : public NewcomersReply<MetaPlotFillSpinResultCommand, MetaPlotFillModel,
                                                      ProcessPlotFillSpinResult, PlotFillMoveFailedSignal> {
 protected:
  PlotFillNewcomersSowing() {
    model.engineConfig = std::make_shared<MetaPlotFillGameEngine>();
    MetaPlotFillLevelInfo level;
    level.id = 1;
    level.plotCount = 5;
    model.engineConfig->levels.push_back(level);
  }
};

TEST_F(PlotFillNewcomersSowing, LeavingWithThePopupOpenTakesTheCommandWithTheScreen) {
  ExpectToGoWithTheScreen(Reply(kSowing));
}

TEST_F(PlotFillNewcomersSowing, ThePopupClosingGoesOnToTheFarmOnce) {
  ExpectToGoOnOnceThePopupCloses(Reply(kSowing), 0);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::plotFill
