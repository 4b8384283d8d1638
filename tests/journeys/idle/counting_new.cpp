// Every allocation through operator new is counted, per thread.
#include <cstdlib>
#include <new>

#include "journeys/idle/counting_new.h"

namespace {

thread_local std::int64_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace Testing {

std::int64_t AllocationsOfThisThread() {
  return allocations;
}

}  // namespace Testing
