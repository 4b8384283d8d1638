#pragma once

#include <cstdint>

namespace Testing {

// The calls of operator new that this thread has made so far.
std::int64_t AllocationsOfThisThread();

}  // namespace Testing
