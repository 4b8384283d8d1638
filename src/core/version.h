#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "core/conversion_error.h"

namespace Core {

// A version of two to four numbers. A missing component is -1, so 1.2 sorts before 1.2.0.
struct Version {
  int Major = 0;
  int Minor = 0;
  int Build = -1;
  int Revision = -1;

  static Version Parse(std::string_view text);
  static std::optional<Version> TryParse(std::string_view text);
  std::string ToString() const;

  auto operator<=>(const Version&) const = default;
};

}  // namespace Core
