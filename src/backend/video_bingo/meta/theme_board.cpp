/*
 * Plays the theme board by turning collectibles into daubs at random open cells of a five by five
 * card. Play deals a card if the record has none, places the daubs one by one, and after each
 * looks for finished patterns; a match is paid and closes that card's entry, and a fresh card
 * follows. The functions share the record by reference, and Play changes it without spending
 * collectibles or saving, which is left to the caller.
 */
#include "backend/video_bingo/meta/theme_board.h"

#include <algorithm>
#include <numeric>

#include "backend/video_bingo/rules.h"

namespace Backend {
namespace {

using Core::Value;

constexpr std::int32_t kCells = 25;
constexpr std::int32_t kCentre = 12;

// Ids run down the columns: row 2, column 3 is 2 + 15 = 17, and the centre, row 2, column 2, is
// 12.
constexpr std::int32_t CellId(std::int32_t row, std::int32_t column) {
  return row + 5 * column;
}

// Reverses CellId: 17 gives row 17 % 5 = 2 and column 17 / 5 = 3.
Value Daub(std::int32_t cell) {
  return Value::Map({{"rowIndex", cell % 5}, {"columnIndex", cell / 5}});
}

}  // namespace

void ThemeBoardRecord::Describe(Core::TypeTable<ThemeBoardRecord>& type) {
  type.Field("card", &ThemeBoardRecord::card)
      .Field("daubed", &ThemeBoardRecord::daubed)
      .Field("bingoCount", &ThemeBoardRecord::bingoCount)
      .Field("tokensEarned", &ThemeBoardRecord::tokensEarned)
      .Field("complete", &ThemeBoardRecord::complete)
      .Field("moves", &ThemeBoardRecord::moves)
      .Field("pendingReply", &ThemeBoardRecord::pendingReply)
      .Field("pendingRound", &ThemeBoardRecord::pendingRound)
      .Field("series", &ThemeBoardRecord::series);
}

std::vector<std::vector<std::int32_t>> ThemeBoard::PatternCells() const {
  std::vector<std::vector<std::int32_t>> patterns;
  for (const auto& overlay : rules.patterns) {
    std::vector<std::int32_t> cells;
    for (std::int32_t row = 0; row < 5; ++row) {
      for (std::int32_t column = 0; column < 5; ++column) {
        // The centre counts as daubed from the start, so a pattern does not have to wait for it.
        // An overlay that marks only the centre yields an empty list, kept so that positions still
        // match pattern ids.
        if (overlay[row][column] == 1 && CellId(row, column) != kCentre) cells.push_back(CellId(row, column));
      }
    }
    patterns.push_back(std::move(cells));
  }
  return patterns;
}

void ThemeBoard::DealCard() {
  std::vector<std::int32_t> symbols(static_cast<std::size_t>(rules.symbolCount));
  std::iota(symbols.begin(), symbols.end(), 1);
  // Shuffles from the back: each place swaps with a random one at or before it. The drawn value is
  // used as an index, so Range has to leave out its upper bound.
  for (std::size_t i = symbols.size(); i > 1; --i) {
    std::swap(symbols[i - 1],
              symbols[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(i)))]);
  }
  record.card.assign(kCells, 0);
  record.daubed.assign(kCells, 0);
  for (std::int32_t cell = 0, next = 0; cell < kCells; ++cell) {
    if (cell == kCentre) continue;
    // The counter skips the centre, so 24 symbols are needed for a card without repeats. With only
    // 10, the eleventh filled cell takes the first symbol again. The rules must name at least one
    // symbol.
    record.card[cell] = symbols[static_cast<std::size_t>(next++) % symbols.size()];
  }
  // Being non-zero, -1 keeps the centre out of the open cells and makes it count as daubed; on the
  // text grid it becomes an empty string.
  record.card[kCentre] = -1;
  record.daubed[kCentre] = -1;
}

// Five rows of five columns, as the game reads every grid of the board.
Value ThemeBoard::Grid(const std::vector<std::int32_t>& cells, bool asText) const {
  Value rows = Value::Array();
  for (std::int32_t row = 0; row < 5; ++row) {
    Value columns = Value::Array();
    for (std::int32_t column = 0; column < 5; ++column) {
      const std::int32_t value = cells[static_cast<std::size_t>(CellId(row, column))];
      if (!asText) {
        columns.Add(value);
      } else {
        columns.Add(value < 0 ? std::string() : std::to_string(value));
      }
    }
    rows.Add(columns);
  }
  return rows;
}

