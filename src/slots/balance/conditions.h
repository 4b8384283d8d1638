/*
 * Two opposite sequence conditions test the player's balance against the bet. The answer is worked
 * out from both models at each call, so it follows a change of either.
 */
#pragma once

#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Balance {

// The token balance covers the current total bet.
class HasEnoughCoinsCondition : public Sequences::AbstractCondition {
 public:
  HasEnoughCoinsCondition(Qor::Services::NetworkServices::IBalanceModel& balance, IBetModel& bets)
      : balance(balance), bets(bets) {}

  bool isMet() override { return balance.CanWager(bets.CurrentTotalBet()); }

 private:
  Qor::Services::NetworkServices::IBalanceModel& balance;
  IBetModel& bets;
};

class NotEnoughCoinsCondition final : public HasEnoughCoinsCondition {
 public:
  using HasEnoughCoinsCondition::HasEnoughCoinsCondition;

  // The qualified call picks the base version; a plain isMet() would call this override again
  // without end.
  bool isMet() override { return !HasEnoughCoinsCondition::isMet(); }
};

}  // namespace Qor::Slots::Balance
