#pragma once

#include "core/enum.h"
#include "core/event.h"

namespace Qor::Slots::WinSequence {

namespace Skip {

// Whether a skipped presentation reports its end after its closing animation, or at once.
CORE_ENUM(SkipWinSequenceBehaviour, WaitForAnimation, InstantSkip);

}  // namespace Skip

// Brackets a run of win presentations, which the player may skip once.
class IWinSequenceModel {
 public:
  virtual ~IWinSequenceModel() = default;

  virtual void StartWinSequence() = 0;
  virtual void CompleteWinSequence() = 0;
  // Does nothing unless a sequence is active and not yet skipped.
  virtual void RequestSkipWinSequence(Skip::SkipWinSequenceBehaviour behaviour) = 0;
  virtual bool IsSkipingNow() const = 0;

  Core::Event<Skip::SkipWinSequenceBehaviour> SkipEvent;
};

}  // namespace Qor::Slots::WinSequence
