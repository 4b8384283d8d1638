/*
 * Asks the decisions in the order of their registration, so an earlier one takes precedence and
 * the conditions after it, which may draw at random, are not evaluated.
 */
#include "slots/sequences/decisions.h"

namespace Qor::Slots::Sequences::Decisions {

Core::Own<ITask> DecisionList::SequenceToExecute() {
  for (const Core::Own<IDecision>& decision : decisions) {
    if (decision->AreConditionsMet()) return decision->Sequence();
  }
  return Core::Make<EmptyTask>();
}

std::vector<Core::Ref<Core::Object>> DecisionList::GetAllSequences() const {
  std::vector<Core::Ref<Core::Object>> all;
  for (const Core::Own<IDecision>& decision : decisions) all.emplace_back(decision.AsObject());
  return all;
}

}  // namespace Qor::Slots::Sequences::Decisions
