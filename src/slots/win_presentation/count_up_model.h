#pragma once

#include <cstdint>

#include "core/event.h"

namespace Qor::Slots::WinPresentation::Features::CountUp {

// The amount on display while a win is counted up.
class IWinCountUpModel {
 public:
  virtual ~IWinCountUpModel() = default;

  virtual std::int64_t CurrentCountUpWinAmount() const = 0;
  // Raises the event even when the amount is the same.
  virtual void SetCurrentCountUpWinAmount(std::int64_t amount) = 0;
  virtual void Complete() = 0;

  Core::Event<> CurrentCountUpWinAmountUpdated;
  Core::Event<> CountUpComplete;
};

}  // namespace Qor::Slots::WinPresentation::Features::CountUp
