/*
 * Remembers the real-time clock, in seconds, when a run starts and gives the time since then in
 * milliseconds.
 */
#include "plinth/flow/task.h"

#include "core/numbers.h"
#include "core/runtime.h"

namespace Plinth::Flow {

void RunTimer::Start() {
  executionStartTimestamp = Core::RealTime();
}

std::int32_t RunTimer::ElapsedMilliseconds() const {
  return Core::Saturate<std::int32_t>((Core::RealTime() - executionStartTimestamp) * 1000);
}

}  // namespace Plinth::Flow
