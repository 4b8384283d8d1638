#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/screens/wager_screen.h"

namespace com::qorgames::videobingo {
namespace {

TEST(BetPanel, TakesTheBetNearestATwentiethOfTheBalanceAndTheLargerOnATie) {
  const std::vector<std::int64_t> options{100, 250, 500, 1000, 2500, 5000};
  struct Case {
    std::int64_t balance;
    std::int32_t index;
  };
  for (const Case& c : {Case{0, 0}, Case{5'000, 1}, Case{7'500, 2}, Case{15'000, 3}, Case{1'000'000, 5}}) {
    EXPECT_EQ(BetPanelMediator::GetAvailableBetIndex(c.balance, options), c.index) << c.balance;
  }
  // 250 lies as far from 175 as 100 does, and the tie goes to the larger bet.
  EXPECT_EQ(BetPanelMediator::GetAvailableBetIndex(3'500, {100, 250}), 1);
  EXPECT_EQ(BetPanelMediator::GetAvailableBetIndex(3'500, {}), 0);
}

TEST(CreditPrices, ShowTheComboSavingOrHotItemWithoutPricesToCompare) {
  EXPECT_EQ(CreditsView::DiscountText(true, 1000, 1000, 1000, 2250), "SAVE 25%");
  EXPECT_EQ(CreditsView::DiscountText(false, 1000, 1000, 1000, 2250), "HOT ITEM!");
  // No single prices at this bet: nothing to divide by.
  EXPECT_EQ(CreditsView::DiscountText(true, 0, 0, 0, 2250), "HOT ITEM!");
}

TEST(GameEndPanel, CountsDownWithALeadingZeroBelowTenSeconds) {
  EXPECT_EQ(GameEndPanelView::CountdownText(59), "Game Ends in 00:59 Secs");
  EXPECT_EQ(GameEndPanelView::CountdownText(9), "Game Ends in 00:09 Secs");
  EXPECT_EQ(GameEndPanelView::CountdownText(0), "Game Ends in 00:00 Secs");
}

TEST(BallHopper, PicksTheSkinOfTheBallTypeAndLetter) {
  EXPECT_EQ(BallHopperView::GetSkinByBallType("normal", ENUM_BINGO::G), "ball_G");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("bonus", ENUM_BINGO::B), "ball_bonus_B");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("wild", ENUM_BINGO::DEFAULT), "ball_wild");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("prize", ENUM_BINGO::O), "ball_prize");
  EXPECT_EQ(BallHopperView::GetSkinByBallType("powerup", ENUM_BINGO::N), "");
}

}  // namespace
}  // namespace com::qorgames::videobingo
