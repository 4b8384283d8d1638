/*
 * Gives the graph generators one shared style and short names in this namespace.
 */
#pragma once

#include "plinth/flow/graph_export.h"

namespace Plinth::Utils {

// The renderer path is relative and is shared by both generator aliases.
inline constexpr Flow::GraphStyle kGraphStyle{.renderer = "../../utility-scripts/viz.js"};

using Flow::GraphBuilder;
using Flow::GraphClusterBuilder;
using SequenceGraphGenerator = Flow::SequenceGraphGenerator<kGraphStyle>;
using StateMachineGraphGenerator = Flow::StateMachineGraphGenerator<kGraphStyle>;

}  // namespace Plinth::Utils
