// The double-or-nothing of a card table: the dealer's card face up and four face down. A higher pick doubles
// the stake, three times in a row at the most; a lower one loses it and an equal one returns it. Only ranks
// count. Each table names its cards, its deck and the texts of its ranks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "games/shared/poker/table.h"

namespace Games::Shared::Poker {

enum class PokerDoubleResult { Win, Lose, Push, Final };

// `Traits` gives the table's `Card` and `Deck`, `RankOf(card)`, `NameOf(card)` (the rank's text), whether a
// card may be dealt to the double (`Dealable`), whether two cards are the same (`Same`), and the end of the
// losing text (`kLoseEnding`).
template <class Traits>
class PokerDoubleGame {
 public:
  using Card = typename Traits::Card;
  using CardRef = std::shared_ptr<Card>;
  using Cards = std::vector<CardRef>;
  using Deck = typename Traits::Deck;
  using DoubleResult = PokerDoubleResult;

  explicit PokerDoubleGame(Deck& deck) : mDeck(deck), mHand(5) {}
  virtual ~PokerDoubleGame() = default;

  void reset(std::int64_t risk) {
    mDeck.Shuffle();
    riskAmount = risk;
    winningNum = 0;
    doubleCount = 0;
  }
  const Cards& getCards() const { return mHand; }
  void setCards(Cards cards) { mHand = std::move(cards); }
  const std::string& getWinningMsg() const { return winningMsg; }
  const std::string& getGameMsg() const { return gameMsg; }
  std::int64_t getWinningNum() const { return winningNum; }
  std::string GetInviteMsg(std::int64_t risk) const {
    return std::string(inviteStr) + std::to_string(risk) + " tokens?";
  }

  // The dealer's card and four face down.
  const Cards& DealDouble() {
    ++doubleCount;
    for (CardRef& card : mHand) {
      do {
        card = mDeck.GetNextCard();
      } while (!Traits::Dealable(*card));
    }
    gameMsg = "Pick a card. Beat the " + Traits::NameOf(*mHand[0]) + " and double your " +
              Grouped(riskAmount) + " tokens!";
    return mHand;
  }

  // By position, 1 to 4.
  virtual DoubleResult CheckWinning(std::int32_t cardIdx) {
    lastTestedHand = mHand[static_cast<std::size_t>(cardIdx)];
    shownCard = mHand[0];
    const std::string picked = Traits::NameOf(*lastTestedHand);
    const std::string dealer = Traits::NameOf(*shownCard);
    const std::int32_t mine = Traits::RankOf(*lastTestedHand);
    const std::int32_t theirs = Traits::RankOf(*shownCard);
    if (mine > theirs) {
      winningMsg = "Your " + picked + " beats the " + dealer;
      winningNum = Core::SaturatingMultiply(riskAmount, 2);
      if (doubleCount < maxDouble) {
        gameMsg = "Try again and double your " + Grouped(winningNum) + " tokens?";
        riskAmount = winningNum;
        return DoubleResult::Win;
      }
      gameMsg = "That's your final DOUBLE. Tap DEAL to begin another poker hand.";
      return DoubleResult::Final;
    }
    if (mine < theirs) {
      winningMsg = "Your " + picked + " loses to the " + dealer + Traits::kLoseEnding;
      winningNum = 0;
      gameMsg = "Tap DEAL to begin a new poker hand.";
      return DoubleResult::Lose;
    }
    winningMsg = "Your " + picked + " equals the " + dealer;
    winningNum = riskAmount;
    gameMsg = "It's a push. Tap DEAL to begin a new poker hand.";
    return DoubleResult::Push;
  }

  // The face-down card of that rank and suit; a card that is not among them loses.
  DoubleResult CheckWinning(const Card& card) {
    for (std::int32_t i = 1; i < 5; ++i) {
      if (Traits::Same(*mHand[static_cast<std::size_t>(i)], card)) return CheckWinning(i);
    }
    return DoubleResult::Lose;
  }

  const CardRef& LastTestedHand() const { return lastTestedHand; }
  const CardRef& ShownCard() const { return shownCard; }

  static constexpr std::int32_t maxDouble = 3;
  static constexpr const char* inviteStr = "Would you like to double your ";

 protected:
  Deck& mDeck;
  Cards mHand;
  std::int32_t doubleCount = 0;
  std::int64_t riskAmount = 0;
  CardRef lastTestedHand;
  CardRef shownCard;
  std::string winningMsg;
  std::string gameMsg;
  std::int64_t winningNum = 0;
};

}  // namespace Games::Shared::Poker
