/*
 * Turns dealt cards and configured patterns from lists of columns into row order, records daubs,
 * and compares the two to find bingos. Cards and patterns go through the same transposition, so a
 * cell of an overlay lines up with the same cell of a card's daub flags.
 * GetDaubDataForCardAsNestedList gives the flags in the shape the matching functions of
 * BingoResult take. addBingo holds a bingo as formed, and it enters the totals once
 * UpdateCompletedBingo puts its id on the completed list. The models here do not call each other,
 * so the caller carries data between them.
 */
#include "games/video_bingo/round/cards.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/json.h"
#include "core/runtime.h"
#include "games/shared/bingo/cards.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {
namespace {

constexpr std::int32_t kCells = 25;

// Five columns of five become one row-major list.
template <class T>
std::vector<T> RowMajor(const std::vector<std::vector<T>>& columns, const char* what) {
  // The shape is checked before any indexing, because the loops below read columns[column][row]
  // without bounds checks.
  const bool isSquare = columns.size() == 5 &&
                        std::ranges::all_of(columns, [](const auto& column) { return column.size() == 5; });
  if (!isSquare) throw std::invalid_argument(fmt::format("A {} is not 5 x 5.", what));
  std::vector<T> cells;
  for (std::size_t row = 0; row < 5; ++row) {
    for (std::size_t column = 0; column < 5; ++column) cells.push_back(columns[column][row]);
  }
  return cells;
}

std::string Lines(const std::vector<std::int32_t>& cells) {
  std::string lines;
  for (std::size_t line = 0; line < 5; ++line) {
    std::vector<std::int32_t> values;
    for (std::size_t cell = line; cell < cells.size(); cell += 5) values.push_back(cells[cell]);
    lines += fmt::format("{}\n", fmt::join(values, " "));
  }
  return lines;
}

}  // namespace

void CardsModel::CardModel::PrintDaubData() const {
  Core::Log(Core::LogLevel::Debug, Lines(daubData));
}

// Prints cellsExtraData, the collectibles, not the daub flags, and leaves them as a breadcrumb
// instead of a log entry.
void CardsModel::CardModel::PrintExtraDaubData() const {
  VBLog::LeaveBreadcrumb(Lines(cellsExtraData));
}

void CardsModel::LoadData(const std::vector<CardVO>& cards) {
  _cards.clear();
  for (const CardVO& card : cards) {
    // The index is the count of cards built so far, so it equals the card's position in the list
    // that Card() looks up.
    CardModel model{.index = static_cast<std::int32_t>(_cards.size())};
    std::vector<std::vector<std::int32_t>> numbers;
    try {
      numbers = card.GetCardDataAsInt();
    } catch (const std::exception& error) {
      // Whatever the number parsing throws is turned into std::invalid_argument, the same type
      // RowMajor throws, so callers have one type to catch.
      throw std::invalid_argument(error.what());
    }
    model.cellsData = RowMajor(numbers, "card");
    model.cellsExtraData = RowMajor(card.collectibles, "card's collectibles");
    model.col = static_cast<std::int32_t>(numbers.size());
    // front() relies on the RowMajor call above, which has already thrown if there were not five
    // columns.
    model.row = static_cast<std::int32_t>(numbers.front().size());
    model.daubData.assign(kCells, 0);
    model.daubDataType.assign(kCells, 0);
    model.calledNumberData.assign(kCells, 0);
    _cards.push_back(std::move(model));
  }
  std::ranges::stable_sort(_cards, {}, &CardModel::index);
}

void CardsModel::LoadData(const std::string& json) {
  const std::shared_ptr<CardsVO> cards = ReadRecord<CardsVO>(Core::ParseJson(json));
  // A null record loads an empty list, which still clears the cards of the previous load.
  LoadData(cards ? cards->cardsdata : std::vector<CardVO>());
}

Grid CardsModel::GetDaubDataForCardAsNestedList(std::int32_t card) {
  const std::vector<std::int32_t>& daubs = Card(card).daubData;
  Grid rows;
  // Row 2, for example, copies flags 10 to 14. The rows are copies, so later daubs do not show in
  // them.
  for (std::size_t row = 0; row < 5; ++row)
    rows.emplace_back(daubs.begin() + row * 5, daubs.begin() + row * 5 + 5);
  return rows;
}

void CardsModel::Daub(std::int32_t card, std::int32_t cell, std::int32_t daubType) {
  CardModel& model = Card(card);
  // LoadData gives both lists the same length, so a bad cell throws here before either list has
  // changed. Daubing a cell again keeps the flag at 1 and replaces the type.
  model.daubData.at(cell) = 1;
  model.daubDataType.at(cell) = daubType;
}

