/*
 * Stateless arithmetic on a card's cells, held as bits, and on called numbers.
 */
#include "games/shared/bingo/cards.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace Games::Shared::Bingo {

CellSet CellOf(std::int32_t row, std::int32_t column) {
  if (row < 0 || row > 4 || column < 0 || column > 4)
    throw std::out_of_range("No cell at row " + std::to_string(row) + ", column " + std::to_string(column));
  // Row 2, column 2 gives bit 12.
  return CellSet{1} << (row * 5 + column);
}

PatternGap GapOf(CellSet pattern, CellSet met) {
  const CellSet open = pattern & ~met;
  // The defaults report 0 missing and cell -1; countr_zero of 0 would give 32, which is no cell.
  if (open == 0) return {};
  return {std::popcount(open), std::countr_zero(open)};
}

std::int32_t ColumnOfNumber(std::int32_t number) {
  if (number < 1) return 0;
  if (number > kHighestNumber) return -1;
  // Subtracting 1 keeps 15 in column 0 and puts 16 in column 1.
  return (number - 1) / kNumbersPerColumn;
}

}  // namespace Games::Shared::Bingo
