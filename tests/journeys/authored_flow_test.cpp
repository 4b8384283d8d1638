// The framework's tasks, named in an authored flow and run on the app's services.
#include "plinth/orchestration/game_state_machine.h"
#include "support/engine/content.h"
#include "support/journeys/app_test.h"

namespace Plinth::Orchestration::StateMachine {
namespace {

using AuthoredFlow = Testing::AppTest;

// Builds a flow of one state from YAML against the app's own types, in a container over the game's
// services, then starts it and watches the screen. COUNTING appears through ShowSpinner, and its
// going shows that the list got as far as HideSpinner, past both fetches and the wait.
TEST_F(AuthoredFlow, RunsTheFrameworksTasksByTheirNames) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Core::Container flow(&driver.GetGame().Services());
  flow.Install<GameStateMachineInstaller>(Testing::PackYaml(R"(
Flow:
  type: AppFlow
  states:
    Only:
      wait: true
      do: [ShowSpinner(COUNTING), FetchAllSupportedBalances, FetchInventory, WaitForSeconds(2), HideSpinner]
      to: Only
)",
                                                            driver.GetGame().App().Types())
                                              ->Load<AppFlow>("Flow"));
  flow.Start();
  Run("wait-text COUNTING\nwait-gone COUNTING");
}

}  // namespace
}  // namespace Plinth::Orchestration::StateMachine
