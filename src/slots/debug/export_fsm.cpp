/*
 * Turns a flow's task sequences into Graphviz DOT text and puts that text on the clipboard. The
 * export runs in two passes over the states: the first collects edge conditions and nested
 * sequences, the second writes a legend, one graph for each non-empty sequence and then one for
 * each nested sequence. Both passes share the maps, the counter and the text buffer of the
 * exporter, so gathering has to finish before the first cluster is written.
 */
#include "slots/debug/export_fsm.h"

#include <algorithm>

#include "core/format.h"
#include "core/text.h"
#include "engine/device/clipboard.h"
#include "slots/animation/wait_tasks.h"
#include "slots/debug/state_machine_panels.h"
#include "slots/sequences/decisions.h"

namespace Qor::Slots::Debug {
namespace {

using Plinth::Flow::ITask;
using Plinth::Flow::TaskGraph;

// Leaves the brace of the graph open, so the caller has to write the closing one. "strict" makes
// Graphviz merge repeated edges between the same two nodes.
void OpenGraph(std::string& text) {
  text += "strict graph StateMachine {\nrankdir=LR\nnodesep=0.1\nranksep=0\n";
}

// A wait is named with its seconds, so that two waits of one sequence stay two nodes: a 0.5 s wait is
// WaitForSecondsTask0_5.
std::string ExportName(const ITask& task) {
  const std::string name = TaskName(task);
  // The exact type is compared, so a class derived from the wait keeps its plain name and the
  // static_cast below is valid.
  if (typeid(task) != typeid(Animation::WaitForSecondsTask)) return name;
  const auto& wait = static_cast<const Animation::WaitForSecondsTask&>(task);
  return name + Core::Replace(Core::ToText(wait.Seconds), ".", "_");
}

// A composed condition describes itself through ToString; other conditions are shown by the name
// of their runtime type.
std::string ConditionLabel(const Plinth::Flow::ICondition& condition) {
  if (const auto* composed = dynamic_cast<const Plinth::Flow::ComposedCondition*>(&condition)) {
    return composed->ToString();
  }
  return TaskName(typeid(condition));
}

}  // namespace

// Looks through a decision to the sequence it holds and takes the decision's name for the cluster
// title. Anything else gets an empty name. The graph is null when the object is no TaskGraph, and
// both users of the result accept that.
FlowGraphExport::Resolved FlowGraphExport::Resolve(const Core::Object* sequence) {
  if (const auto* decision = dynamic_cast<const Sequences::Decisions::Decision*>(sequence)) {
    return {decision->Name, dynamic_cast<const TaskGraph*>(decision->Sequence().Get())};
  }
  return {"", dynamic_cast<const TaskGraph*>(sequence)};
}

// Records which condition guards which task, keyed by the task's address. Decisions are unwrapped
// as in Resolve, and a null or unconditional sequence adds nothing.
void FlowGraphExport::GatherConditions(const Core::Object* sequence) {
  const auto* conditional = dynamic_cast<const Sequences::ConditionalTaskSequence*>(sequence);
  if (const auto* decision = dynamic_cast<const Sequences::Decisions::Decision*>(sequence)) {
    conditional = dynamic_cast<const Sequences::ConditionalTaskSequence*>(decision->Sequence().Get());
  }
  if (conditional == nullptr) return;
  for (const auto& [task, condition] : conditional->GetTaskConditions()) conditions[task] = condition.Get();
}

// Walks depth first through the tasks that are graphs themselves, collecting their conditions on
// the way down. The recursion ends only where nesting ends, so a sequence must not contain itself.
void FlowGraphExport::GatherInnerSequences(const TaskGraph* graph) {
  if (graph == nullptr) return;
  for (const auto& [key, tasks] : graph->GetAllTasks()) {
    for (const auto& task : tasks) {
      const auto* inner = dynamic_cast<const TaskGraph*>(task.Get());
      if (inner == nullptr) continue;
      const std::string name = ExportName(*task);
      auto found = std::ranges::find(innerSequences, name, &std::pair<std::string, const TaskGraph*>::first);
      if (found != innerSequences.end()) {
        // Nested sequences are told apart by export name alone. A later one of the same name takes
        // over the entry but keeps its position, so one cluster is drawn for the name.
        found->second = inner;
      } else {
        innerSequences.emplace_back(name, inner);
      }
      GatherConditions(dynamic_cast<const Core::Object*>(task.Get()));
      GatherInnerSequences(inner);
    }
  }
}

void FlowGraphExport::WriteLegend() {
  OpenGraph(graphBuilder);
  graphBuilder +=
      "Legend [shape=none, margin=0, label=<<TABLE BORDER=\"0\" CELLBORDER=\"1\" CELLSPACING=\"0\" "
      "CELLPADDING=\"4\"><TR><TD COLSPAN=\"2\"><B>Legend</B></TD></TR>"
      "<TR><TD>Normal Task</TD><TD BGCOLOR=\"GREY\"></TD></TR>"
      "<TR><TD>Abortable Task</TD><TD BGCOLOR=\"ORANGE\"></TD></TR>"
      "<TR><TD>Task Sequence</TD><TD BGCOLOR=\"CYAN\"></TD></TR></TABLE>>]\n}\n";
}

// Builds the DOT statement for one node. The id carries the cluster prefix while the visible label
// does not: prefix "Idle0" and label "Start" give the id Idle0_Start. A null task, possible for a
// start node, gets the default colour.
std::string FlowGraphExport::NodeLine(const std::string& prefix, const ITask* task,
                                      const std::string& label) const {
  const char* color = DEFAULT_NODE_COLOR;
  // The sequence test comes first, so a sequence that is also abortable is drawn as a sequence.
  if (dynamic_cast<const TaskGraph*>(task) != nullptr) {
    color = SEQUENCE_NODE_COLOR;
  } else if (dynamic_cast<const Plinth::Flow::IAbortable*>(task) != nullptr) {
    color = ABORTABLE_NODE_COLOR;
  }
  // The full type name is searched, so "Async" in an enclosing namespace counts too.
  const bool async = task != nullptr && Core::FullName(typeid(*task)).find("Async") != std::string::npos;
  return Core::Format(async ? ASYNC_NODE_FORMAT : NODE_FORMAT, prefix + "_" + label, label, color, "");
}

// Writes one complete graph holding one cluster, or nothing when there are no tasks to draw. Edges
// go out as they are met, and node lines are held back until the end so that each appears once.
void FlowGraphExport::WriteCluster(const std::string& name, const Resolved& sequence,
                                   const char* background) {
  // The counter keeps ids apart when two clusters have the same name, such as two sequences of one
  // state.
  const std::string prefix = name + std::to_string(clusterCounter);
  if (sequence.graph == nullptr || sequence.graph->GetAllTasks().empty()) return;
  OpenGraph(graphBuilder);
  graphBuilder += "subgraph cluster" + std::to_string(clusterCounter) + " {\n";
  graphBuilder += "label=\"" + name + " : " + sequence.name + "\"\ncolor=" + background + "\nstyle=filled\n";
  std::vector<std::string> nodes;
  const auto addNode = [&nodes](std::string line) {
    // Whole lines are compared. A task that is first a destination and later an origin yields the
    // same line twice, and the second is dropped.
    if (std::ranges::find(nodes, line) == nodes.end()) nodes.push_back(std::move(line));
  };
  for (const auto& [key, tasks] : sequence.graph->GetAllTasks()) {
    // A null key and an EmptyTask both stand for the entry of the sequence, so their edges leave
    // one "Start" node.
    const bool isStart = key == nullptr || dynamic_cast<const Plinth::Flow::EmptyTask*>(key) != nullptr;
    const std::string origin = isStart ? "Start" : ExportName(*key);
    for (const auto& task : tasks) {
      const std::string destination = ExportName(*task);
      const std::string from = prefix + "_" + origin;
      const std::string to = prefix + "_" + destination;
      // The condition belongs to the task being entered, so it labels the edge that leads to it.
      const auto condition = conditions.find(task.Get());
      graphBuilder += condition != conditions.end() ? Core::Format(EDGE_WITH_CONDITION_FORMAT, from, to,
                                                                   ConditionLabel(*condition->second))
                                                    : Core::Format(EDGE_FORMAT, from, to);
      graphBuilder += "\n";
      addNode(NodeLine(prefix, key, origin));
      addNode(NodeLine(prefix, task.Get(), destination));
    }
  }
  for (const std::string& line : nodes) graphBuilder += line + "\n";
  // Closes the cluster and then the graph that OpenGraph began.
  graphBuilder += "}\n}\n";
}

std::string FlowGraphExport::Export(const GameStates::IGameStateMachine& machine) {
  // Clearing everything first lets one exporter be used again without leftovers, including task
  // pointers from the previous flow.
  graphBuilder.clear();
  clusterCounter = 0;
  innerSequences.clear();
  conditions.clear();
  const auto states = machine.GetSequenceStates();
  for (const auto& state : states) {
    for (const auto& sequence : state->GetAllTaskSequences()) {
      GatherConditions(sequence.Get());
      GatherInnerSequences(Resolve(sequence.Get()).graph);
    }
  }
  WriteLegend();
  for (const auto& state : states) {
    for (const auto& sequence : state->GetAllTaskSequences()) {
      WriteCluster(state->Name, Resolve(sequence.Get()), STATE_CLUSTER_BACKGROUND_COLOR);
      // Advances even when WriteCluster wrote nothing, so cluster numbers can have gaps.
      ++clusterCounter;
    }
  }
  for (const auto& [name, graph] : innerSequences) {
    WriteCluster(name, {"", graph}, SEQUENCE_CLUSTER_BACKGROUND_COLOR);
    ++clusterCounter;
  }
  return graphBuilder;
}

void DebugExportFSM::Describe(Core::TypeTable<DebugExportFSM>& type) {
  type.Base<Component>().Inject(&DebugExportFSM::Init).Method("Export", &DebugExportFSM::Export);
}

void DebugExportFSM::Export() {
  // The flow lets go of its states when the game closes; there is nothing to export then.
  if (!stateMachine || !stateMachine->IsAlive()) {
    Core::LogWarning("There is no state machine to export");
    return;
  }
  FlowGraphExport graph;
  Engine::Clipboard::SetText(graph.Export(*stateMachine));
  Core::Log(Core::LogLevel::Debug, "State machine exported to the clipboard");
}

}  // namespace Qor::Slots::Debug
