// The number grids of a card: they make, place and fill the card's cells.
#include "games/juniper_bingo/cards.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/collider.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/effects.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/tutorial.h"
#include "games/shared/bingo/cards.h"
#include "games/shared/list_extensions.h"

namespace Games::JuniperBingo {
namespace {

using State = BINGO_BALL_SCORE_STATE;

}  // namespace

void BingoNumberGrid::Describe(Core::TypeTable<BingoNumberGrid>& type) {
  using Self = BingoNumberGrid;
  // The cells, the listening flag, the basket and the puzzle piece list are not registered here,
  // because the methods below fill them at run time.
  type.Base<Engine::Component>()
      .Field("gridHolderObject", &Self::gridHolderObject)
      .Field("flowDirection", &Self::flowDirection)
      .Field("rows", &Self::rows)
      .Field("columns", &Self::columns)
      .Field("cellWidth", &Self::cellWidth)
      .Field("cellHeight", &Self::cellHeight)
      .Field("cellScale", &Self::cellScale)
      .Field("xSpacing", &Self::xSpacing)
      .Field("ySpacing", &Self::ySpacing)
      .Field("numberTemplate", &Self::numberTemplate)
      .Field("isCard", &Self::isCard)
      .Field("displayOnly", &Self::displayOnly)
      .Field("populateOnInstantiation", &Self::populateOnInstantiation)
      .Field("scriptedBonusResult", &Self::scriptedBonusResult);
}

// The order matters. The card's display-only setting is taken over first, since both the listening
// choice and the way cells are created depend on it, and cells must exist before they can be
// placed.
void BingoNumberGrid::OnCreate() {
  if (const auto* card = dynamic_cast<const BingoCard*>(gridHolderObject.Get());
      card != nullptr && card->displayOnly) {
    displayOnly = true;
  }
  // A display-only grid does not register, so a populate event cannot replace the numbers it
  // shows.
  if (!displayOnly) {
    ListenFor(*this, {BingoPopulateCardEvent::Name()});
    listening = true;
  }
  if (gridHolderObject) gridHolderObject->NumberGrid = this;
  InitializeGrid();
  CreateGridObjects();
  PositionGridObjects();
}

void BingoNumberGrid::InitializeGrid() {
  // Forgets the pointers without destroying the nodes, so it suits a grid whose cells have not
  // been made yet.
  cells.clear();
}

void BingoNumberGrid::CreateGridObjects() {
  if (!numberTemplate) return;
  // Cells are appended in flow order, and Cell can only translate these two directions. With
  // another value the grid stays empty.
  if (flowDirection != FLOW_DIRECTION::HORIZONTAL && flowDirection != FLOW_DIRECTION::VERTICAL) return;
  const std::int32_t count = rows * columns;
  for (std::int32_t i = 0; i < count; ++i) {
    Engine::Node& cell = numberTemplate->Instantiate(&GetNode());
    cells.push_back(&cell);
    if (displayOnly) {
      // Inactive children are included, so a collider on a hidden child is already off if that
      // child is shown later. Switching off the number component as well keeps the cell a mere
      // picture.
      for (Engine::Collider* collider : cell.GetAllInChildren<Engine::Collider>(Engine::Inactive::Include)) {
        collider->SetEnabled(false);
      }
      if (auto* number = cell.Get<BingoCardNumber>()) number->SetEnabled(false);
    } else if (isCard) {
      if (auto* number = cell.Get<BingoCardNumber>()) number->ListenerSetup();
    }
  }
}

// Turns a row and column into a position in the flow-ordered list. On a 5 by 5 grid, row 1 and
// column 3 give 1*5+3 = 8 when flowing horizontally and 3*5+1 = 16 vertically. An index outside
// the list throws.
Engine::Node& BingoNumberGrid::Cell(std::int32_t row, std::int32_t column) const {
  const std::int32_t index =
      flowDirection == FLOW_DIRECTION::HORIZONTAL ? row * columns + column : column * rows + row;
  return *cells.at(static_cast<std::size_t>(index));
}

void BingoNumberGrid::PositionGridObjects() {
  // Creation may have been skipped for lack of a template or a usable direction, and looking up a
  // cell in the empty list would throw.
  if (cells.empty()) return;
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns; ++column) {
      Engine::Node& cell = Cell(row, column);
      // Rows grow downwards, hence the minus sign. With a cell height of 10 and a spacing of 2,
      // row 2 sits at y = -24.
      cell.SetLocalPosition(Engine::Vec3(static_cast<float>(column) * (cellWidth + xSpacing),
                                         -static_cast<float>(row) * (cellHeight + ySpacing), 0));
      cell.SetLocalScale(Engine::Vec3(cellScale, cellScale, 1));
    }
  }
}

