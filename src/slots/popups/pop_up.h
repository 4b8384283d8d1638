#pragma once

#include "core/event.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"

namespace Qor::Slots::PopUps {

class IntroCompleteHandler {
 public:
  virtual ~IntroCompleteHandler() = default;
  virtual void OnIntroComplete() = 0;
};

class OutroCompleteHandler {
 public:
  virtual ~OutroCompleteHandler() = default;
  virtual void OnOutroComplete() = 0;
};

// Sits on the last state of an intro, and tells the handler on the animator's node when it is left.
class IntroStateMachineBehaviour final : public Engine::StateBehaviour {
 public:
  void OnStateExit(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
};

// The same for an outro.
class OutroStateMachineBehaviour final : public Engine::StateBehaviour {
 public:
  void OnStateExit(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
};

// Plays an intro, stays for a while or until the player taps, plays an outro and calls back.
class PopUp : public Engine::Component, public IntroCompleteHandler, public OutroCompleteHandler {
 public:
  static constexpr const char* START_INTRO_TRIGGER = "StartIntro";
  static constexpr const char* START_OUTRO_TRIGGER = "StartOutro";

  static void Describe(Core::TypeTable<PopUp>& type);

  // Starts afresh, and drops the completion handlers added before.
  void StartIntroOutro(float idleDuration, Core::Action<> onComplete);
  void OnIntroComplete() override { introComplete = true; }
  void OnOutroComplete() override { outroComplete = true; }

  Core::Event<> OnComplete;

 protected:
  // Warns of each trigger and behaviour that the animator lacks.
  void OnCreate() override;

 private:
  Core::Routine IntroOutro(float idleDuration);

  Core::Ref<Engine::Animator> animator;
  Core::Handle showing;
  bool introComplete = false;
  bool outroComplete = false;
};

}  // namespace Qor::Slots::PopUps
