/*
 * Fires triggers at a state machine keyed by strings and compares the order of its effects as
 * text. Traced hooks a state so that entering appends "+" and its name to one shared string and
 * leaving appends "-" and its name; TraceOf fires a trigger and empties that string, so each check
 * sees its own trigger's effects.
 */
#include "core/state_machine.h"

#include <gmock/gmock.h>

#include <optional>

#include "support/runtime_test.h"

namespace Core {
namespace {

class StateMachineTest : public Testing::RuntimeTest {
 protected:
  using Machine = StateMachine<std::string, std::string>;

  // The callbacks run after this call has returned, so each keeps its own copy of the state's
  // name.
  Machine::Configuration Traced(Machine& machine, const std::string& state) {
    return machine.Configure(state)
        .OnEntry({&owner, [this, state] { trace += "+" + state; }})
        .OnExit({&owner, [this, state] { trace += "-" + state; }});
  }

  std::string TraceOf(Machine& machine, const std::string& trigger) {
    machine.Fire(trigger);
    return std::exchange(trace, "");
  }

  std::string trace;
};

TEST_F(StateMachineTest, ExitsThenReportsThenEnters) {
  Machine machine("a");
  Traced(machine, "a").Permit("go", "b").Ignore("noise");
  Traced(machine, "b");
  // In "(agobb)" the last b is machine.State(): the state has already changed when the transition
  // is reported, though entry is still to come.
  machine.OnTransition({&owner, [&](const Machine::Transition& step) {
                          trace +=
                              "(" + step.Source + step.Trigger + step.Destination + machine.State() + ")";
                        }});
  EXPECT_EQ(TraceOf(machine, "noise"), "");
  EXPECT_EQ(TraceOf(machine, "go"), "-a(agobb)+b");
  EXPECT_THAT([&] { machine.Fire("go"); },
              testing::ThrowsMessage<StateMachineError>("State 'b' has no transition for trigger 'go'."));
  machine.IgnoreUnhandledTriggers();
  EXPECT_EQ(TraceOf(machine, "go"), "");
}

TEST_F(StateMachineTest, NeedsExactlyOneGuardToHold) {
  int level = 0;
  Machine machine("a");
  machine.Configure("a")
      .PermitIf("go", "b", {&owner, [&] { return level >= 1; }})
      .PermitIf("go", "c", {&owner, [&] { return level >= 2; }});
  // At level 0 neither guard holds, at level 2 both do, and either is an error; level 1 opens the
  // way to b alone.
  EXPECT_THROW(machine.Fire("go"), StateMachineError);
  level = 2;
  EXPECT_THROW(machine.Fire("go"), StateMachineError);
  level = 1;
  machine.Fire("go");
  EXPECT_EQ(machine.State(), "b");
}

TEST_F(StateMachineTest, CrossesOnlyTheParentsThatDiffer) {
  Machine machine("out");
  Traced(machine, "out").Permit("in", "a");
  Traced(machine, "parent").Permit("leave", "out");
  Traced(machine, "a").SubstateOf("parent").Permit("next", "b");
  Traced(machine, "b").SubstateOf("parent").Permit("next", "b");
  EXPECT_EQ(TraceOf(machine, "in"), "-out+parent+a");
  EXPECT_TRUE(machine.IsInState("parent"));
  EXPECT_EQ(TraceOf(machine, "next"), "-a+b");
  // A transition from b to itself leaves and enters b again, but not the parent that holds both
  // ends.
  EXPECT_EQ(TraceOf(machine, "next"), "-b+b");
  EXPECT_EQ(TraceOf(machine, "leave"), "-b-parent+out");
  // "a" already lies inside "parent", so this would close a circle.
  EXPECT_THROW(machine.Configure("parent").SubstateOf("a"), StateMachineError);
}

TEST_F(StateMachineTest, NestsOrQueuesATriggerFiredOnEntry) {
  for (const auto& [mode, expected] :
       {std::pair{FiringMode::Immediate, "+b-b+c!"}, {FiringMode::Queued, "+b!-b+c"}}) {
    Machine machine("a", mode);
    machine.Configure("a").Permit("go", "b");
    // Entry callbacks run in the order they were added. Immediate mode finishes the nested "go"
    // inside the second one, so "!" comes last; queued mode holds it until "!" is written.
    Traced(machine, "b")
        .Permit("go", "c")
        .OnEntry({&owner, [&] { machine.Fire("go"); }})
        .OnEntry({&owner, [&] { trace += "!"; }});
    Traced(machine, "c");
    EXPECT_EQ(TraceOf(machine, "go"), expected);
  }
}

TEST_F(StateMachineTest, QueueSurvivesAnErrorAndTheMachinesEnd) {
  std::optional<Machine> machine(std::in_place, "a", FiringMode::Queued);
  machine->Configure("a").Permit("go", "b");
  machine->Configure("b").OnEntry({&owner, [&] { machine.reset(); }});
  // The error must not leave the queue blocked, since the next Fire has to run. That one's entry
  // callback destroys the machine while Fire is still on the stack.
  EXPECT_THROW(machine->Fire("unknown"), StateMachineError);
  machine->Fire("go");
  EXPECT_FALSE(machine);
}

}  // namespace
}  // namespace Core
