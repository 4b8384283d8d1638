// Playing cards and the 52-card deck of the poker machines.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/enum.h"

namespace Games::Shared::Cards {

CORE_ENUM(CardRank, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8, Nine = 9, Ten = 10,
          Jack = 11, Queen = 12, King = 13, Ace = 14);
CORE_ENUM(CardFace, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace);
CORE_ENUM(CardSuit, Clubs, Diamonds, Hearts, Spades);
// Suit-major: 13 × suit + face.
CORE_ENUM(Cards, TwoOfClubs, ThreeOfClubs, FourOfClubs, FiveOfClubs, SixOfClubs, SevenOfClubs, EightOfClubs,
          NineOfClubs, TenOfClubs, JackOfClubs, QueenOfClubs, KingOfClubs, AceOfClubs, TwoOfDiamonds,
          ThreeOfDiamonds, FourOfDiamonds, FiveOfDiamonds, SixOfDiamonds, SevenOfDiamonds, EightOfDiamonds,
          NineOfDiamonds, TenOfDiamonds, JackOfDiamonds, QueenOfDiamonds, KingOfDiamonds, AceOfDiamonds,
          TwoOfHearts, ThreeOfHearts, FourOfHearts, FiveOfHearts, SixOfHearts, SevenOfHearts, EightOfHearts,
          NineOfHearts, TenOfHearts, JackOfHearts, QueenOfHearts, KingOfHearts, AceOfHearts, TwoOfSpades,
          ThreeOfSpades, FourOfSpades, FiveOfSpades, SixOfSpades, SevenOfSpades, EightOfSpades, NineOfSpades,
          TenOfSpades, JackOfSpades, QueenOfSpades, KingOfSpades, AceOfSpades);

// One card. A deck keeps the same card objects for its life, and hands share them, so the flags set through
// a hand are the deck card's own.
class Card {
 public:
  Card(CardSuit suit, CardRank rank) : Rank(rank), Suit(suit) {}

  CardFace Face() const { return static_cast<CardFace>(static_cast<std::int32_t>(Rank) - 2); }
  Cards CardIndex() const {
    return static_cast<Cards>(static_cast<std::int32_t>(Face()) + 13 * static_cast<std::int32_t>(Suit));
  }

  void ToggleHold() { Hold = !Hold; }
  // Leaves the bonus.
  void Reset() {
    Hold = false;
    IsHighlightCard = false;
  }
  // The same rank and suit.
  bool Equals(const Card* other) const {
    return other != nullptr && other->Rank == Rank && other->Suit == Suit;
  }

  CardRank Rank;
  CardSuit Suit;
  bool Hold = false;
  bool IsHighlightCard = false;
  std::int32_t Bonus = 0;
};

using CardRef = std::shared_ptr<Card>;

// Fresh cards of those ranks and suits, as a forced or fixed hand.
std::vector<CardRef> HandOf(std::initializer_list<std::pair<CardRank, CardSuit>> cards);

struct CardUtils {
  static const std::array<std::string, 4> Suits;
  static const std::array<std::string, 13> CardFaces;
  static const std::array<std::string, 13> CardFacesPlural;

  static std::string GetCardRankDisplayName(CardRank rank, bool isPlural);
  static std::string GetCardRankDisplayName(const Card* card, bool isPlural);
  static std::string GetCardSuitDisplayName(CardSuit suit);
  static std::string GetCardSuitDisplayName(const Card* card);
  // "Ace of Spades".
  static std::string GetCardDescription(Cards card);
  static std::string GetCardDescription(const Card* card);
  static CardFace GetCardFace(std::int32_t card) { return static_cast<CardFace>(card % 13); }
  static CardSuit GetCardSuit(std::int32_t card) { return static_cast<CardSuit>(card / 13); }
  static CardFace GetCardFace(Cards card) { return GetCardFace(static_cast<std::int32_t>(card)); }
  static CardSuit GetCardSuit(Cards card) { return GetCardSuit(static_cast<std::int32_t>(card)); }
  static CardFace CardRankToCardFace(CardRank rank) {
    return static_cast<CardFace>(static_cast<std::int32_t>(rank) - 2);
  }
  static CardRank CardFaceToCardRank(CardFace face) {
    return static_cast<CardRank>(static_cast<std::int32_t>(face) + 2);
  }
};

// 52 cards in dealing order. A new deck is in suit and rank order, unshuffled.
class Deck {
 public:
  Deck();

  // From the secure source, one byte a draw; starts dealing from the top again.
  void Shuffle();
  // Reshuffles first once 51 cards have been dealt from this order.
  CardRef GetNextCard();
  // Puts the tokens on a card of the deck that is in no position of the hand and carries none yet.
  void AddBonus(std::int32_t amount, const std::vector<CardRef>& cardsInHand);

  const std::vector<CardRef>& Cards() const { return deck; }
  std::int32_t Count() const { return count; }

 private:
  std::vector<CardRef> deck;
  std::int32_t count = 0;
};

}  // namespace Games::Shared::Cards
