/*
 * Holds the sequence tasks that start a win celebration and the one that switches the main
 * animator's big win state. The two celebration tasks share a base that works out the amounts,
 * rolls the balance box and shows the tier; they differ in how the tier is chosen. Init must have
 * run before Execute, because the base reaches its services through references that it sets.
 */
#pragma once

#include "slots/balance/balance_box.h"
#include "slots/providers/free_spins_model.h"
#include "slots/stepper/main_animator.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::WinTiersSystem {

// What the two tasks that start a celebration share.
class WinTierTaskBase : public Sequences::AbstractTask {
 public:
  static void Describe(Core::TypeTable<WinTierTaskBase>& type);
  void Init(IWinTiersPresentation& tiersPresentation, WinTiersModel& tiersModel, IWinDataProvider& winData,
            IFreeSpinsModel& freeSpinsModel, Balance::IBalanceBoxExecutor& balanceBoxExecutor);

 protected:
  // The win is what gets added, not the final total: the count ends at start + win.
  struct Amounts {
    std::int64_t start = 0;
    std::int64_t win = 0;
  };

  // Outside free spins the start is 0; within them it is the running total before this spin.
  Amounts CurrentAmounts() const;
  void RollBalanceUp(WinTiers tier, Amounts amounts);
  void Show(WinTiers tier, Amounts amounts, float outroDelay);

  Core::Ref<WinTiersModel> model;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<IFreeSpinsModel> freeSpins;

 private:
  // The exit from free spins still counts, so a win shown then continues from the running total
  // instead of from 0.
  bool IsFreeSpin() const { return freeSpins->IsInFreespins() || freeSpins->IsExitingFreeSpins(); }

  Core::Ref<IWinTiersPresentation> presentation;
  Core::Ref<Balance::IBalanceBoxExecutor> balanceBox;
};

// Shows the given tier, whatever the win.
class ShowWinTierTask final : public WinTierTaskBase {
 public:
  ShowWinTierTask(WinTiers tier, float outroDelay, bool accumulateTumblingWin, bool leaveBalanceBox,
                  bool removeBaseGameWin, ISpinDataProvider& spinData,
                  Reels::Tumbling::ITumblingReelsConfig* tumbling)
      : tier(tier),
        outroDelay(outroDelay),
        accumulateTumblingWin(accumulateTumblingWin),
        leaveBalanceBox(leaveBalanceBox),
        removeBaseGameWin(removeBaseGameWin),
        spinData(spinData),
        tumbling(tumbling) {}

  void Execute() override;

 private:
  WinTiers tier;
  float outroDelay;
  bool accumulateTumblingWin;
  bool leaveBalanceBox;
  bool removeBaseGameWin;
  ISpinDataProvider& spinData;
  // May be null, in which case accumulateTumblingWin has no effect.
  Reels::Tumbling::ITumblingReelsConfig* tumbling;
};

// Picks the tier from the win as a multiple of the bet and completes immediately when there is no
// win.
class ShowCurrentWinTierTask final : public WinTierTaskBase {
 public:
  void Execute() override;
};

CORE_ENUM(BigWinCameraTransitions, TRANSITION_IN, TRANSITION_OUT);

// TRANSITION_IN sets the animator's "BigWin" flag and TRANSITION_OUT clears it, so a sequence that
// uses the first needs the second later to reset the flag.
class BigWinCameraTransitionTask final : public Sequences::AbstractTask {
 public:
  BigWinCameraTransitionTask(BigWinCameraTransitions transition,
                             MainAnimator::Stepper::IMainStepperAnimatorPresenter& mainAnimator)
      : transition(transition), mainAnimator(mainAnimator) {}

  void Execute() override;

 private:
  BigWinCameraTransitions transition;
  MainAnimator::Stepper::IMainStepperAnimatorPresenter& mainAnimator;
};

}  // namespace Qor::Slots::WinTiersSystem
