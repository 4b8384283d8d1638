/*
 * Builds each report as one string by running the real evaluator, deck and double game and writing
 * down what they return. The constructor fills the fixed hands, so the reports can run in any
 * order afterwards. Both hands and the double game draw on the one `deck` member. Init is needed
 * only for true balances in the double game's report.
 */
#include "games/quarry_poker/diagnostics.h"

#include "games/quarry_poker/model.h"
#include "games/shared/poker/forced_hands.h"

namespace Games::QuarryPoker {
namespace {

// Null cards are skipped and the separator follows the last card too, so two cards with "," give
// text ending in a comma. With `onlyHighlighted`, the list is meaningful only after the hand has
// been evaluated.
std::string ListedCards(const std::vector<CardRef>& cards, const char* separator, bool onlyHighlighted) {
  std::string text;
  for (const CardRef& card : cards) {
    if (card && (!onlyHighlighted || card->IsHighlightCard)) text += QvpPoker::CardText(card) + separator;
  }
  return text;
}

}  // namespace

QvpPokerTest::QvpPokerTest() {
  for (std::size_t index = 0; index < testHands.size(); ++index)
    testHands[index] = Shared::Poker::CardsOf(Shared::Poker::kDiagnosticHands[index]);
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
    // The fixed cards are kept between runs, so each is reset before its hand is judged again.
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
    // The hold has to be set between the two deals, as it is the second one that replaces cards.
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
      // The message is copied before the pick, so that the report can set it beside the one the
      // pick leaves.
      const std::string before = game.getGameMsg();
      const QvpDoubleResult result = game.CheckWinning(4);
      report += "\nPick HiLo: " + QvpPoker::CardText(game.LastTestedHand()) + " against " +
                QvpPoker::CardText(game.ShownCard()) + "\nGame Msg before pick: " + before +
                "\nGame Msg after pick: " + game.getGameMsg();
      // Only Win goes on to another pick; Final, Push and Lose each end the game.
      if (result != QvpDoubleResult::Win) break;
    }
    report += "\nWinning Msg: " + game.getWinningMsg() + "\nAfter Balance: " + balance() + "\n";
  }
  return report;
}

}  // namespace Games::QuarryPoker
