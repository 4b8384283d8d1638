#pragma once

#include "core/event.h"
#include "engine/animation/animator.h"
#include "slots/animation/state_events.h"

namespace Qor::Slots::Animation {

// Calls back once, when an animator next enters or leaves a state with a given marker. A new wait ends the
// last.
class MarkerWait {
 public:
  explicit MarkerWait(Core::Object* owner) : waiting(owner) {}

  template <class Marker>
  void OnEntry(const Engine::Animator& animator, const Core::Action<>& then) {
    waiting.Clear();
    for (Marker* marker : animator.Behaviours<Marker>()) Listen(marker->OnStateEntered, then);
  }
  template <class Marker>
  void OnExit(const Engine::Animator& animator, const Core::Action<>& then) {
    waiting.Clear();
    for (Marker* marker : animator.Behaviours<Marker>()) Listen(marker->OnStateExited, then);
  }

 private:
  void Listen(MechanimAnimationEvent::StateEvent& event, const Core::Action<>& then) {
    event.Add(&waiting, [this, then] {
      waiting.Clear();
      then();
    });
  }

  Core::Scope waiting;
};

}  // namespace Qor::Slots::Animation
