/*
 * Turns the number of awarded free spins into a value for one animator parameter. The model builds
 * the lookup from the configuration. One task sets the looked-up value and completes when the
 * animator reports its complete state; the other puts the reset value back and completes at once.
 */
#include "slots/free_spins/selector.h"

#include <stdexcept>

#include "core/format.h"
#include "engine/animation/animator.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::GameFeatures::Freespins {

void FreespinsSelectorConfigurationEntry::Describe(
    Core::TypeTable<FreespinsSelectorConfigurationEntry>& type) {
  using Self = FreespinsSelectorConfigurationEntry;
  type.Field("numberOfFreespins", &Self::NumberOfFreespins)
      .Field("animatorParameterValue", &Self::AnimatorParameterValue);
}

void FreespinsSelectorConfigurationVO::Describe(Core::TypeTable<FreespinsSelectorConfigurationVO>& type) {
  using Self = FreespinsSelectorConfigurationVO;
  type.Field("selectionParameterName", &Self::SelectionParameterName)
      .Field("selectionParameterResetValue", &Self::SelectionParameterResetValue)
      .Field("selections", &Self::Selections);
}

FreespinsSelectorModel::FreespinsSelectorModel(const FreespinsSelectorConfigurationVO& configuration)
    : parameterName(configuration.SelectionParameterName),
      resetValue(configuration.SelectionParameterResetValue) {
  for (const FreespinsSelectorConfigurationEntry& entry : configuration.Selections) {
    // When two entries name the same number of spins, the later one wins: 10 with value 1 followed
    // by 10 with value 3 gives 3.
    animatorValues[entry.NumberOfFreespins] = entry.AnimatorParameterValue;
  }
}

// Throws for a number that is not configured instead of falling back to the reset value, so the
// caller decides what a missing selection means.
int FreespinsSelectorModel::GetAnimatorValue(int freepsins) const {
  const auto found = animatorValues.find(freepsins);
  if (found == animatorValues.end())
    throw std::out_of_range(Core::Format("No selection shows {0} free spins", freepsins));
  return found->second;
}

void AnimateSelectFreespinsTask::Wait() {
  int selection = 0;
  try {
    selection = selector.GetAnimatorValue(freeSpinsModel.FreeSpinsAwarded());
  } catch (const std::out_of_range& error) {
    // An award of the backend's that no selection shows is not animated, and the flow goes on.
    Plinth::QorLog::LogError(std::string_view(error.what()));
    // Without this the flow would wait for an animation that is not going to start.
    return Complete();
  }
  const auto animator = presenter.Animator();
  // Subscribed before the parameter is set, so that a complete state entered straight away is not
  // missed.
  CompleteOn(animator->FreespinsSelectorCompleteStateEnter);
  animator->Component().SetInt(selector.SelectionParameterName(), selection);
}

// Does not wait for the animator to settle after the parameter changes.
void ResetSelectFreespinsTask::Execute() {
  presenter.Animator()->Component().SetInt(selector.SelectionParameterName(),
                                           selector.SelectionParameterResetValue());
  Complete();
}

}  // namespace Qor::Slots::GameFeatures::Freespins
