// The four cards of the main game as their container deals them: the move from the reset point, the flip of
// the cards in play, the ready signal after the last one, the way back at the round's end; and the
// path-finder game's rows, won when daubed cells join a row's last column to the first.
#include <gtest/gtest.h>

#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/screens/path_finder.h"

namespace com::qorgames::videobingo {
namespace {

using DealBinder =
    Testing::PairsBinder<Testing::Pair<CellView, CellMediator>, Testing::Pair<CellsView, CellsMediator>,
                         Testing::Pair<CardView, CardMediator>, Testing::Pair<CardsView, CardsMediator>,
                         Testing::Pair<CollectibleCellView, CollectibleCellMediator>,
                         Testing::Pair<PathFinderCellsView, PathFinderCellsViewMediator>>;

// Builds a board of four cards with real mediators and keeps its own clock. Tests call Build
// first, then either deal the cards or load one card and daub it, and read what the listeners
// recorded.
class CardDeal : public Testing::RoundScene {
 protected:
  // The device type is global and one test changes it to a phone, so it is put back after every
  // test.
  ~CardDeal() override { SetCurrentDeviceType(ENUM_DEVICE_TYPE::Tablet); }

  // Bindings that a test adds itself have to be made before this call, because the container
  // starts in here.
  void Build(E_MAIN_GAME_TYPE gameType = E_MAIN_GAME_TYPE::DEFAULT) {
    BindRoundViews();
    round->Bind<OnDaub>();
    round->Bind<OnDaubCollectible>();
    round->Bind<CallerPauseStateUpdate>();
    round->Start();
    // The model can be resolved only once the container has started, and the type has to be set
    // before the board is instantiated so that the mediators begin with it.
    Get<GameModel>().mainGameType = gameType;
    auto root = Core::Make<Engine::Node>("board");
    root->Add<DealBinder>().InstallViewMediatorBindings();
    // The reset point lies below all four cards. Its x is 0, while the cards stand at -150 and
    // 150, so a move that also took over x would show.
    parked = &root->CreateChild("Parked");
    parked->SetLocalPosition({0, -700, 0});
    Engine::Node& cardsNode = root->CreateChild("Cards");
    for (std::int32_t id = 0; id < 4; ++id) AddCard(cardsNode, id);
    auto& view = cardsNode.Add<CardsView>();
    view._resetPosition = parked;
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
    cards = board->GetInChildren<CardsView>(Engine::Inactive::Include);
    // Signals raised during a frame are stamped with the time at which that frame began, so the
    // recorded moment can be off by a frame.
    Get<OnCardsReady>().AddListener(listener.Get(), [this] { readyAt = elapsed; });
    Get<OnDaubCollectible>().AddListener(listener.Get(),
                                         [this](CollectibleDaubVO vo) { collected.push_back(vo); });
    // Only the meta game button's toggles are recorded, in order: true for enabled and false for
    // locked.
    Get<ToggleInteraction>().AddListener(listener.Get(), [this](InteractionVO vo) {
      if (vo.toggleObjectId == UIConstants::MAIN_GAME_META_GAME_BTN) button.push_back(vo.value);
    });
  }

