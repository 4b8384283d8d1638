/*
 * Turns an animator's callbacks into events that other code can listen to. Each callback first
 * raises its detailed event with the animator's arguments. Entries and exits then raise the plain
 * OnEntered or OnExited too, but only if FireEventFor names their kind, so states and machines
 * never both feed the plain pair of one behaviour. The helpers at the end query an animator's
 * parameters and reset its triggers.
 */
#include "slots/animation/state_events.h"

namespace Qor::Slots::Animation {

void MechanimAnimationEvent::Describe(Core::TypeTable<MechanimAnimationEvent>& type) {
  type.Base<Engine::StateBehaviour>().Field("fireEventFor", &MechanimAnimationEvent::FireEventFor);
}

void MechanimAnimationEvent::OnStateEnter(Engine::Animator& animator, const Engine::StateInfo& state,
                                          int layer) {
  OnStateEntered.Raise(animator, state, layer);
  // With SUB_STATE_MACHINE this stays silent, and OnStateMachineEnter raises OnEntered instead.
  if (FireEventFor == EventType::STATE) OnEntered.Raise();
}

void MechanimAnimationEvent::OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo& state,
                                           int layer) {
  OnStateUpdated.Raise(animator, state, layer);
}

void MechanimAnimationEvent::OnStateExit(Engine::Animator& animator, const Engine::StateInfo& state,
                                         int layer) {
  OnStateExited.Raise(animator, state, layer);
  if (FireEventFor == EventType::STATE) OnExited.Raise();
}

void MechanimAnimationEvent::OnStateMachineEnter(Engine::Animator& animator, std::int32_t machineHash) {
  OnStateMachineEntered.Raise(animator, machineHash);
  if (FireEventFor == EventType::SUB_STATE_MACHINE) OnEntered.Raise();
}

void MechanimAnimationEvent::OnStateMachineExit(Engine::Animator& animator, std::int32_t machineHash) {
  OnStateMachineExited.Raise(animator, machineHash);
  if (FireEventFor == EventType::SUB_STATE_MACHINE) OnExited.Raise();
}

namespace AnimationUtils {

bool AnimatorHasParameter(const Engine::Animator& animator, Engine::NameId parameterName) {
  return animator.FindParameter(parameterName) != nullptr;
}

// False both for a missing parameter and for one of another kind, such as a bool.
bool AnimatorHasTrigger(const Engine::Animator& animator, Engine::NameId parameterName) {
  const Engine::AnimatorParameter* parameter = animator.FindParameter(parameterName);
  return parameter != nullptr && parameter->kind == Engine::ParameterKind::Trigger;
}

void ResetAllTriggers(Engine::Animator& animator) {
  if (animator.GetNode().ActiveInHierarchy()) animator.ResetAllTriggers();
}

}  // namespace AnimationUtils
}  // namespace Qor::Slots::Animation