// A snapshot of the card as it stands now. Play takes it before daubing, so "daubConfig" holds the
// earlier daubs and "daubList" gathers those placed afterwards.
Value ThemeBoard::Entry() const {
  return Value::Map({{"daubConfig", Grid(record.daubed, false)},
                     {"cardConfig", Grid(record.card, true)},
                     {"daubList", Value::Array()},
                     {"anticipationCell", Value::Array()},
                     {"isPatternMatch", false},
                     {"matchedPatternIds", Value::Array()},
                     {"tokensEarned", 0},
                     {"currentBingoCount", record.bingoCount}});
}

std::vector<std::int32_t> ThemeBoard::CompletedPatterns() const {
  std::vector<std::int32_t> ids;
  const auto patterns = PatternCells();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const auto daubed = [&](std::int32_t cell) { return record.daubed[static_cast<std::size_t>(cell)] != 0; };
    // all_of is true for an empty list, so without the first test a pattern without cells would
    // match after every daub. Ids are the position plus 1.
    if (!patterns[i].empty() && std::ranges::all_of(patterns[i], daubed))
      ids.push_back(static_cast<std::int32_t>(i) + 1);
  }
  return ids;
}

std::vector<std::int32_t> ThemeBoard::AnticipationCells() const {
  std::vector<std::int32_t> cells;
  for (const auto& pattern : PatternCells()) {
    std::vector<std::int32_t> missing;
    for (std::int32_t cell : pattern) {
      if (record.daubed[static_cast<std::size_t>(cell)] == 0) missing.push_back(cell);
    }
    // Two patterns that both wait for cell 7 list it once.
    if (missing.size() == 1 && std::ranges::count(cells, missing[0]) == 0) cells.push_back(missing[0]);
  }
  return cells;
}

ThemeBoard::Move ThemeBoard::Play(std::int32_t collectibles) {
  // Must come before Entry, which reads all 25 cells; a new record's card is still empty.
  if (record.card.size() != kCells) DealCard();
  Move move;
  move.bingoCountBefore = record.bingoCount;
  Value entry = Entry();
  for (std::int32_t i = 0; i < collectibles && !record.complete; ++i) {
    std::vector<std::int32_t> open;
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
      if (record.daubed[static_cast<std::size_t>(cell)] == 0) open.push_back(cell);
    }
    if (open.empty()) {
      DealCard();
      entry = Entry();
      // This pass placed no daub, so the step back keeps the collectible for the new card.
      --i;
      continue;
    }
    const std::int32_t cell =
        open[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(open.size())))];
    record.daubed[static_cast<std::size_t>(cell)] = 1;
    Value list = entry["daubList"];
    list.Add(Daub(cell));
    entry.Set("daubList", list);
    ++move.daubs;
    const std::vector<std::int32_t> matched = CompletedPatterns();
    // A daub that finishes two patterns at once is still one bingo: both ids are listed, but
    // "winPerBingo" is paid once.
    if (matched.empty()) continue;
    ++record.bingoCount;
    move.payout += rules.winPerBingo;
    Value ids = Value::Array();
    for (std::int32_t id : matched) ids.Add(id);
    entry.Set("isPatternMatch", true);
    entry.Set("matchedPatternIds", ids);
    entry.Set("tokensEarned", rules.winPerBingo);
    entry.Set("currentBingoCount", record.bingoCount);
    // With a win of 100 and a mega prize of 1000, the last bingo adds 1100 to the payout, while
    // its entry's "tokensEarned" stays at 100.
    if (record.bingoCount >= rules.maxBingoCount) {
      record.complete = true;
      move.payout += rules.megaPrize;
    }
    move.wins.Add(entry);
    DealCard();
    entry = Entry();
  }
  // The card as it stands ends the list, so that the board shows it, but for the last card of a complete
  // board.
  if (!record.complete || move.wins.Size() == 0) {
    Value anticipation = Value::Array();
    for (std::int32_t cell : AnticipationCells()) anticipation.Add(Daub(cell));
    entry.Set("anticipationCell", anticipation);
    move.wins.Add(entry);
  }
  record.tokensEarned += move.payout;
  return move;
}

}  // namespace Backend
