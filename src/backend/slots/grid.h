#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace Backend {

inline constexpr int kMaxReels = 8;
inline constexpr int kMaxRows = 8;

// A symbol's place in its machine's list of symbols, which is also its number in the partner dialect.
using SymbolId = int;

struct Cell {
  int reel = 0;
  // From the top.
  int row = 0;

  bool operator==(const Cell&) const = default;
};

// A set of cells of the window.
class CellSet {
 public:
  void Add(int reel, int row) { bits |= Bit(reel, row); }
  void Add(CellSet other) { bits |= other.bits; }
  bool Contains(int reel, int row) const { return (bits & Bit(reel, row)) != 0; }
  int Count() const { return std::popcount(bits); }
  int CountOn(int reel) const { return std::popcount((bits >> (reel * kMaxRows)) & 0xff); }
  // Reel by reel, each from the top.
  std::vector<Cell> List() const;

 private:
  static std::uint64_t Bit(int reel, int row) { return std::uint64_t{1} << (reel * kMaxRows + row); }

  std::uint64_t bits = 0;
};

// The symbols in a machine's window. Plain arrays, as a simulation makes millions of these.
struct Grid {
  CellSet Find(SymbolId symbol) const;
  void FillReel(int reel, SymbolId symbol);

  int reels = 0;
  std::uint8_t rows[kMaxReels] = {};
  // By reel, then row.
  std::uint8_t at[kMaxReels][kMaxRows] = {};
};

}  // namespace Backend
