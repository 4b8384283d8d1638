/*
 * Turns hands written as text into cards, and names into menu labels. ForcedHandOf chains the
 * steps: find the entry by name, split its text into rank and suit pairs, then build card objects
 * from them. Nothing is stored between calls, and bad input shortens or empties the result instead
 * of raising an error.
 */
#include "games/shared/poker/forced_hands.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Games::Shared::Poker {
namespace {

std::optional<std::int32_t> RankOf(std::string_view text) {
  if (text == "W") return -1;
  if (text == "J") return 11;
  if (text == "Q") return 12;
  if (text == "K") return 13;
  if (text == "A") return 14;
  if (text == "10") return 10;
  if (text.size() == 1 && text[0] >= '2' && text[0] <= '9') return text[0] - '0';
  return std::nullopt;
}

std::optional<Cards::CardSuit> SuitOf(char letter) {
  switch (letter) {
    case 'c':
      return Cards::CardSuit::Clubs;
    case 'd':
      return Cards::CardSuit::Diamonds;
    case 'h':
      return Cards::CardSuit::Hearts;
    case 's':
      return Cards::CardSuit::Spades;
    default:
      return std::nullopt;
  }
}

}  // namespace

const ForcedHand* FindForcedHand(std::span<const ForcedHand> hands, std::string_view name) {
  const auto found =
      std::find_if(hands.begin(), hands.end(), [&](const ForcedHand& hand) { return hand.name == name; });
  // Points into the caller's array, so it is valid only as long as that array; the first of two
  // equal names wins.
  return found != hands.end() ? &*found : nullptr;
}

std::vector<ForcedCard> ForcedCardsOf(const ForcedHand& hand) {
  std::vector<ForcedCard> cards;
  std::string_view rest = hand.cards;
  while (!rest.empty()) {
    // With no space left, find gives npos and the cap makes the rest the last word. For "10h Jh",
    // end is 3 and four characters go, leaving "Jh".
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Doubled spaces give an empty word, which has no last character to read as a suit.
    if (word.size() < 2) continue;
    const std::optional<std::int32_t> rank = RankOf(word.substr(0, word.size() - 1));
    if (rank && SuitOf(word.back())) cards.push_back({*rank, word.back()});
  }
  return cards;
}

std::vector<Cards::CardRef> CardsOf(const ForcedHand& hand) {
  std::vector<Cards::CardRef> cards;
  for (const ForcedCard& card : ForcedCardsOf(hand)) {
    // A wild deuce carries rank -1, so the result can hold fewer than five cards.
    if (card.rank < 2) continue;
    cards.push_back(
        std::make_shared<Cards::Card>(*SuitOf(card.suit), static_cast<Cards::CardRank>(card.rank)));
  }
  return cards;
}

std::vector<Cards::CardRef> ForcedHandOf(std::span<const ForcedHand> hands, std::string_view name) {
  const ForcedHand* hand = FindForcedHand(hands, name);
  return hand != nullptr ? CardsOf(*hand) : std::vector<Cards::CardRef>();
}

Cards::CardRef NextRankOf(const Cards::Card& card) {
  const std::int32_t rank = static_cast<std::int32_t>(card.Rank);
  return std::make_shared<Cards::Card>(
      card.Suit, rank >= 14 ? Cards::CardRank::Two : static_cast<Cards::CardRank>(rank + 1));
}

Cards::CardRef NextSuitOf(const Cards::Card& card) {
  // Relies on the suits being numbered 0 to 3, so that 3 wraps to 0.
  const auto next = static_cast<Cards::CardSuit>((static_cast<std::int32_t>(card.Suit) + 1) % 4);
  return std::make_shared<Cards::Card>(next, card.Rank);
}

std::string ForcedHandLabel(std::string_view name) {
  std::string label;
  bool wordStart = true;
  for (const char letter : name) {
    if (letter == '_') {
      wordStart = true;
      continue;
    }
    // The character functions are undefined for negative values, which a plain char may hold.
    const auto byte = static_cast<unsigned char>(letter);
    label += static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
    wordStart = false;
  }
  return label;
}

}  // namespace Games::Shared::Poker
