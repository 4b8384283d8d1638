#pragma once

#include <cstdint>

#include "core/numbers.h"
#include "plinth/between/tween.h"

namespace Plinth::Utils {

// Counts a token amount up or down at an even pace.
class TokensTween final : public Between::Tween<std::int64_t> {
 public:
  TokensTween(std::int64_t start, std::int64_t end, float duration)
      : Tween(start, end, duration, {&TokenLerp, "TokensTween", "TokenLerp"}) {}

  static std::int64_t TokenLerp(std::int64_t start, std::int64_t end, float percent) {
    return start + Core::Saturate<std::int64_t>(static_cast<double>(end - start) * percent);
  }
};

}  // namespace Plinth::Utils
