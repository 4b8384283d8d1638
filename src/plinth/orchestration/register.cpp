/*
 * Makes the orchestration types, and the names that authored flows use, known to one type
 * registry. Classes are added as types first; the task and the conditions then go through Task and
 * Condition into the registry's FlowNames catalog. There each is declared by name and group, apart
 * from its class name.
 */
#include "plinth/orchestration/register.h"

#include "plinth/flow/task_listing.h"
#include "plinth/orchestration/basic_tasks.h"
#include "plinth/orchestration/game_state_machine.h"
#include "plinth/orchestration/registry.h"
#include "plinth/orchestration/trigger_transition_proxy.h"

namespace Plinth {

void RegisterOrchestration(Core::TypeRegistry& registry) {
  using namespace Orchestration;
  using namespace Orchestration::Serializable;
  using Orchestration::StateMachine::AppFlow;

  registry.Add<TriggerTransitionProxy, AppFlow, Orchestration::StateMachine::GameStateMachineMonoInstaller>()
      .AddAs<Flow::DebugFindAllTaskClassnames<FlowNames>>("DebugFindAllAppTaskClassnames");
  Engine::AddNotation<AppFlow>(registry, &AppFlow::Expand<FlowNames>, Engine::Inheritance::Own);

  Task<Tasks::WaitForSecondsTask>(registry, "WaitForSeconds", "Plinth.Utils",
                                  {Parameter<float>("Duration in seconds")});
  Condition<IsComingFromState>(registry, "IsComingFromState", "Plinth",
                               {Parameter<std::string>("Coming from state")});
  Condition<IsPreviousState>(registry, "IsPreviousState", "Plinth",
                             {Parameter<std::string>("Previous state name")});
  // Flows ask for this condition as TriggerRequested, without the Is of its class name.
  Condition<IsTriggerRequested>(registry, "TriggerRequested", "Plinth",
                                {Parameter<std::string>("TriggerID")});
}

}  // namespace Plinth
