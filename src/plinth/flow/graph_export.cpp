/*
 * Turns flow records into DOT graphs that show how far a flow has come. A sequence becomes one
 * cluster for itself and one for each nested sequence, coloured by matching its records with the
 * running and executed tasks. A state machine becomes a single directed cluster with the current
 * state marked. Both drawing functions return a builder whose Build the caller still has to call.
 * Sequence records must be loaded first when there are tasks to match, because matching asks for
 * their real types.
 */
#include "plinth/flow/graph_export.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/ordered_map.h"
#include "core/text.h"

namespace Plinth::Flow {
namespace {

using DotProperties = GraphClusterBuilder::Properties;

std::string DotLabel(const std::string& text) {
  return "label=\"" + text + "\"";
}

// A record can hold fewer values than its declaration has parameters; the missing ones show as
// nothing.
std::string ArgumentText(const BaseSerializableSequenceElement& element, std::size_t index) {
  if (index >= element.Parameters.size()) return "";
  return element.DeclaredParameters()[index].Display(element.Parameters[index]);
}

// One line for each parameter, in DOT's own spelling of a line break.
std::string ArgumentLines(const BaseSerializableSequenceElement& element, const std::string& separator) {
  std::string lines;
  for (std::size_t index = 0; index < element.DeclaredParameters().size(); ++index) {
    lines += "\\n" + element.DeclaredParameters()[index].Name + separator + ArgumentText(element, index);
  }
  return lines;
}

// The arguments are part of the name, so that two uses of one task with different arguments are
// two nodes. An Id of "Wait" with an argument shown as 1.5 gives "Wait_1_5": an unquoted DOT name
// cannot hold the point.
std::string NodeNameOf(const SerializableTask& task) {
  if (!task.HasParameters()) return task.GetLabelId();
  std::string key = "_";
  for (std::size_t index = 0; index < task.DeclaredParameters().size(); ++index)
    key += ArgumentText(task, index);
  return task.Id + Core::Replace(key, ".", "_");
}

// Tells whether a running or executed task is the one a record describes. A record of a nested
// sequence never matches, and it is turned away before its real type is asked for. An async
// delegate is recognised by name, any other task by its exact dynamic type, so a derived class
// does not match.
bool StandsFor(const SerializableTask& record, const ITask& task) {
  if (record.IsTaskSequence()) return false;
  const std::type_info& type = *record.GetRealTaskType().Type;
  if (record.IsAsyncDelegate()) {
    const auto* named = dynamic_cast<const NamedTask*>(&task);
    return named != nullptr && named->Name == Core::ShortName(type);
  }
  if (typeid(task) != type) return false;
  const auto* keyed = dynamic_cast<const IGraphKeyedTask*>(&task);
  // The empty check comes first because front() needs an element; a keyed task does not match a
  // record without parameters.
  return keyed == nullptr || (!record.Parameters.empty() && keyed->GraphKey() == record.Parameters.front());
}

GraphClusterBuilder NewGreyCluster() {
  return GraphClusterBuilder().AddGraphProperty("color=lightgrey").AddGraphProperty("style=filled");
}

GraphBuilder NewFlowGraph(const GraphStyle& style, std::string_view name) {
  return GraphBuilder(style.renderer)
      .SetName(name)
      .AddGraphProperty("nodesep=0.1")
      .AddGraphProperty("splines=polyline");
}

// Draws one cluster for a sequence, after those of the sequences nested in it.
struct SequenceDrawing {
  void GenerateClusters(const SerializableSequence& sequence) {
    GraphClusterBuilder cluster = NewGreyCluster();
    Core::OrderedMap<std::string, const SerializableTask*> nodes;
    for (const SerializableTask& task : sequence.tasks) {
      // The recursion adds the nested cluster to the graph at once, while this sequence's own
      // cluster is added only at the end.
      if (task.IsTaskSequence()) GenerateClusters(*task.IdSequence);
      const SerializableTask* father = sequence.GetAfterTaskOf(task);
      // A task without a predecessor hangs from a node named after the sequence. A nested sequence
      // without parameters has that same id as its node name in the outer cluster, which links the
      // two.
      cluster.AddEdge(father != nullptr ? NodeNameOf(*father) : sequence.id, NodeNameOf(task),
                      EdgeProperties(task));
      // Records with the same node name share one node, described by the first of them. Each still
      // gets its own edge.
      nodes.try_emplace(NodeNameOf(task), &task);
    }
    for (const auto& [name, task] : nodes) AddNode(cluster, name, *task);
    graph.AddCluster(cluster.Build());
  }

