#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/conversion_error.h"

namespace Core {

class Random;

// A 128-bit identifier; all zeros by default.
class Guid {
 public:
  // Version 4, from the secure source.
  static Guid New();
  // Version 4, repeatable from the source's seed.
  static Guid New(Random& random);

  // 32 hexadecimal digits, with or without the hyphens and braces.
  static Guid Parse(std::string_view text);
  static std::optional<Guid> TryParse(std::string_view text);

  bool IsEmpty() const { return *this == Guid(); }
  // Lower case, grouped 8-4-4-4-12.
  std::string ToString() const;
  // Lower case, without hyphens.
  std::string ToDigits() const;

  auto operator<=>(const Guid&) const = default;

 private:
  static Guid FromRandomBytes(std::string_view random);

  std::array<std::uint8_t, 16> bytes{};
};

}  // namespace Core
