/*
 * Follows rounds of free spins from one result to the next and reports their start, extra spins
 * and end to the host. Each result is first stored and given a phase from its current and next
 * game states; the counts, the published calls and the events all follow from that phase. Counts
 * are set when a round is entered and advanced on later results, where a retrigger is inferred by
 * comparing the spins left with the number expected. The spin data provider must have taken a
 * result before this model does, because the tumbling test reads the previous one from it.
 */
#include "slots/providers/free_spins_tracker.h"

#include <algorithm>

namespace Qor::Slots::Services::Providers {

void FreeSpinsModel::Describe(Core::TypeTable<FreeSpinsModel>& type) {
  type.Inject(&FreeSpinsModel::Init);
}

// Without a config the default settings apply. The task flag is read once here, so changing it
// later has no effect.
FreeSpinsModel::FreeSpinsModel(const Config* config,
                               const Modules::Games::PublishFreeSpinsStart& publishStart,
                               const Modules::Games::PublishFreeSpinsCompleted& publishCompleted,
                               const Modules::Games::PublishFreeSpinsExtra& publishExtra, IBetModel& bets,
                               ISpinDataProvider* spinData,
                               Core::Named<const bool*, "ShouldUpdateFSFromTask"> updateFromTask,
                               SpinResultReceivedSignal& received,
                               SkipSpinResultReceivedAnalyticsSignal* uncounted)
    : FreeSpinsCounts(config ? *config : Config()),
      publishStart(publishStart),
      publishCompleted(publishCompleted),
      publishExtra(publishExtra),
      bets(bets),
      spinData(spinData),
      shouldUpdateFromTask(updateFromTask.value && *updateFromTask.value) {
  received.Event.Add(this, &FreeSpinsModel::OnSpinResult);
  if (uncounted) uncounted->Event.Add(this, &FreeSpinsModel::OnSpinResult);
}

std::int64_t FreeSpinsCounts::LastSpinRunningTotalWin() const {
  if (!IsInFreespins() && !IsExitingFreeSpins()) return 0;
  if (!Has(FreespinsValues::runningTotalWin)) return 0;
  // The running total already includes the latest spin: a total of 500 with a latest win of 120
  // gives 380.
  return std::max<std::int64_t>(0, GetRunningTotalWin() - result->WinData.TotalWin);
}

Core::Value FreeSpinsCounts::GameSpecificValues() const {
  return result ? result->GameSpecificValues : Core::Value();
}

std::int64_t FreeSpinsModel::GetRunningTotalWin() const {
  if (!Has(FreespinsValues::runningTotalWin)) {
    throw std::invalid_argument(
        "No free spins runningTotalWinValue value. This should only be called during freespins.");
  }
  return result->GetGameSpecificValue<std::int64_t>(FreespinsValues::runningTotalWin);
}

FreeSpinsModel::Phase FreeSpinsModel::PhaseOf(const SpinResultVO& spin) {
  // BASEGAME to FREESPINS is Entering, FREESPINS to FREESPINS is Inside, and FREESPINS to BASEGAME
  // is Exiting.
  const bool nextIsFree = spin.NextGameState == "FREESPINS";
  if (spin.GameState == "FREESPINS") return nextIsFree ? Phase::Inside : Phase::Exiting;
  return nextIsFree ? Phase::Entering : Phase::Outside;
}

void FreeSpinsModel::OnSpinResult(const SpinResultPtr& spin) {
  result = spin;
  phase = PhaseOf(*spin);
  const bool hasCounts = Has(FreespinsValues::freespins) && Has(FreespinsValues::freespinsRemaining);

  if (IsEnteringFreespins()) {
    if (hasCounts) StartCounts();
    if (Has(FreespinsValues::freespins)) publishStart(CountOf(FreespinsValues::freespins));
    baseGameTotalWin = spin->WinData.TotalWin;
    EnteringFreeSpins.Raise();
  } else if (phase != Phase::Outside && hasCounts) {
    AdvanceCounts();
  }
  if (IsExitingFreeSpins()) {
    // The last result must carry the running total; otherwise this throws before ExitingFreeSpins
    // and Updated are raised.
    publishCompleted(GetRunningTotalWin(), bets.CurrentTotalBet());
    ExitingFreeSpins.Raise();
  }
  if (!shouldUpdateFromTask) Updated.Raise();
}

void FreeSpinsModel::StartCounts() {
  awarded = CountOf(FreespinsValues::freespins);
  total = awarded;
  remaining = awarded;
  // A result without a multiplier leaves the former value in place.
  if (Has(FreespinsMultiplierValues::multiplier)) multiplier = CountOf(FreespinsMultiplierValues::multiplier);
  retriggering = false;
}

// More spins left than expected is how a retrigger shows.
void FreeSpinsModel::AdvanceCounts() {
  // Worked out before the remaining count is overwritten. With 5 left and one used, 4 are
  // expected; if the result says 14, then 10 were awarded and the total grows by 10.
  const std::int32_t expected = remaining - (UsedUpASpin() ? 1 : 0);
  remaining = CountOf(FreespinsValues::freespinsRemaining);
  retriggering = remaining > expected;
  if (!retriggering) return;
  awarded = remaining - expected;
  total += awarded;
  publishExtra(awarded);
}

// In a session that tumbles, only the result that begins a cascade is expected to cost a spin.
bool FreeSpinsModel::UsedUpASpin() const {
  if (!tumblingChecker || !tumblingChecker->HasTumblingOnSession()) return true;
  const SpinResultPtr previous = spinData ? spinData->PreviousSpinResult() : nullptr;
  if (!previous || !result->TumblingOccurs) return false;
  // Free spins whose tumbling flags run false, true, true, false use up a spin only at the second.
  // A tumbling base-game result does not count as part of the cascade, so the round's first
  // tumbling spin still costs one.
  return !previous->TumblingOccurs || previous->GameState == "BASEGAME";
}

}  // namespace Qor::Slots::Services::Providers
