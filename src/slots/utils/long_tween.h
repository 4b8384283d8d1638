#pragma once

#include <cstdint>
#include <utility>

#include "plinth/utils/tokens_tween.h"

namespace Qor::Slots::Utils::BetweenExtensions {

// Counts an amount along a curve. Steps are cut toward the start.
class LongTween final : public Between::Tween<std::int64_t> {
 public:
  LongTween(std::int64_t start, std::int64_t end, float duration, Between::EaseFunc easeFunc = {})
      : Tween(start, end, duration, {&LongLerp, "LongTween", "LongLerp"}, std::move(easeFunc)) {}

  static std::int64_t LongLerp(std::int64_t start, std::int64_t end, float percent) {
    return Plinth::Utils::TokensTween::TokenLerp(start, end, percent);
  }
};

}  // namespace Qor::Slots::Utils::BetweenExtensions
