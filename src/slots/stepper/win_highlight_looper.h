#pragma once

#include <vector>

#include "core/event.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {

struct WinHighlightStepperLooperVO;

// Highlights a stepper game's wins in turn, over and over.
class IWinHighlightStepperLooper {
 public:
  virtual ~IWinHighlightStepperLooper() = default;
  virtual void Start(const std::vector<WinHighlightStepperLooperVO>& entries) = 0;
  virtual void Stop() = 0;

  Core::Event<> StopCompleted;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
