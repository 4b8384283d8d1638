// The conditions that Amber Vale's flow names.
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "engine/scene/context.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/jackpots.h"
#include "games/amber_vale/lock_spin.h"
#include "games/amber_vale/presentation.h"
#include "games/amber_vale/register.h"
#include "games/amber_vale/task_support.h"
#include "host/game_events.h"
#include "slots/animation/executors.h"
#include "slots/autoplay/autoplay.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/executors.h"
#include "slots/logging/log.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::AmberVale {
namespace {

using Sequences::AbstractCondition;

// Conditions.

class AmberValeHasBigWinCondition final : public AbstractCondition {
 public:
  // Keeps references, as the other conditions here do, so the models must outlive the condition.
  // In return each check reads their present values.
  AmberValeHasBigWinCondition(IWinDataProvider& wins, IBetModel& bets) : wins(wins), bets(bets) {}
  bool isMet() override {
    // Read once per check, so the zero test and the division use the same bet even if the player
    // changes it between checks.
    const std::int64_t bet = bets.CurrentTotalBet();
    // The bet is tested first, and && then skips the division when it is 0. The measure is the
    // current total bet, unlike the milestone check below, which uses the average bet.
    return bet > 0 && wins.TotalWin() / bet > 4;
  }

 private:
  IWinDataProvider& wins;
  IBetModel& bets;
};

class AmberValeHasAnticipationCondition final : public AbstractCondition {
 public:
  explicit AmberValeHasAnticipationCondition(IAmberValeLockSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  // Nothing is remembered here: the lock spin presenter is asked at each check, so the answer
  // depends on when the flow asks.
  bool isMet() override { return lockSpin.HasAnticipation(); }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
};

class AmberValeIsBigWinCelebrationRequiredCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsBigWinCelebrationRequiredCondition(IAmberValeEmeraldCollections& collections)
      : collections(collections) {}
  bool isMet() override {
    const std::int64_t average = collections.AverageBet();
    // Both amounts are integers, so the quotient drops its fraction and the prize must reach five
    // times the average. With an average of 100, a prize of 499 gives 4 and fails, while 500 gives
    // 5 and passes. An average of 0 gives false without dividing.
    return average > 0 && collections.GetSaffronwayWinAmount() / average > 4;
  }

 private:
  IAmberValeEmeraldCollections& collections;
};

class AmberValeIsCurrentSpinHasMagicSymbolCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsCurrentSpinHasMagicSymbolCondition(IAmberValeLockSpinPresenter& lockSpin)
      : lockSpin(lockSpin) {}
  bool isMet() override { return lockSpin.IsMagicSymbolLanded(); }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
};

// The sign of Which picks the state to compare: below 0 the previous one, 0 the current one, above
// 0 the next one. RegisterConditions uses -1 and 0; the next state is registered through a class
// of its own, which can also answer before the first spin.
template <int Which>
class AmberValeGameStateCondition final : public AbstractCondition {
 public:
  AmberValeGameStateCondition(std::string state, ISpinDataProvider& spins)
      : state(std::move(state)), spins(spins) {}
  bool isMet() override {
    // Before the first result there is no state to compare, so the answer is false whatever state
    // the flow asks for.
    if (!spins.CurrentSpinResult()) return false;
    if constexpr (Which < 0) return spins.PreviousGameState() == state;
    if constexpr (Which == 0) return spins.GameState() == state;
    return spins.NextGameState() == state;
  }

 private:
  std::string state;
  ISpinDataProvider& spins;
};

class AmberValeIsNextGameStateCondition final : public AbstractCondition {
 public:
  AmberValeIsNextGameStateCondition(std::string state, bool checkForInitialSpin, ISpinDataProvider& spins)
      : state(std::move(state)), checkForInitialSpin(checkForInitialSpin), spins(spins) {}
  bool isMet() override {
    // With no result yet, the flow's own flag is the answer. Set to true, the condition passes
    // before the first spin; set to false, it behaves like the state conditions above.
    if (!spins.CurrentSpinResult()) return checkForInitialSpin;
    return spins.NextGameState() == state;
  }

