/*
 * Passes moments in the machine's animator on to the game as plain events, and hands the animator
 * itself to code that may start before it exists. Init gives the component to the presenter, which
 * stores it and wakes those who asked through WhenReady. While the component is enabled, marker
 * behaviours on animator states raise its events.
 */
#include "slots/stepper/main_animator.h"

namespace Qor::Slots::MainAnimator::Stepper {

void IMainStepperAnimatorPresenter::WhenReady(Core::Action<> action) {
  if (IsReady()) {
    action();
  } else {
    OnAnimatorInitialized.Add(std::move(action));
  }
}

void MainStepperAnimator::Describe(Core::TypeTable<MainStepperAnimator>& type) {
  type.Base<Engine::Component>()
      .Inject(&MainStepperAnimator::Init)
      .Field("animator", &MainStepperAnimator::animator);
}

// Several states may carry the same marker type, and each of them raises the one event. The
// listeners belong to the markers scope, which OnDisable clears, so enabling again does not relay
// a moment twice.
template <class Marker>
void MainStepperAnimator::Relay(MechanimAnimationEvent::StateEvent MechanimAnimationEvent::* moment,
                                Core::Event<>& event) {
  for (Marker* marker : animator->Behaviours<Marker>())
    (marker->*moment).Add(&markers, [&event] { event.Raise(); });
}

void MainStepperAnimator::OnEnable() {
  constexpr auto kEntered = &MechanimAnimationEvent::OnStateEntered;
  constexpr auto kExited = &MechanimAnimationEvent::OnStateExited;
  Relay<StepperStackedWinMechanimEvent>(kEntered, StackedWinStateEnter);
  Relay<SpinCompletedMechanimEvent>(kEntered, SpinCompleteStateEnter);
  Relay<FreespinsSelectorExitMechanimEvent>(kEntered, FreespinsSelectorCompleteStateEnter);
  Relay<CameraAnimationCompletedMechanimEvent>(kExited, CameraAnimationCompleteStateExit);
  Relay<StepperSymbolHighlightCompletedEvent>(kExited, SymbolHighlightCompleteStateExit);
}

void MainStepperAnimatorPresenter::InitAnimator(IMainStepperAnimator& mainStepperAnimator) {
  // Stored before the event is raised, because listeners fetch the animator from this presenter
  // inside their callback.
  animator = mainStepperAnimator;
  OnAnimatorInitialized.Raise();
}

void MainStepperAnimatorInstaller::InstallBindings(Core::Container& container) {
  container.Bind<MainStepperAnimatorPresenter>().As<IMainStepperAnimatorPresenter>();
}

}  // namespace Qor::Slots::MainAnimator::Stepper
