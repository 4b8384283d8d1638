/*
 * Fixes one graph style at compile time and builds both generators with it, so that sequences and
 * state machines are exported alike.
 */
#pragma once

#include "plinth/flow/graph_export.h"

namespace Qor::Slots::Sequences {

inline constexpr Plinth::Flow::GraphStyle kGraphStyle{
    .renderer = "ModulesSymlinks/RFK/ReelForge/ScriptsOnly/Editor/Util/viz.js", .repeatsIdleNodes = true};

using Plinth::Flow::IGraphKeyedTask;
using SequenceGraphGenerator = Plinth::Flow::SequenceGraphGenerator<kGraphStyle>;
using StateMachineGraphGenerator = Plinth::Flow::StateMachineGraphGenerator<kGraphStyle>;

}  // namespace Qor::Slots::Sequences
