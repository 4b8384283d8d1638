// The theme board's moves: each collectible that the player holds becomes one daub on the board's card, at a
// cell the backend draws. A daub that completes one of the theme's patterns is a meta bingo, paid
// "winPerBingo", after which a new card is dealt; the bingo that reaches "maxBingoCount" also pays
// "megaPrize" and ends the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/video_bingo/meta/meta_games.h"
#include "core/random.h"

namespace Backend {

struct ThemeBoardRecord {
  static void Describe(Core::TypeTable<ThemeBoardRecord>& type);

  // By cell id, row + 5 x column: the symbol, and whether it is daubed; the centre holds -1 in both.
  std::vector<std::int32_t> card;
  std::vector<std::int32_t> daubed;
  std::int32_t bingoCount = 0;
  std::int64_t tokensEarned = 0;
  bool complete = false;
  std::int32_t moves = 0;
  // Drawn when the record begins, so that a record begun again (after the debug panel's wipe) books its moves
  // anew rather than as repeats of the old ones.
  std::string series;
  // The last move, sent again to every fetch until it is saved or a bingo round is dealt.
  Core::Value pendingReply;
  std::int32_t pendingRound = 0;
};

class ThemeBoard {
 public:
  ThemeBoard(const ThemeBoardRules& rules, ThemeBoardRecord& record, Core::Random& random)
      : rules(rules), record(record), random(random) {}

  struct Move {
    // The entries of "metaGameWins".
    Core::Value wins = Core::Value::Array();
    std::int32_t daubs = 0;
    std::int32_t bingoCountBefore = 0;
    std::int64_t payout = 0;
  };
  // Places up to `collectibles` daubs; fewer once the game is complete.
  Move Play(std::int32_t collectibles);
  void DealCard();

  // The cells of each pattern, by cell id.
  std::vector<std::vector<std::int32_t>> PatternCells() const;

 private:
  Core::Value Grid(const std::vector<std::int32_t>& cells, bool asText) const;
  Core::Value Entry() const;
  std::vector<std::int32_t> CompletedPatterns() const;
  std::vector<std::int32_t> AnticipationCells() const;

  const ThemeBoardRules& rules;
  ThemeBoardRecord& record;
  Core::Random& random;
};

}  // namespace Backend
