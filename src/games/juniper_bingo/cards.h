// Cards, their numbers and daubing, the number grids that fill them, and the review board of all 75 numbers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tweens.h"
#include "engine/content/template.h"
#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/events.h"
#include "games/shared/bingo/cards.h"

namespace Games::JuniperBingo {

// BingoNumberGrid is named ahead because a holder and its grid refer to each other, and
// BingoSelectionBasket because the grid only keeps a reference to it.
class BingoNumberGrid;
class BingoSelectionBasket;

// Names to stamp objects; showing one hides the others, the empty name hides all.
class StampSet {
 public:
  void Build(const std::vector<std::string>& names, const std::vector<Core::Ref<Engine::Node>>& objects);
  void ShowStamp(const std::string& name);
  // Asks whether a name is known without changing what is shown, unlike ShowStamp.
  bool Has(const std::string& name) const { return stamps.contains(name); }
  const std::map<std::string, Core::Ref<Engine::Node>>& All() const { return stamps; }
  // Drops only the table of names. No object is hidden by it, so a stamp on show at that moment
  // stays as it was.
  void Clear() { stamps.clear(); }

 private:
  std::map<std::string, Core::Ref<Engine::Node>> stamps;
};

// What a number grid fills: a card or the review board.
class BingoNumberGridHolder : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoNumberGridHolder>& type);

  // Empty by default, and BingoCard leaves it so: a card takes its BingoCardNumber objects through
  // ReceiveCardNumbers instead. The class keyword in the parameter also declares BingoBoardNumber
  // in this namespace, which is needed because its definition comes further down.
  virtual void ReceiveNumberObjects(const std::vector<Core::Ref<class BingoBoardNumber>>& numbers) {}
  virtual void MarkBoardNumber(std::int32_t number, BINGO_BALL_SCORE_STATE state) {}

  Core::Ref<BingoNumberGrid> NumberGrid;
};

// One number cell of a card. Three things reach it from outside: bus events through HandleEvent,
// taps through OnTap and the engine's updates through OnUpdate, which only drives the anticipation
// effect. Code that changes scoreState has to reckon with all of them.
class BingoCardNumber final : public Engine::Component,
                              public IBingoEventListener,
                              public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<BingoCardNumber>& type);

  void ListenerSetup();
  void InitNumber();
  void ChangeState(BINGO_BALL_SCORE_STATE state);
  void SelectWild();
  void UnselectWild();
  void ShowAnticipationEffect() { ActivateAnticipation(); }
  void ActivateAnticipation();
  void UpdateAnticipation();
  void HideAnticipationEffect();
  void SetupFromExisting(const BingoCardNumber& other);
  void Daub();

  std::int32_t Number() const { return number; }
  // The number field below is public, but assigning it directly runs none of this method's code,
  // so change the number here.
  void SetNumber(std::int32_t value);
  void SetLabelDefaultColor(Engine::Color color);
  void SetIsPuzzlePiece(bool piece);
  // True for the SELECTED state alone; a cell in UNPLAYED, the state it starts in, answers false.
  bool IsSelected() const { return scoreState == BINGO_BALL_SCORE_STATE::SELECTED; }

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;
  void OnTap(const Engine::Pointer& pointer) override;

  std::int32_t number = 0;
  bool isSpecial = false;
  std::string specialType;
  bool centerNumber = false;
  Core::Ref<Engine::Label> label;
  Engine::Color labelDefaultColor = Engine::Color::White();
  bool showingAnticipation = false;
  Core::Ref<Engine::Node> anticipationEffect;
  float anticipationScale = 1.8f;
  float anticipationTime = 0.95f;
  // Names and objects in the form StampSet::Build takes them; stampTypes holds the names and
  // stampColors the nodes.
  std::vector<std::string> stampTypes;
  std::vector<Core::Ref<Engine::Node>> stampColors;
  std::int32_t cardParentIndex = 0;
  Core::Ref<Engine::Node> puzzlePiece;
  bool isPuzzlePiece = false;
  bool isPrizePuzzlePiece = false;
  BINGO_BALL_SCORE_STATE scoreState = BINGO_BALL_SCORE_STATE::UNPLAYED;
  Core::Ref<BingoCard> card;

 private:
  void OnCreate() override;
  void OnUpdate() override { UpdateAnticipation(); }
  void OnDestroy() override;
  void ShowStamp(const std::string& name);

  StampSet _stamps;
  bool _wildPreview = false;
  bool listening = false;
  Core::Ref<Engine::Tween> pulse;
};

