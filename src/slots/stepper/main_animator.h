#pragma once

#include "core/container.h"
#include "slots/animation/state_events.h"

namespace Qor::Slots::MainAnimator::Stepper {

// The parameters of a stepper machine's animator, and the values of its spin type.
namespace MainStepperAnimatorConstants {

inline constexpr const char* BOOL_SPIN = "BoolSpin";
inline constexpr const char* SPIN_TYPE = "SpinType";
inline constexpr const char* ANTICIPATION = "Anticipation";
inline constexpr const char* NUDGE = "Nudge";
inline constexpr const char* BIG_WIN = "BigWin";
inline constexpr const char* PAYTABLE = "Paytable";
// A bool, despite its name.
inline constexpr const char* TRIGGER_STOP = "TriggerStop";
inline constexpr const char* TRIGGER_INSTANT_STOP = "TriggerInstantStop";

inline constexpr int NO_SPIN_TYPE = 0;
inline constexpr int STANDARD_SPIN_TYPE = 1;
inline constexpr int ANTICIPATION_SPIN_TYPE = 2;
inline constexpr int GOLD_WIN_SPIN_TYPE = 3;
inline constexpr int WIN5X_SPIN_TYPE = 4;
inline constexpr int STACK_WIN_SPIN_TYPE = 5;

inline constexpr const char* HIGHLIGHTS_BLINK = "TriggerHighlights_Blink";
inline constexpr const char* HIGHLIGHTS_BLINK_OFF = "TriggerHighlights_Blink_Off";
inline constexpr const char* HIGHLIGHTS_ON = "TriggerHighlights_On";
inline constexpr const char* HIGHLIGHTS_OFF = "TriggerHighlights_Off";
// These two are followed by a reel's number, from 1.
inline constexpr const char* REEL_HIGHLIGHT_PREFIX = "ReelHighlight";
inline constexpr const char* LINE_INDICATOR_PREFIX = "LineIndicator";
// A whole name.
inline constexpr const char* LINE_INDICATOR_TOGGLE_PREFIX = "BoolShowLineWins";

}  // namespace MainStepperAnimatorConstants

// The first three mark a moment by the entry of their state, the other two by its exit.
class StepperStackedWinMechanimEvent final : public MechanimAnimationEvent {};
class SpinCompletedMechanimEvent final : public MechanimAnimationEvent {};
class FreespinsSelectorExitMechanimEvent final : public MechanimAnimationEvent {};
class CameraAnimationCompletedMechanimEvent final : public MechanimAnimationEvent {};
class StepperSymbolHighlightCompletedEvent final : public MechanimAnimationEvent {};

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

  // Calls now if the animator is there, and otherwise when it comes.
  void WhenReady(Core::Action<> action);

  Core::Event<> OnAnimatorInitialized;
};

class MainStepperAnimator final : public Engine::Component, public IMainStepperAnimator {
 public:
  static void Describe(Core::TypeTable<MainStepperAnimator>& type);

  void Init(IMainStepperAnimatorPresenter& presenter) { presenter.InitAnimator(*this); }
  Engine::Animator& Component() const override { return *animator; }

 private:
  void OnEnable() override;
  void OnDisable() override { markers.Clear(); }
  template <class Marker>
  void Relay(MechanimAnimationEvent::StateEvent MechanimAnimationEvent::* moment, Core::Event<>& event);

  Core::Ref<Engine::Animator> animator;
  Core::Scope markers{this};
};

class MainStepperAnimatorPresenter final : public Core::Object, public IMainStepperAnimatorPresenter {
 public:
  Core::Ref<IMainStepperAnimator> Animator() const override { return animator; }
  bool IsReady() const override { return static_cast<bool>(animator); }
  void InitAnimator(IMainStepperAnimator& mainStepperAnimator) override;

 private:
  Core::Ref<IMainStepperAnimator> animator;
};

class MainStepperAnimatorInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Slots::MainAnimator::Stepper

namespace Qor::Slots {
using MainAnimator::Stepper::IMainStepperAnimatorPresenter;
namespace MainStepperAnimatorConstants = MainAnimator::Stepper::MainStepperAnimatorConstants;
}  // namespace Qor::Slots