  // Cell i sits in column i % 5 and row i / 5; the path-finder nodes and arrival points sit beside the rows.
  void AddCard(Engine::Node& under, std::int32_t id) {
    Engine::Node& cardNode = under.CreateChild("Card" + std::to_string(id));
    // A two by two grid: card 0 is at (-150, 150), and card 3 at (150, -150).
    cardNode.SetLocalPosition(
        {static_cast<float>(id % 2) * 300 - 150, 150 - static_cast<float>(id / 2) * 300, 0});
    Engine::Node& front = cardNode.CreateChild("Front");
    Engine::Node& cells = front.CreateChild("Cells");
    cells.Add<CellsView>();
    for (std::int32_t cellId = 0; cellId < 25; ++cellId) {
      Engine::Node& node = cells.CreateChild("Cell_" + std::to_string(cellId));
      node.SetLocalPosition({static_cast<float>(cellId % 5) * 10, -static_cast<float>(cellId / 5) * 10, 0});
      node.CreateChild("Number").Add<Engine::Label>();
      auto& cell = node.Add<CellView>();
      cell._cellId = cellId;
      cell.daubImage = &node.CreateChild("Daub").Add<Engine::Image>();
    }
    std::vector<Core::Ref<Engine::Node>> arrivals;
    // The nodes stand at x 60, to the right of the last column at 40, and the arrival points at
    // -20, to the left of the first column at 0. A won icon therefore crosses its whole row from
    // right to left.
    for (std::int32_t row = 0; row < 5; ++row) {
      Engine::Node& node = cells.CreateChild("Node_" + std::to_string(row));
      node.SetLocalPosition({60, -static_cast<float>(row) * 10, 0});
      auto& collectible = node.Add<CollectibleCellView>();
      collectible.id = row;
      collectible.collectibleImage = &node.CreateChild("Icon").Add<Engine::Image>();
      Engine::Node& arrival = front.CreateChild("Arrival_" + std::to_string(row));
      arrival.SetLocalPosition({-20, -static_cast<float>(row) * 10, 0});
      arrivals.emplace_back(&arrival);
    }
    Engine::Node& missed = front.CreateChild("Missed");
    Engine::Node& back = cardNode.CreateChild("Back");
    auto& card = cardNode.Add<CardView>();
    card.missedDaubPanel = &missed;
    card.missedDaubCount = &missed.Add<Engine::Label>();
    card._cardId = id;
    card.front = &front;
    card.back = &back;
    card.refPositions = arrivals;
    card.Collectible_speed = 10;
  }

  CardView& CardOf(std::int32_t id) { return *cards->Card(id); }

  // Sends the cards to the reset point before starting the animation, as the deal moves them from
  // there. A new round passes 1 and a saved one 0 for the start data's time.
  void Deal(std::int32_t selected, GameLoadState load) {
    Get<GameModel>().cardsSelected = selected;
    Get<ResetViewPositionSignal>().Dispatch({false});
    cards->PlayGameStartAnim(
        GameStartDataVO(false, selected, load == GameLoadState::GameDefaultLoad ? 1.0f : 0.0f, load));
  }

  // Counts every step as a sixtieth of a second. The time adds up over calls, so later
  // expectations are measured from the first wait of the test.
  void Wait(double seconds) {
    for (const double end = elapsed + seconds; elapsed < end; elapsed += 1.0 / 60) Step();
  }

  // One card whose cells hold their own ids plus one, none daubed.
  void LoadCard() {
    CardVO dealt;
    // The data is filled column by column, while the ids run along the rows: column 1, row 2 is
    // cell 11 and holds "12". The centre, cell 12, has an empty number and serves as the free
    // cell.
    for (int column = 0; column < 5; ++column) {
      std::vector<std::string>& numbers = dealt.card.emplace_back();
      dealt.collectibles.emplace_back(5, 0);
      for (int row = 0; row < 5; ++row)
        numbers.push_back(column == 2 && row == 2 ? "" : std::to_string(row * 5 + column + 1));
    }
    Get<CardsModel>().LoadData({dealt});
    Get<GameModel>().cardsSelected = 1;
  }

  // Starts from the signal for a daub already accepted, so no ball has to be called. It always
  // daubs card 0, the only one loaded.
  void Daub(std::int32_t cell, ENUM_DAUB_TYPE type = ENUM_DAUB_TYPE::NORMAL) {
    Get<OnValidDaub>().Dispatch(DaubVO(0, cell, type));
  }