void BingoNumberGrid::OnStart() {
  // Fetched before any filling, because the scripted fill reads the drawn balls from it and both
  // card fills ask it about puzzle pieces.
  bingoSelectionBasket = BingoSelectionBasket::Find();
  // The first match wins: a review board counts upwards whatever its other settings, and a
  // scripted result takes precedence over a random fill. A grid that matches none keeps its cells
  // blank until a populate event arrives.
  if (dynamic_cast<const BingoReviewBoard*>(gridHolderObject.Get()) != nullptr) {
    PopulateGridObjectsSequential();
  } else if (!scriptedBonusResult.empty()) {
    PopulateGridObjectsScriptedBonus();
  } else if (displayOnly || populateOnInstantiation) {
    PopulateGridObjectsRandomized();
  }
}

// Numbers follow the flow direction: with 5 rows flowing vertically, 1 to 5 run down the first
// column.
void BingoNumberGrid::PopulateGridObjectsSequential() {
  std::vector<Core::Ref<BingoBoardNumber>> numbers(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Engine::Node& cell = *cells[i];
    const auto value = static_cast<std::int32_t>(i) + 1;
    cell.name = "Number_" + std::to_string(value);
    BingoBoardNumber* number = cell.Get<BingoBoardNumber>();
    // The slot stays null so that the number n keeps index n-1 in the list handed to the holder.
    if (number == nullptr) continue;
    number->SetNumber(value);
    numbers[i] = number;
  }
  if (gridHolderObject) gridHolderObject->ReceiveNumberObjects(numbers);
}

// Draws without replacement, with both ends of the range included. A count larger than the range
// returns fewer numbers: 1 to 3 with a count of 5 gives just three, in random order.
std::vector<std::int32_t> BingoNumberGrid::RandomSubsetOfRange(std::int32_t min, std::int32_t max,
                                                               std::int32_t count) {
  std::vector<std::int32_t> candidates;
  for (std::int32_t value = min; value <= max; ++value) candidates.push_back(value);
  std::vector<std::int32_t> drawn;
  for (std::int32_t i = 0; i < count && !candidates.empty(); ++i) {
    // The result is used directly as an index, so this relies on the upper bound of RandomRange
    // being exclusive.
    const std::int32_t pick = RandomRange(0, static_cast<std::int32_t>(candidates.size()));
    drawn.push_back(candidates[static_cast<std::size_t>(pick)]);
    candidates.erase(candidates.begin() + pick);
  }
  return drawn;
}

void BingoNumberGrid::WriteColumn(std::int32_t column, const std::vector<std::int32_t>& numbers,
                                  std::vector<Core::Ref<BingoCardNumber>>& list) const {
  // Stops at the shorter of the column and the number list, since the draw may return fewer
  // numbers than there are rows.
  for (std::int32_t row = 0; row < rows && row < static_cast<std::int32_t>(numbers.size()); ++row) {
    Engine::Node& cell = Cell(row, column);
    const std::int32_t value = numbers[static_cast<std::size_t>(row)];
    cell.name = "Number_" + std::to_string(value);
    BingoCardNumber* number = cell.Get<BingoCardNumber>();
    if (number == nullptr) continue;
    number->SetNumber(value);
    // Cleared on each fill, so a component that was the centre before does not keep the mark.
    number->centerNumber = false;
    // The middle square is free. Its drawn number is replaced by 0, a value no ball pick should
    // match, and the label is emptied. These are set before ChangeState so that it runs on the
    // finished square; the node keeps the name of the drawn number.
    if (column == 2 && row == 2) {
      number->centerNumber = true;
      number->number = 0;
      SetText(number->label, "");
      number->ChangeState(BINGO_BALL_SCORE_STATE::SELECTED);
    }
    // The list runs column by column whatever the grid's flow direction: with 5 rows, column 3 and
    // row 1 go to index 16. Cells without a number component leave a null entry.
    list[static_cast<std::size_t>(column * rows + row)] = number;
  }
}

