/*
 * Fills in the messages and settings of the catalog for the framework's tasks and conditions.
 */
#include "plinth/orchestration/registry.h"

namespace Plinth::Orchestration::Serializable {

// In the messages, {0} is the task or condition and {1} its group.
FlowNames::FlowNames()
    : Registry{.tasks = {"task", "Plinth: The task {0} already exists for group {1}.",
                         "Plinth: There is no task {0} for group {1}."},
               .conditions = {"condition", "Plinth: The condition {0} already exists for group {1}.",
                              "Plinth: There is no condition {0} for group {1}."},
               .composedGroup = "Plinth",
               .statesCanWait = true} {
  AddComposedConditions();
}

}  // namespace Plinth::Orchestration::Serializable