  Engine::Node* parked = nullptr;
  CardsView* cards = nullptr;
  double elapsed = 0;
  // Stays negative until the ready signal arrives, which lets a test tell "not yet" from "at
  // once", recorded as 0.
  double readyAt = -1;
  std::vector<CollectibleDaubVO> collected;
  std::vector<bool> button;
  // Owns the test's subscriptions. It is declared last and so destroyed first among these members,
  // before the recorders its listeners write to.
  Core::Own<Core::Object> listener = Core::Make<Core::Object>();
};

TEST_F(CardDeal, ANewRoundDealsAllFourCardsFlipsThoseInPlayAndIsReadyTwoSecondsAfterTheLast) {
  Build();
  // Noted before the deal, which first moves the cards away, to check that each one returns to its
  // exact place.
  const Engine::Vec3 built = CardOf(3).GetNode().LocalPosition();
  Deal(4, GameLoadState::GameDefaultLoad);
  EXPECT_FLOAT_EQ(CardOf(3).GetNode().LocalPosition().y, -700) << "the cards wait at the reset point";
  Wait(4.9);
  EXPECT_LT(readyAt, 0) << "the last card flips until 3 s, and the ready signal waits 2 s more";
  Wait(0.3);
  // Card 0 ends its flip at 2.25 s and each later card 0.25 s after the one before, so card 3 ends
  // at 3 s. Two more seconds give 5, with a tolerance of three frames.
  EXPECT_NEAR(readyAt, 5.0, 0.05);
  EXPECT_EQ(CardOf(3).GetNode().LocalPosition(), built);
  for (std::int32_t id = 0; id < 4; ++id) {
    // A back turned by 90 degrees is edge-on and cannot be seen, which leaves the front showing.
    EXPECT_NEAR(CardOf(id).back->LocalEuler().y, 90, 0.01) << "card " << id << " shows its front";
    EXPECT_NEAR(CardOf(id).front->LocalEuler().y, 0, 0.01);
  }
}

// The wait after the last flip is the same two seconds, but with a single card in play the last
// flip is card 0's: 2.25 and 2 make 4.25 s.
TEST_F(CardDeal, OneCardInPlayLeavesTheOthersOnTheirBacksButStillWaitsForEveryCard) {
  Build();
  Deal(1, GameLoadState::GameDefaultLoad);
  Wait(4.2);
  EXPECT_LT(readyAt, 0);
  Wait(0.2);
  EXPECT_NEAR(readyAt, 4.25, 0.05) << "card 0 ends its flip at 2.25 s, after card 3 has arrived";
  EXPECT_NEAR(CardOf(0).back->LocalEuler().y, 90, 0.01);
  for (std::int32_t id = 1; id < 4; ++id) EXPECT_EQ(CardOf(id).back->LocalEuler(), Engine::Vec3(0));
}

TEST_F(CardDeal, ASavedRoundIsDealtAtOnceAndTheRoundsEndSendsTheCardsBackTurnedOver) {
  Build();
  Deal(2, GameLoadState::GameSavedReload);
  Wait(0.1);
  EXPECT_GE(readyAt, 0) << "no delay, no move and no wait";
  // Only the height changes on the way out. Card 1 keeps its own x, although the reset point has
  // another.
  const float x = CardOf(1).GetNode().LocalPosition().x;
  cards->PlayGameOverAnim(GameOverDataVO(false, false, 0.5f, 0));
  Wait(2.5);
  EXPECT_FLOAT_EQ(CardOf(1).GetNode().LocalPosition().y, -700);
  EXPECT_FLOAT_EQ(CardOf(1).GetNode().LocalPosition().x, x) << "each card keeps its own x";
  for (std::int32_t id = 0; id < 4; ++id) {
    EXPECT_EQ(CardOf(id).front->LocalEuler(), Engine::Vec3(0));
    EXPECT_EQ(CardOf(id).back->LocalEuler(), Engine::Vec3(0)) << "back on its back for the next deal";
  }
}

TEST_F(CardDeal, OnAPhoneTheCallerBoardHidesTheMissedDaubsOfTheCardsInPlayAndAsksForACountWhenItCloses) {
  // The device type and the extra binding both come before Build, which starts the container and
  // creates the mediators that depend on them.
  SetCurrentDeviceType(ENUM_DEVICE_TYPE::Phone);
  round->Bind<UpdateMissedDaubCount>();
  Build();
  std::int32_t recounts = 0;
  Get<UpdateMissedDaubCount>().AddListener(listener.Get(), [&] { ++recounts; });
  Get<GameModel>().cardsSelected = 2;
  const auto panel = [&](std::int32_t id) { return CardOf(id).missedDaubPanel->ActiveSelf(); };
  Get<OnCallerBoardToggle>().Dispatch(false);
  EXPECT_TRUE(panel(0));
  EXPECT_TRUE(panel(1));
  EXPECT_FALSE(panel(2)) << "a card out of play shows no count";
  // Closing the board asks for one recount, not one for each card in play.
  EXPECT_EQ(recounts, 1);
  Get<OnUpdateMissedDaubCount>().Dispatch(3, 1);
  EXPECT_EQ(CardOf(1).missedDaubCount->text, "3");

  Get<OnCallerBoardToggle>().Dispatch(true);
  EXPECT_FALSE(panel(0));
  EXPECT_FALSE(panel(1));
  // With the board open, a count sent to card 1 is ignored and the label keeps the 3 it had.
  Get<OnUpdateMissedDaubCount>().Dispatch(5, 1);
  EXPECT_EQ(CardOf(1).missedDaubCount->text, "3") << "the counts wait while the board is open";
}

TEST_F(CardDeal, ACollectedCollectibleFliesFromItsCellToTheCollectionPointAndIsCounted) {
  Build();
  cards->collectibleDestinationTransform = parked;
  std::vector<std::int32_t> counts;
  std::vector<Engine::Vec3> landings;
  // The flight is looked up inside the listener, because it still exists when the count is sent
  // and is removed soon after. This catches where the icon was at the moment of landing.
  Get<UpdateCollectibleCount>().AddListener(listener.Get(), [&](std::int32_t count, std::int32_t) {
    counts.push_back(count);
    if (Engine::Node* landed = cards->GetNode().Find("CollectibleFlight"))
      landings.push_back(landed->Position());
  });
  // Cell 6 is column 1, row 1. The board is built without collectibles, so the test gives this
  // cell an icon and marks it before it sends the signal.
  CellView* cell = CardOf(0).Cell(6);
  cell->collectibleImage = &cell->GetNode().CreateChild("Collectible").Add<Engine::Image>();
  cell->isCollectible = true;
  Get<OnDaubCollectible>().Dispatch(CollectibleDaubVO{0, 6, 1, 1});
  EXPECT_FALSE(cell->isCollectible);
  EXPECT_FALSE(cell->collectibleImage->GetNode().ActiveSelf()) << "the icon leaves the cell";
  Engine::Node* flight = cards->GetNode().Find("CollectibleFlight");
  ASSERT_NE(flight, nullptr);
  Wait(1.0);
  EXPECT_TRUE(counts.empty()) << "about 800 pixels take 1.6 s";
  Wait(0.8);
  EXPECT_EQ(counts.size(), 1u);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_LT(glm::distance(landings[0], parked->Position()), 1.0f) << "the icon lands on the collection point";
  // The flight is removed after the count has gone out, so one more frame passes before the test
  // expects it gone.
  Step();
  EXPECT_EQ(cards->GetNode().Find("CollectibleFlight"), nullptr) << "the flight is gone once it has arrived";
}

TEST_F(CardDeal, ARowIsWonWhenItsDaubsJoinTheLastColumnToTheFirstAndItsIconWalksThatChain) {
  Build(E_MAIN_GAME_TYPE::PathFinder);
  LoadCard();
  Get<OnCardsReady>().Dispatch();
  // Row 2 is cells 10 to 14, and cell 12 is the free centre. The search needs the row's last
  // column, cell 14, so these three daubs win nothing yet.
  for (std::int32_t cell : {10, 11, 13}) Daub(cell);
  EXPECT_TRUE(collected.empty()) << "the free centre joins 11 and 13, but 14 is missing";
  Daub(14);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].count, 1);
  EXPECT_EQ(Get<CardsModel>().GetCollectedTilesForCard(0)[2], 1);
  // Each daub that wins nothing sends true, which gives the first three entries. The winning
  // fourth sends false, and true follows only when the icon has arrived.
  EXPECT_EQ(button, (std::vector<bool>{true, true, true, false})) << "locked while the icon travels";
  EXPECT_EQ(CardMediator::TravellingCount(), 1);

