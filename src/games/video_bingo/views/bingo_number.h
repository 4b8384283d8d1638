// A called ball as the views show it.
#pragma once

#include <cstdint>

#include "core/enum.h"
#include "games/shared/bingo/cards.h"

namespace com::qorgames::videobingo {

CORE_ENUM(ENUM_BINGO, DEFAULT = -1, B = 0, I = 1, N = 2, G = 3, O = 4);

struct BingoNumber {
  BingoNumber() = default;
  // The letter follows from the number; one outside 1 to 75 has none.
  explicit BingoNumber(std::int32_t number)
      : letter(number >= 1 ? static_cast<ENUM_BINGO>(Games::Shared::Bingo::ColumnOfNumber(number))
                           : ENUM_BINGO::DEFAULT),
        number(number) {}

  ENUM_BINGO letter = ENUM_BINGO::DEFAULT;
  std::int32_t number = 0;
};

}  // namespace com::qorgames::videobingo
