/*
 * Integer arithmetic that stops at the ends of the range instead of overflowing and throws on a
 * zero divisor, with rounding helpers that send ties to the even neighbour.
 */
#include "core/numbers.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Core {

std::int64_t SaturatingAdd(std::int64_t left, std::int64_t right) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(left, right, &sum)) return sum;
  // Only operands of the same sign can overflow, so the left one tells which end was passed.
  return left < 0 ? INT64_MIN : INT64_MAX;
}

std::int64_t SaturatingMultiply(std::int64_t left, std::int64_t right) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(left, right, &product)) return product;
  // Neither factor is zero after an overflow, so differing signs mean the product fell below the
  // range.
  return (left < 0) != (right < 0) ? INT64_MIN : INT64_MAX;
}

// The lowest integer over -1 traps just as a zero divisor does.
std::int64_t Divide(std::int64_t dividend, std::int64_t divisor) {
  if (divisor == 0) throw std::domain_error("Division by zero.");
  return divisor == -1 ? SaturatingMultiply(dividend, -1) : dividend / divisor;
}

std::int64_t Remainder(std::int64_t dividend, std::int64_t divisor) {
  if (divisor == 0) throw std::domain_error("Division by zero.");
  return divisor == -1 ? 0 : dividend % divisor;
}

// 0.125 to two digits scales to 12.5, rounds to 12 and gives 0.12. Ties go to even under the
// default floating-point rounding mode.
double RoundHalfToEven(double value, int fractionDigits) {
  const double unit = std::pow(10.0, fractionDigits);
  const double scaled = value * unit;
  // Scaling can overflow, as 1e300 to 20 digits does; the value then comes back unrounded.
  return std::isfinite(scaled) ? std::nearbyint(scaled) / unit : value;
}

std::int32_t RoundToInt32(double value) {
  return Saturate<std::int32_t>(std::nearbyint(value));
}

std::int64_t RoundToInt64(double value) {
  return Saturate<std::int64_t>(std::nearbyint(value));
}

void ThrowIndexOutOfRange(std::int64_t index, std::size_t size) {
  throw std::out_of_range(fmt::format("Index {} is out of range for {} items.", index, size));
}

}  // namespace Core
