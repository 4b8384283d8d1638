#pragma once

#include "core/event.h"

namespace Engine {
class Animator;
}

namespace Qor::Slots::MainAnimator::Stepper {

// The one animator that shows a stepper machine, and the moments in it that the game waits for.
class IMainStepperAnimator {
 public:
  virtual ~IMainStepperAnimator() = default;
  virtual Engine::Animator& Component() const = 0;

  Core::Event<> StackedWinStateEnter;
  Core::Event<> SpinCompleteStateEnter;
  Core::Event<> FreespinsSelectorCompleteStateEnter;
  Core::Event<> CameraAnimationCompleteStateExit;
  Core::Event<> SymbolHighlightCompleteStateExit;
};

// Hands that animator to the kit once the scene has been injected.
class IMainStepperAnimatorPresenter {
 public:
  virtual ~IMainStepperAnimatorPresenter() = default;

  virtual Core::Ref<IMainStepperAnimator> Animator() const = 0;
  virtual bool IsReady() const = 0;
  virtual void InitAnimator(IMainStepperAnimator& mainStepperAnimator) = 0;

  Core::Event<> OnAnimatorInitialized;
};

}  // namespace Qor::Slots::MainAnimator::Stepper