  // Empty for a task that neither runs nor has run.
  std::string ColorOf(const SerializableTask& record) const {
    const auto matches = [&](const Core::Ref<ITask>& task) { return task && StandsFor(record, *task); };
    // Executed is asked before running, so a task found in both lists is green. Empty references
    // in the lists are skipped.
    if (std::ranges::any_of(executed, matches)) return "green";
    return std::ranges::any_of(running, matches) ? "cyan" : "";
  }

  // A colour means that the task was reached, so its edge is drawn thick. An edge without a
  // condition is then green, whether the task runs or has run; one with a condition takes the
  // task's colour and a tick.
  DotProperties EdgeProperties(const SerializableTask& task) const {
    const std::string color = ColorOf(task);
    const SerializableCondition& condition = task.Condition;
    if (!condition.HasCondition()) {
      return color.empty() ? DotProperties{} : DotProperties{"color=green", "penwidth=2"};
    }
    std::string text = condition.Id;
    if (condition.HasParameters()) text += ": \\n" + ArgumentLines(condition, "=");
    if (color.empty()) return {DotLabel(text)};
    return {DotLabel(text + " ✔"), "fontcolor=" + color, "color=" + color, "penwidth=2"};
  }

  void AddNode(GraphClusterBuilder& cluster, const std::string& name, const SerializableTask& task) const {
    const std::string color = ColorOf(task);
    DotProperties properties{"shape=box"};
    if (!color.empty()) properties.insert(properties.end(), {"style=filled", "color=" + color});
    // The abort label shows only while the task has no colour, and it takes the place of the
    // arguments. A task with neither label is shown by DOT under its node name.
    if (color.empty() && task.HasTaskAbortDelegate()) {
      properties.push_back(DotLabel(task.Id + " \\nAborted by " + task.AbortTaskId + " "));
    } else if (task.HasParameters()) {
      properties.push_back(DotLabel(task.Id + ArgumentLines(task, " = ")));
    }
    cluster.AddNodeProperties(name, properties);
    if (style.repeatsIdleNodes && color.empty() && task.HasParameters()) {
      cluster.AddNodeProperties(name, {"shape=box"});
    }
  }

  // The three references are borrowed from the caller, so a drawing must not outlive the call that
  // made it.
  const GraphStyle& style;
  const TaskList& running;
  const TaskList& executed;
  GraphBuilder graph;
};

// "And" and "Or" stand between their operands, any other condition before them. And(A, Not(B))
// gives "A And Not B": the inner call joins "Not" and "B" with a blank, the outer one puts " And "
// between the two labels.
std::string GenerateConditionLabel(const SerializableCondition& condition) {
  std::vector<std::string> labels;
  if (!condition.IsComposedAndOr()) labels.push_back(condition.Id);
  for (const SerializableCondition& operand : condition.SubConditions) {
    labels.push_back(GenerateConditionLabel(operand));
  }
  return Core::Join(labels, condition.IsComposedAndOr() ? " " + condition.Id + " " : " ");
}

}  // namespace

GraphBuilder DrawSequence(const GraphStyle& style, const SerializableSequence& sequence,
                          const TaskList& running, const TaskList& executed) {
  SequenceDrawing drawing{style, running, executed, NewFlowGraph(style, sequence.id)};
  drawing.GenerateClusters(sequence);
  return drawing.graph;
}

GraphBuilder DrawStateMachine(const GraphStyle& style, const SerializableStateMachine& machine,
                              std::string_view currentState) {
  // Must agree with SetType("digraph") below, since DOT rejects "->" in an undirected graph.
  GraphClusterBuilder cluster = NewGreyCluster().SetIsDigraph(true);
  std::set<std::string_view> drawn;
  for (const SerializableGameState& state : machine.States) {
    // DOT would merge two states of one name into a single node, so a repeated name throws. The
    // set only views the names, which stay in the machine.
    if (!drawn.insert(state.Name).second) {
      throw std::invalid_argument("The state machine " + machine.name + " has two states named " +
                                  state.Name);
    }
    for (const SerializableStateTransition& transition : state.Transitions) {
      DotProperties properties;
      if (transition.Condition.HasCondition())
        properties = {DotLabel(GenerateConditionLabel(transition.Condition))};
      cluster.AddEdge(state.Name, transition.TargetStateName, properties);
    }
    // An empty current state marks nothing, not even a state whose name is empty.
    const bool isCurrent = !currentState.empty() && state.Name == currentState;
    cluster.AddNodeProperties(
        state.Name, isCurrent ? DotProperties{"style=filled", "color=red"} : DotProperties{"shape=box"});
  }
  return NewFlowGraph(style, machine.name).SetType("digraph").AddCluster(cluster.Build());
}

}  // namespace Plinth::Flow
