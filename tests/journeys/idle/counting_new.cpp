// Every allocation through operator new is counted, per thread.
#include <cstdlib>
#include <new>

#include "journeys/idle/counting_new.h"

namespace {

thread_local std::int64_t allocations = 0;

}  // namespace

// Every form that the default forms would pass on to these is replaced too, so that nothing allocated by
// one allocator is freed by another (which the address sanitizer, replacing the rest, would report).
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace Testing {

std::int64_t AllocationsOfThisThread() {
  return allocations;
}

}  // namespace Testing
