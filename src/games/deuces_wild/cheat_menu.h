// The deuces wild table's menu of forced hands, for development builds.
#pragma once

#include "games/deuces_wild/machine.h"
#include "games/shared/poker/cheat_menu.h"

namespace Games::DeucesWild {

class DeucesWildCheatMenu final : public Shared::Poker::TableCheatMenu<DeucesWild> {
 public:
  static void Describe(Core::TypeTable<DeucesWildCheatMenu>& type) {
    type.Base<Shared::Poker::PokerCheatMenu>();
  }

 protected:
  std::string RankOf(const DWCard& card) const override { return DeucesWild::GetRankName(card.mRank); }
  std::string SuitOf(const DWCard& card) const override { return DeucesWild::GetSuitName(card.mSuit); }
};

}  // namespace Games::DeucesWild
