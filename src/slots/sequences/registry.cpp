/*
 * Seeds the flow registry with its messages for duplicate and unknown names, and adds the composed
 * conditions once that base exists.
 */
#include "slots/sequences/registry.h"

namespace Qor::Slots::GameStates::SerializableConfig {

KitFlowNames::KitFlowNames()
    : Registry{
          .tasks = {"task", "RFK: The task {0} already exists.", "There is no task {0}."},
          .conditions = {"condition", "The condition {0} already exists.", "There is no condition {0}."}} {
  AddComposedConditions();
}

}  // namespace Qor::Slots::GameStates::SerializableConfig
