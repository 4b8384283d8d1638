#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/conversion_error.h"

namespace Core {

// An exact base-ten number for prices and rates: a 96-bit coefficient with up to 28 fraction digits.
// It remembers trailing zeros ("1.50" prints as it was read, and equals 1.5). Results that need more
// digits are rounded half to even; overflow and division by zero throw ConversionError.
class Decimal {
 public:
  Decimal() = default;
  Decimal(std::int32_t value) : Decimal(std::int64_t{value}) {}
  Decimal(std::int64_t value);
  // Keeps 15 significant digits of a double and 7 of a float, so 0.1 gives exactly 0.1.
  explicit Decimal(double value);
  explicit Decimal(float value);

  // Optional sign, digits, fraction and exponent, with white space around.
  static Decimal Parse(std::string_view text);
  static std::optional<Decimal> TryParse(std::string_view text);

  // Never with an exponent.
  std::string ToString() const;
  double ToDouble() const;
  // Rounds half to even; empty when out of range.
  std::optional<std::int64_t> TryInt64() const;
  std::int64_t ToInt64() const;

  Decimal Round(int fractionDigits = 0) const;
  Decimal Truncate() const;
  Decimal Floor() const;
  Decimal Ceiling() const;
  Decimal Abs() const;

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& left, const Decimal& right);
  friend Decimal operator-(const Decimal& left, const Decimal& right);
  friend Decimal operator*(const Decimal& left, const Decimal& right);
  friend Decimal operator/(const Decimal& left, const Decimal& right);
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
  Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

  friend std::weak_ordering operator<=>(const Decimal& left, const Decimal& right);
  friend bool operator==(const Decimal& left, const Decimal& right) { return (left <=> right) == 0; }

 private:
  struct Wide;

  std::uint64_t low = 0;
  std::uint32_t high = 0;
  std::uint8_t scale = 0;
  bool negative = false;
};

}  // namespace Core
