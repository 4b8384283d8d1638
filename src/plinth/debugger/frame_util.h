#pragma once

#include "core/container.h"

// For code that nothing injects, such as the debug pages.
namespace Plinth::Debugger::SRFrameUtil {

// The container of the scene's first context, which is remembered for as long as it exists. Throws when
// the scene has none.
Core::Container& GetContainer();
// The same, or null when there is no scene or it has no context.
Core::Container* TryGetContainer();

}  // namespace Plinth::Debugger::SRFrameUtil
