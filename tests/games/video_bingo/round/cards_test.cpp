// A card on the main game with its 25 cells, each paired with its mediator as in the game: the numbers, the
// taps that ask for daubs, the marks of a cell's state, and the outlines and counts of a bingo.
#include <gtest/gtest.h>

#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/cards.h"

namespace com::qorgames::videobingo {
namespace {

using CardBinder =
    Testing::PairsBinder<Testing::Pair<CellView, CellMediator>, Testing::Pair<CellsView, CellsMediator>,
                         Testing::Pair<CardView, CardMediator>>;

// Each test starts from one dealt card that is switched on. The constructor builds the node tree
// by hand, instantiates it into the round's container, fills the card from the model and records
// every OnDaub request in `daubs`.
class Cards : public Testing::RoundScene {
 protected:
  Cards() {
    BindRoundViews();
    round->Bind<OnDaub>();
    round->Start();
    Get<GameModel>().cardsSelected = 1;

    // The tree is put together detached and enters the scene only through Instantiate below, so
    // the binder, the cells and their ids are in place by then.
    auto root = Core::Make<Engine::Node>("board");
    root->Add<CardBinder>().InstallViewMediatorBindings();
    Engine::Node& cardNode = root->CreateChild("Card0");
    Engine::Node& cells = cardNode.CreateChild("Cells");
    cells.Add<CellsView>();
    // Authored from the last cell to the first: the list is ordered by the cells' ids.
    for (std::int32_t id = 24; id >= 0; --id) {
      Engine::Node& node = cells.CreateChild("Cell_" + std::to_string(id));
      node.CreateChild("Number").Add<Engine::Label>();
      auto& cell = node.Add<CellView>();
      cell._cellId = id;
      cell.daubImage = &node.CreateChild("Daub").Add<Engine::Image>();
    }
    Engine::Node& outlines = cardNode.CreateChild("Highlights");
    // An outline's name is the pattern's type followed by its id. The three names are near misses
    // of each other: "standard0" shares the type of "standard3" and "bonus3" shares its id, so
    // matching on half of the name would light a wrong one.
    for (const char* outline : {"standard0", "standard3", "bonus3"}) outlines.CreateChild(outline);
    cardNode.Add<CardView>()._cardId = 0;
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
    card = board->GetInChildren<CardView>(Engine::Inactive::Include);
    card->OnToggle(true);
    // The cell in column c and row r holds 15c + r + 1.
    CardVO dealt;
    // The data runs by columns while cell ids run along the rows, so id = 5 * row + column. Id 11
    // is row 2, column 1 and holds 15 + 2 + 1 = 18. The centre, id 12, gets an empty string
    // instead of a number.
    for (int column = 0; column < 5; ++column) {
      std::vector<std::string>& numbers = dealt.card.emplace_back();
      dealt.collectibles.emplace_back(5, 0);
      for (int row = 0; row < 5; ++row)
        numbers.push_back(column == 2 && row == 2 ? "" : std::to_string(column * 15 + row + 1));
    }
    Get<CardsModel>().LoadData({dealt});
    // The model has to be loaded first, as the view is filled from what the model returns for card
    // 0.
    card->UpdateData(Get<CardsModel>().GetCellsDataForCard(0));
    Get<OnDaub>().AddListener(listener.Get(), [this](DaubVO vo) { daubs.push_back(vo); });
  }
  CellView& Cell(std::int32_t id) { return *card->Cell(id); }
  // Taps go to the card and not to the cell: the pointer carries only the pressed node, and OnTap
  // has to find the cell from it.
  void TapCell(std::int32_t id) {
    Engine::Pointer pointer;
    pointer.pressedNode = &Cell(id).GetNode();
    card->OnTap(pointer);
  }
  bool DaubShown(std::int32_t id) { return Cell(id).daubImage->GetNode().ActiveSelf(); }
  bool Outline(const char* name) { return card->GetNode().Find("Highlights")->Find(name)->ActiveSelf(); }