void BingoNumberGrid::PlacePuzzlePieces(std::vector<Core::Ref<BingoCardNumber>>& list) {
  // Leaves the earlier list of puzzle cells untouched when no new pieces are to be placed.
  if (!bingoSelectionBasket || !bingoSelectionBasket->HidePrizeBalls()) return;
  PuzzlePieceCells.clear();
  const std::int32_t wanted = BingoProgressionManager::Ensure().PuzzlePiecesPerCard();
  // Picks at random and tries again after an unusable cell, which gives each usable cell the same
  // chance. It ends once the wanted count is reached, so that count must not exceed the number of
  // usable cells.
  while (static_cast<std::int32_t>(PuzzlePieceCells.size()) < wanted) {
    const std::int32_t pick = RandomRange(0, static_cast<std::int32_t>(list.size()));
    const Core::Ref<BingoCardNumber>& number = list[static_cast<std::size_t>(pick)];
    // Skips cells without a component, the free centre and cells that already carry a piece, so no
    // cell is taken twice.
    if (!number || number->centerNumber || number->isPuzzlePiece) continue;
    number->GetNode().SetActive(true);
    number->SetIsPuzzlePiece(true);
    number->isPrizePuzzlePiece = true;
    PuzzlePieceCells.push_back(number);
  }
}

void BingoNumberGrid::PopulateGridObjectsRandomized() {
  std::vector<Core::Ref<BingoCardNumber>> list(static_cast<std::size_t>(rows * columns));
  for (std::int32_t column = 0; column < columns; ++column) {
    // Each column draws from its own number range, and the ranges are inclusive at both ends, as
    // RandomSubsetOfRange expects.
    WriteColumn(column,
                RandomSubsetOfRange(Shared::Bingo::FirstNumberOfColumn(column),
                                    Shared::Bingo::LastNumberOfColumn(column), rows),
                list);
  }
  // Pieces go on after all columns are written and before the card receives the list, so the card
  // gets cells that are already marked.
  PlacePuzzlePieces(list);
  if (auto* card = dynamic_cast<BingoCard*>(gridHolderObject.Get())) card->ReceiveCardNumbers(list);
}

// Guards the event route: a grid whose holder is not a card ignores the request.
void BingoNumberGrid::PopulateNumbersForCard() {
  if (dynamic_cast<BingoCard*>(gridHolderObject.Get()) != nullptr) PopulateGridObjectsRandomized();
}

