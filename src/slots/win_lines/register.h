#pragma once

#include <vector>

#include "plinth/flow/registry.h"

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterWinLines(Core::TypeRegistry& registry);

// The parameters of the task that loops the win lines, and what its message formats fill in, for a title that
// registers the task, or a kind of its own, under its own name.
std::vector<Plinth::Flow::Parameter> LoopingWinLinesParameters();
inline constexpr char kLoopingWinLinesFormats[] =
    "For the message format {0}=CoinsWon {1}=PaylineId {2}=Ways";

}  // namespace Qor::Slots
