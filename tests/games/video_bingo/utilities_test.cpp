/*
 * Checks the parts of the bingo game that work without a scene: number and text helpers, the
 * lazily made singleton, phone detection, the keyed tree, path search over a card, analytics
 * events, the asset cache and the pricing of boosts. Most cases call a static function and compare
 * its result, while the fixtures on RuntimeTest serve the cases that need a running runtime.
 * Expectations within a test often build on one another: tree cursors, the singleton's counter and
 * the purchase counts carry over from line to line, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/loader/startup.h"
#include "games/video_bingo/services/analytics.h"
#include "games/video_bingo/services/asset_manager.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/utils/trees.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/view_bases.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo {
namespace {

TEST(VideoBingoUtility, NamesLettersAndFormatsAmounts) {
  // Both edges of a letter's range count: 15 is still B and 16 already I. Past 75 the answer is
  // DEFAULT, not an error.
  EXPECT_EQ(Utility::NumberToBingoLetter(15), ENUM_BINGO::B);
  EXPECT_EQ(Utility::NumberToBingoLetter(16), ENUM_BINGO::I);
  EXPECT_EQ(Utility::NumberToBingoLetter(75), ENUM_BINGO::O);
  EXPECT_EQ(Utility::NumberToBingoLetter(76), ENUM_BINGO::DEFAULT);
  EXPECT_EQ(Utility::FormatNumber(1234567), "1,234,567");
  // The unit is picked before rounding, so 999999 stays in thousands and shows as 1000K, not
  // 1.00M. Decimals shrink as the whole part grows (1.23K, then 12.3K), and a minus sign costs one
  // more: -1234 gives -1.2K. An amount too large for the units gives the word HUGE.
  for (const auto& [amount, shown] :
       std::vector<std::pair<std::int64_t, std::string>>{{999, "999"},
                                                         {1234, "1.23K"},
                                                         {12345, "12.3K"},
                                                         {999999, "1000K"},
                                                         {1500000, "1.50M"},
                                                         {-1234, "-1.2K"},
                                                         {1234567890123, "HUGE"}}) {
    EXPECT_EQ(Utility::FormatJackpotForButton(amount), shown) << amount;
  }
}

TEST(VideoBingoUtility, ReshapesListsAndTexts) {
  // Two rows of three become three rows of two. An empty list throws instead of giving an empty
  // result.
  EXPECT_EQ(Utility::Transpose({{1, 2, 3}, {4, 5, 6}}),
            (std::vector<std::vector<std::int32_t>>{{1, 4}, {2, 5}, {3, 6}}));
  EXPECT_THROW(Utility::Transpose({}), std::out_of_range);
  // Twelve items in rows of five make rows of 5, 5 and 2: the last row keeps what is left over and
  // is not padded.
  const auto nested = Utility::ToNestedList(std::vector<int>(12, 1), 5, 0);
  ASSERT_EQ(nested.size(), 3u);
  EXPECT_EQ(nested[2].size(), 2u);
  // An empty text stands for -1, but a text that is no number throws, so the two must not be
  // treated alike.
  EXPECT_EQ(Utility::StrToIntList({{"7", ""}}), (std::vector<std::vector<std::int32_t>>{{7, -1}}));
  EXPECT_THROW(Utility::StrToIntList({{"x"}}), std::runtime_error);
  // The ending goes only when there is text before the underscore and digits after it. "_12" has
  // nothing in front and "Ball_" nothing behind, so both come back unchanged.
  EXPECT_EQ(Utility::StripNumbers("Ball_12"), "Ball");
  EXPECT_EQ(Utility::StripNumbers("_12"), "_12");
  EXPECT_EQ(Utility::StripNumbers("Ball_"), "Ball_");
  EXPECT_EQ(Utility::GetFileNameFromPath("a/b/card.json"), "card");
  EXPECT_THROW(Utility::StripFileExtension("card"), std::invalid_argument);
  EXPECT_EQ(Utility::GetKeyForMainGame(ENUM_DEVICE_TYPE::Phone), "Panel - MainGame_Phone");
  EXPECT_THROW(Utility::GetKeyForHUD(ENUM_DEVICE_TYPE::Default), std::invalid_argument);
}

// The counter tells instances apart: a use noted on the shared instance does not show in an object
// made separately.
class Sole : public VBSingleton<Sole> {
 public:
  int uses = 0;
};

class SingletonTest : public Testing::RuntimeTest {};

TEST_F(SingletonTest, IsMadeOnceWhenFirstAskedForAndRefusesASecond) {
  // The constructor refuses only once the shared instance exists, so this object must come before
  // the first call of Instance().
  Sole fromBefore;  // nothing is made until the instance is asked for
  Sole& sole = Sole::Instance();
  ++sole.uses;
  EXPECT_EQ(&Sole::Instance(), &sole);
  // Asked through the older object, nsInstance() still leads to the shared one: the 1 is the
  // increment made through sole, while fromBefore's own counter is still 0.
  EXPECT_EQ(fromBefore.nsInstance().uses, 1);
  try {
    // The same declaration that passed above now throws, because Instance() has run in between.
    Sole another;
    ADD_FAILURE() << "a second instance was made";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "new() on Singleton");
  }
}

TEST(VideoBingoScreens, APhoneIsAScreenOfAtMostSixAndAHalfInches) {
  // The size is the diagonal in pixels over the density: 1080 by 1920 gives about 2203 / 420 = 5.2
  // inches, and 1536 by 2048 gives 2560 / 264 = 9.7.
  EXPECT_TRUE(IsPhoneScreen(1080, 1920, 420));
  EXPECT_FALSE(IsPhoneScreen(1536, 2048, 264));
  EXPECT_TRUE(IsPhoneScreen(390, 520, 100));   // exactly 6.5
  EXPECT_FALSE(IsPhoneScreen(396, 528, 100));  // 6.6
  EXPECT_FALSE(IsPhoneScreen(1280, 720, 0));   // no density: a desktop's screen
}

TEST(KeyedTree, FindsInPreOrderAndWalksOnPastASubtree) {
  // Builds root with children a and b, and a1 under a. Both a1 and b carry the key "leaf", so a
  // search by key shows which is visited first: a1, deeper but in the earlier branch.
  auto root = KTreeNode::CreateNode("root", 0, nullptr);
  KTree tree(root);
  auto a = tree.AddChildNodeAt(*root, KTreeNode::CreateNode("a", 1, root.get()));
  auto a1 = a->AddNode(KTreeNode::CreateNode("leaf", 2, a.get()));
  auto b = root->AddNode(KTreeNode::CreateNode("leaf", 3, root.get()));
  EXPECT_EQ(tree.Find("leaf"), a1);
  // Each node keeps a cursor over its children and GetNext moves it, so these calls cannot be
  // repeated or reordered. When a node's children are spent, the search climbs to the parent and
  // takes the next child there.
  EXPECT_EQ(KTree::GetNext(root.get()), a);
  EXPECT_EQ(KTree::GetNext(a.get()), a1);
  EXPECT_EQ(KTree::GetNext(a1.get()), b);  // the leaf has none, its parent's are spent: the root's next
  EXPECT_EQ(KTree::GetNext(b.get()), nullptr);
  EXPECT_EQ(KTree::GetNext(a.get()), nullptr);  // the cursors stay spent
  // Rewinds the cursors in the tree, after which a yields a1 again.
  tree.ResetIter();
  EXPECT_EQ(KTree::GetNext(a.get()), a1);
  // A tree without a root finds nothing and does not fail.
  EXPECT_EQ(KTree().Find("a"), nullptr);
}

class Cell final : public ICustomGridElement {};

// Runs one search on a five by five card. The grid is indexed [x][y], a 1 marks a cell the path
// may use, and cell (x, y) has the id x * 5 + y, so the ids returned can be read back as
// positions.
std::vector<std::int32_t> PathOn(std::vector<std::vector<std::int32_t>> grid, std::int32_t x,
                                 std::int32_t y) {
  // Made at full size at once, since elements keeps pointers into it: growing it in the loop could
  // move the cells and leave those pointers dangling.
  std::vector<Cell> cells(25);
  std::vector<const ICustomGridElement*> elements;
  for (std::int32_t id = 0; id < 25; ++id) {
    cells[static_cast<std::size_t>(id)].id = id;
    elements.push_back(&cells[static_cast<std::size_t>(id)]);
  }
  GraphPathFinder finder;
  finder.Init(std::move(grid), elements);
  return finder.FindPath(x, y);
}

TEST(CardPathFinder, FollowsDaubedNeighboursToTheFirstRow) {
  const std::vector<std::vector<std::int32_t>> full(5, std::vector<std::int32_t>(5, 1));
  // From (0,4) the path runs down y to the first row, start included: ids 4 to 0. A start already
  // on that row is a path of one, 2 * 5 + 0 = 10.
  EXPECT_EQ(PathOn(full, 0, 4), (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
  EXPECT_EQ(PathOn(full, 2, 0), std::vector<std::int32_t>{10});

  std::vector<std::vector<std::int32_t>> blocked(5, std::vector<std::int32_t>(5, 0));
  // Only (2,4) is open. It has no open neighbour to go on to, and the closed start (0,4) gives an
  // empty path as well.
  blocked[2][4] = 1;
  EXPECT_TRUE(PathOn(blocked, 2, 4).empty());
  EXPECT_TRUE(PathOn(blocked, 0, 4).empty());

  // From (1,4) the search first enters the blind alley (1,3), then goes on through (2,4) and down (3,y).
  std::vector<std::vector<std::int32_t>> alley(5, std::vector<std::int32_t>(5, 0));
  alley[1][4] = alley[1][3] = alley[2][4] = 1;
  for (int y = 0; y < 5; ++y) alley[3][y] = 1;
  // The blind alley's cell, id 8, is taken back off the path: 9 is followed at once by 14.
  EXPECT_EQ(PathOn(alley, 1, 4), (std::vector<std::int32_t>{9, 14, 19, 18, 17, 16, 15}));
  // A start outside the card throws, unlike a start from which no path exists.
  EXPECT_THROW(PathOn(alley, 5, 0), std::out_of_range);
}

TEST(VideoBingoAnalytics, BuildsEventsOfTheGameAndOneOfErrors) {
  // No game id is passed here, so the event carries the default "631". A click also records its
  // screen.
  const AnalyticEvent click = AnalyticsManager::SendVbBoostBonusPatternsClick(3);
  EXPECT_EQ(click.EventClass.Value, "Game");
  EXPECT_EQ(click.EventType.Value, "BoostBonusPatterns");
  EXPECT_EQ(click.EventVerb.Value, "Click");
  EXPECT_EQ(click["gameId"], Core::Value("631"));
  EXPECT_EQ(click["value"], Core::Value(3));
  EXPECT_EQ(click["screen"], Core::Value("lobby"));
  EXPECT_EQ(AnalyticsManager::SendVerifyBingoTimeExceededError("verify").EventClass.Value, "Error");
  EXPECT_EQ(VbAnalyticsEventTypes::GetStringValue(VB_ANALYTICS_EVENTS::VBMachine), "VBMachine");

  AnalyticEvent event(AnalyticEventClasses::Game, {"T"}, {"V"});
  // An empty key is dropped silently. A key set twice throws and must be changed through AddData,
  // which overwrites.
  event.Set("", 1);
  EXPECT_TRUE(event.EventData.empty());
  event.Set("k", 1);
  EXPECT_THROW(event.Set("k", 2), std::invalid_argument);
  event.AddData({{"k", 5}});
  EXPECT_EQ(event["k"], Core::Value(5));
}

TEST(VideoBingoAnalytics, EachKindFillsItsTypeVerbAndDataAfterTheGameId) {
  using M = AnalyticsManager;
  // Joins the keys in stored order, so a case checks their order as well as their names.
  // "gameId;value;screen;" shows that they stay in the order added, since sorting would put screen
  // before value.
  const auto keys = [](const AnalyticEvent& event) {
    std::string joined;
    for (const auto& [key, value] : event.EventData) joined += key + ";";
    return joined;
  };
  struct Case {
    AnalyticEvent event;
    const char* type;
    const char* verb;
    const char* keys;
  };
  const Case cases[] = {
      {M::AEVbMachineSelect("9"), "VBMachine", "Activate", "gameId;"},
      {M::AEVbBonusBingos("9", M::VerbCount, 2), "BonusBingos", "Count", "gameId;value;"},
      {M::AEVbBonusBingos("9", M::VerbClick, 2), "BonusBingos", "Click", "gameId;value;screen;"},
      {M::AEVbScreenMetagame("9", M::VerbExit, true, 1700000000), "ScreenMetagame", "Exit",
       "gameId;timestamp;"},
      {M::AEVbHintCountInLevel("9", 4), "MetaMysteryHintInLevel", "Count", "gameId;value;"},
      {M::SendVbCollectionItemUnlock("hat"), "CollectionItem", "Unlock", "gameId;name;"},
      {M::SendVbTokens(UINT64_MAX), "Tokens", "Win", "gameId;count;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.event.EventClass.Value, "Game");
    EXPECT_EQ(c.event.EventType.Value, c.type);
    EXPECT_EQ(c.event.EventVerb.Value, c.verb);
    EXPECT_EQ(keys(c.event), c.keys);
  }
  // The indexes 0 and 6 point into the table above, so a case inserted there shifts them.
  EXPECT_EQ(cases[0].event["gameId"], Core::Value("9"));
  // UINT64_MAX does not fit a signed 64-bit value; a plain conversion would wrap it to -1.
  EXPECT_EQ(cases[6].event["count"], Core::Value(INT64_MAX)) << "a count past the signed top saturates";
  EXPECT_EQ(M::SendVbNumCards(3)["gameId"], Core::Value("631"));
}

class AssetsTest : public Testing::RuntimeTest {};

TEST_F(AssetsTest, CachesSoundsInOneNameSpaceAndFillsOnePlaceholder) {
  auto manager = Core::Make<AssetManager>();
  auto list = Core::Make<VBAudioList>();
  auto clip = Engine::SoundClip::Silent("VO_B_7", 10);
  // The empty second entry must not end the caching: it is logged with its index, 1, and the
  // vocals are still stored.
  list->sfxAudioAssets = {AudioAsset(clip, 0.5f), std::nullopt};
  list->sfxAudioAssets[0]->clipName = "Click";
  list->vocalAudioClips = {clip};
  manager->CacheAudioFromList(*list);
  EXPECT_NE(std::find_if(notes.begin(), notes.end(),
                         [](const std::string& line) {
                           return line.find("VB CacheAudioFromList  : missing _audioClip at idx = 1") !=
                                  std::string::npos;
                         }),
            notes.end());
  // A bare vocal clip is stored under its own name at full volume without ducking, not at the 0.5
  // given to the sound effect that shares the clip.
  ASSERT_NE(manager->GetAudioAsset("VO_B_7"), nullptr);
  EXPECT_EQ(manager->GetAudioAsset("VO_B_7")->volume, 1.0f);
  EXPECT_FALSE(manager->GetAudioAsset("VO_B_7")->ducking);
  EXPECT_EQ(manager->GetAudioAsset("click"), nullptr);

  manager->SetMessage("win", "You won {amount} tokens");
  manager->SetMessage("two", "a {x} b {y} c");
  manager->SetMessage("plain", "No braces");
  // The text from the first opening brace to the last closing one is replaced as a whole, so "a
  // {x} b {y} c" loses " b " too. An empty value leaves the placeholder standing, and an unknown
  // key gives no message.
  EXPECT_EQ(manager->GetMessage("win", "500"), "You won 500 tokens");
  EXPECT_EQ(manager->GetMessage("two", "Z"), "a Z c");
  EXPECT_EQ(manager->GetMessage("win", ""), "You won {amount} tokens");
  EXPECT_EQ(manager->GetMessage("plain", "5"), "No braces");
  EXPECT_FALSE(manager->GetMessage("none", "5"));

  manager->LoadData(R"({"AssetsInfo":[{"name":"Card","type":"Prefab"},{"name":"Ball","type":"sprite"}]})");
  // The asset's name matches whatever its case, "card" for "Card", but its type does not: "sprite"
  // is not taken as Sprite.
  EXPECT_TRUE(manager->IsAssetOfType("card", AssetManager::ENUM_VB_ASSET_TYPE::Prefab));
  EXPECT_FALSE(manager->IsAssetOfType("Ball", AssetManager::ENUM_VB_ASSET_TYPE::Sprite));
  EXPECT_FALSE(manager->IsLoaded("video_bingo_jan19_tlc_tablet"));
}

TEST_F(AssetsTest, LeavingAScreenReportsItsExitAndNothingBeforeOne) {
  auto signal = Core::Make<VbSendAnalytics>();
  std::vector<VbAnalyticsVO> sent;
  signal->AddListener(&owner, [&](const VbAnalyticsVO& vo) { sent.push_back(vo); });
  // Leaving NONE sends nothing, so four calls give three events.
  VBStartup::DispatchVbExitAnalytics(ENUM_GAME_STATE::NONE, 100, *signal);
  VBStartup::DispatchVbExitAnalytics(ENUM_GAME_STATE::WAGER_SCREEN, 100, *signal);
  VBStartup::DispatchVbExitAnalytics(ENUM_GAME_STATE::PLAY_AGAIN_DIALOG, 101, *signal);
  VBStartup::DispatchVbExitAnalytics(ENUM_GAME_STATE::PUZZLE_GAME, 102, *signal);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].eventType, VB_ANALYTICS_EVENTS::ScreenWager);
  // Each parameter is held in a std::any, so the cast must name the exact stored type: reading the
  // time as int would throw.
  EXPECT_FALSE(std::any_cast<bool>(sent[0].params.at(0)));
  EXPECT_EQ(std::any_cast<std::int64_t>(sent[0].params.at(1)), 100);
  // Leaving the play-again dialog is reported as leaving the main game.
  EXPECT_EQ(sent[1].eventType, VB_ANALYTICS_EVENTS::ScreenMainGame);
  EXPECT_EQ(sent[2].eventType, VB_ANALYTICS_EVENTS::ScreenMetagame);
  EXPECT_EQ(sent[2].params.size(), 3u);
}

TEST_F(AssetsTest, ABoostIsPricedFromTheTierOfItsBetAndThisRoundsPurchases) {
  auto config = Core::Make<ConfigModel>();
  auto player = Core::Make<PlayerModel>();
  auto game = Core::Make<GameModel>(*config, *player);
  auto boosts = Core::Make<BoostsModel>();
  auto products = Core::Make<ProductPurchaseConfigModel>();
  config->LoadData(std::string(R"({"betOptions": [100, 200], "payTable": []})"));
  // One bet of 100 on four cards makes 400, the betValue of the extra_balls tier. The single_daub
  // tier is found by the 100 of the bet alone.
  game->betIndex = 0;
  game->cardsSelected = 4;
  products->LoadDataFromString(R"([
      {"boostName": "extra_balls", "productRoot": "vb_eb_", "purchaseTiers": [{"betValue": 400, "tierValues": [1, 2, 3], "creditTierValues": [50, 60]}]},
      {"boostName": "single_daub", "productRoot": "vb_sd_", "purchaseTiers": [{"betValue": 100, "tierValues": [4, 5, 6]}]}])");
  // Holds pointers to the models owned above, so later changes to the counts reach the next
  // BoostTier call.
  const BoostPurchaseModels models{game.Get(), boosts.Get(), products.Get()};
  EXPECT_EQ(BoostTier(models, "extra_balls", false), 1);
  boosts->numberOfExtraBallsPurchased = 1;
  // Extra balls and extra daubs bought this round add up to the index into tierValues: 0, 1 and 2
  // give 1, 2 and 3.
  EXPECT_EQ(BoostTier(models, "extra_balls", false), 2);
  boosts->numberOfExtraDaubsPurchased = 1;
  EXPECT_EQ(BoostTier(models, "extra_balls", false), 3);
  // With true the credit values are read. They hold only two entries, so index 2 is out of range.
  EXPECT_THROW(BoostTier(models, "extra_balls", true), std::out_of_range);
  boosts->numberOfSingleDaubsPurchased = 2;
  EXPECT_EQ(BoostTier(models, "single_daub", false), 6);
  EXPECT_THROW(BoostTier(models, "combo_pack", false), std::out_of_range);
  // With both boosts selected, the extra patterns come before the wild ball.
  game->isExtraPatternSelected = game->isWildBallSelected = true;
  EXPECT_EQ(SelectedWagerBoost(*game), "extra_patterns");
}

}  // namespace
}  // namespace com::qorgames::videobingo
