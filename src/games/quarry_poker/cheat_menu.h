// The bonus-token table's menu of forced hands, for development builds.
#pragma once

#include "core/enum.h"
#include "games/quarry_poker/machine.h"
#include "games/shared/poker/cheat_menu.h"

namespace Games::QuarryPoker {

// Its column ends with a "Metrics" switch.
class QvpCheatMenu final : public Shared::Poker::TableCheatMenu<QuarryVideoPoker> {
 public:
  static void Describe(Core::TypeTable<QvpCheatMenu>& type) { type.Base<Shared::Poker::PokerCheatMenu>(); }

 protected:
  std::string RankOf(const Card& card) const override { return std::string(Core::EnumName(card.Rank)); }
  std::string SuitOf(const Card& card) const override { return std::string(Core::EnumName(card.Suit)); }
  bool HasMetrics() const override { return true; }
};

}  // namespace Games::QuarryPoker
