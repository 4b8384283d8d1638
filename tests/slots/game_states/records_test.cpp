/*
 * Checks the records a flow is stored in and what is read out of them: parameters kept as texts,
 * condition trees kept as flat lists, the registry's answers about tasks and conditions, and the
 * graphs drawn of a running machine. Most tests turn a value into its stored form and back, or
 * damage a sound record and look for the message. The graph tests compare Graphviz text, in which
 * colours show how far the flow has come.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/animation/curve.h"
#include "flow_fixture.h"
#include "plinth/flow/builder.h"
#include "plinth/flow/call_reader.h"
#include "slots/sequences/graph_generators.h"

namespace Qor::Slots::GameStates {
namespace {

using namespace Plinth::Flow;
using FlowRecordsTest = FlowTest;

// The numbers differ from the positions on purpose of the test below: Wide is second in the list
// but has the number 5.
CORE_ENUM(Spread, Narrow = 0, Wide = 5, Full = 7);

SerializableCondition FlagRecord(const char* flag) {
  SerializableCondition condition;
  condition.Id = "Flag";
  condition.Parameters = {flag};
  return condition;
}

TEST_F(FlowRecordsTest, MalformedAndMissingParametersReadAsDefaults) {
  SerializableTask task;
  task.Id = "Tune Up";
  // Five texts for seven parameters. The x is no whole number and reads as 0, TRUE is taken in
  // capitals, and the two missing at the end become 0 and null.
  task.SerializedParameters = {"id", "x", "4", "1.5", "TRUE"};
  task.OnAfterLoad(names);
  EXPECT_THAT(task.Parameters, testing::ElementsAre("id", 0, 4, 1.5, true, 0, Core::Value::Null()));

  // Storing stops at the first null: 1.5 and true still stand behind it, but only id and 0 are
  // written.
  task.Parameters[2] = Core::Value::Null();
  task.OnBeforeStore(names);
  EXPECT_THAT(task.SerializedParameters, testing::ElementsAre("id", "0"));
}

TEST_F(FlowRecordsTest, TheRegistryAnswersForWhatItHolds) {
  EXPECT_TRUE(names.tasks.HasParam("Tune Up"));
  EXPECT_EQ(names.tasks.GetRFKTaskParameters("Tune Up")->at(1).Name, "Low");
  EXPECT_EQ(names.tasks.GetParameterTypes("Tune Up")->at(3), &Core::TypeOf<float>());
  EXPECT_FALSE(names.tasks.HasParam("StartShow"));
  EXPECT_TRUE(names.tasks.IsAsyncDelegate("StartShow"));
  EXPECT_FALSE(names.tasks.IsAsyncDelegate("StopShow"));
  EXPECT_FALSE(names.tasks.IsAsyncDelegate("Tune Up"));
  EXPECT_TRUE(names.conditions.HasParams("Flag"));
  EXPECT_TRUE(names.conditions.IsComposedAnd("And"));
  EXPECT_TRUE(names.conditions.IsComposedNot("Not"));
  EXPECT_FALSE(names.conditions.IsComposedOr("And"));
  EXPECT_FALSE(names.conditions.IsComposed("Flag"));

  // Asking about an unknown id is no error: pointers come back null, questions are answered with
  // false and texts are empty.
  EXPECT_EQ(names.tasks.GetRFKTaskParameters("Nope"), nullptr);
  EXPECT_FALSE(names.tasks.GetParameterTypes("Nope"));
  EXPECT_FALSE(names.tasks.HasParam("Nope"));
  EXPECT_EQ(names.tasks.GetTaskDescription("Nope"), "");
  EXPECT_FALSE(names.tasks.IsObsolete("Nope"));
  EXPECT_EQ(names.tasks.GetObsoleteReason("Nope"), "");
  EXPECT_FALSE(names.conditions.IsComposed("Nope"));
  EXPECT_FALSE(names.conditions.ContainsKey("Nope"));
  EXPECT_EQ(names.conditions.GetConditionDescription(""), "");
}

TEST_F(FlowRecordsTest, ACurveIsStoredInsideARecordOfItsOwn) {
  const Parameter curve{.Type = &Core::TypeOf<Engine::Curve>()};
  // The stored text wraps the curve in an object with the single key AnimationCurve, and decoding
  // takes the wrapper off again.
  const Core::Value keys = Core::ParseJson(R"({"keys": [{"time": 0, "value": 1}], "looping": 0})");
  const std::string stored = curve.Encode(keys);
  EXPECT_EQ(Core::ParseJson(stored)["AnimationCurve"], keys);
  EXPECT_EQ(curve.Decode(stored), keys);
  EXPECT_EQ(curve.Decode("{\"AnimationCurve\": "), Core::Value::Null()) << "a malformed text reads as none";
}

TEST_F(FlowRecordsTest, AnEnumeratorIsStoredAndReadByItsNumber) {
  const Parameter spread{.Type = &Core::TypeOf<Spread>()};
  EXPECT_EQ(spread.Encode(5), "5");
  EXPECT_EQ(spread.Decode("5"), 5) << "what was stored reads back, even where numbers are not positions";
  EXPECT_EQ(spread.Decode("0"), 0);
  // Names are not read, only numbers, so Wide falls back to 0 rather than giving 5.
  EXPECT_EQ(spread.Decode("Wide"), 0);
}

TEST_F(FlowRecordsTest, AConditionTreeIsStoredFlatAndComesBackWhole) {
  SerializableCondition tree =
      ComposeConditions(names, "And",
                        {ComposeConditions(names, "Or", {FlagRecord("a"), FlagRecord("b")}),
                         ComposeConditions(names, "Or", {}), FlagRecord("c")});
  tree.OnBeforeStore(names);
  // Entries are numbered from 1, parents before their children, and the second number is the
  // parent's. The root is not in the list and counts as parent 0. So a and b point to 1, the first
  // Or, while the empty Or takes number 4 and has no entry pointing to it.
  const std::vector<SerializableConditionVO> flat = {{1, 0, "Or"},
                                                     {2, 1, "Flag", "", {"a"}},
                                                     {3, 1, "Flag", "", {"b"}},
                                                     {4, 0, "Or"},
                                                     {5, 0, "Flag", "", {"c"}}};
  EXPECT_EQ(tree.SerializedSubconditions, flat);

  // Cleared so that the tree below can come only from the flat list.
  tree.SubConditions.clear();
  tree.OnAfterLoad(names);
  EXPECT_EQ(tree.SubConditions.size(), 3u);
  EXPECT_EQ(tree.GetConditionChildrenCount(), 5);
  // An index follows the numbers of the flat list: 1 is the first Or, 2 is a, 3 is b. With five
  // entries, 6 is past the end.
  EXPECT_EQ(tree.GetConditionChildAtIndex(3)->Parameters.at(0), "b");
  EXPECT_EQ(tree.GetConditionChildAtIndex(6), nullptr);
}

TEST_F(FlowRecordsTest, UnsoundRecordsStopTheInstallation) {
  // A lone transition may do without a condition, but not beside a second one, as the second case
  // shows. The sequence holds one task, number 0, so an AfterTaskIndex of 1 points past its end.
  // The text "ndex" matches with either a capital or a small first letter.
  const std::pair<void (*)(SerializableGameState&), const char*> cases[] = {
      {[](auto& state) { state.Transitions.clear(); }, "The state A does not have any transition out."},
      {[](auto& state) { state.Transitions.emplace_back("", "A", "Flag"); },
       "some transitions without conditions"},
      {[](auto& state) { state.Transitions = {{"", "B"}}; }, "B, which is not a state"},
      {[](auto& state) { state.Transitions = {{"", "A", "Nope"}}; }, "There is no condition Nope"},
      {[](auto& state) { state.Transitions = {{"", "A", "Not"}}; }, "no operand"},
      {[](auto& state) { state.onEntrySequence->tasks[0].Id = "Nope"; },
       "The sequence with name: A_ENTRY is invalid. Check inspector"},
      {[](auto& state) { state.onEntrySequence->tasks[0].AfterTaskIndex = -2; }, "is invalid"},
      {[](auto& state) { state.onEntrySequence->tasks[0].AfterTaskIndex = 1; }, "ndex"},
  };
  for (const auto& [damage, message] : cases) {
    // Packed afresh for each case, because the damage is done to the flow's own record. It is done
    // after packing, so it is the launch that has to notice.
    const auto flow = Pack("Flow: {type: GameFlow, states: {A: {do: Wait(a), to: A}}}");
    damage(flow->machine.States.front());
    EXPECT_THAT(Testing::ErrorOf([&] { Launch(flow); }), testing::HasSubstr(message));
  }
}

TEST_F(FlowRecordsTest, GraphsShowWhereTheFlowStands) {
  SetFlags({"on"});
  const GameFlowFSMWithoutEnum& machine = Launch(Pack(R"(
Flow:
  type: GameFlow
  states:
    A:
      do: [Say(1.5), StartShow abort StopShow if Flag(on), Wait(w)]
      to: {B: Flag(x) or Flag(y), A: else}
    B: {to: A}
)"));
  const SerializableStateMachine& config = machine.SerializableStateMachine;
  // The state named in the call is drawn red. The else of A has turned into the negation of the
  // conditions before it, hence Not Flag Or Flag.
  EXPECT_EQ(Sequences::StateMachineGraphGenerator::GenerateStateMachineGraph(config, "A").Build(),
            R"(digraph Flow {
 nodesep=0.1;
 splines=polyline;
subgraph cluster0 {
  color=lightgrey;
  style=filled;
 A -> B [label="Flag Or Flag"];
 A -> A [label="Not Flag Or Flag"];
 B -> A;
A [style=filled,color=red];
B [shape=box];

 }
}
)");

  // A copy, so that the second B does not get into the running machine's record.
  SerializableStateMachine twice = config;
  twice.States.push_back(config.States[1]);
  EXPECT_THAT(
      Testing::ErrorOf([&] { Sequences::StateMachineGraphGenerator::GenerateStateMachineGraph(twice); }),
      testing::HasSubstr("two states named B"));

  // The tasks' progress gives the colours: Say has been executed and is green, StartShow is still
  // running and is cyan, and Wait(w), not yet begun, has none.
  GraphBuilder graph = Sequences::SequenceGraphGenerator::GenerateSequenceGraph(
      *config.States[0].onEntrySequence, machine.GetCurrentRunningTasks(), machine.GetExecutedTasks());
  EXPECT_THAT(graph.Build(), testing::HasSubstr(R"(
 A_ENTRY -- Say_1_5 [color=green,penwidth=2];
 Say_1_5 -- StartShow [label="Flag: \n\nName=on ✔",fontcolor=cyan,color=cyan,penwidth=2];
 StartShow -- Wait_w;
Say_1_5 [shape=box,style=filled,color=green,label="Say\nWord = 1.5"];
StartShow [shape=box,style=filled,color=cyan];
Wait_w [shape=box,label="Wait\nWord = w"];
Wait_w [shape=box];
)"));
}

}  // namespace
}  // namespace Qor::Slots::GameStates