// Keeps the cells it was given in cardNumbers and answers questions about them, such as matches,
// bingos and daub counts. It is a grid holder and an event listener but no tap handler: taps
// arrive at its BingoCardNumber cells or at a BingoCardButton.
class BingoCard final : public BingoNumberGridHolder, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoCard>& type);

  void ReceiveCardNumbers(const std::vector<Core::Ref<BingoCardNumber>>& numbers);
  std::int32_t CheckForBingos();
  std::int32_t CheckMatches();
  std::int32_t CheckExtraPatterns();
  std::int32_t CheckBonusPatterns();
  std::int32_t CheckForPotentialBingos(bool highlight);
  // Runs the same check as CheckForPotentialBingos and returns its count, passing false for the
  // highlight argument. It cannot be const because that check is not.
  std::int32_t NumOrphanedBingos() { return CheckForPotentialBingos(false); }
  void DaubAllCalledNumbers();
  std::int32_t GetDaubedNumbers() const;
  std::int32_t GetNonDaubedNumbers() const;
  bool HasPlayedNumber() const;
  void SetNumberToExpired(std::int32_t number);
  void SetupFromExisting(const BingoCard& other);
  void ShowOval(std::int32_t index);
  void ShowSquare(std::int32_t index);
  void HideOvals();
  void HideSquares();
  // Hands out the card's own list, not a copy: it changes when the card's numbers do and must not
  // be kept beyond the card's life. The list is read-only, while the numbers it refers to can
  // still be altered.
  const std::vector<Core::Ref<BingoCardNumber>>& Numbers() const { return cardNumbers; }
  // Detaches the card and its numbers from every event, before it is destroyed.
  void DetachAll();

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Label> cardLabelNumber;
  Engine::Color cardTextColor = Engine::Color::Black();
  std::int32_t cardNumber = 1;
  // Copying this pointer shares one list, so a position changed through one card shows in every
  // card holding the same pointer. It starts out null and needs a check before use.
  std::shared_ptr<std::vector<Engine::Vec3>> cardPositions;
  std::int32_t previousMatchCount = 0;
  std::int32_t previousBonusCount = 0;
  std::vector<Core::Ref<Engine::Node>> bingoOvals;
  std::vector<Core::Ref<Engine::Node>> bingoSquares;
  std::vector<Core::Ref<Engine::Node>> bingoCenter;
  bool displayOnly = false;

 private:
  void OnCreate() override;
  Shared::Bingo::CellSet DaubedCells() const;
  void LogDaubs(Shared::Bingo::CellSet daubed) const;
  // Takes the column first, whereas BingoNumberGrid::Cell takes the row first. Both arguments are
  // plain integers, so the compiler won't notice a swap: At(1, 3) is the cell that the grid calls
  // Cell(3, 1). The result is a pointer here and a reference there.
  BingoCardNumber* At(std::int32_t column, std::int32_t row) const;

  std::vector<Core::Ref<BingoCardNumber>> cardNumbers;
  bool listening = false;
};

// Laid over a card: daubs every called number of it at once.
class BingoCardButton final : public Engine::Component,
                              public IBingoEventListener,
                              public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<BingoCardButton>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;
  void OnTap(const Engine::Pointer& pointer) override;

  Core::Ref<Engine::Node> anticipationEffect;
  Core::Ref<BingoCard> cardParent;
  // The button's own state, separate from the scoreState that each number of the card keeps.
  BINGO_BALL_SCORE_STATE scoreState = BINGO_BALL_SCORE_STATE::UNPLAYED;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void Light(bool lit);
};

// A card's copy on the results screen.
class BingoCardResults final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoCardResults>& type);

  void SetupFromCard(std::int32_t n);

  Core::Ref<BingoCard> card;
  Core::Ref<Engine::Label> score;
};

CORE_ENUM(FLOW_DIRECTION, HORIZONTAL, VERTICAL);

