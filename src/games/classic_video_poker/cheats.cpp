// The development builds' forced hands: a pay-table row names the next hand.
#include <utility>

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

void ClassicPoker::Cheat(const std::string& name) {
  if (allowCheats) selectedCheat = name;
}

CardRef ClassicPoker::NextCardRank(const Card& card) {
  return Shared::Poker::NextRankOf(card);
}

CardRef ClassicPoker::NextCardSuit(const Card& card) {
  return Shared::Poker::NextSuitOf(card);
}

std::vector<CardRef> ClassicPoker::GetCheatCards() {
  if (!kIsDevelopmentBuild || !allowCheats || selectedCheat.empty()) return {};
  const std::string name = std::exchange(selectedCheat, std::string());
  if (name != "CUSTOM_DEBUG_HAND")
    return Shared::Poker::ForcedHandOf(Shared::Poker::kJacksOrBetterHands, name);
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
