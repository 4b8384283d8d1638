#pragma once

#include "core/container.h"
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
  // Between the start of a sequence and its completion, skipped or not.
  virtual bool IsPresenting() const { return false; }

  Core::Event<Skip::SkipWinSequenceBehaviour> SkipEvent;
};

CORE_ENUM(WinSequenceState, INACTIVE, ACTIVE, SKIPPED);

class WinSequenceModel final : public Core::Object, public IWinSequenceModel {
 public:
  void StartWinSequence() override { state = WinSequenceState::ACTIVE; }
  void CompleteWinSequence() override { state = WinSequenceState::INACTIVE; }
  void RequestSkipWinSequence(Skip::SkipWinSequenceBehaviour behaviour) override;
  bool IsSkipingNow() const override { return state == WinSequenceState::SKIPPED; }
  bool IsPresenting() const override { return state != WinSequenceState::INACTIVE; }

 private:
  WinSequenceState state = WinSequenceState::INACTIVE;
};

struct StartWinSequence : Core::Action<> {
  using Callback::Callback;
};

struct CompleteWinSequence : Core::Action<> {
  using Callback::Callback;
};

class WinSequenceInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Slots::WinSequence
