#include "games/quarry_poker/diagnostics.h"

#include "games/quarry_poker/model.h"

namespace Games::QuarryPoker {
namespace {

std::string ListedCards(const std::vector<CardRef>& cards, const char* separator, bool onlyHighlighted) {
  std::string text;
  for (const CardRef& card : cards) {
    if (card && (!onlyHighlighted || card->IsHighlightCard)) text += QvpPoker::CardText(card) + separator;
  }
  return text;
}

}  // namespace

QvpPokerTest::QvpPokerTest() {
  using R = CardRank;
  using S = CardSuit;
  testHands = {
      HandOf({{R::Ten, S::Hearts},
              {R::Jack, S::Hearts},
              {R::Queen, S::Hearts},
              {R::King, S::Hearts},
              {R::Ace, S::Hearts}}),
      HandOf({{R::Five, S::Spades},
              {R::Six, S::Spades},
              {R::Seven, S::Spades},
              {R::Eight, S::Spades},
              {R::Nine, S::Spades}}),
      HandOf({{R::Eight, S::Clubs},
              {R::Eight, S::Diamonds},
              {R::Eight, S::Hearts},
              {R::Eight, S::Spades},
              {R::Two, S::Clubs}}),
      HandOf({{R::King, S::Clubs},
              {R::King, S::Diamonds},
              {R::King, S::Hearts},
              {R::Four, S::Spades},
              {R::Four, S::Clubs}}),
      HandOf({{R::Two, S::Diamonds},
              {R::Six, S::Diamonds},
              {R::Nine, S::Diamonds},
              {R::Jack, S::Diamonds},
              {R::King, S::Diamonds}}),
      HandOf({{R::Six, S::Clubs},
              {R::Seven, S::Diamonds},
              {R::Eight, S::Hearts},
              {R::Nine, S::Spades},
              {R::Ten, S::Clubs}}),
      HandOf({{R::Queen, S::Clubs},
              {R::Queen, S::Hearts},
              {R::Queen, S::Spades},
              {R::Three, S::Diamonds},
              {R::Nine, S::Clubs}}),
      HandOf({{R::Four, S::Clubs},
              {R::Four, S::Hearts},
              {R::King, S::Spades},
              {R::King, S::Diamonds},
              {R::Nine, S::Clubs}}),
      HandOf({{R::Jack, S::Clubs},
              {R::Jack, S::Hearts},
              {R::Two, S::Spades},
              {R::Six, S::Diamonds},
              {R::Nine, S::Clubs}}),
      HandOf({{R::Ace, S::Clubs},
              {R::Two, S::Diamonds},
              {R::Three, S::Hearts},
              {R::Four, S::Spades},
              {R::Five, S::Clubs}}),
      HandOf({{R::Three, S::Clubs},
              {R::Three, S::Hearts},
              {R::Seven, S::Spades},
              {R::Ten, S::Diamonds},
              {R::Queen, S::Clubs}}),
      HandOf({{R::Two, S::Clubs},
              {R::Five, S::Hearts},
              {R::Seven, S::Spades},
              {R::Ten, S::Diamonds},
              {R::King, S::Clubs}}),
  };
}

void QvpPokerTest::Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel) {
  _balanceModel = &balanceModel;
}

std::string QvpPokerTest::PrintCards(const std::vector<CardRef>& cards) {
  return ListedCards(cards, ", ", false);
}

std::string QvpPokerTest::TestEvaluateHand() {
  std::string report = "/n";
  for (const std::vector<CardRef>& fixed : testHands) {
    for (const CardRef& card : fixed) card->Reset();
    hand.SetCards(fixed);
    const PokerHandResult result = hand.EvaluateHand();
    report += "Testing Hand:" + ListedCards(fixed, ",", false) + "\n";
    report += "Hand Result: " + hand.WinningMsg +
              ". Winning gmaNumber: " + std::string(Core::EnumName(result)) +
              "\nHi-Light Card: " + ListedCards(fixed, ",", true) + "\n";
  }
  return report;
}

std::string QvpPokerTest::TestGetHandFromDeck() {
  std::string report = "/n";
  for (int i = 0; i < 10; ++i) {
    poker.GetFirstHand();
    report += "Got First Hand: " + PrintCards(poker.GetCards()) + "\n";
    poker.GetCards()[2]->Hold = true;
    poker.GetSecondHand();
    report += "Got Second Hand: " + PrintCards(poker.GetCards()) + "\n";
    for (const CardRef& card : poker.GetCards()) card->Reset();
  }
  return report;
}

std::string QvpPokerTest::TestDoubleGame() {
  const auto balance = [this] {
    return std::to_string(_balanceModel != nullptr ? _balanceModel->Balance() : 0);
  };
  std::string report = "/n";
  QvpDoubleGame game(deck);
  for (int i = 0; i < 10; ++i) {
    report += "Before Balance: " + balance();
    game.reset(60);
    for (;;) {
      game.DealDouble();
      const std::string before = game.getGameMsg();
      const QvpDoubleResult result = game.CheckWinning(4);
      report += "\nPick HiLo: " + QvpPoker::CardText(game.LastTestedHand()) + " against " +
                QvpPoker::CardText(game.ShownCard()) + "\nGame Msg before pick: " + before +
                "\nGame Msg after pick: " + game.getGameMsg();
      if (result != QvpDoubleResult::Win) break;
    }
    report += "\nWinning Msg: " + game.getWinningMsg() + "\nAfter Balance: " + balance() + "\n";
  }
  return report;
}

}  // namespace Games::QuarryPoker
