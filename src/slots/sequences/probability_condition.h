#pragma once

#include "core/runtime.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Utils::Conditions {

// Draws anew each time it is asked. It is never met with a probability of 0, and always with 1.
class ProbabilityBasedCondition final : public Sequences::AbstractCondition {
 public:
  explicit ProbabilityBasedCondition(float probability) : probability(probability) {}

  bool isMet() override { return probability != 0 && probability >= Core::SharedRandom().Range(0.0f, 1.0f); }

 private:
  float probability;
};

}  // namespace Qor::Slots::Utils::Conditions
