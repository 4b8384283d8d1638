/*
 * Turns called balls into marked numbers on a card, and marked numbers into wins, near wins and
 * the graphics that show them. A BingoCardNumber holds a score state, which ball events, taps and
 * wild mode move along through ChangeState. A daub sends a number-selected event, and a listening
 * BingoCard then rebuilds its set of daubed cells from those states and tests it against fixed
 * pattern tables. The card remembers its last counts, so that only gains are announced.
 * BingoCardButton daubs all called numbers of its card in one go, and BingoCardResults copies a
 * card's look for display.
 */
#include "games/juniper_bingo/cards.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/ui/collider.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/effects.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/tutorial.h"
#include "games/shared/bingo/cards.h"
#include "games/shared/list_extensions.h"

namespace Games::JuniperBingo {
namespace {

using State = BINGO_BALL_SCORE_STATE;

namespace Bingo = Shared::Bingo;

// Listed column first, whereas CellOf takes the row first. Shape does the swap, so {3, 0} means
// column 3 in the top row.
struct Cell {
  std::int32_t column;
  std::int32_t row;
};
using Pattern = Bingo::CellSet;

// Builds a pattern by setting one bit per cell, so the order of the cells does not matter and
// naming a cell twice changes nothing.
Pattern Shape(std::initializer_list<Cell> cells) {
  Pattern pattern = 0;
  for (const Cell& cell : cells) pattern |= Bingo::CellOf(cell.row, cell.column);
  return pattern;
}

// The order here is a key: entry i lights the squares in entry i of ExtraSquaresMany or
// ExtraSquaresFew. Reordering one table without the others would light the wrong corner.
const std::vector<Pattern>& ExtraPatterns() {
  static const std::vector<Pattern> patterns{
      Shape({{3, 0}, {4, 0}, {3, 1}, {4, 1}}),  // top right
      Shape({{3, 3}, {4, 3}, {3, 4}, {4, 4}}),  // bottom right
      Shape({{0, 0}, {1, 0}, {0, 1}, {1, 1}}),  // top left
      Shape({{0, 3}, {1, 3}, {0, 4}, {1, 4}}),  // bottom left
      Shape({{0, 0}, {4, 0}, {0, 4}, {4, 4}}),  // four corners
  };
  return patterns;
}

// The squares each extra pattern shows: with more than 24 squares, and with 24 or fewer.
const std::vector<std::vector<std::int32_t>>& ExtraSquaresMany() {
  // Each block pattern has a single square of its own here, while the four corners light four
  // separate squares.
  static const std::vector<std::vector<std::int32_t>> squares{{25}, {27}, {24}, {26}, {0, 3, 12, 15}};
  return squares;
}
const std::vector<std::vector<std::int32_t>>& ExtraSquaresFew() {
  // The indices run row by row over a four by four grid. The top right block, for example, is rows
  // 0 and 1 with columns 2 and 3, which gives 2, 3, 6 and 7.
  static const std::vector<std::vector<std::int32_t>> squares{
      {2, 3, 6, 7}, {15, 14, 10, 11}, {0, 1, 4, 5}, {8, 9, 12, 13}, {0, 3, 12, 15}};
  return squares;
}

// Six cells make up each shape, and its position must match its entry in BonusSquares, since
// CheckBonusPatterns uses one index for both.
const std::vector<Pattern>& BonusShapes() {
  static const std::vector<Pattern> shapes{
      Shape({{1, 0}, {3, 0}, {1, 2}, {3, 2}, {1, 4}, {3, 4}}),
      Shape({{0, 1}, {2, 1}, {4, 1}, {0, 3}, {2, 3}, {4, 3}}),
      Shape({{2, 0}, {1, 1}, {3, 1}, {0, 2}, {4, 2}, {2, 3}}),
      Shape({{2, 1}, {0, 2}, {4, 2}, {1, 3}, {3, 3}, {2, 4}}),
  };
  return shapes;
}
const std::vector<std::vector<std::int32_t>>& BonusSquares() {
  static const std::vector<std::vector<std::int32_t>> squares{
      {1, 2, 21, 22, 13, 14}, {4, 17, 7, 8, 18, 11}, {16, 5, 6, 20, 23, 18}, {17, 20, 23, 9, 10, 19}};
  return squares;
}

// The twelve lines in the order of their ovals: rows, columns, then the two diagonals.
const std::vector<Pattern>& Lines() {
  // Built once, on first use. A row r lands at index r, a column c at 5 + c and the diagonals at
  // 10 and 11, so the middle column is 7. ShowOval takes the same index, so this order must follow
  // that of bingoOvals.
  static const std::vector<Pattern> lines = [] {
    std::vector<Pattern> all;
    for (std::int32_t row = 0; row < 5; ++row) {
      Pattern line = 0;
      for (std::int32_t column = 0; column < 5; ++column) line |= Bingo::CellOf(row, column);
      all.push_back(line);
    }
    for (std::int32_t column = 0; column < 5; ++column) {
      Pattern line = 0;
      for (std::int32_t row = 0; row < 5; ++row) line |= Bingo::CellOf(row, column);
      all.push_back(line);
    }
    all.push_back(Shape({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    all.push_back(Shape({{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}));
    return all;
  }();
  return lines;
}

BingoScoreCalculator* Scores() {
  return BingoScoreCalculator::Instance();
}

}  // namespace

void StampSet::Build(const std::vector<std::string>& names,
                     const std::vector<Core::Ref<Engine::Node>>& objects) {
  // Clearing comes first because emplace leaves an existing key alone, so a second Build would
  // otherwise keep the old objects.
  stamps.clear();
  for (const auto& [name, object] : Shared::ListExtensions::CreateDictionary(names, objects))
    stamps.emplace(name, object);
}

// Shows one stamp and hides the rest. A name that is not in the set leaves the current stamp as it
// is, while an empty name gets past the guard so that it can clear the stamps.
void StampSet::ShowStamp(const std::string& name) {
  if (!name.empty() && !stamps.contains(name)) return;
  for (const auto& [key, object] : stamps) {
    if (object) object->SetActive(key == name);
  }
}

void BingoNumberGridHolder::Describe(Core::TypeTable<BingoNumberGridHolder>& type) {
  type.Base<Engine::Component>();
}

// Card numbers.

void BingoCardNumber::Describe(Core::TypeTable<BingoCardNumber>& type) {
  using Self = BingoCardNumber;
  type.Base<Engine::Component>()
      .Field("label", &Self::label)
      .Field("labelDefaultColor", &Self::labelDefaultColor)
      .Field("anticipationEffect", &Self::anticipationEffect)
      .Field("anticipationScale", &Self::anticipationScale)
      .Field("anticipationTime", &Self::anticipationTime)
      .Field("stampTypes", &Self::stampTypes)
      .Field("stampColors", &Self::stampColors)
      .Field("puzzlePiece", &Self::puzzlePiece);
}

void BingoCardNumber::OnCreate() {
  _stamps.Build(stampTypes, stampColors);
  if (anticipationEffect) anticipationEffect->SetActive(false);
  SetShown(puzzlePiece, false);
}

void BingoCardNumber::OnDestroy() {
  CleanupListeners();
}

// The number takes its starting state here as well as its listeners, so calling this again in
// mid-round would throw away its daub.
void BingoCardNumber::ListenerSetup() {
  ListenFor(*this, {BingoBallPickEvent::Name(), BingoBoardResetEvent::Name(),
                    BingoWildModeStartedEvent::Name(), BingoWildModeEndedEvent::Name()});
  listening = true;
  InitNumber();
}

bool BingoCardNumber::CleanupListeners() {
  // The flag lets both DetachAll and OnDestroy call this, in either order, with the listeners
  // removed just once.
  if (!listening) return true;
  listening = false;
  StopListeningFor(*this, {BingoBallPickEvent::Name(), BingoBoardResetEvent::Name(),
                           BingoWildModeStartedEvent::Name(), BingoWildModeEndedEvent::Name()});
  return true;
}

void BingoCardNumber::SetNumber(std::int32_t value) {
  number = value;
  SetText(label, std::to_string(value));
}

void BingoCardNumber::SetLabelDefaultColor(Engine::Color color) {
  labelDefaultColor = color;
  if (label) label->color = color;
}

void BingoCardNumber::SetIsPuzzlePiece(bool piece) {
  isPuzzlePiece = piece;
  SetShown(puzzlePiece, piece);
}

// The centre starts as daubed without any ball being called, and ChangeState switches off its
// collider on the way.
void BingoCardNumber::InitNumber() {
  ChangeState(centerNumber ? State::SELECTED : State::UNPLAYED);
}

void BingoCardNumber::ShowStamp(const std::string& name) {
  _stamps.ShowStamp(name);
}

// Sets the state first and then makes the graphics agree with it. It sends no events itself, so a
// caller that wants the card checked for wins must see to that, as Daub and DaubAllCalledNumbers
// do.
void BingoCardNumber::ChangeState(BINGO_BALL_SCORE_STATE state) {
  scoreState = state;
  switch (state) {
    case State::UNPLAYED:
      if (label) label->color = labelDefaultColor;
      ShowStamp("");
      HideAnticipationEffect();
      break;
    case State::PLAYED: {
      const BingoCardManager* cards = BingoCardManager::Instance();
      // Showing a stamp also hides the previous one, so a "FakeDaub" stamp or a wild preview goes
      // away here even when "Called" is not wanted.
      ShowStamp(cards != nullptr && cards->clickCardToDaub ? "Called" : "");
      break;
    }
    case State::SELECTED:
      HideAnticipationEffect();
      if (centerNumber) {
        // With the collider off the centre no longer takes taps. It also leaves before the stamp
        // code, so it gets neither a stamp nor a special ball effect.
        if (Engine::Collider* collider = GetNode().Get<Engine::Collider>()) collider->SetEnabled(false);
        break;
      }
      // A special type with no stamp on this number falls back to "Standard". The lookup below is
      // separate, so its NumberDaubed call can still run in that case.
      ShowStamp(isSpecial && _stamps.Has(specialType) ? specialType : "Standard");
      if (isSpecial) {
        if (BingoSpecialBallType* type = BingoSpecialBallType::GetType(specialType))
          type->NumberDaubed(*this);
      }
      break;
    case State::FAKEDAUBED:
      ShowStamp("FakeDaub");
      break;
    case State::EXPIRED:
      ShowStamp("Missed");
      HideAnticipationEffect();
      break;
    case State::BONUS:
    case State::SPECIAL:
      break;
  }
}

void BingoCardNumber::SelectWild() {
  ShowStamp("Wild");
  _wildPreview = true;
}

void BingoCardNumber::UnselectWild() {
  // Each preview of a different ball calls this on numbers that do not match. Without the flag,
  // those calls would wipe the stamps of numbers already daubed.
  if (!_wildPreview) return;
  _wildPreview = false;
  ShowStamp("");
}

// Restarts the pulse from a scale of 1.25 and cancels a running one first, so that two tweens
// never drive the same node.
void BingoCardNumber::ActivateAnticipation() {
  if (!anticipationEffect) return;
  showingAnticipation = true;
  Engine::Node& effect = *anticipationEffect;
  effect.SetActive(true);
  if (pulse) pulse->Cancel();
  effect.SetLocalScale(Engine::Vec3(1.25f, 1.25f, 1));
  pulse =
      &Engine::Tweens::Scale(effect, Engine::Vec3(anticipationScale, anticipationScale, 1), anticipationTime)
           .WithLoop(Engine::Looping::Repeat);
}

// Resetting the reference after the cancel keeps a later activation from cancelling a tween that
// is already finished with.
void BingoCardNumber::HideAnticipationEffect() {
  showingAnticipation = false;
  if (pulse) pulse->Cancel();
  pulse.Reset();
  SetShown(anticipationEffect, false);
}

void BingoCardNumber::UpdateAnticipation() {
  if (!showingAnticipation || !anticipationEffect) return;
  // The effect fades as it grows. With an anticipationScale of 1.5, alpha is 0.25 at the starting
  // scale of 1.25 and reaches 0 at full size, just before the loop repeats.
  const float opacity = anticipationScale - anticipationEffect->LocalScale().x;
  for (Engine::Graphic* graphic : anticipationEffect->GetAllInChildren<Engine::Graphic>())
    graphic->alpha = opacity;
}

// Copies the text and which stamps are visible, but not the score state, so the copy looks daubed
// without counting as daubed. Stamps that only one side has are skipped.
void BingoCardNumber::SetupFromExisting(const BingoCardNumber& other) {
  SetText(label, other.label ? other.label->text : "");
  const auto& mine = _stamps.All();
  for (const auto& [name, object] : other._stamps.All()) {
    const auto found = mine.find(name);
    if (found != mine.end() && found->second && object) found->second->SetActive(object->ActiveSelf());
  }
  SetShown(anticipationEffect, false);
}

void BingoCardNumber::Daub() {
  // Dropping the preview flag here keeps the next preview of another ball from clearing the daub
  // stamp through UnselectWild.
  _wildPreview = false;
  ChangeState(State::SELECTED);
  // This must follow the state change, because cards answer the event by counting the states of
  // their numbers. Every listening card rechecks itself, and the stored counts keep those without
  // a gain quiet.
  Trigger(BingoNumberSelectedEvent(number));
  Trigger(BingoPlayAudioEvent("DabGood"));
  Trigger(BingoDaubEvent(this));
  if (isPuzzlePiece) {
    // Inactive children are searched too, so a piece effect that is still hidden can be found and
    // started.
    if (auto* piece = GetNode().GetInChildren<BingoPuzzlePieceEffect>(Engine::Inactive::Include))
      piece->StartAdd();
  }
}

void BingoCardNumber::OnTap(const Engine::Pointer&) {
  BingoCardManager* cards = BingoCardManager::Instance();
  if (cards != nullptr && cards->WildMode()) {
    // A wild pick may only take a number that has not been called, so daubed, expired and
    // "FakeDaub" numbers ignore the tap without a sound.
    if (scoreState != State::UNPLAYED || centerNumber) return;
    Trigger(BingoPlayAudioEvent("DabGood"));
    if (cards->wildBallSelection) cards->wildBallSelection->PickNumber(*this);
    return;
  }
  // Only a number that is called and still open can be daubed. Tapping one that is unplayed,
  // already daubed or expired just plays the bad sound.
  if (scoreState != State::PLAYED) {
    Trigger(BingoPlayAudioEvent("DabBad"));
    return;
  }
  Daub();
}

bool BingoCardNumber::HandleEvent(const IBingoEvent& evt) {
  if (const auto* pick = dynamic_cast<const BingoBallPickEvent*>(&evt)) {
    if (!pick->BallPicked) return false;
    const BingoBall& ball = *pick->BallPicked;
    // Requiring UNPLAYED means that a repeated call of the same ball cannot reopen a number that
    // is daubed or expired.
    if (ball.number == number && scoreState == State::UNPLAYED && !centerNumber) {
      // A preview only puts on the "Wild" stamp. It returns before the state changes, so the
      // number stays UNPLAYED and can still be picked or called.
      if (pick->Preview) {
        SelectWild();
        return false;
      }
      // The special type has to be stored before any daub, since the SELECTED case reads it to
      // choose the stamp, and AutoSelect daubs right below.
      isSpecial = ball.IsSpecial();
      specialType = ball.specialType;
      ChangeState(State::PLAYED);
      if (pick->AutoSelect) Daub();
    } else if (ball.number != number && pick->Preview) {
      UnselectWild();
    }
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    // The centre is left out, so it stays daubed from one board to the next.
    if (!centerNumber) {
      isSpecial = false;
      specialType.clear();
      ChangeState(State::UNPLAYED);
    }
  } else if (dynamic_cast<const BingoWildModeStartedEvent*>(&evt) != nullptr) {
    // Called numbers are set aside for the length of wild mode and return to PLAYED when it ends.
    // Daubed and expired numbers match neither test and keep their state.
    if (scoreState == State::PLAYED) ChangeState(State::FAKEDAUBED);
  } else if (dynamic_cast<const BingoWildModeEndedEvent*>(&evt) != nullptr) {
    if (scoreState == State::FAKEDAUBED) ChangeState(State::PLAYED);
  }
  return false;
}

// Cards.

void BingoCard::Describe(Core::TypeTable<BingoCard>& type) {
  using Self = BingoCard;
  type.Base<BingoNumberGridHolder>()
      .Field("cardLabelNumber", &Self::cardLabelNumber)
      .Field("cardTextColor", &Self::cardTextColor)
      .Field("bingoOvals", &Self::bingoOvals)
      .Field("bingoSquares", &Self::bingoSquares)
      .Field("bingoCenter", &Self::bingoCenter)
      .Field("displayOnly", &Self::displayOnly);
}

void BingoCard::OnCreate() {
  HideOvals();
  HideSquares();
  // A display-only card stops here with its ovals and squares hidden. It never listens, so it
  // shows just what SetupFromExisting copies on to it.
  if (displayOnly) return;
  ListenFor(*this, {BingoNumberSelectedEvent::Name(), BingoSwitchCardEvent::Name(),
                    BingoGameEndAnimationEvent::Name()});
  const BingoGameControl* control = BingoGameControl::Instance();
  if (control != nullptr && control->ballsExpire) ListenFor(*this, {BingoNumberExpiredEvent::Name()});
  listening = true;
  Trigger(BingoPlayAudioEvent("DealCard"));
}

bool BingoCard::CleanupListeners() {
  if (!listening) return true;
  listening = false;
  StopListeningFor(*this, {BingoNumberSelectedEvent::Name(), BingoSwitchCardEvent::Name(),
                           BingoGameEndAnimationEvent::Name(), BingoNumberExpiredEvent::Name()});
  return true;
}

// Releases the listeners of the grid, the numbers, the card and its buttons together, so that none
// of them goes on reacting to events. Hidden buttons are included, because they listen as well.
void BingoCard::DetachAll() {
  if (NumberGrid) NumberGrid->CleanupListeners();
  for (const Core::Ref<BingoCardNumber>& number : cardNumbers) {
    if (number) number->CleanupListeners();
  }
  CleanupListeners();
  for (BingoCardButton* button : GetNode().GetAllInChildren<BingoCardButton>(Engine::Inactive::Include)) {
    button->CleanupListeners();
  }
}

// Needs cardNumber to be set beforehand, as the parent index and the choice of centre graphic both
// come from it. Card 2, for example, gets parent index 1 and shows bingoCenter[1] alone.
void BingoCard::ReceiveCardNumbers(const std::vector<Core::Ref<BingoCardNumber>>& numbers) {
  cardNumbers = numbers;
  for (const Core::Ref<BingoCardNumber>& number : cardNumbers) {
    if (!number) continue;
    number->SetLabelDefaultColor(cardTextColor);
    number->cardParentIndex = cardNumber - 1;
    number->card = this;
  }
  if (!bingoCenter.empty()) {
    for (std::size_t i = 0; i < bingoCenter.size(); ++i)
      SetShown(bingoCenter[i], static_cast<std::int32_t>(i) == cardNumber - 1);
  }
}

// Numbers are stored column by column, so column 3, row 2 is at 5 * 3 + 2 = 17. Before the numbers
// have been received, or with too few of them, the result is null.
BingoCardNumber* BingoCard::At(std::int32_t column, std::int32_t row) const {
  const auto index = static_cast<std::size_t>(5 * column + row);
  return index < cardNumbers.size() ? cardNumbers[index].Get() : nullptr;
}

// Rebuilt from the numbers on each call, so there is no second record of the daubs to keep in
// step. Missing numbers count as not daubed.
Bingo::CellSet BingoCard::DaubedCells() const {
  Bingo::CellSet daubed = 0;
  for (std::int32_t column = 0; column < 5; ++column) {
    for (std::int32_t row = 0; row < 5; ++row) {
      const BingoCardNumber* number = At(column, row);
      if (number != nullptr && number->IsSelected()) daubed |= Bingo::CellOf(row, column);
    }
  }
  return daubed;
}

void BingoCard::LogDaubs(Bingo::CellSet daubed) const {
  for (std::int32_t row = 0; row < 5; ++row) {
    std::string line;
    for (std::int32_t column = 0; column < 5; ++column)
      line += (daubed & Bingo::CellOf(row, column)) != 0 ? "True," : "False,";
    Core::Log(Core::LogLevel::Debug, line);
  }
}

// Returns all complete lines and not just the new ones, so CheckForBingos has to subtract its
// earlier count. Lighting an oval again does no harm.
std::int32_t BingoCard::CheckMatches() {
  const Bingo::CellSet daubed = DaubedCells();
  const std::vector<Pattern>& lines = Lines();
  std::int32_t count = 0;
  // Columns first, then rows and the diagonals, as the ovals light.
  for (std::int32_t line : {5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 10, 11}) {
    if (!Bingo::GapOf(lines[static_cast<std::size_t>(line)], daubed).Complete()) continue;
    ShowOval(line);
    ++count;
  }
  return count;
}

std::int32_t BingoCard::CheckExtraPatterns() {
  const Bingo::CellSet daubed = DaubedCells();
  LogDaubs(daubed);
  // The choice rests on how many squares the card has. ShowSquare ignores an index past the end,
  // so a short list shows fewer squares but does not change the count.
  const auto& squares = bingoSquares.size() > 24 ? ExtraSquaresMany() : ExtraSquaresFew();
  std::int32_t count = 0;
  for (std::size_t i = 0; i < ExtraPatterns().size(); ++i) {
    if (!Bingo::GapOf(ExtraPatterns()[i], daubed).Complete()) continue;
    ++count;
    for (std::int32_t square : squares[i]) ShowSquare(square);
  }
  return count;
}

std::int32_t BingoCard::CheckBonusPatterns() {
  const Bingo::CellSet daubed = DaubedCells();
  LogDaubs(daubed);
  std::int32_t count = 0;
  for (std::size_t i = 0; i < BonusShapes().size(); ++i) {
    if (!Bingo::GapOf(BonusShapes()[i], daubed).Complete()) continue;
    ++count;
    for (std::int32_t square : BonusSquares()[i]) ShowSquare(square);
  }
  return count;
}

// Lines and extra patterns share one running total, while bonus shapes are tracked apart and are
// not part of the returned value.
std::int32_t BingoCard::CheckForBingos() {
  BingoScoreCalculator* scores = Scores();
  std::int32_t count = CheckMatches();
  if (scores != nullptr && scores->ExtraPatternsSelected) count += CheckExtraPatterns();
  // If the total was 1 and a daub completes a row and a column together, count is 3 and won is 2,
  // sent in a single event. Storing the new total before the trigger keeps a nested check from
  // announcing the same win again.
  if (count > previousMatchCount) {
    const auto won = static_cast<std::uint64_t>(count - previousMatchCount);
    previousMatchCount = count;
    Trigger(BingoGotBingoEvent(count, this, won));
  }
  if (scores != nullptr && scores->BonusPatternsSelected) {
    const std::int32_t bonus = CheckBonusPatterns();
    // A rise sends one event, even if two shapes were completed by the same daub.
    if (bonus > previousBonusCount) {
      previousBonusCount = bonus;
      Trigger(BingoGotBonusBingoEvent(this));
    }
  }
  CheckForPotentialBingos(true);
  return count;
}

// Counts patterns, not cells: if one number would finish both a row and a column, it adds 2. With
// highlight false it only counts and leaves the graphics alone.
std::int32_t BingoCard::CheckForPotentialBingos(bool highlight) {
  const Bingo::CellSet daubed = DaubedCells();
  const BingoScoreCalculator* scores = Scores();
  // This is a copy, as the extra and bonus patterns are appended to it and the shared table of
  // lines must not grow.
  std::vector<Pattern> candidates = Lines();
  if (scores != nullptr && scores->ExtraPatternsSelected) {
    // Top right, top left, bottom right, bottom left, then the corners.
    for (std::size_t i : {0U, 2U, 1U, 3U, 4U}) candidates.push_back(ExtraPatterns()[i]);
  }
  if (scores != nullptr && scores->BonusPatternsSelected) {
    for (Pattern shape : BonusShapes()) candidates.push_back(shape);
  }
  std::int32_t count = 0;
  for (Pattern pattern : candidates) {
    const std::int32_t missing = Bingo::GapOf(pattern, daubed).OneAwayCell();
    if (missing < 0) continue;
    ++count;
    if (!highlight) continue;
    // Cells are numbered row by row here, unlike cardNumbers. Cell 13 is column 3, row 2, which At
    // finds at index 17. An expired number still counts above but gets no highlight, because it
    // can no longer be daubed.
    BingoCardNumber* number = At(missing % 5, missing / 5);
    if (number != nullptr && number->scoreState != State::EXPIRED) number->ShowAnticipationEffect();
  }
  return count;
}

// Changes the states directly and does not go through Daub, so no number-selected event goes out.
// The card is checked once after the loop, and lines completed by several numbers are reported
// together.
void BingoCard::DaubAllCalledNumbers() {
  bool any = false;
  for (const Core::Ref<BingoCardNumber>& number : cardNumbers) {
    if (!number || number->scoreState != State::PLAYED) continue;
    number->ChangeState(State::SELECTED);
    Trigger(BingoDaubEvent(number));
    any = true;
  }
  if (any) CheckForBingos();
}

std::int32_t BingoCard::GetDaubedNumbers() const {
  return static_cast<std::int32_t>(
      std::ranges::count_if(cardNumbers, [](const Core::Ref<BingoCardNumber>& number) {
        // The centre is left out because it is daubed without a call.
        return number && !number->centerNumber && number->scoreState == State::SELECTED;
      }));
}

std::int32_t BingoCard::GetNonDaubedNumbers() const {
  return static_cast<std::int32_t>(
      std::ranges::count_if(cardNumbers, [](const Core::Ref<BingoCardNumber>& number) {
        // Covers numbers that were called but not daubed, whether they are still open or have run
        // out.
        return number && (number->scoreState == State::PLAYED || number->scoreState == State::EXPIRED);
      }));
}

bool BingoCard::HasPlayedNumber() const {
  return std::ranges::any_of(cardNumbers, [](const Core::Ref<BingoCardNumber>& number) {
    return number && number->scoreState == State::PLAYED;
  });
}

// Stops at the first number with this value whatever its state. Only a called, undaubed one
// changes, so daubed numbers keep their stamp and uncalled ones remain unplayed.
void BingoCard::SetNumberToExpired(std::int32_t value) {
  for (const Core::Ref<BingoCardNumber>& number : cardNumbers) {
    if (!number || number->Number() != value) continue;
    if (number->scoreState == State::PLAYED) number->ChangeState(State::EXPIRED);
    return;
  }
}

// Copies only what is visible, and goes no further than the shorter of each pair of lists, so the
// two cards may differ in size.
void BingoCard::SetupFromExisting(const BingoCard& other) {
  for (std::size_t i = 0; i < cardNumbers.size() && i < other.cardNumbers.size(); ++i) {
    if (cardNumbers[i] && other.cardNumbers[i]) cardNumbers[i]->SetupFromExisting(*other.cardNumbers[i]);
  }
  for (std::size_t i = 0; i < bingoOvals.size() && i < other.bingoOvals.size(); ++i) {
    if (bingoOvals[i] && other.bingoOvals[i]) bingoOvals[i]->SetActive(other.bingoOvals[i]->ActiveSelf());
  }
  for (std::size_t i = 0; i < bingoSquares.size() && i < other.bingoSquares.size(); ++i) {
    if (bingoSquares[i] && other.bingoSquares[i])
      bingoSquares[i]->SetActive(other.bingoSquares[i]->ActiveSelf());
  }
}

// An index outside the list is ignored, so a card with fewer ovals than lines still counts its
// wins.
void BingoCard::ShowOval(std::int32_t index) {
  if (index >= 0 && index < static_cast<std::int32_t>(bingoOvals.size()))
    SetShown(bingoOvals[static_cast<std::size_t>(index)], true);
}

void BingoCard::ShowSquare(std::int32_t index) {
  if (index >= 0 && index < static_cast<std::int32_t>(bingoSquares.size()))
    SetShown(bingoSquares[static_cast<std::size_t>(index)], true);
}

void BingoCard::HideOvals() {
  for (const Core::Ref<Engine::Node>& oval : bingoOvals) SetShown(oval, false);
}

void BingoCard::HideSquares() {
  for (const Core::Ref<Engine::Node>& square : bingoSquares) SetShown(square, false);
}

bool BingoCard::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoNumberSelectedEvent*>(&evt) != nullptr) {
    CheckForBingos();
  } else if (const auto* switched = dynamic_cast<const BingoSwitchCardEvent*>(&evt)) {
    const BingoCardManager* manager = BingoCardManager::Instance();
    if (manager == nullptr || manager->cardDisplayType != CARD_DISPLAY_TYPE::SHOW_DOUBLE || !cardPositions)
      return false;
    const auto slot = [&](std::size_t index) {
      return index < cardPositions->size() ? (*cardPositions)[index] : Engine::Vec3(0);
    };
    const bool left = switched->SelectedCard < 0;
    // Three cards share two slots, and the one left over is parked far off in y but stays active.
    // A negative SelectedCard puts cards 2 and 3 in the slots. Any other value puts cards 1 and 2
    // there.
    const Engine::Vec3 parked(0, 3000, 0);
    if (cardNumber == 1) GetNode().SetLocalPosition(left ? parked : slot(0));
    if (cardNumber == 2) GetNode().SetLocalPosition(left ? slot(0) : slot(1));
    if (cardNumber == 3) GetNode().SetLocalPosition(left ? slot(1) : parked);
  } else if (dynamic_cast<const BingoGameEndAnimationEvent*>(&evt) != nullptr) {
    // Tries each possible ball number. Values that are not on the card do nothing, so in effect
    // all called numbers left open become missed.
    for (std::int32_t number = 1; number <= Bingo::kHighestNumber; ++number) SetNumberToExpired(number);
  } else if (const auto* expired = dynamic_cast<const BingoNumberExpiredEvent*>(&evt)) {
    if (!cardNumbers.empty()) SetNumberToExpired(expired->Number);
  }
  return false;
}

// The daub-all button.

void BingoCardButton::Describe(Core::TypeTable<BingoCardButton>& type) {
  using Self = BingoCardButton;
  type.Base<Engine::Component>()
      .Field("anticipationEffect", &Self::anticipationEffect)
      .Field("cardParent", &Self::cardParent);
}

void BingoCardButton::OnCreate() {
  ListenFor(*this, {BingoBallPickEvent::Name(), BingoBoardResetEvent::Name(), BingoNumberExpiredEvent::Name(),
                    BingoGameEndAnimationEvent::Name()});
  Light(false);
}

void BingoCardButton::OnDestroy() {
  CleanupListeners();
}

bool BingoCardButton::CleanupListeners() {
  StopListeningFor(*this, {BingoBallPickEvent::Name(), BingoBoardResetEvent::Name(),
                           BingoNumberExpiredEvent::Name(), BingoGameEndAnimationEvent::Name()});
  return true;
}

// The state and the glow change together here, since OnTap relies on the state to tell whether
// there is anything to daub.
void BingoCardButton::Light(bool lit) {
  scoreState = lit ? State::PLAYED : State::UNPLAYED;
  SetShown(anticipationEffect, lit);
}

bool BingoCardButton::HandleEvent(const IBingoEvent& evt) {
  if (const auto* pick = dynamic_cast<const BingoBallPickEvent*>(&evt)) {
    if (!pick->BallPicked || !cardParent) return false;
    for (const Core::Ref<BingoCardNumber>& number : cardParent->Numbers()) {
      // The card's numbers may hear the call first, and be marked by the time it reaches the button.
      const bool open =
          number && (number->scoreState == State::UNPLAYED || number->scoreState == State::PLAYED);
      if (open && number->Number() == pick->BallPicked->number && !number->centerNumber) {
        Light(true);
        break;
      }
    }
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    Light(false);
  } else if (dynamic_cast<const BingoNumberExpiredEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoGameEndAnimationEvent*>(&evt) != nullptr) {
    // The button stays lit as long as another called number is still open, so one number running
    // out does not take away the chance to daub the rest.
    if (cardParent && !cardParent->HasPlayedNumber()) Light(false);
  }
  return false;
}

void BingoCardButton::OnTap(const Engine::Pointer&) {
  if (scoreState == State::PLAYED && cardParent) {
    // The button goes dark before the daubing, which uses up the called numbers, so a second tap
    // plays the bad sound.
    Light(false);
    cardParent->DaubAllCalledNumbers();
    Queue<BingoPlayAudioEvent>("DabGood");
  } else {
    Queue<BingoPlayAudioEvent>("DabBad");
  }
}

void BingoCardResults::Describe(Core::TypeTable<BingoCardResults>& type) {
  type.Base<Engine::Component>()
      .Field("card", &BingoCardResults::card)
      .Field("score", &BingoCardResults::score);
}

// Takes n counted from one. The panel hides itself when fewer than n cards were in play, and turns
// itself on again otherwise, so it can be reused between rounds. If the original card is gone, the
// score is still filled in.
void BingoCardResults::SetupFromCard(std::int32_t n) {
  const BingoScoreCalculator* scores = Scores();
  if (scores == nullptr || scores->SelectedCards < n) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  const BingoCardManager* manager = BingoCardManager::Instance();
  const BingoCard* original = manager == nullptr ? nullptr : manager->GetCard(n - 1);
  if (card && original != nullptr) card->SetupFromExisting(*original);
  SetText(score, Tokens(scores->GetBingoScoreCard(n)));
}

}  // namespace Games::JuniperBingo
