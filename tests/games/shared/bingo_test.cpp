/*
 * Pins down the bingo helpers: a card of five by five cells held as bits of a set, the gap between
 * a pattern and the cells met, the number range of each column, and the pay table in both
 * directions. The tests are tables of inputs and expected values, chosen around the edges where a
 * result changes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "games/shared/bingo/cards.h"
#include "games/shared/bingo/pay_table.h"

namespace Games::Shared::Bingo {
namespace {

// Joins the five cells of one row into a set; Row(4), for example, has bits 20 to 24.
CellSet Row(std::int32_t row) {
  CellSet cells = 0;
  for (std::int32_t column = 0; column < 5; ++column) cells |= CellOf(row, column);
  return cells;
}

TEST(BingoCardsTest, CellsAreNumberedRowByRow) {
  // A cell's bit is row times five plus column, so row 2, column 2 is bit 12.
  EXPECT_EQ(CellOf(0, 0), 1u);
  EXPECT_EQ(CellOf(2, 2), 1u << 12);
  EXPECT_EQ(CellOf(4, 4), 1u << 24);
  EXPECT_THROW(CellOf(5, 0), std::out_of_range);
  EXPECT_THROW(CellOf(0, -1), std::out_of_range);
}

TEST(BingoCardsTest, AGapCountsTheOpenCellsOfThePatternAlone) {
  // The oneAway field is the index of the single open cell, such as 23 for row 4, column 3, and -1
  // when none or more than one is open.
  struct Case {
    const char* name;
    CellSet pattern;
    CellSet met;
    std::int32_t missing;
    std::int32_t oneAway;
  };
  const CellSet bottom = Row(4);
  const Case cases[] = {
      {"all met", bottom, bottom, 0, -1},
      {"met cells outside the pattern do not count", bottom, bottom | Row(0), 0, -1},
      {"one away", bottom, bottom & ~CellOf(4, 3), 1, 23},
      {"two away", bottom, bottom & ~CellOf(4, 0) & ~CellOf(4, 3), 2, -1},
      {"nothing met", bottom, 0, 5, -1},
      {"an empty pattern is complete", 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const PatternGap gap = GapOf(c.pattern, c.met);
    EXPECT_EQ(gap.missing, c.missing) << c.name;
    EXPECT_EQ(gap.Complete(), c.missing == 0) << c.name;
    EXPECT_EQ(gap.OneAwayCell(), c.oneAway) << c.name;
  }
  // With the whole bottom row open, the first missing cell is the lowest index, 4 * 5 + 0 = 20.
  EXPECT_EQ(GapOf(bottom, 0).firstMissing, 20);
}

TEST(BingoCardsTest, ANumbersColumnGoesByFifteen) {
  // The pairs sit on both sides of the column limits: 15 is still column 0 and 16 is column 1.
  // Numbers below 1 fall into column 0, while 76, past the last column, gives -1.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{-3, 0}, {0, 0},  {1, 0},  {15, 0},
                                                         {16, 1}, {30, 1}, {31, 2}, {46, 3},
                                                         {60, 3}, {61, 4}, {75, 4}, {76, -1}};
  for (const auto& [number, column] : cases) EXPECT_EQ(ColumnOfNumber(number), column) << number;
  for (std::int32_t column = 0; column < 5; ++column) {
    EXPECT_EQ(ColumnOfNumber(FirstNumberOfColumn(column)), column);
    EXPECT_EQ(ColumnOfNumber(LastNumberOfColumn(column)), column);
  }
  EXPECT_EQ(FirstNumberOfColumn(2), 31);
  EXPECT_EQ(LastNumberOfColumn(4), 75);
}

TEST(BingoCardsTest, APayTablePaysBeyondATripleInMegasAndReadsItsMultipliersBack) {
  // Beyond three patterns each further one adds the mega of 50 to the triple's 40, so six patterns
  // pay 40 + 3 * 50 = 190.
  const PatternPayTable table{{4, 12, 40}, 50};
  const std::pair<std::int32_t, std::int64_t> pays[] = {{-1, 0}, {0, 0},  {1, 4},  {2, 12},
                                                        {3, 40}, {4, 90}, {6, 190}};
  for (const auto& [patterns, multiplier] : pays) {
    EXPECT_EQ(table.Multiplier(patterns), multiplier) << patterns;
    // Reading back starts at one pattern, because 0 and -1 both pay nothing and cannot be told
    // apart.
    if (patterns >= 1) EXPECT_EQ(table.PatternsPaidBy(multiplier), patterns) << patterns;
  }
  // A multiplier below the triple that is no entry, and the rest beyond a triple in whole megas.
  EXPECT_EQ(table.PatternsPaidBy(20), 0);
  EXPECT_EQ(table.PatternsPaidBy(2), 0);
  // 139 is 99 above the triple, which holds one whole mega of 50, hence 3 + 1 patterns.
  EXPECT_EQ(table.PatternsPaidBy(139), 4);
  // Equal entries are read as the fewest patterns, and a mega that pays nothing leaves a triple.
  EXPECT_EQ((PatternPayTable{{10, 10, 30}, 30}).PatternsPaidBy(10), 1);
  // 9 lies above the triple's 3, but with a mega of 0 there is nothing to divide the rest by, so
  // the answer stays at three patterns.
  EXPECT_EQ((PatternPayTable{{1, 2, 3}, 0}).PatternsPaidBy(9), 3);
}

}  // namespace
}  // namespace Games::Shared::Bingo