  Core::Own<Core::Object> listener = Core::Make<Core::Object>();
  CardView* card = nullptr;
  std::vector<DaubVO> daubs;
};

TEST_F(Cards, TheCellsTakeTheirPlacesByIdAndTheCentreHidesItsNumberWhenTheRoundSetsUp) {
  EXPECT_EQ(card->Cells()->Cells().size(), 25u);
  EXPECT_EQ(Cell(0).GetNode().name, "Cell_0");
  EXPECT_EQ(Cell(24).GetNode().name, "Cell_24");
  // Cell 3 is row 0, column 3, so it holds 15 * 3 + 1 = 46, a number under the G.
  EXPECT_EQ(card->CellValue(3), 46);
  EXPECT_EQ(Cell(3).Number().letter, ENUM_BINGO::G);
  Get<PlayGameCardSetupSignal>().Dispatch(GameStartDataVO(false, 1, 0, GameLoadState::GameDefaultLoad));
  const auto label = [&](std::int32_t id) { return Cell(id).GetNode().Find("Number"); };
  EXPECT_FALSE(label(12)->ActiveSelf());
  EXPECT_TRUE(label(11)->ActiveSelf());
  EXPECT_EQ(label(11)->Get<Engine::Label>()->text, "18");
}

TEST_F(Cards, ATapAsksForADaubOfItsCellOnlyOnAnActiveCardWithNoPurchaseRunning) {
  TapCell(7);
  ASSERT_EQ(daubs.size(), 1u);
  EXPECT_EQ(daubs[0].cardId, 0);
  EXPECT_EQ(daubs[0].cellId, 7);
  EXPECT_EQ(daubs[0].daubType, ENUM_DAUB_TYPE::NORMAL) << "a number not yet called is a plain daub";

  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  TapCell(8);
  // A dialog that opens and closes during the purchase must not lift the purchase's own block.
  // Each resume ends only the reason it names, so both taps on cell 8 up to here are dropped.
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  Get<ResumeGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  TapCell(8);
  EXPECT_EQ(daubs.size(), 1u) << "only the end of the purchase lets taps through again";
  Get<ResumeGameSignal>().Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  TapCell(8);
  EXPECT_EQ(daubs.size(), 2u);

  // Card ids count from 0, so with no cards selected even card 0 is out of play.
  Get<GameModel>().cardsSelected = 0;
  TapCell(9);
  EXPECT_EQ(daubs.size(), 2u) << "a card beyond those selected is not played";
}

TEST_F(Cards, TheWildBallMarksNeverTouchTheCentreOrARealDaub) {
  card->OnNumberUnavailable(12);
  EXPECT_FALSE(DaubShown(12));
  card->OnNumberUnavailable(4);
  EXPECT_TRUE(DaubShown(4));
  EXPECT_EQ(Cell(4).DaubType(), ENUM_DAUB_SPRITE_TYPE::WILD_UNAVAILABLE);
  card->OnRemoveNumberUnavailable(4);
  EXPECT_FALSE(DaubShown(4));

  // Each removal has to look at the mark the cell carries now. Cell 5 was daubed without ever
  // being marked, and cell 6 was marked first and then daubed over; hiding the image regardless
  // would wipe out both daubs.
  card->onDaub(5, std::nullopt, ENUM_DAUB_TYPE::NORMAL);
  card->OnRemoveNumberUnavailable(5);
  EXPECT_TRUE(DaubShown(5)) << "removing the unavailable mark leaves a daub";

  card->OnWildBallSelection(6);
  EXPECT_EQ(Cell(6).DaubType(), ENUM_DAUB_SPRITE_TYPE::WILD_SELECTION);
  card->onDaub(6, std::nullopt, ENUM_DAUB_TYPE::WILD);
  card->OnRemoveWildBallSelection(6);
  EXPECT_TRUE(DaubShown(6)) << "the picked number, daubed since, stays daubed";
  EXPECT_TRUE(card->IsDaubed(6));

  card->RestoreDaubbedCell(7, ENUM_DAUB_TYPE::NONE);
  EXPECT_FALSE(DaubShown(7));
  // A reset clears real daubs too, the normal one on cell 5 as well as the wild one on cell 6.
  Get<ResetViewSignal>().Dispatch(ResetViewVO(false));
  EXPECT_FALSE(DaubShown(5));
  EXPECT_FALSE(DaubShown(6));
}

TEST_F(Cards, TwoQuickWrongTapsShakeTheCellOnceAndItComesBackStraight) {
  card->OnInvalidDaub(3);
  EXPECT_TRUE(Cell(3).IsShaking());
  Step();
  // The second tap lands while the cell may be tilted. If it started another shake from that
  // angle, the cell could come to rest crooked instead of at 0.
  card->OnInvalidDaub(3);
  StepUntil([&] { return !Cell(3).IsShaking(); });
  EXPECT_FLOAT_EQ(Cell(3).GetNode().LocalEuler().z, 0);
  card->OnInvalidDaub(3);
  EXPECT_TRUE(Cell(3).IsShaking()) << "a new wrong tap shakes again once the shake is over";
}

TEST_F(Cards, ABingoOutlinesItsPatternsAndEndsTheGlowOfTheirCells) {
  BingoResultsModel& results = Get<BingoResultsModel>();
  results.Init(1);
  Pattern row;
  row.patternId = 3;
  row.patternType = "standard";
  results.resultForCard(0).addBingo(row);
  // Cell 11 glows in anticipation of pattern 3, the pattern completed above.
  results.resultForCard(0).addAnticipationIndex(3, 11);
  std::vector<std::int32_t> ended;
  Get<RemoveBingoAnticipationHighlight>().AddListener(
      listener.Get(), [&](BingoAnticipationVO vo) { ended.push_back(vo.cellId); });
  EXPECT_FALSE(Outline("standard3"));
  Get<OnBingo>().Dispatch(1);
  EXPECT_FALSE(Outline("standard3")) << "another card's bingo";
  Get<OnBingo>().Dispatch(0);
  EXPECT_TRUE(Outline("standard3"));
  EXPECT_FALSE(Outline("bonus3"));
  EXPECT_FALSE(Outline("standard0"));
  // One stored index gives exactly one removal signal. The index is also dropped from the result,
  // which may then return either no list or an empty one.
  EXPECT_EQ(ended, std::vector<std::int32_t>{11});
  const auto* left = results.resultForCard(0).getAnticipationIndicesForPatternId(3);
  EXPECT_TRUE(left == nullptr || left->empty());
  Get<ResetViewSignal>().Dispatch(ResetViewVO(false));
  EXPECT_FALSE(Outline("standard3"));
}

// Slot 0 adds up the bonus bingos, and slots 1 to 4 hold a single mark for the card's level. Two
// bingos turn {2, 1, 0, 0, 0} into {2, 0, 1, 0, 0}: the old mark goes and slot 0 stays. A count of
// 0 adds one to slot 0 and leaves the mark, and 7 is capped at slot 4.
TEST(CardBingoCounts, MarkTheCardsLevelOnceAndCountTheBonusBingos) {
  struct Case {
    std::vector<std::int32_t> before;
    std::int32_t bingos;
    std::vector<std::int32_t> after;
  };
  for (const Case& c :
       {Case{{2, 1, 0, 0, 0}, 2, {2, 0, 1, 0, 0}}, Case{{2, 0, 1, 0, 0}, 0, {3, 0, 1, 0, 0}},
        Case{{0, 0, 0, 0, 0}, 7, {0, 0, 0, 0, 1}}, Case{{0, 0, 0, 1, 0}, 1, {0, 1, 0, 0, 0}}}) {
    std::vector<std::int32_t> counts = c.before;
    CardMediator::UpdateBingoCountForCard(counts, c.bingos);
    EXPECT_EQ(counts, c.after) << c.bingos;
  }
}

}  // namespace
}  // namespace com::qorgames::videobingo