std::vector<std::string> CardsModel::GetDaubResultForCard(std::int32_t card) {
  const CardModel& model = Card(card);
  std::vector<std::string> numbers;
  for (std::size_t cell = 0; cell < model.daubData.size(); ++cell) {
    // cellsData and daubData share cell numbering, so the flag at a position selects the number at
    // that position.
    if (model.daubData[cell] == 1) numbers.push_back(std::to_string(model.cellsData[cell]));
  }
  return numbers;
}

// A count above the number of cards throws std::out_of_range from Card(); zero gives an empty
// list.
std::vector<std::vector<std::string>> CardsModel::GetDaubResultForCards(std::int32_t count) {
  std::vector<std::vector<std::string>> cards;
  for (std::int32_t card = 0; card < count; ++card) cards.push_back(GetDaubResultForCard(card));
  return cards;
}

std::vector<std::vector<std::int32_t>> CardsModel::GetBingoCountsForCards(std::int32_t count) {
  std::vector<std::vector<std::int32_t>> counts;
  for (std::int32_t card = 0; card < count; ++card) counts.push_back(Card(card).GetBingoCount());
  return counts;
}

void CardsModel::UpdateDataForPuzzles(Core::Random& random) {
  for (CardModel& card : _cards) {
    card.cellsExtraData.assign(kCells, 0);
    // The two ranges leave out cell 12, as ValidateMetaData expects 0 there. They rely on Range
    // excluding its upper bound, giving 0 to 11 and 13 to 24; index 25 would be past the end of
    // the list.
    card.cellsExtraData[random.Range(0, metaDaubIndex)] = 1;
    card.cellsExtraData[random.Range(metaDaubIndex + 1, kCells)] = 1;
  }
}

void CardsModel::UpdateEmptyPuzzleData() {
  for (CardModel& card : _cards) card.cellsExtraData.assign(kCells, 0);
}

// With no cards loaded this is true, since all_of holds for an empty list.
bool CardsModel::ValidateMetaData() const {
  return std::ranges::all_of(_cards, [](const CardModel& card) {
    return card.cellsData.at(metaDaubIndex) == -1 && card.cellsExtraData.at(metaDaubIndex) == 0;
  });
}

void BingoResult::addBingo(const Pattern& pattern) {
  // Bonus bingos are counted when formed, while bingoCount() counts completed ids, so the two can
  // differ until completion.
  if (pattern.patternType == Pattern::PATTERN_TYPE_BONUS) ++bonusBingoCount;
  bingoPatternsFormed.push_back(pattern);
}

void BingoResult::UpdateCompletedBingo() {
  for (const Pattern& pattern : bingoPatternsFormed) completedPatternIds.push_back(pattern.patternId);
  // Clearing the formed list keeps a second call from counting the same bingos again.
  bingoPatternsFormed.clear();
}

// Completes one pattern, matched by id, and leaves other formed ones waiting. The id is added even
// when the pattern was not on the formed list.
void BingoResult::UpdateCompletedBingo(const Pattern& pattern) {
  const auto formed = std::ranges::find(bingoPatternsFormed, pattern.patternId, &Pattern::patternId);
  if (formed != bingoPatternsFormed.end()) bingoPatternsFormed.erase(formed);
  completedPatternIds.push_back(pattern.patternId);
}

namespace {

// The overlay's required cells, those neither 0 nor -1, and those of them whose daub flag equals their value.
Games::Shared::Bingo::PatternGap GapOf(const Grid& overlay, const Grid& daubData) {
  Games::Shared::Bingo::CellSet required = 0;
  Games::Shared::Bingo::CellSet met = 0;
  for (std::size_t row = 0; row < overlay.size(); ++row) {
    for (std::size_t column = 0; column < overlay[row].size(); ++column) {
      const std::int32_t need = overlay[row][column];
      if (need == 0 || need == -1) continue;
      const auto cell =
          Games::Shared::Bingo::CellOf(static_cast<std::int32_t>(row), static_cast<std::int32_t>(column));
      // A required cell goes into both sets or only into this one; the difference between the sets
      // is what is still missing.
      required |= cell;
      if (need == daubData.at(row).at(column)) met |= cell;
    }
  }
  // The qualified name picks the shared function that takes two cell sets, not this one, which
  // takes two grids.
  return Games::Shared::Bingo::GapOf(required, met);
}

}  // namespace

bool BingoResult::IsMatching(const Grid& overlay, const Grid& daubData) {
  return GapOf(overlay, daubData).Complete();
}

std::int32_t BingoResult::getAnticipationIndex(const Grid& overlay, const Grid& daubData) {
  return GapOf(overlay, daubData).OneAwayCell();
}

bool BingoResult::HasBingoAnticipation(const Grid& overlay, const Grid& daubData) {
  return getAnticipationIndex(overlay, daubData) != -1;
}

// Looks at completed ids only, so a pattern that is formed but not yet completed still passes.
bool BingoResult::IsValidMatch(const BingoResult& result, std::int32_t patternId) {
  return std::ranges::count(result.completedPatternIds, patternId) == 0;
}

