/*
 * Evaluates the conditions that take more than a single comparison. The spin data gives modes as
 * text, so they are compared with the names of the enum values.
 */
#include "slots/free_spins/round_conditions.h"

#include "core/type_table.h"

namespace Qor::Slots::GameFeatures::Freespins::Conditions {

bool GameModeCondition::isMet() {
  return (!played || spinData.GameState() == Core::EnumName(*played)) &&
         (!next || spinData.NextGameState() == Core::EnumName(*next));
}

bool IsRetriggeringFreeSpinsCondition::isMet() {
  return IsFreespinsCondition::isMet() && model.HasRetriggerFeature() && model.IsRetriggeringFreespins();
}

// An empty list is not met, nor is a scatter line beside a second line.
bool IsOnlyScattersOnWinLine::isMet() {
  const std::vector<WinLineVO>& lines = winDataProvider.GetWinLines();
  return lines.size() == 1 && lines.front().IsScatterOutcome;
}

}  // namespace Qor::Slots::GameFeatures::Freespins::Conditions
