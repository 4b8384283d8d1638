#pragma once

#include "core/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "slots/animation/state_events.h"

// Listening to the marked states of an animator.
namespace Qor::Slots::Animation {

// The first marker of that class. Throws when the animator has none.
template <class Marker>
Marker& RequireMarker(const Engine::Animator& animator) {
  Marker* marker = animator.Behaviour<Marker>();
  if (marker == nullptr) {
    throw Core::MissingObjectError(Core::Format("The animator of {0} has no {1}", animator.GetNode().Path(),
                                                Core::ShortName(typeid(Marker))));
  }
  return *marker;
}

// These two listen to every marker of the class, if there is any.
template <class Marker>
void OnMarkerEntered(const Engine::Animator& animator,
                     const MechanimAnimationEvent::StateEvent::Handler& handler) {
  for (Marker* marker : animator.Behaviours<Marker>()) marker->OnStateEntered.Add(handler);
}

template <class Marker>
void OnMarkerExited(const Engine::Animator& animator,
                    const MechanimAnimationEvent::StateEvent::Handler& handler) {
  for (Marker* marker : animator.Behaviours<Marker>()) marker->OnStateExited.Add(handler);
}

}  // namespace Qor::Slots::Animation

namespace Qor::Slots {
using Animation::OnMarkerEntered;
using Animation::OnMarkerExited;
using Animation::RequireMarker;
}  // namespace Qor::Slots
