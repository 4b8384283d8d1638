#pragma once

#include "core/runtime.h"

namespace Engine {

// Makes a runtime follow the machine's clocks. Real time then starts just above 0 and keeps counting while
// the machine is suspended.
void UseSystemClocks(Core::RuntimeOptions& options);

}  // namespace Engine
