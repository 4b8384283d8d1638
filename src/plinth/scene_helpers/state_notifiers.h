// Behaviours that tell code what an animator's state is doing.
#pragma once

#include "core/event.h"
#include "engine/animation/animator.h"

namespace Plinth::Animation {

// Deactivates the animator's node.
class DisableObjectOnEnterState final : public Engine::StateBehaviour {
 public:
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    animator.GetNode().SetActive(false);
  }
};

class NotifyOnEnterState final : public Engine::StateBehaviour {
 public:
  void OnStateEnter(Engine::Animator&, const Engine::StateInfo& state, int) override {
    StateEntered.Raise(state);
  }

  Core::Event<Engine::StateInfo> StateEntered;
};

class NotifyOnExitState final : public Engine::StateBehaviour {
 public:
  void OnStateExit(Engine::Animator&, const Engine::StateInfo& state, int) override {
    StateExited.Raise(state);
  }

  Core::Event<Engine::StateInfo> StateExited;
};

// Reports the end of the state's first pass, once for each entry.
class NotifyOnStateAnimEnd final : public Engine::StateBehaviour {
 public:
  void OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) override { triggered = false; }

  void OnStateUpdate(Engine::Animator&, const Engine::StateInfo& state, int) override {
    if (triggered || state.normalizedTime < 1) return;
    triggered = true;
    StateAnimEnd.Raise();
  }

  Core::Event<> StateAnimEnd;

 private:
  bool triggered = false;
};

}  // namespace Plinth::Animation