// Creates the number objects in cells, places them and writes their numbers. Which numbers they
// get depends on the Populate method used: sequential, randomized, scripted bonus or for a card.
class BingoNumberGrid final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoNumberGrid>& type);

  void PopulateGridObjectsSequential();
  void PopulateGridObjectsRandomized();
  void PopulateGridObjectsScriptedBonus();
  void PopulateNumbersForCard();
  // Static, so it draws on no state of a grid and can be called without one.
  static std::vector<std::int32_t> RandomSubsetOfRange(std::int32_t min, std::int32_t max,
                                                       std::int32_t count);

  bool HandleEvent(const IBingoEvent& evt) override;
  // Detaches from the populate event while the bus exists.
  bool CleanupListeners() override;
  const std::vector<Core::Ref<Engine::Node>>& Cells() const { return cells; }

  // The link back to the holder, whose NumberGrid points the other way. They are two separate
  // fields: pointing one at a new object does not move the other.
  Core::Ref<BingoNumberGridHolder> gridHolderObject;
  // Decides where a cell sits in the cells list. With 5 rows and 5 columns, row 1 and column 2
  // (counted from 0) is index 1 * 5 + 2 = 7 for HORIZONTAL and 2 * 5 + 1 = 11 for VERTICAL. Use
  // Cell rather than working out an index by hand.
  FLOW_DIRECTION flowDirection = FLOW_DIRECTION::HORIZONTAL;
  // Rows times columns gives the number of cells: 25 with these defaults. A board of 75 numbers
  // needs other values, for instance 5 by 15.
  std::int32_t rows = 5;
  std::int32_t columns = 5;
  float cellWidth = 10;
  float cellHeight = 10;
  float cellScale = 50;
  float xSpacing = 0;
  float ySpacing = 0;
  // Held through Core::Own, while the grid's links to other objects are Core::Ref.
  Core::Own<Engine::Template> numberTemplate;
  bool isCard = true;
  bool displayOnly = false;
  bool populateOnInstantiation = false;
  std::string scriptedBonusResult;
  std::vector<Core::Ref<BingoCardNumber>> PuzzlePieceCells;

 private:
  void OnCreate() override;
  void OnStart() override;
  void InitializeGrid();
  void CreateGridObjects();
  void PositionGridObjects();
  // The cell of row r and column c.
  Engine::Node& Cell(std::int32_t row, std::int32_t column) const;
  // Const, so it leaves the grid's own members alone; what it gathers goes out through list.
  void WriteColumn(std::int32_t column, const std::vector<std::int32_t>& numbers,
                   std::vector<Core::Ref<BingoCardNumber>>& list) const;
  void PlacePuzzlePieces(std::vector<Core::Ref<BingoCardNumber>>& list);

  // In flow order: row by row for HORIZONTAL, column by column for VERTICAL.
  std::vector<Core::Ref<Engine::Node>> cells;
  Core::Ref<BingoSelectionBasket> bingoSelectionBasket;
  bool listening = false;
};

// One number of the review board. Unlike BingoCardNumber it handles no taps, so its state moves
// only through bus events or direct calls.
class BingoBoardNumber final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoBoardNumber>& type);

  std::int32_t Number() const { return number; }
  BINGO_BALL_SCORE_STATE ScoreState() const { return scoreState; }
  void SetNumber(std::int32_t value);
  // Goes through ChangeState instead of assigning scoreState, so whatever ChangeState does along
  // with the state is done here too.
  void InitNumber() { ChangeState(BINGO_BALL_SCORE_STATE::UNPLAYED); }
  void DoReset();
  void ChangeState(BINGO_BALL_SCORE_STATE state);
  void UpdateSpecialVisualState();
  virtual void FirstStamped(const std::string& stamp) {}

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  std::int32_t number = 0;
  bool isSpecial = false;
  std::string specialType;
  bool justPlayed = false;
  Core::Ref<Engine::Label> label;
  std::vector<std::string> stampTypes;
  std::vector<Core::Ref<Engine::Node>> stampColors;
  Engine::Color activeLabelColor = Engine::Color::White();
  BINGO_BALL_SCORE_STATE scoreState = BINGO_BALL_SCORE_STATE::UNPLAYED;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  StampSet _stamps;
  Engine::Color origLabelColor = Engine::Color::White();
};

// Adds only its type description to the holder, so ReceiveNumberObjects and MarkBoardNumber keep
// their empty bodies on it.
class BingoReviewBoard final : public BingoNumberGridHolder {
 public:
  static void Describe(Core::TypeTable<BingoReviewBoard>& type);
};

// Lets a finished round play on for one ball when a bonus ball is won after its end.
class BingoBonusPlayOn final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoBonusPlayOn>& type);

  void ContinueGame();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

 private:
  void OnCreate() override;
};

}  // namespace Games::JuniperBingo
