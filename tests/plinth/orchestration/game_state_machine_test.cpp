/*
 * Runs state machines written as YAML and checks the order of their task sequences through a
 * trace. Start packs the text, loads the AppFlow named Flow and installs it in the container;
 * Request then sends triggers, and the time steps let waits end. Say adds its word to the trace,
 * and Take returns what has gathered and empties it.
 */
#include "plinth/orchestration/game_state_machine.h"

#include "plinth/orchestration/registry.h"
#include "plinth/register.h"
#include "plinth/utils/ticker.h"
#include "support/engine/content.h"
#include "support/plinth/probe_tasks.h"
#include "support/runtime_test.h"

namespace Plinth::Orchestration::StateMachine {
namespace {

class AppFlowTest : public Testing::RuntimeTest, public Testing::Probes {
 protected:
  AppFlowTest() {
    // The task and condition names have to be in the registry before Start packs YAML that uses
    // them.
    Register(types);
    Serializable::Task<Testing::InstantProbe>(types, "Say", "Test",
                                              {Serializable::Parameter<std::string>("Word")});
    container.BindInstance(trace);
    container.Bind<Utils::Ticker>().As<Utils::ITicker>();
  }

  void Start(std::string_view yaml) {
    container.Install<GameStateMachineInstaller>(Testing::PackYaml(yaml, types)->Load<AppFlow>("Flow"));
    container.Start();
  }
  void Request(const std::string& trigger) {
    container.Resolve<IStateMachineTriggerExecutor>().RequestTransition(trigger);
  }

  Core::TypeRegistry& types = runtime.Local<Core::TypeRegistry>();
  Core::Container container;
};

TEST_F(AppFlowTest, WaitsForRequestsAndExitSequencesAndRemembersTheWayBack) {
  Start(R"(
Flow:
  type: AppFlow
  states:
    Menu:
      wait: true
      do: [Say(menu), Say(back) if IsComingFromState(Shop)]
      exit: [WaitForSeconds(1), Say(left)]
      to: {Shop: TriggerRequested(shop), Menu: else}
    Shop:
      wait: true
      do: [Say(shop) if IsPreviousState(Menu), WaitForSeconds(1)]
      to: Menu
)");
  // Menu is the first state, so nothing precedes it and the conditional Say(back) is skipped.
  StepSeconds(2);
  EXPECT_EQ(trace.Take(), "menu");

  // The exit sequence of Menu waits a second before it says left, so Shop is entered within the
  // next 1.1 seconds and not at once.
  Request("shop");
  EXPECT_EQ(trace.Take(), "");
  StepSeconds(1.1);
  EXPECT_EQ(trace.Take(), "left shop");

  // Shop leads to Menu without a condition, so the trigger's name does not matter. It arrives
  // during the one-second entry wait and is kept until that ends.
  Request("anything");
  EXPECT_EQ(trace.Take(), "") << "the entry sequence is still running";
  StepSeconds(1.1);
  EXPECT_EQ(trace.Take(), "menu back");
  // Going back uses up the remembered step: Shop counted as the state come from, but is not
  // recorded as the previous one.
  EXPECT_EQ(container.Resolve<IStateMachineBreadcrumbModel>().PreviousState(), std::nullopt);
}

TEST_F(AppFlowTest, AnInnerStateRunsItsSequencesOncePerEntry) {
  Start(R"(
Flow:
  type: AppFlow
  states:
    Lobby:
      wait: true
      do: [Say(lobby)]
      to: Table
    Table:
      within: Lobby
      wait: true
      do: [Say(table)]
      exit: [Say(left)]
      to: Lobby
)");
  StepSeconds(0.1);
  EXPECT_EQ(trace.Take(), "lobby");

  // Neither sit nor stand occurs in the YAML; an unconditional target accepts them.
  Request("sit");
  EXPECT_EQ(trace.Take(), "table")
      << "entering a substate from its parent leaves the parent's sequences alone";

  Request("stand");
  EXPECT_EQ(trace.Take(), "left") << "going back to the parent does not enter it again";
}

TEST_F(AppFlowTest, ReportsUnknownAndDuplicateNamesWithTheirGroup) {
  const auto& names = types.Catalog<Serializable::FlowNames>();
  // A name is looked up within its group, so the same task is not found when the group is left
  // out.
  EXPECT_TRUE(names.tasks.ContainsTask("WaitForSeconds", "Plinth.Utils"));
  EXPECT_FALSE(names.tasks.ContainsTask("WaitForSeconds"));
  EXPECT_EQ(Testing::ErrorOf([&] { names.conditions.GetConditionType("Nope", "Plinth"); }),
            "Plinth: There is no condition Nope for group Plinth.");
  // The fixture has already registered Say under Test, and a different task class does not replace
  // it.
  EXPECT_EQ(Testing::ErrorOf([&] { Serializable::Task<EmptyTask>(types, "Say", "Test"); }),
            "Plinth: The task Say already exists for group Test.");
}

}  // namespace
}  // namespace Plinth::Orchestration::StateMachine
