/*
 * Checks the round's data models without a running game: each test fills a model by hand or from
 * JSON, drives it through a few calls and compares the results. Most tests walk one model through
 * successive states, so later expectations build on earlier lines and the order of statements
 * matters. Bad input is expected to throw, and several tests then check what the model still
 * holds. Analytics signals and the interface configuration have their own tests at the end.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/cards.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/ui_config.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo {
namespace {

// The game is built on the same config and player that the tests edit, so bet options set after
// its construction still show in GetTotalBet. Both are declared first because the game needs them
// when it is made.
class RoundModels : public ::Testing::RuntimeTest {
 protected:
  ConfigModel config;
  PlayerModel player;
  Core::Own<GameModel> game = Core::Make<GameModel>(config, player);
};

TEST_F(RoundModels, BetsCoinsAndPurchaseAmounts) {
  config.betOptions = {100, 500, 1000};
  // 700 lies between 500 and 1000 and gets the index of 500. An amount below the first option
  // falls back to index 0 and is not an error.
  EXPECT_EQ(config.GetBetIndexForAmount(700), 1);
  EXPECT_EQ(config.GetBetIndexForAmount(50), 0);
  EXPECT_EQ(config.GetBetIndexForAmount(1000), 2);
  EXPECT_THROW(game->GetTotalBet(), std::out_of_range) << "no bet chosen yet";
  game->betIndex = 1;
  game->cardsSelected = 3;
  // Bet index 1 is 500, times 3 cards makes 1500. With the free round both enabled and selected,
  // the coins used drop to 0.
  EXPECT_EQ(game->GetTotalBet(), 1500);
  EXPECT_EQ(game->GetCoinsUsed(), 1500);
  player.IsFreeRoundEnabled = player.IsFreeRoundSelected = true;
  EXPECT_EQ(game->GetCoinsUsed(), 0);
  game->singleDaubAmount = 0.125;
  // 0.125 is exact in binary, so this is a true tie between 0.12 and 0.13, and the lower one is
  // expected. Rounding halves up would fail here, and also in the total of 1 + 0.12 below.
  EXPECT_DOUBLE_EQ(game->purchaseEndAmount(), 0.12);
  game->purchaseStartAmount = 1;
  EXPECT_DOUBLE_EQ(game->purchaseTotalAmount(), 1.12);
  game->Reset();
  EXPECT_DOUBLE_EQ(game->purchaseTotalAmount(), 0);
  EXPECT_EQ(game->cardsSelected, 3) << "a reset keeps the wager";
  game->SetMetagameBtnType("progressbar");
  EXPECT_EQ(game->GetMetagameBtnType(), E_Metagame_Button_Options::ProgressBar);
  // An unknown name throws before anything is stored, so the earlier progress bar choice remains.
  EXPECT_THROW(game->SetMetagameBtnType("round"), std::invalid_argument);
  EXPECT_EQ(game->GetMetagameBtnType(), E_Metagame_Button_Options::ProgressBar);
}

TEST_F(RoundModels, TheConfigurationsRowsAndJackpotCount) {
  VbEngineConfig engine;
  engine.BetOptions = {100, 200};
  // The standard row is placed second on purpose: rows are found by their id and not by position.
  // With no row for extra patterns, that multiplier stays without a value.
  engine.PayTable = {{.id = "BonusMatch", .patternCountMultiplier = {10}},
                     {.id = "StandardMatch", .patternCountMultiplier = {1, 2, 3}}};
  EXPECT_THROW(config.LoadData(engine), std::out_of_range) << "no table named primary";
  engine.PayTables["primary"] = {};
  config.LoadData(engine);
  // A primary table without matchers leaves the count at 5.
  EXPECT_EQ(config.jackpotBingoCount, 5);
  EXPECT_EQ(config.normalPatternsMultiplier, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_FALSE(config.extraPatternsMultiplier.has_value());
  // The jackpot matcher comes after a blank one, so it must be found by its type, and its 4 then
  // replaces the 5.
  engine.PayTables["primary"].Matchers = {{}, {}};
  engine.PayTables["primary"].Matchers[1].Type = "bingoCountJackpotMatcher";
  engine.PayTables["primary"].Matchers[1].jackpotBingoCount = 4;
  config.LoadData(engine);
  EXPECT_EQ(config.jackpotBingoCount, 4);
}

TEST_F(RoundModels, BoostsAndTheirStore) {
  BoostsModel boosts;
  // Two purchases still leave both boosts on offer and the third closes both: the extra daubs
  // answer changes here along with the count of extra balls.
  boosts.numberOfExtraBallsPurchased = 2;
  EXPECT_TRUE(boosts.isExtraBallsAvailable());
  EXPECT_TRUE(boosts.isExtraDaubsAvailable());
  boosts.numberOfExtraBallsPurchased = 3;
  EXPECT_FALSE(boosts.isExtraBallsAvailable());
  EXPECT_FALSE(boosts.isExtraDaubsAvailable());

  ProductPurchaseConfigModel store;
  // Two products share a name and the first one is kept. Repeated bet values within one product's
  // tiers are treated more strictly, and throw.
  store.LoadDataFromString(
      R"([{"boostName":"wild_balls","productRoot":"a","purchaseTiers":[{"betValue":400,"tierValues":[1,2]}]},
                               {"boostName":"wild_balls","productRoot":"b"}])");
  ASSERT_NE(store.GetProductByName("wild_balls"), nullptr);
  EXPECT_EQ(store.GetProductByName("wild_balls")->productRoot, "a");
  EXPECT_EQ(store.GetProductByName("wild_balls")->tierDictionary.at(400), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(store.GetProductByName("combo_pack"), nullptr);
  EXPECT_THROW(
      store.LoadDataFromString(R"([{"boostName":"x","purchaseTiers":[{"betValue":1},{"betValue":1}]}])"),
      std::invalid_argument);
}

// A card whose cell in column c and row r holds 15c + r + 1.
CardVO Card() {
  CardVO card;
  for (int column = 0; column < 5; ++column) {
    std::vector<std::string>& numbers = card.card.emplace_back();
    card.collectibles.emplace_back(5, 0);
    // The outer index is the column, so the last cell, column 4 and row 4, holds 65. The centre is
    // left blank, which the cards model loads as -1.
    for (int row = 0; row < 5; ++row)
      numbers.push_back(column == 2 && row == 2 ? "" : std::to_string(column * 15 + row + 1));
  }
  return card;
}

TEST_F(RoundModels, CardsAreTurnedRowByRowAndMustBeSquare) {
  CardsModel cards;
  CardVO card = Card();
  // The model stores cells row by row, at row * 5 + column. The second number of column 0
  // therefore lands at index 5, and the centre at 2 * 5 + 2 = 12.
  card.card[0] = {"3", "14", "7", "1", "12"};
  cards.LoadData({card, Card()});
  EXPECT_EQ(cards.GetCellsDataForCard(0)[0], 3);
  EXPECT_EQ(cards.GetCellsDataForCard(0)[5], 14);
  EXPECT_EQ(cards.GetCellsDataForCard(0)[12], -1);
  cards.Daub(0, 12, 1);
  EXPECT_EQ(cards.GetDaubResultForCard(0), (std::vector<std::string>{"-1"}));
  EXPECT_TRUE(cards.ValidateMetaData());
  EXPECT_THROW(cards.GetCellsDataForCard(2), std::out_of_range);

  // Loading drops the two earlier cards and adds the new ones one at a time, so the good card is
  // in place when the card with four columns throws.
  CardVO narrow = Card();
  narrow.card.pop_back();
  EXPECT_THROW(cards.LoadData({Card(), narrow}), std::invalid_argument);
  EXPECT_EQ(cards.numCards(), 1) << "the cards before it stay";
  CardVO garbled = Card();
  garbled.card[1][1] = "x";
  EXPECT_THROW(cards.LoadData({garbled}), std::invalid_argument);

  Core::Random random(3);
  cards.LoadData({Card()});
  cards.UpdateDataForPuzzles(random);
  const std::vector<std::int32_t>& pieces = cards.GetCellsExtraDataForCard(0);
  // One piece is expected among cells 0 to 11 and one among cells 13 to 24. Cell 12, the centre,
  // is left out of both ranges.
  EXPECT_EQ(std::ranges::count(pieces.begin(), pieces.begin() + 12, 1), 1);
  EXPECT_EQ(std::ranges::count(pieces.begin() + 13, pieces.end(), 1), 1);
}

TEST_F(RoundModels, PatternsAreTurnedOnceAndMatchTheirCells) {
  PatternsModel patterns(config);
  // The overlay is written column by column, so the full first list means the left column. Loading
  // turns it, after which it lines up with daubs indexed as [row][column].
  Pattern column{
      .patternId = 1,
      .overlay = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      .patternType = "standard"};
  Pattern bonus = column;
  bonus.patternId = 2;
  bonus.patternType = "bonus";
  Pattern extra = column;
  extra.patternId = 3;
  extra.patternType = "extra";
  patterns.InitWithData({bonus, column, extra});
  patterns.UpdateAvailableTypes(false, false);
  EXPECT_EQ(patterns.availablePatternTypes, (std::vector<std::string>{"standard"}));
  patterns.UpdateAvailableTypes(true, true);
  // The types come in the order the patterns were loaded, bonus before standard, and not in a
  // fixed order.
  EXPECT_EQ(patterns.availablePatternTypes, (std::vector<std::string>{"bonus", "standard", "extra"}));

  const Grid& overlay = patterns.GetPatternsByType("standard")->at(0).overlay;
  Grid daubs(5, std::vector<std::int32_t>(5, 0));
  for (int row = 0; row < 4; ++row) daubs[row][0] = 1;
  EXPECT_FALSE(BingoResult::IsMatching(overlay, daubs));
  // With four of five cells daubed, the missing one is row 4, column 0, and 4 * 5 + 0 gives 20.
  // With two cells missing there is no single cell to wait for, so the answer is -1.
  EXPECT_EQ(BingoResult::getAnticipationIndex(overlay, daubs), 20);
  daubs[3][0] = 0;
  EXPECT_EQ(BingoResult::getAnticipationIndex(overlay, daubs), -1);
  daubs[3][0] = daubs[4][0] = 1;
  EXPECT_TRUE(BingoResult::IsMatching(overlay, daubs));

  Pattern square = column;
  square.overlay.pop_back();
  EXPECT_THROW(patterns.InitWithData({square}), std::invalid_argument);
}

TEST_F(RoundModels, TheCallerCountsItsBalls) {
  CallerModel caller;
  EXPECT_FLOAT_EQ(caller.speed(), 4.0f);
  EXPECT_EQ(caller.NumOfBallsCalled(), -1);
  // The wild ball's own number 23 is replaced by "-1" on loading, so lookups for it must use -1.
  caller.LoadData({{"normal", "5", 0}, {"bonus", "17", 0}, {"wild", "23", 0}, {"normal", "40", 0}});
  EXPECT_EQ(caller.ballsToCall[2].ballNumber, "-1");
  caller.AddVisibleCachedBall(17);
  EXPECT_EQ(caller.GetNextBall()->ballNumber, "5");
  EXPECT_EQ(caller.GetNextBall()->ballNumber, "-1") << "the 17 on show is skipped";
  // The 17 already on show is entered as called when the caller passes over it. Of the three, only
  // the normal and the wild ball use up the count, so 32 falls to 30.
  EXPECT_EQ(caller.calledBalls, (std::vector<std::int32_t>{5, 17, -1}));
  EXPECT_EQ(caller.remainingBallCount(), 30) << "the bonus ball does not count";
  EXPECT_EQ(caller.GetBallByNumber(-1)->ballType, "wild");

  caller.AddGuaranteedDaub({{"normal", "42", 0}});
  // A guaranteed daub is filed as a powerup, whatever type it came with, and can then be found by
  // its number.
  EXPECT_EQ(caller.GetBallByNumber(42), CallerBall("powerup", "42", 0));
  EXPECT_FALSE(caller.GetBallByNumber(41).has_value());

  // Extra balls counted before their list has come do not run the caller past its list.
  caller.GetNextBall();
  // Calling the 40 used up the list of four. Raising the count leaves balls to call on paper, yet
  // none is available until a longer list is loaded.
  caller.setRemainingBallCount(caller.remainingBallCount() + 3);
  EXPECT_FALSE(caller.isBallAvailable());
  EXPECT_FALSE(caller.GetNextBall().has_value());
  // The new list repeats the first four balls and adds one. Loading keeps the caller's place, so
  // the next ball is the 60 and not the 5 again.
  caller.LoadData(
      {{"normal", "5", 0}, {"bonus", "17", 0}, {"wild", "23", 0}, {"normal", "40", 0}, {"normal", "60", 0}});
  EXPECT_TRUE(caller.isBallAvailable());
  EXPECT_EQ(caller.GetNextBall()->ballNumber, "60");

  caller.Reset();
  EXPECT_EQ(caller.remainingBallCount(), 32);
  EXPECT_EQ(caller.NumOfBallsCalled(), -1);
}

TEST_F(RoundModels, CollectionsCountFromAnEmptyMap) {
  CollectionsModel collections;
  EXPECT_EQ(collections.GetCollectiblesCountForId(7), 0);
  collections.AddCollectible(7, 2);
  collections.AddCollectible(7, 3);
  EXPECT_EQ(collections.GetCollectiblesCountForId(7), 5);
  // An update sets the count and does not add to it: 7 goes from 5 to 1. Removing from the unknown
  // id 9 changes nothing, and taking 4 from 1 gives -3, so counts may fall below zero.
  collections.UpdateCollectible({{7, 1}});
  collections.RemoveCollectible(9, 1);
  collections.RemoveCollectible(7, 4);
  EXPECT_EQ(collections.GetCollectiblesCount(), -3);
  // Two entries share the id 1 and the first one's asset name is the one returned.
  collections.UpdateData({{"a", 1, "first"}, {"b", 1, "second"}});
  EXPECT_EQ(collections.GetAssetNameForId(1), "first");
  collections.collectiblesInSession = 4;
  collections.Reset();
  EXPECT_EQ(collections.collectiblesInSession, 0);
}

}  // namespace
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo {
namespace {

TEST(HostAnalytics, TheGamesEventsCarryTheCommonEntriesFirst) {
  // Seven arguments produce eight entries, as the game's name is supplied by the signal itself.
  // The key comparison is on order as well as content, so Data has to keep the order of insertion.
  const ButtonClickAnalyticSignal click(500, 7, "jan19_tlc", "board", 42, "help", "game_lobby");
  EXPECT_EQ(click.EventGroup, "BINGO");
  EXPECT_EQ(click.EventCode, "BUTTON");
  EXPECT_EQ(click.EventSubcode, "CLICK");
  std::vector<std::string> keys;
  for (const auto& [key, value] : click.Data) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"coins_balance", "qor_credits_balance", "game_name", "TLCname",
                                            "MetagameType", "session_id", "ui_element", "from_where"}));
  // A drop in speed is kept as a negative number.
  EXPECT_EQ(CallerSpeedAnalyticsSignal(0, 0, "", "", 0, 3, -1).Data.at("change"), Core::Value(-1));
  EXPECT_EQ(CallerPauseAnalyticSignal("PAUSE", 0, 0, "", "", 0).EventSubcode, "");
}

}  // namespace
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo {
namespace {

class UIConfiguration : public ::Testing::RuntimeTest {};

TEST_F(UIConfiguration, PanelsAreTreesOfTheirObjectsAndKeysFollowTheDevice) {
  ConfigModel config;
  UIConfigModel model(config);
  EXPECT_EQ(model.GetKeyForMainGame(), "Panel - MainGame_Tablet");
  // The device type is set through a free function and not on the model, and the keys follow it at
  // once with no reload. WebGL uses the tablet layouts here although it has a suffix of its own.
  SetCurrentDeviceType(ENUM_DEVICE_TYPE::Phone);
  EXPECT_EQ(model.GetKeyForMainGame(), "Panel - MainGame_Phone");
  SetCurrentDeviceType(ENUM_DEVICE_TYPE::WEBGL);
  EXPECT_EQ(model.GetKeyForWagerScreen(), "Panel - WagerScreen_Tablet");
  EXPECT_EQ(UIConfigConsts::GetArtAssetPrefabPath(""), UIConfigConsts::ART_ASSET_PREFAB_PATH);
  EXPECT_EQ(UIConfigConsts::GetKeyFor(ENUM_DEVICE_TYPE::WEBGL), "_WebGl");
  EXPECT_THROW(UIConfigConsts::GetKeyFor(ENUM_DEVICE_TYPE::Default), std::invalid_argument);

  // An object hangs under the nearest enclosing one whose skin has already been read. Left gives
  // its skin first and so becomes Deep's parent, while Right gives its skin last, so Nested goes
  // directly under Root and ahead of Right.
  model.LoadDataFromString(R"({"transformData": {},
    "skinData": {"Panel - MainGame_Phone": {"skin": {"gameObjectName": "Root"},
      "Left": {"skin": {"gameObjectName": "Left"}, "Deep": {"skin": {"gameObjectName": "Deep"}}},
      "Right": {"Nested": {"skin": {"gameObjectName": "Nested"}}, "skin": {"gameObjectName": "Right"}}}}})");
  const KTree& tree = model.GetSkinData("Panel - MainGame_Phone");
  ASSERT_TRUE(tree.root);
  EXPECT_EQ(tree.root->key, "Root");
  std::vector<std::string> children;
  for (const auto& child : tree.root->childNodes) children.push_back(child->key);
  EXPECT_EQ(children, (std::vector<std::string>{"Left", "Nested", "Right"})) << "a record after its children";
  EXPECT_EQ(model.GetSkinNodeFor("Panel - MainGame_Phone", "Deep")->parent->key, "Left");
  // A panel that was not in the loaded data throws and doesn't yield an empty tree. Leaving out
  // the whole transformData section is refused at load time.
  EXPECT_THROW(model.GetSkinData("Panel - WagerScreen_Phone"), std::out_of_range);
  EXPECT_THROW(model.LoadDataFromString(R"({"skinData": {}})"), std::invalid_argument);
}

}  // namespace
}  // namespace com::qorgames::videobingo