void BingoResult::addAnticipationIndex(std::int32_t patternId, std::int32_t cell) {
  // Indexing the map creates the entry for a pattern seen for the first time.
  std::vector<std::int32_t>& cells = activeAnticipation[patternId];
  if (std::ranges::count(cells, cell) == 0) cells.push_back(cell);
}

void BingoResult::removeAnticipationIndex(std::int32_t patternId, std::int32_t cell) {
  const auto found = activeAnticipation.find(patternId);
  if (found == activeAnticipation.end()) return;
  std::erase(found->second, cell);
  // Dropping the emptied entry makes getAnticipationIndicesForPatternId return null instead of an
  // empty list. It also ends the life of any pointer that call gave out for this pattern.
  if (found->second.empty()) activeAnticipation.erase(found);
}

const std::vector<std::int32_t>* BingoResult::getAnticipationIndicesForPatternId(
    std::int32_t patternId) const {
  const auto found = activeAnticipation.find(patternId);
  return found != activeAnticipation.end() ? &found->second : nullptr;
}

void BingoResultsModel::Init(std::int32_t numCards) {
  // Results are appended, so Reset has to come before another Init: after Init(4) twice, position
  // 4 would hold a result whose index is 0. Growing the list can also invalidate references from
  // resultForCard.
  for (std::int32_t card = 0; card < numCards; ++card) _results.emplace_back(card);
}

std::int32_t BingoResultsModel::GetTotalBingos() const {
  std::int32_t total = 0;
  for (const BingoResult& result : _results) total += result.bingoCount();
  return total;
}

std::uint64_t BingoResultsModel::GetTotalWinnings() const {
  std::uint64_t total = static_cast<std::uint64_t>(jackpotWinnings);
  for (const BingoResult& result : _results) total += result.bingoWinnings + result.prizeWinnings;
  return total;
}

void BingoResultsModel::Reset() {
  _results.clear();
  jackpotWinnings = 0;
}

void PatternsModel::InitWithData(std::vector<Pattern> patterns) {
  vo.patterns = std::move(patterns);
  Init();
}

void PatternsModel::LoadData(const std::string& json) {
  const std::shared_ptr<PatternsVO> read = ReadRecord<PatternsVO>(Core::ParseJson(json));
  vo = read ? *read : PatternsVO();
  Init();
}

// Each list is made row by row once: a second Init of the same patterns would turn them back.
void PatternsModel::Init() {
  patternsByType.clear();
  for (Pattern& pattern : vo.patterns) {
    // Flattening and cutting into fives transposes the overlay: the value at overlay[1][0] becomes
    // cell 1 and lands in rows[0][1].
    const std::vector<std::int32_t> cells = RowMajor(pattern.overlay, "pattern");
    Grid rows(5);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) rows[cell / 5].push_back(cells[cell]);
    pattern.overlay = rows;
  }
  // The groups hold copies of the patterns, so this loop must run after every overlay has been
  // turned.
  for (const Pattern& pattern : vo.patterns) {
    auto group =
        std::ranges::find(patternsByType, pattern.patternType, &decltype(patternsByType)::value_type::first);
    if (group == patternsByType.end()) {
      patternsByType.emplace_back(pattern.patternType, std::vector<Pattern>());
      // emplace_back may move the storage, so the iterator is taken again before use.
      group = patternsByType.end() - 1;
      availablePatternTypes.push_back(pattern.patternType);
    }
    group->second.push_back(pattern);
  }
}

// Types are listed once, in order of first appearance, and a type other than the three named ones
// is left out. patternsByType is untouched, so GetPatternsByType still finds types that are not
// available.
void PatternsModel::UpdateAvailableTypes(bool isExtraAvailable, bool isBonusAvailable) {
  availablePatternTypes.clear();
  for (const Pattern& pattern : vo.patterns) {
    const std::string& type = pattern.patternType;
    if (std::ranges::count(availablePatternTypes, type) > 0) continue;
    if ((type == Pattern::PATTERN_TYPE_EXTRA && isExtraAvailable) ||
        (type == Pattern::PATTERN_TYPE_BONUS && isBonusAvailable) || type == Pattern::PATTERN_TYPE_STANDARD) {
      availablePatternTypes.push_back(type);
    }
  }
}

// The pointer refers to the model's own group and lasts only until patterns are loaded again.
const std::vector<Pattern>* PatternsModel::GetPatternsByType(const std::string& type) const {
  const auto group = std::ranges::find(patternsByType, type, &decltype(patternsByType)::value_type::first);
  return group != patternsByType.end() ? &group->second : nullptr;
}

std::string PatternsModel::GetPatternTypeFromId(std::int32_t id) const {
  // If an id occurs under two types, the type that appeared first in the configuration wins.
  for (const auto& [type, patterns] : patternsByType) {
    if (std::ranges::count(patterns, id, &Pattern::patternId) > 0) return type;
  }
  return "";
}

}  // namespace com::qorgames::videobingo
