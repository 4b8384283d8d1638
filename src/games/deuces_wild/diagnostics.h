// Text reports over fixed hands, for looking into the deuces wild model's evaluator, deck and double game by
// hand; nothing in the game calls them. The double-game report plays real doubles through the model, so its
// stakes and returns move the player's tokens like the machine's.
#pragma once

#include <array>
#include <string>

#include "core/container.h"
#include "core/object.h"
#include "games/deuces_wild/model.h"

namespace Games::DeucesWild {

class DWPokerTest final {
 public:
  // The model comes from the container, with the app's balance and analytics services.
  explicit DWPokerTest(Core::Container& container);

  // Each fixed hand, its message, its multiplier and the cards that make it.
  std::string TestEvaluateHand();
  // Ten hands from the model's deck, the third card's hold toggled before each draw.
  std::string TestGetHandFromDeck();
  // Ten double games of 60 tokens, picking the fourth card until a pick does not win.
  std::string TestDoubleGame();

  // One hand of each paying rank of jacks or better, an ace-low straight, a pair of threes and a hand without
  // a pair, with natural twos.
  const std::array<DWCards, 12>& TestHands() const { return testHands; }

 private:
  Core::Own<DWPoker> poker;
  // The fixed hands are set on this one; it has no deck.
  DWHand hand;
  std::array<DWCards, 12> testHands;
};

}  // namespace Games::DeucesWild
