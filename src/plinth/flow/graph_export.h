// Draws loaded flow records as graphs, to see where a flow stands.
#pragma once

#include <string>
#include <string_view>

#include "plinth/flow/graph_builder.h"
#include "plinth/flow/records.h"
#include "plinth/flow/task.h"

namespace Plinth::Flow {

// A task whose class is used with many first arguments, such as the one that sets the keypad's mode. It
// marks only the records with its own argument, where any other task marks every record of its class.
class IGraphKeyedTask {
 public:
  virtual ~IGraphKeyedTask() = default;
  virtual Core::Value GraphKey() const = 0;
};

// What differs between the graphs of the two engines.
struct GraphStyle {
  std::string_view renderer;
  // A task with parameters that has not run gets a second, plain node statement.
  bool repeatsIdleNodes = false;
};

GraphBuilder DrawSequence(const GraphStyle& style, const SerializableSequence& sequence,
                          const TaskList& running, const TaskList& executed);
// Draws the top level only.
GraphBuilder DrawStateMachine(const GraphStyle& style, const SerializableStateMachine& machine,
                              std::string_view currentState);

template <const GraphStyle& Style>
struct SequenceGraphGenerator {
  static GraphBuilder GenerateSequenceGraph(const SerializableSequence& sequence,
                                            const TaskList& currentRunningTasks = {},
                                            const TaskList& executedTasks = {}) {
    return DrawSequence(Style, sequence, currentRunningTasks, executedTasks);
  }
};

template <const GraphStyle& Style>
struct StateMachineGraphGenerator {
  static GraphBuilder GenerateStateMachineGraph(const SerializableStateMachine& stateMachineConfig,
                                                std::string_view currentState = "") {
    return DrawStateMachine(Style, stateMachineConfig, currentState);
  }
};

}  // namespace Plinth::Flow
