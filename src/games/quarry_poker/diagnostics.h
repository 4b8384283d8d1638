// Text reports over fixed hands, for looking into the bonus-token machine's evaluator, deck and double game
// by hand; nothing in the game calls them. The reports read the player's balance but move no tokens: the
// double games they play are not staked.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/quarry_poker/cards.h"
#include "host/network_services.h"

namespace Games::QuarryPoker {

class QvpPokerTest final {
 public:
  QvpPokerTest();
  void Init(Qor::Services::NetworkServices::IBalanceModel& balanceModel);

  // Each fixed hand, what it makes and the cards that make it.
  std::string TestEvaluateHand();
  // The cards, each followed by ", ".
  static std::string PrintCards(const std::vector<CardRef>& cards);
  // Ten hands from the deck, the third card held before each draw.
  std::string TestGetHandFromDeck();
  // Ten double games of 60 tokens, picking the fourth card until a pick does not win.
  std::string TestDoubleGame();

  // One hand of each paying rank, an ace-low straight, a pair of threes and a hand without a pair.
  const std::array<std::vector<CardRef>, 12>& TestHands() const { return testHands; }

 private:
  Deck deck;
  // The deck's own hand, for the dealing report.
  PokerHand poker{deck, 5};
  // The fixed hands are set on this one; it never deals.
  PokerHand hand{deck, 5};
  std::array<std::vector<CardRef>, 12> testHands;
  Qor::Services::NetworkServices::IBalanceModel* _balanceModel = nullptr;
};

}  // namespace Games::QuarryPoker
