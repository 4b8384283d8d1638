/*
 * Lists and finds cells of a window, and fills its reels.
 */
#include "backend/slots/grid.h"

namespace Backend {

std::vector<Cell> CellSet::List() const {
  std::vector<Cell> cells;
  // Each step clears the lowest set bit, so cells come in bit order: bit 10 is reel 1, row 2.
  for (std::uint64_t left = bits; left != 0; left &= left - 1) {
    const int index = std::countr_zero(left);
    cells.push_back({index / kMaxRows, index % kMaxRows});
  }
  return cells;
}

CellSet Grid::Find(SymbolId symbol) const {
  CellSet cells;
  for (int reel = 0; reel < reels; ++reel) {
    for (int row = 0; row < rows[reel]; ++row) {
      if (at[reel][row] == symbol) cells.Add(reel, row);
    }
  }
  return cells;
}

void Grid::FillReel(int reel, SymbolId symbol) {
  for (int row = 0; row < rows[reel]; ++row) at[reel][row] = symbol;
}

}  // namespace Backend
