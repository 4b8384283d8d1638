/*
 * Replaces the global operator new and delete to count allocations per thread, so a counter is not
 * disturbed by other threads. AllocationCounter keeps the count at its creation and reports the
 * difference.
 */
#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t allocationsSoFar = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocationsSoFar;
  // malloc(0) may return null, which would look like a failure here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace Bench {

AllocationCounter::AllocationCounter() : start(allocationsSoFar) {}

std::int64_t AllocationCounter::Count() const {
  return allocationsSoFar - start;
}

}  // namespace Bench
