// The development builds' forced hands: a pay-table row names the next hand.
#include <utility>

#include "games/classic_video_poker/cheats.h"

#include "games/classic_video_poker/classic_poker.h"
#include "games/shared/poker/forced_hands.h"
#include "games/shared/poker/table.h"

namespace Games::ClassicVideoPoker {
namespace {

using Shared::Cards::Card;
using Shared::Cards::CardRef;
using Shared::Poker::kIsDevelopmentBuild;

}  // namespace

void ClassicPoker::OnToggleCheat() {
  if (kIsDevelopmentBuild) allowCheats = !allowCheats;
}

// The name only waits here. Deal asks for forced cards at the second draw, so a cheat selected
// before the first deal does not change the opening cards.
void ClassicPoker::Cheat(const std::string& name) {
  if (allowCheats) cheats.selectedCheat = name;
}

CardRef ClassicPoker::NextCardRank(const Card& card) {
  return Shared::Poker::NextRankOf(card);
}

CardRef ClassicPoker::NextCardSuit(const Card& card) {
  return Shared::Poker::NextSuitOf(card);
}

std::vector<CardRef> Cheats::GetCheatCards(std::vector<CardRef> hand) {
  playerHand = std::move(hand);
  if (!selectedCheat.empty()) {
    // The selection is taken out before the hand is built, so it serves one draw even if it yields
    // no cards.
    const std::string name = std::exchange(selectedCheat, std::string());
    showCheatHandMenu = false;
    if (name == Shared::Poker::PokerHandNames::CUSTOM_DEBUG_HAND) {
      cards.clear();
      for (const Shared::Cards::Cards card : cheatHand) {
        cards.push_back(std::make_shared<Card>(
            Shared::Cards::CardUtils::GetCardSuit(card),
            Shared::Cards::CardUtils::CardFaceToCardRank(Shared::Cards::CardUtils::GetCardFace(card))));
      }
      // A custom hand of any other size is dropped whole: four cards give an empty result, and
      // Deal then keeps the cards it drew.
      if (cards.size() != 5) cards.clear();
    } else {
      cards = Shared::Poker::ForcedHandOf(Shared::Poker::kJacksOrBetterHands, name);
    }
  }
  // Leaves cards empty, so the next call without a new selection returns nothing.
  return std::exchange(cards, {});
}

std::vector<CardRef> ClassicPoker::GetCheatCards() {
  if (!kIsDevelopmentBuild || !allowCheats) return {};
  // Copied at each call, so a change to the scene's hand counts from the next draw.
  cheats.cheatHand = cheatHand;
  return cheats.GetCheatCards(hand);
}

}  // namespace Games::ClassicVideoPoker
