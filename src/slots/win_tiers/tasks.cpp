/*
 * Turns the current win into a start and an amount to add, rolls the balance box with them and
 * starts the celebration. The celebration's callback completes the task; the balance roll-up
 * doesn't.
 */
#include "slots/win_tiers/tasks.h"

#include "engine/animation/animator.h"
#include "slots/win_presentation/components.h"

namespace Qor::Slots::WinTiersSystem {

void WinTierTaskBase::Describe(Core::TypeTable<WinTierTaskBase>& type) {
  using Self = WinTierTaskBase;
  type.Inject(&Self::Init);
}

void WinTierTaskBase::Init(IWinTiersPresentation& tiersPresentation, WinTiersModel& tiersModel,
                           IWinDataProvider& winData, IFreeSpinsModel& freeSpinsModel,
                           Balance::IBalanceBoxExecutor& balanceBoxExecutor) {
  presentation = tiersPresentation;
  model = tiersModel;
  wins = winData;
  freeSpins = freeSpinsModel;
  balanceBox = balanceBoxExecutor;
}

WinTierTaskBase::Amounts WinTierTaskBase::CurrentAmounts() const {
  if (!IsFreeSpin()) return {0, wins->TotalWin()};
  // With 300 before this spin and a running total of 450, the count starts at 300 and adds 150.
  // Without a running total, the spin's own win is added.
  const std::int64_t before = freeSpins->LastSpinRunningTotalWin();
  const std::optional<std::int64_t> running = WinPresentation::Features::FindRunningTotalWin(*freeSpins);
  return {before, running ? *running - before : wins->TotalWin()};
}

void WinTierTaskBase::RollBalanceUp(WinTiers tier, Amounts amounts) {
  balanceBox->ShowBalanceRollup(amounts.win, amounts.start, model->GetTotalDurationForTier(tier), {});
}

void WinTierTaskBase::Show(WinTiers tier, Amounts amounts, float outroDelay) {
  // Amounts came by value, so this shift reaches the celebration but not the balance box. A start
  // of 300 with a base game win of 200 and a win of 150 counts from 500 to 650.
  if (IsFreeSpin() && freeSpins->RunningTotalShouldIncludeBaseGameWin())
    amounts.start += freeSpins->BaseGameTotalWin();
  presentation->ShowWin(tier, amounts.start, amounts.start + amounts.win, outroDelay,
                        {this, &WinTierTaskBase::Complete});
}

void ShowWinTierTask::Execute() {
  Amounts amounts = CurrentAmounts();
  if (removeBaseGameWin) amounts.start -= freeSpins->BaseGameTotalWin();
  if (!leaveBalanceBox) RollBalanceUp(tier, amounts);
  const SpinResultPtr previous = spinData.PreviousSpinResult();
  const bool continuesRun = previous && (previous->TumblingOccurs || previous->GameState == "FREESPINS");
  // Moves only the start, after the balance box has been served. With a start of 0, 180
  // accumulated and a win of 50, the count runs from 130 to 180.
  if (tumbling != nullptr && accumulateTumblingWin && continuesRun)
    amounts.start += wins->AcummulatedTumblingWin() - amounts.win;
  Show(tier, amounts, outroDelay);
}

void ShowCurrentWinTierTask::Execute() {
  // No celebration will run to call Complete, so the task has to do it here.
  if (!wins->HasWin()) return Complete();
  const WinTiers tier = model->GetTierForWin(wins->GetWinAsMultipleOfBet());
  const Amounts amounts = CurrentAmounts();
  RollBalanceUp(tier, amounts);
  Show(tier, amounts, 0);
}

void BigWinCameraTransitionTask::Execute() {
  mainAnimator.Animator()->Component().SetBool("BigWin",
                                               transition == BigWinCameraTransitions::TRANSITION_IN);
  // Completes at once, without waiting for the animator to finish the transition.
  Complete();
}

}  // namespace Qor::Slots::WinTiersSystem
