#pragma once

#include <cstdint>

namespace Bench {

// Counts the calls of operator new that this thread has made since the counter was created.
class AllocationCounter {
 public:
  AllocationCounter();

  std::int64_t Count() const;

 private:
  std::int64_t start;
};

}  // namespace Bench
