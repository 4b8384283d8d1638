/*
 * Builds text reports by driving the poker model directly, without the table's scene. The
 * evaluator report sets prepared cards on a separate hand, while the deck and double-game reports
 * work on the model's own deck and so change its state. Cards are printed through
 * DWPoker::CardText, the same notation that the model sends with its double-game analytics.
 */
#include "games/deuces_wild/diagnostics.h"

#include "games/shared/poker/forced_hands.h"

namespace Games::DeucesWild {
namespace {

// A comma follows each listed card, the last one too, and null entries are skipped.
std::string ListedCards(const DWCards& cards, bool onlyHighlighted) {
  std::string text;
  for (const DWCardRef& card : cards) {
    if (card && (!onlyHighlighted || card->isHiLightCard)) text += DWPoker::CardText(card) + ",";
  }
  return text;
}

}  // namespace

DWPokerTest::DWPokerTest(Core::Container& container) : poker(container.Create<DWPoker>()) {
  for (std::size_t index = 0; index < testHands.size(); ++index) {
    for (const Shared::Poker::ForcedCard& card :
         Shared::Poker::ForcedCardsOf(Shared::Poker::kDiagnosticHands[index]))
      testHands[index].push_back(std::make_shared<DWCard>(card.rank, card.suit));
  }
}

std::string DWPokerTest::TestEvaluateHand() {
  std::string report = "/n";
  for (const DWCards& fixed : testHands) {
    // The cards outlive a report, so lights left by an earlier run are cleared before they could
    // be listed as part of this result.
    for (const DWCardRef& card : fixed) card->Reset();
    hand.SetCards(fixed);
    const std::int32_t multiplier = hand.EvaluateHand();
    report += "Testing Hand:" + ListedCards(fixed, false) + "\nHand Result: " + hand.WinningMsg() +
              ". Winning gmaNumber: " + std::to_string(multiplier) +
              "\nHi-Light Card: " + ListedCards(fixed, true) + "\n";
  }
  return report;
}

std::string DWPokerTest::TestGetHandFromDeck() {
  std::string report = "/n";
  DWHand& dealt = poker->getHand();
  for (int i = 0; i < 10; ++i) {
    dealt.GetFirstHand();
    report += "Got First Hand: " + ListedCards(dealt.GetCards(), false) + "\n";
    // A deuce in this place was dealt held, so the toggle releases it; another card becomes held.
    dealt.GetCards()[2]->ToggleHold();
    dealt.GetSecondHand();
    report += "Got Second Hand: " + ListedCards(dealt.GetCards(), false) + "\n";
  }
  return report;
}

std::string DWPokerTest::TestDoubleGame() {
  std::string report = "/n";
  for (int i = 0; i < 10; ++i) {
    report += "Before Balance: " + std::to_string(poker->GetBalance());
    DWDoubleGame& game = poker->LaunchDouble(60);
    for (;;) {
      game.DealDouble();
      const std::string before = game.getGameMsg();
      const DWDoubleGame::DoubleResult result = game.CheckWinning(3);
      report += "\nPick HiLo: " + DWPoker::CardText(game.LastTestedHand()) + " against " +
                DWPoker::CardText(game.ShownCard()) + "\nGame Msg before pick: " + before +
                "\nGame Msg after pick: " + game.getGameMsg();
      // The pick's return comes back; a won double stakes it again.
      poker->FinishDouble();
      // Push and Final end the run as Lose does; only a Win is staked again.
      if (result != DWDoubleGame::DoubleResult::Win) break;
      poker->continueDouble();
    }
    report += "\nWinning Msg: " + game.getWinningMsg() +
              "\nAfter Balance: " + std::to_string(poker->GetBalance()) + "\n";
  }
  return report;
}

}  // namespace Games::DeucesWild
