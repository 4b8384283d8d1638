// What both bingo games know of a card of five columns by five rows: the numbers of each column, the column
// that a called number belongs to, and how far a pattern of cells is from complete.
#pragma once

#include <cstdint>

namespace Games::Shared::Bingo {

// Cells of a card as bits, bit row x 5 + column; cell 12 is the free centre.
using CellSet = std::uint32_t;

// Throws std::out_of_range for a row or column outside 0 to 4.
CellSet CellOf(std::int32_t row, std::int32_t column);

// What a pattern still needs: how many of its cells are not met, and the first of them by row.
struct PatternGap {
  std::int32_t missing = 0;
  std::int32_t firstMissing = -1;

  bool Complete() const { return missing == 0; }
  // The cell that a pattern one away from complete still needs, or -1 when it needs none or several.
  std::int32_t OneAwayCell() const { return missing == 1 ? firstMissing : -1; }
};

PatternGap GapOf(CellSet pattern, CellSet met);

// The numbers go by fifteen to a column, 0 for B to 4 for O: B's are 1 to 15, and O's end at 75.
inline constexpr std::int32_t kNumbersPerColumn = 15;
inline constexpr std::int32_t kHighestNumber = 5 * kNumbersPerColumn;

constexpr std::int32_t FirstNumberOfColumn(std::int32_t column) {
  return column * kNumbersPerColumn + 1;
}
constexpr std::int32_t LastNumberOfColumn(std::int32_t column) {
  return (column + 1) * kNumbersPerColumn;
}

// Numbers below 1 count as B's, and one above the highest has no column (-1).
std::int32_t ColumnOfNumber(std::int32_t number);

}  // namespace Games::Shared::Bingo
