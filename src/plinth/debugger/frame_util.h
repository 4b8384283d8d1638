#pragma once

#include "core/container.h"

// For code that nothing injects, such as the debug pages.
namespace Plinth::Debugger::SRFrameUtil {

// The container of the scene's first context, which is remembered for as long as it exists. Throws when
// the scene has none.
Core::Container& GetContainer();

}  // namespace Plinth::Debugger::SRFrameUtil