 private:
  std::string state;
  bool checkForInitialSpin;
  ISpinDataProvider& spins;
};

class AmberValeIsTallowBySpinCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsTallowBySpinCondition(ISpinDataProvider& spins) : spins(spins) {}
  // The && keeps NextGameState from being read until there is a spin result. The state is fixed in
  // code, so the flow passes no parameter.
  bool isMet() override { return spins.CurrentSpinResult() && spins.NextGameState() == TALLOWBY_STATE; }

 private:
  ISpinDataProvider& spins;
};

// Measured against the feature's average bet; there is no ratio while there is none.
class AmberValeIsWinWithinTierTriggerRangeCondition final : public AbstractCondition {
 public:
  AmberValeIsWinWithinTierTriggerRangeCondition(WinTiers tier, WinTiersSystem::WinTiersModel& tiers,
                                                IWinDataProvider& wins,
                                                IAmberValeEmeraldCollections& collections)
      : tier(tier), tiers(tiers), wins(wins), collections(collections) {}
  bool isMet() override {
    const std::int64_t average = collections.AverageBet();
    // Also stops a division by 0 below, so a missing average means that no tier matches.
    if (average < 1) return false;
    // Both sides become float before the division, so the fraction counts: a win of 250 on an
    // average of 100 is tested as 2.5. The milestone check above would cut the same ratio to 2.
    return tiers.IsWinWithinTriggerRangeOfTier(
        static_cast<float>(wins.TotalWin()) / static_cast<float>(average), tier);
  }

 private:
  WinTiers tier;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeIsMilestoneCompletedCondition final : public AbstractCondition {
 public:
  explicit AmberValeIsMilestoneCompletedCondition(IAmberValeEmeraldCollections& collections)
      : collections(collections) {}
  // Uses the prize itself as the sign of completion, so a milestone that pays 0 does not count as
  // completed here.
  bool isMet() override { return collections.GetSaffronwayWinAmount() > 0; }

 private:
  IAmberValeEmeraldCollections& collections;
};

}  // namespace

// The condition classes are local to this file, so this function is how the rest of the game gets
// at them. The flow finds each one by its text name, and several names differ from their class, so
// renaming a class is harmless while changing a text breaks the flows that use it.
void RegisterConditions(Core::TypeRegistry& registry) {
  // One description shared by the three conditions that take a state, so its label stays the same
  // in all of them.
  const auto state = RFKParameter<std::string>("Gamestate");
  RFKCondition<AmberValeHasBigWinCondition>(registry, "AmberValeHasBigWin");
  RFKCondition<AmberValeHasAnticipationCondition>(registry, "AmberValeHasAnticipation");
  RFKCondition<AmberValeIsBigWinCelebrationRequiredCondition>(registry,
                                                              "AmberValeIsBigWinCelebrationRequired");
  RFKCondition<AmberValeIsCurrentSpinHasMagicSymbolCondition>(registry, "CurrentSpinHasMagicSymbol");
  RFKCondition<AmberValeGameStateCondition<0>>(registry, "AmberValeIsGameStateString", {state});
  // Parameters are listed in the order of the constructor's leading arguments, here the state and
  // then the flag. The services follow them in the constructor and are not listed, so keep both
  // orders in step.
  RFKCondition<AmberValeIsNextGameStateCondition>(registry, "AmberValeIsNextGameStateString",
                                                  {state, RFKParameter<bool>("Check for initial spin")});
  RFKCondition<AmberValeGameStateCondition<-1>>(registry, "AmberValeIsPreviousGameStateString", {state});
  RFKCondition<AmberValeIsTallowBySpinCondition>(registry, "AmberValeIsTallowBySpin");
  RFKCondition<AmberValeIsWinWithinTierTriggerRangeCondition>(
      registry, "AmberValeIsWinTierWithinTierTriggerRange", {RFKParameter<WinTiers>("Tier")});
  RFKCondition<AmberValeIsMilestoneCompletedCondition>(registry, "IsMilestoneCompleted");
}

}  // namespace Qor::Slots::AmberVale
