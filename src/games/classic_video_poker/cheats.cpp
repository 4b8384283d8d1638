// The development builds' forced hands: a pay-table row names the next hand.
#include <utility>

#include "games/classic_video_poker/classic_poker.h"
#include "games/shared/poker/table.h"

namespace Games::ClassicVideoPoker {
namespace {

using Shared::Cards::Card;
using Shared::Cards::CardRank;
using Shared::Cards::CardRef;
using Shared::Cards::CardSuit;
using Shared::Cards::HandOf;
using Shared::Poker::kIsDevelopmentBuild;

// The fixed hand of each cheat's name.
std::vector<CardRef> CheatHandOf(const std::string& name) {
  using S = CardSuit;
  using R = CardRank;
  if (name == "ROYAL_FLUSH")
    return HandOf({{R::Ten, S::Hearts},
                   {R::Jack, S::Hearts},
                   {R::Queen, S::Hearts},
                   {R::King, S::Hearts},
                   {R::Ace, S::Hearts}});
  if (name == "STRAIGHT_FLUSH")
    return HandOf({{R::Five, S::Spades},
                   {R::Six, S::Spades},
                   {R::Seven, S::Spades},
                   {R::Eight, S::Spades},
                   {R::Nine, S::Spades}});
  if (name == "FOUR_OF_A_KIND")
    return HandOf({{R::Eight, S::Clubs},
                   {R::Eight, S::Diamonds},
                   {R::Eight, S::Hearts},
                   {R::Eight, S::Spades},
                   {R::King, S::Clubs}});
  if (name == "FULL_HOUSE")
    return HandOf({{R::Queen, S::Clubs},
                   {R::Queen, S::Hearts},
                   {R::Queen, S::Spades},
                   {R::Four, S::Diamonds},
                   {R::Four, S::Clubs}});
  if (name == "FLUSH")
    return HandOf({{R::Two, S::Diamonds},
                   {R::Five, S::Diamonds},
                   {R::Eight, S::Diamonds},
                   {R::Jack, S::Diamonds},
                   {R::King, S::Diamonds}});
  if (name == "STRAIGHT")
    return HandOf({{R::Six, S::Clubs},
                   {R::Seven, S::Hearts},
                   {R::Eight, S::Spades},
                   {R::Nine, S::Diamonds},
                   {R::Ten, S::Clubs}});
  if (name == "THREE_OF_A_KIND")
    return HandOf({{R::Seven, S::Clubs},
                   {R::Seven, S::Hearts},
                   {R::Seven, S::Spades},
                   {R::Two, S::Diamonds},
                   {R::Jack, S::Clubs}});
  if (name == "TWO_PAIR")
    return HandOf({{R::Nine, S::Clubs},
                   {R::Nine, S::Hearts},
                   {R::Five, S::Spades},
                   {R::Five, S::Diamonds},
                   {R::King, S::Clubs}});
  if (name == "JACKS_OR_BETTER")
    return HandOf({{R::Jack, S::Clubs},
                   {R::Jack, S::Hearts},
                   {R::Three, S::Spades},
                   {R::Six, S::Diamonds},
                   {R::Nine, S::Clubs}});
  return {};
}

}  // namespace

void ClassicPoker::OnToggleCheat() {
  if (kIsDevelopmentBuild) allowCheats = !allowCheats;
}

void ClassicPoker::Cheat(const std::string& name) {
  if (allowCheats) selectedCheat = name;
}

CardRef ClassicPoker::NextCardRank(const Card& card) {
  const std::int32_t rank = static_cast<std::int32_t>(card.Rank);
  return std::make_shared<Card>(card.Suit, static_cast<CardRank>(rank == 14 ? 2 : rank + 1));
}

CardRef ClassicPoker::NextCardSuit(const Card& card) {
  return std::make_shared<Card>(static_cast<CardSuit>((static_cast<std::int32_t>(card.Suit) + 1) % 4),
                                card.Rank);
}

std::vector<CardRef> ClassicPoker::GetCheatCards() {
  if (!kIsDevelopmentBuild || !allowCheats || selectedCheat.empty()) return {};
  const std::string name = std::exchange(selectedCheat, std::string());
  if (name != "CUSTOM_DEBUG_HAND") return CheatHandOf(name);
  std::vector<CardRef> custom;
  for (const Shared::Cards::Cards card : cheatHand) {
    custom.push_back(std::make_shared<Card>(
        Shared::Cards::CardUtils::GetCardSuit(card),
        Shared::Cards::CardUtils::CardFaceToCardRank(Shared::Cards::CardUtils::GetCardFace(card))));
  }
  if (custom.size() != 5) return {};
  return custom;
}

}  // namespace Games::ClassicVideoPoker
