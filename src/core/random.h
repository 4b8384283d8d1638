#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace Core {

// A seeded random source that gives the same sequence on every machine. Not for secrets: see crypto.h.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed) {}

  std::uint64_t NextBits();
  // In [0, 1).
  double NextDouble();
  float NextFloat();

  // From `min` up to but not including `max`; `min` when the two are equal. With `max` below `min` the
  // range runs downward, still without `max`.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  std::int64_t Range(std::int64_t min, std::int64_t max);
  // Anywhere between the two.
  float Range(float min, float max);
  double Range(double min, double max);
  // In [0, count); 0 when the count is 0.
  std::size_t Index(std::size_t count);

  template <class Sequence>
  void Shuffle(Sequence& items) {
    for (std::size_t left = std::size(items); left > 1; --left) {
      using std::swap;
      swap(items[left - 1], items[Index(left)]);
    }
  }

 private:
  std::uint64_t state;
};

}  // namespace Core
