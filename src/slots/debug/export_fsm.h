// Puts the task sequences of every state of a game's flow on the clipboard, as graphs to paste into a viewer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "slots/game_states/game_flow.h"
#include "slots/sequences/task_sequence.h"

namespace Qor::Slots::Debug {

// Writes the graphs of a flow that keeps its states.
class FlowGraphExport {
 public:
  static constexpr const char* EDGE_FORMAT = "{0} -- {1}";
  static constexpr const char* EDGE_WITH_CONDITION_FORMAT = "{0} -- {1} [label=\"{2}\" , arrowType=diamond]";
  static constexpr const char* NODE_FORMAT = "{0} [label=\"{1}\", color={2},style=filled {3}]";
  static constexpr const char* ASYNC_NODE_FORMAT = "{0} [label=\"(Async) {1}\", color={2},style=filled {3}]";
  static constexpr const char* DEFAULT_NODE_COLOR = "grey";
  static constexpr const char* ABORTABLE_NODE_COLOR = "orange";
  static constexpr const char* SEQUENCE_NODE_COLOR = "cyan";
  // Conditions label their edges; they are drawn as nodes of their own only when this is set.
  static constexpr bool CONDITIONS_WITH_NODE = false;
  static constexpr const char* CONDITION_NODE_COLOR = "yellow";
  static constexpr const char* CONDITION_NODE_STYLE = ",shape=Mdiamond";
  static constexpr const char* STATE_CLUSTER_BACKGROUND_COLOR = "lightgrey";
  static constexpr const char* SEQUENCE_CLUSTER_BACKGROUND_COLOR = "lightblue";

  std::string Export(const GameStates::IGameStateMachine& machine);

 private:
  struct Resolved {
    std::string name;
    const Plinth::Flow::TaskGraph* graph = nullptr;
  };
  static Resolved Resolve(const Core::Object* sequence);
  void GatherConditions(const Core::Object* sequence);
  void GatherInnerSequences(const Plinth::Flow::TaskGraph* graph);
  void WriteLegend();
  void WriteCluster(const std::string& name, const Resolved& sequence, const char* background);
  std::string NodeLine(const std::string& prefix, const Plinth::Flow::ITask* task,
                       const std::string& label) const;

  std::vector<std::pair<std::string, const Plinth::Flow::TaskGraph*>> innerSequences;
  std::map<const Plinth::Flow::ITask*, const Plinth::Flow::ICondition*> conditions;
  int clusterCounter = 0;
  std::string graphBuilder;
};

class DebugExportFSM final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugExportFSM>& type);
  // Only an authored flow has a graph to export.
  void Init(GameStates::GameFlowFSMWithoutEnum* flow) {
    if (flow != nullptr) stateMachine = *flow;
  }

  void Export();

 private:
  Core::Ref<GameStates::GameFlowFSMWithoutEnum> stateMachine;
};

}  // namespace Qor::Slots::Debug
