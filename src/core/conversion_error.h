#pragma once

#include <stdexcept>

namespace Core {

// A text or a value that cannot be turned into what was asked for: malformed, out of range or of the
// wrong kind.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Core
