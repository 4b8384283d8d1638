/*
 * Turns ranks, suits and card indexes into display names, builds fixed hands, and keeps a deck
 * that deals by moving a cursor through shared card objects. Shuffling rearranges the deck and
 * rewinds the cursor, but neither it nor dealing clears a card's hold, highlight or bonus here. A
 * bonus put on a deck card is therefore still there when that card is dealt later.
 */
#include "games/shared/cards/cards.h"

#include "core/runtime.h"
#include "games/shared/secure_random.h"
#include "games/shared/validation.h"

namespace Games::Shared::Cards {

const std::array<std::string, 4> CardUtils::Suits = {"Clubs", "Diamonds", "Hearts", "Spades"};
std::vector<CardRef> HandOf(std::initializer_list<std::pair<CardRank, CardSuit>> cards) {
  std::vector<CardRef> hand;
  // Each pair gives the rank first, while the Card constructor takes the suit first.
  for (const auto& [rank, suit] : cards) hand.push_back(std::make_shared<Card>(suit, rank));
  return hand;
}

const std::array<std::string, 13> CardUtils::CardFaces = {
    "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King", "Ace"};
const std::array<std::string, 13> CardUtils::CardFacesPlural = {"Twos",   "Threes", "Fours", "Fives", "Sixes",
                                                                "Sevens", "Eights", "Nines", "Tens",  "Jacks",
                                                                "Queens", "Kings",  "Aces"};

std::string CardUtils::GetCardRankDisplayName(CardRank rank, bool isPlural) {
  // Ranks start at 2 and the name tables at 0, so Ace, 14, reads entry 12. The check comes before
  // the lookup because the array index itself is unchecked.
  const std::int32_t value =
      Validation::CheckRangeInclusive<std::int32_t>(static_cast<std::int32_t>(rank), 2, 14, "rank");
  return isPlural ? CardFacesPlural[value - 2] : CardFaces[value - 2];
}

std::string CardUtils::GetCardRankDisplayName(const Card* card, bool isPlural) {
  return GetCardRankDisplayName(Validation::CheckNotNull(card, "card")->Rank, isPlural);
}

std::string CardUtils::GetCardSuitDisplayName(CardSuit suit) {
  return Suits[Validation::CheckRangeInclusive<std::int32_t>(static_cast<std::int32_t>(suit), 0, 3, "suit")];
}

std::string CardUtils::GetCardSuitDisplayName(const Card* card) {
  return GetCardSuitDisplayName(Validation::CheckNotNull(card, "card")->Suit);
}

std::string CardUtils::GetCardDescription(Cards card) {
  // Index 25 splits into face 25 % 13 = 12 and suit 25 / 13 = 1, which reads "Ace of Diamonds".
  return GetCardRankDisplayName(CardFaceToCardRank(GetCardFace(card)), false) + " of " +
         GetCardSuitDisplayName(GetCardSuit(card));
}

std::string CardUtils::GetCardDescription(const Card* card) {
  Validation::CheckNotNull(card, "card");
  return GetCardRankDisplayName(card->Rank, false) + " of " + GetCardSuitDisplayName(card->Suit);
}

Deck::Deck() {
  deck.reserve(52);
  // Suit is the outer loop, so a new deck's positions match the Cards enumeration.
  for (std::int32_t suit = 0; suit < 4; ++suit) {
    for (std::int32_t rank = 2; rank <= 14; ++rank) {
      deck.push_back(std::make_shared<Card>(static_cast<CardSuit>(suit), static_cast<CardRank>(rank)));
    }
  }
}

void Deck::Shuffle() {
  ListExtentsions::Shuffle(deck);
  count = 0;
}

CardRef Deck::GetNextCard() {
  // Position 50 is the last one dealt, so the final card of an order stays unused.
  if (count > 50) Shuffle();
  return deck[static_cast<std::size_t>(count++)];
}

void Deck::AddBonus(std::int32_t amount, const std::vector<CardRef>& cardsInHand) {
  // With the whole deck in hand no card could qualify, and the draw below would not end.
  if (deck.size() == cardsInHand.size()) return;
  Core::Random& random = Core::SharedRandom();
  while (true) {
    const CardRef& card = deck[random.Index(deck.size())];
    if (card->Bonus != 0) continue;
    bool inHand = false;
    // Matching by rank and suit also recognises a held card that is a separate object from the
    // deck's.
    for (const CardRef& held : cardsInHand) inHand = inHand || card->Equals(held.get());
    if (inHand) continue;
    card->Bonus = amount;
    return;
  }
}

}  // namespace Games::Shared::Cards