// Builds a card meant to win with the balls already in the basket. It first chooses as many lines
// as the result asks for, then swaps drawn numbers into the cells of those lines. The fixed arrays
// assume five columns and five rows.
void BingoNumberGrid::PopulateGridObjectsScriptedBonus() {
  const std::map<std::string, std::int32_t> targets{
      {"SingleBingo", 1}, {"DoubleBingo", 2}, {"TripleBingo", 3}, {"MegaBingo", 4}};
  // An unknown result name asks for no lines, which leaves an ordinary random card.
  const auto target = targets.contains(scriptedBonusResult) ? targets.at(scriptedBonusResult) : 0;
  std::array<std::vector<std::int32_t>, 5> drawn;
  if (bingoSelectionBasket) {
    for (const BallPtr& ball : bingoSelectionBasket->BallList()) {
      // Balls without a positive number belong to no column and are left out.
      const std::int32_t column = ball->number > 0 ? Shared::Bingo::ColumnOfNumber(ball->number) : -1;
      if (column >= 0) drawn[static_cast<std::size_t>(column)].push_back(ball->number);
    }
  }
  // Indexed by column, then row. True means the cell still needs a drawn number; the centre starts
  // closed because it is free anyway.
  std::array<std::array<bool, 5>, 5> open{};
  for (auto& column : open) column.fill(true);
  open[2][2] = false;
  std::vector<std::int32_t> directions{0, 1};
  std::vector<std::int32_t> freeRows{0, 1, 2, 3, 4};
  std::vector<std::int32_t> freeColumns;
  for (std::int32_t c = 0; c < 5; ++c) {
    // A vertical line takes its numbers from a single column, so a column is offered only when at
    // least five of its numbers were drawn. This is worked out before the filling below uses those
    // numbers up.
    if (drawn[static_cast<std::size_t>(c)].size() >= 5) freeColumns.push_back(c);
  }
  const std::string cardName = GetNode().Parent() != nullptr ? GetNode().Parent()->name : GetNode().name;
  std::vector<std::vector<Engine::Vec2>> chosen;
  for (std::int32_t line = 0; line < target; ++line) {
    std::vector<std::string> kinds;
    if (!directions.empty()) kinds.push_back("diagonal");
    if (!freeRows.empty()) kinds.push_back("row");
    if (!freeColumns.empty()) kinds.push_back("column");
    if (kinds.empty()) break;
    // The kind is drawn first and the line within it second, so a diagonal is as likely as a row
    // although there are just two diagonals and five rows.
    const std::string kind =
        kinds[static_cast<std::size_t>(RandomRange(0, static_cast<std::int32_t>(kinds.size())))];
    // A reference, so the erase below shrinks the real pool and the same line cannot be chosen
    // twice.
    std::vector<std::int32_t>& options = kind == "diagonal" ? directions
                                         : kind == "row"    ? freeRows
                                                            : freeColumns;
    const std::int32_t at = RandomRange(0, static_cast<std::int32_t>(options.size()));
    const std::int32_t value = options[static_cast<std::size_t>(at)];
    options.erase(options.begin() + at);
    std::vector<Engine::Vec2> cellsOfLine;
    for (std::int32_t i = 0; i < 5; ++i) {
      // Direction 0 gives (0,0) to (4,4). Direction 1 gives |i-4| as the column: (4,0), (3,1),
      // (2,2), (1,3), (0,4). In these vectors x is the column and y the row.
      if (kind == "diagonal")
        cellsOfLine.emplace_back(static_cast<float>(std::abs(i - 4 * value)), static_cast<float>(i));
      if (kind == "row") cellsOfLine.emplace_back(static_cast<float>(i), static_cast<float>(value));
      if (kind == "column") cellsOfLine.emplace_back(static_cast<float>(value), static_cast<float>(i));
    }
    if (kind == "diagonal")
      Core::LogError(Core::Format("SBS VB: Diagonal Bingo in direction {0} on {1}", value, cardName));
    if (kind == "row") Core::LogError(Core::Format("SBS VB: Horizontal Bingo in row {0}", value + 1));
    if (kind == "column") Core::LogError(Core::Format("SBS VB: Vertical Bingo in col {0}", value + 1));
    chosen.push_back(cellsOfLine);
  }
  std::vector<Core::Ref<BingoCardNumber>> list(static_cast<std::size_t>(rows * columns));
  for (std::int32_t column = 0; column < 5; ++column) {
    std::vector<std::int32_t> numbers = RandomSubsetOfRange(Shared::Bingo::FirstNumberOfColumn(column),
                                                            Shared::Bingo::LastNumberOfColumn(column), rows);
    // Also a reference: numbers taken for one line are gone for the next, so two lines cannot use
    // the same ball in different cells.
    std::vector<std::int32_t>& calls = drawn[static_cast<std::size_t>(column)];
    for (std::int32_t row = 0; row < 5 && row < static_cast<std::int32_t>(numbers.size()); ++row) {
      // A random number that happens to have been drawn already counts towards a line, so its cell
      // is closed and keeps it.
      if (std::ranges::find(calls, numbers[static_cast<std::size_t>(row)]) != calls.end()) {
        open[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = false;
      }
    }
    for (const std::vector<Engine::Vec2>& line : chosen) {
      bool exhausted = false;
      for (const Engine::Vec2& cell : line) {
        const auto c = static_cast<std::int32_t>(cell.x);
        const auto r = static_cast<std::int32_t>(cell.y);
        // A cell shared by two lines is closed after the first has filled it, so the second line
        // leaves it alone.
        if (c != column || !open[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) continue;
        while (!calls.empty()) {
          const std::int32_t pick = RandomRange(0, static_cast<std::int32_t>(calls.size()));
          const std::int32_t candidate = calls[static_cast<std::size_t>(pick)];
          calls.erase(calls.begin() + pick);
          // Keeps the column free of duplicates. With numbers 3, 9, 12, 7, 1 and calls 9 and 14,
          // filling row 0 rejects 9, which is already in row 1, and puts 14 in place of 3.
          if (std::ranges::find(numbers, candidate) != numbers.end()) continue;
          numbers[static_cast<std::size_t>(r)] = candidate;
          open[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = false;
          break;
        }
        // With no drawn numbers left for this column, the cell keeps its random number and the
        // rest of the line's cells in this column are passed over.
        if (calls.empty() && open[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) exhausted = true;
        if (exhausted) break;
      }
    }
    // Written after the swaps, so the cells show the final numbers; the middle square is blanked
    // here as on a random card.
    WriteColumn(column, numbers, list);
  }
  PlacePuzzlePieces(list);
  if (auto* card = dynamic_cast<BingoCard*>(gridHolderObject.Get())) card->ReceiveCardNumbers(list);
}

bool BingoNumberGrid::HandleEvent(const IBingoEvent& evt) {
  // A grid set to fill itself at the start keeps those numbers when the event comes.
  if (dynamic_cast<const BingoPopulateCardEvent*>(&evt) != nullptr && !populateOnInstantiation)
    PopulateNumbersForCard();
  return false;
}

bool BingoNumberGrid::CleanupListeners() {
  // The flag makes repeated calls harmless and covers display-only grids, which never registered.
  if (!listening) return true;
  listening = false;
  StopListeningFor(*this, {BingoPopulateCardEvent::Name()});
  return true;
}

// The review board.

void BingoBoardNumber::Describe(Core::TypeTable<BingoBoardNumber>& type) {
  using Self = BingoBoardNumber;
  type.Base<Engine::Component>()
      .Field("label", &Self::label)
      .Field("stampTypes", &Self::stampTypes)
      .Field("stampColors", &Self::stampColors)
      .Field("activeLabelColor", &Self::activeLabelColor);
}

// The stamps must be built and the label's original colour saved before ChangeState, which shows a
// stamp and writes that colour back.
void BingoBoardNumber::OnCreate() {
  _stamps.Build(stampTypes, stampColors);
  if (label) origLabelColor = label->color;
  ListenFor(*this, {BingoBallPickEvent::Name(), BingoBoardResetEvent::Name()});
  justPlayed = false;
  ChangeState(State::UNPLAYED);
}

void BingoBoardNumber::OnDestroy() {
  CleanupListeners();
  _stamps.Clear();
}

bool BingoBoardNumber::CleanupListeners() {
  StopListeningFor(*this, {BingoBallPickEvent::Name(), BingoBoardResetEvent::Name()});
  return true;
}

void BingoBoardNumber::SetNumber(std::int32_t value) {
  number = value;
  SetText(label, std::to_string(value));
}

void BingoBoardNumber::DoReset() {
  justPlayed = false;
  ChangeState(State::UNPLAYED);
}

// Only the played and unplayed states change the stamp and label colour; for another state just
// the stored value changes.
void BingoBoardNumber::ChangeState(BINGO_BALL_SCORE_STATE state) {
  scoreState = state;
  if (state == State::PLAYED) {
    _stamps.ShowStamp("Recent");
    FirstStamped("Recent");
    if (label) label->color = activeLabelColor;
  } else if (state == State::UNPLAYED) {
    _stamps.ShowStamp("");
    if (label) label->color = origLabelColor;
  }
  // Comes last so that a special ball's stamp replaces the "Recent" one shown above.
  UpdateSpecialVisualState();
}

void BingoBoardNumber::UpdateSpecialVisualState() {
  if (isSpecial && scoreState == State::PLAYED) _stamps.ShowStamp(specialType);
}

bool BingoBoardNumber::HandleEvent(const IBingoEvent& evt) {
  if (const auto* pick = dynamic_cast<const BingoBallPickEvent*>(&evt)) {
    if (pick->BallPicked && pick->BallPicked->number == number && !pick->Preview) {
      // Both special fields are set before ChangeState, which reads them to choose the stamp.
      isSpecial = pick->BallPicked->IsSpecial();
      specialType = pick->BallPicked->specialType;
      ChangeState(State::PLAYED);
      justPlayed = true;
    } else if (justPlayed && !isSpecial) {
      _stamps.ShowStamp("Standard");
      justPlayed = false;
    }
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    isSpecial = false;
    DoReset();
  }
  return false;
}

// Adds nothing to its base; the type itself is what makes a grid's OnStart number its cells in
// sequence.
void BingoReviewBoard::Describe(Core::TypeTable<BingoReviewBoard>& type) {
  type.Base<BingoNumberGridHolder>();
}

void BingoBonusPlayOn::Describe(Core::TypeTable<BingoBonusPlayOn>& type) {
  type.Base<Engine::Component>().Method("ContinueGame", &BingoBonusPlayOn::ContinueGame);
}

void BingoBonusPlayOn::OnCreate() {
  ListenFor(*this, {BingoQueueAdditionalBall::Name()});
}

void BingoBonusPlayOn::ContinueGame() {
  const BingoGameControl* control = BingoGameControl::Instance();
  // Does nothing unless a round exists and is over, so an additional ball queued during play does
  // not trigger a continue.
  if (control == nullptr || !control->GameOver()) return;
  // The continue event goes out before the one that ends the countdown, so listeners to the second
  // find the first already sent.
  Trigger(BingoContinueGameEvent(1));
  Trigger(BingoKickOutOfCountdownEvent());
}

bool BingoBonusPlayOn::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoQueueAdditionalBall*>(&evt) != nullptr) ContinueGame();
  return false;
}

bool BingoBonusPlayOn::CleanupListeners() {
  StopListeningFor(*this, {BingoQueueAdditionalBall::Name()});
  return true;
}

}  // namespace Games::JuniperBingo