  Wait(1.5);
  CollectibleCellView* node = CardOf(0).Cells()->CollectibleCell(2);
  ASSERT_NE(node, nullptr);
  Engine::Node& icon = node->collectibleImage->GetNode();
  EXPECT_FALSE(icon.ActiveSelf()) << "a won row's icon is gone once it has arrived";
  // The arrival point hangs under the card's front and the icon under its row's node, so the point
  // is converted into the node's space before the two are compared.
  const Engine::Vec3 arrival = node->GetNode().WorldToLocal(CardOf(0).refPositions[2]->Position());
  EXPECT_NEAR(glm::distance(icon.LocalPosition(), arrival), 0, 0.01f);
  EXPECT_EQ(button.back(), true);
  EXPECT_EQ(CardMediator::TravellingCount(), 0);

  Daub(4);
  EXPECT_EQ(collected.size(), 1u) << "a row once won is not searched again, and row 0 is not joined";
}

TEST_F(CardDeal, OneDaubCanWinTwoRowsAndAWildDaubWaitsForTheWildBallToEnd) {
  Build(E_MAIN_GAME_TYPE::PathFinder);
  LoadCard();
  Get<OnCardsReady>().Dispatch();
  // Cell 9 is row 1's last column and touches cell 3 only at a corner. Nothing is won yet, so a
  // diagonal does not join two cells.
  for (std::int32_t cell : {0, 1, 2, 3, 9}) Daub(cell);
  EXPECT_TRUE(collected.empty());
  Daub(4);
  ASSERT_EQ(collected.size(), 1u);
  // Cell 4 completes row 0 and also links 9 to it: 9, 4, 3, 2, 1, 0. A chain may reach the first
  // column in another row. Both wins come in one message with a count of 2.
  EXPECT_EQ(collected[0].count, 2) << "row 1's chain bends up through 4 into row 0";
  // Lets both icons arrive, so that their unlocking is over before the record is cleared.
  Wait(2);

  button.clear();
  // Cell 20 wins nothing. A normal daub would enable the button at once, but a wild one leaves
  // that to the end of the caller's wild ball pause.
  Daub(20, ENUM_DAUB_TYPE::WILD);
  EXPECT_TRUE(button.empty()) << "nothing travels, and the wild ball is still on";
  Get<CallerPauseStateUpdate>().Dispatch(false, ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  EXPECT_EQ(button, (std::vector<bool>{true}));
}

TEST_F(CardDeal, AFirstTimePlayerWinsNoRow) {
  Build(E_MAIN_GAME_TYPE::PathFinder);
  LoadCard();
  // Set before the cards are ready. The four daubs below are the ones that win row 2 for other
  // players, yet here not even the button's toggle is sent.
  Get<PlayerModel>().IsFirstTimeUser = true;
  Get<OnCardsReady>().Dispatch();
  for (std::int32_t cell : {10, 11, 13, 14}) Daub(cell);
  EXPECT_TRUE(collected.empty());
  EXPECT_TRUE(button.empty());
}

}  // namespace
}  // namespace com::qorgames::videobingo
