#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace Core {

// Converts to an integer type, dropping any fraction and stopping at the ends of its range. NaN gives 0.
template <std::integral To, class From>
constexpr To Saturate(From value) {
  constexpr To kLowest = std::numeric_limits<To>::min();
  constexpr To kHighest = std::numeric_limits<To>::max();
  if constexpr (std::floating_point<From>) {
    if (value != value) return 0;
    if (value <= static_cast<From>(kLowest)) return kLowest;
    if (value >= static_cast<From>(kHighest)) return kHighest;
  } else {
    if (std::cmp_less(value, kLowest)) return kLowest;
    if (std::cmp_greater(value, kHighest)) return kHighest;
  }
  return static_cast<To>(value);
}

std::int64_t SaturatingAdd(std::int64_t left, std::int64_t right);
std::int64_t SaturatingMultiply(std::int64_t left, std::int64_t right);

// Division that throws std::domain_error on a zero divisor instead of ending the process.
std::int64_t Divide(std::int64_t dividend, std::int64_t divisor);
std::int64_t Remainder(std::int64_t dividend, std::int64_t divisor);

double RoundHalfToEven(double value, int fractionDigits = 0);
// These round half to even and saturate.
std::int32_t RoundToInt32(double value);
std::int64_t RoundToInt64(double value);

// A container's size as the signed number that game logic counts in.
template <class Container>
constexpr std::int32_t Count(const Container& items) {
  return Saturate<std::int32_t>(std::size(items));
}

template <class Container, std::integral Index>
constexpr bool HasIndex(const Container& items, Index index) {
  return std::cmp_greater_equal(index, 0) && std::cmp_less(index, std::size(items));
}

[[noreturn]] void ThrowIndexOutOfRange(std::int64_t index, std::size_t size);

// The item at an index that came from outside; throws std::out_of_range when there is none.
template <class Container, std::integral Index>
constexpr decltype(auto) At(Container&& items, Index index) {
  if (!HasIndex(items, index)) ThrowIndexOutOfRange(static_cast<std::int64_t>(index), std::size(items));
  return items[static_cast<std::size_t>(index)];
}

}  // namespace Core
