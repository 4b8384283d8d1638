#pragma once

#include <cstdint>

#include "core/event.h"
#include "engine/animation/animator.h"

namespace Qor::Slots::Animation {

// Whether a behaviour speaks for the states that it hears of, or for the machine that it sits on.
CORE_ENUM(EventType, STATE, SUB_STATE_MACHINE);

// Republishes an animator's callbacks as events. Many classes derive from it only to be found by type.
class MechanimAnimationEvent : public Engine::StateBehaviour {
 public:
  using StateMachineEvent = Core::Event<Engine::Animator&, std::int32_t>;
  using StateEvent = Core::Event<Engine::Animator&, const Engine::StateInfo&, int>;

  static void Describe(Core::TypeTable<MechanimAnimationEvent>& type);

  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
  void OnStateExit(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
  void OnStateMachineEnter(Engine::Animator& animator, std::int32_t machineHash) override;
  void OnStateMachineExit(Engine::Animator& animator, std::int32_t machineHash) override;

  StateMachineEvent OnStateMachineEntered;
  StateMachineEvent OnStateMachineExited;
  StateEvent OnStateEntered;
  StateEvent OnStateExited;
  StateEvent OnStateUpdated;
  // Which of the above also raise OnEntered and OnExited.
  EventType FireEventFor = EventType::STATE;
  Core::Event<> OnEntered;
  Core::Event<> OnExited;
};

namespace AnimationUtils {

bool AnimatorHasParameter(const Engine::Animator& animator, Engine::NameId parameterName);
bool AnimatorHasTrigger(const Engine::Animator& animator, Engine::NameId parameterName);
// Does nothing while the animator's node is inactive.
void ResetAllTriggers(Engine::Animator& animator);

}  // namespace AnimationUtils
}  // namespace Qor::Slots::Animation

namespace Qor::Slots {
using Animation::MechanimAnimationEvent;
namespace AnimationUtils = Animation::AnimationUtils;
}  // namespace Qor::Slots
