/*
 * Holds the condition checks that need more than a one-line comparison. They read the injected win
 * provider afresh on each call and keep no result.
 */
#include "slots/win_presentation/conditions.h"

#include <algorithm>

#include "slots/win_presentation/components.h"
#include "slots/win_presentation/five_of_a_kind.h"

namespace Qor::Slots::WinPresentation::Features::Conditions {

void WinCondition::Describe(Core::TypeTable<WinCondition>& type) {
  using Self = WinCondition;
  // `wins` is set in Init, so injection must come before isMet.
  type.Inject(&Self::Init);
}

bool WinIsWithinRangeCondition::isMet() {
  const std::int64_t win = wins->TotalWin();
  // Both bounds are inclusive: with minimum 100 and maximum -1, a win of 100 or 5000 passes and 99
  // fails.
  return (minimum < 0 || win >= minimum) && (maximum < 0 || win <= maximum);
}

bool HasFiveOfAKindWinCondition::isMet() {
  return FiveOAK::HasFiveOfAKind(wins->GetWinLines());
}

bool HasFiveOfAKindWaysWinCondition::isMet() {
  return std::ranges::any_of(wins->GetWinLines(), [this](const WinLineVO& line) {
    // The emptiness check matters for a reel count of 0, where the loop below would check nothing.
    if (line.WinsInARow < numberOfReels || line.WinCoordinates.empty()) return false;
    for (int reel = 0; reel < numberOfReels; ++reel) {
      if (std::ranges::count(line.WinCoordinates, reel, &GridCoord::x) == 0) return false;
    }
    return true;
  });
}

bool WinOnlyHasMinorSymbolsCondition::isMet() {
  return std::ranges::all_of(wins->GetWinLines(), [this](const WinLineVO& line) {
    return std::ranges::count(config.minorSymbolsIds, line.SymbolID) > 0;
  });
}

bool ShowFreeSpinsRewardTaskCondition::isMet() {
  // A missing running total counts as 0, so the current spin's win then decides.
  return FindRunningTotalWin(freeSpins).value_or(0) > 0 || wins->HasWin() || wins->HasBigWin();
}

}  // namespace Qor::Slots::WinPresentation::Features::Conditions
