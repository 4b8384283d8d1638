/*
 * Runs a pop-up as a routine that waits on two flags. StartIntroOutro resets them and starts
 * IntroOutro, which fires the intro trigger; when the animator leaves a state that carries the
 * matching behaviour, that behaviour finds the handler on the animator's node, and the handler
 * sets its flag. So the PopUp must sit on the same node as its animator, or the routine goes on
 * waiting.
 */
#include "slots/popups/pop_up.h"

#include "core/format.h"
#include "core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "slots/animation/state_events.h"

namespace Qor::Slots::PopUps {

void IntroStateMachineBehaviour::OnStateExit(Engine::Animator& animator, const Engine::StateInfo&, int) {
  if (auto* handler = animator.GetNode().Get<IntroCompleteHandler>()) handler->OnIntroComplete();
}

void OutroStateMachineBehaviour::OnStateExit(Engine::Animator& animator, const Engine::StateInfo&, int) {
  if (auto* handler = animator.GetNode().Get<OutroCompleteHandler>()) handler->OnOutroComplete();
}

void PopUp::Describe(Core::TypeTable<PopUp>& type) {
  type.Base<Component>().Field("animator", &PopUp::animator);
}

void PopUp::OnCreate() {
  if (!animator) return;
  const auto expect = [this](bool present, std::string_view piece) {
    if (!present) Core::LogWarning(Core::Format("{0} animator is missing a {1}", GetNode().Path(), piece));
  };
  expect(AnimationUtils::AnimatorHasTrigger(*animator, START_INTRO_TRIGGER), "\"StartIntro\" trigger");
  expect(AnimationUtils::AnimatorHasTrigger(*animator, START_OUTRO_TRIGGER), "\"StartOutro\" trigger");
  expect(animator->Behaviour<IntroStateMachineBehaviour>(), "<IntroStateMachineBehaviour> behaviour");
  expect(animator->Behaviour<OutroStateMachineBehaviour>(), "<OutroStateMachineBehaviour> behaviour");
}

void PopUp::StartIntroOutro(float idleDuration, Core::Action<> onComplete) {
  // An earlier run is stopped before its flags and handlers are reset; left alive, it could raise
  // the new caller's onComplete.
  showing.Cancel();
  introComplete = false;
  outroComplete = false;
  OnComplete.Clear();
  OnComplete.Add(this, [onComplete] { onComplete(); });
  showing = StartRoutine(IntroOutro(idleDuration));
}

Core::Routine PopUp::IntroOutro(float idleDuration) {
  animator->SetTrigger(START_INTRO_TRIGGER);
  co_await Core::Until([this] { return introComplete; });
  // The first pass runs without waiting for another frame, so a press at the moment the intro ends
  // already counts; a duration of 0 or less goes straight to the outro.
  for (float timer = idleDuration; timer > 0;) {
    timer -= Core::Time().delta;
    if (Engine::Input::Current().PointerPressed()) break;
    co_await Core::NextFrame();
  }
  animator->SetTrigger(START_OUTRO_TRIGGER);
  co_await Core::Until([this] { return outroComplete; });
  OnComplete.Raise();
}

}  // namespace Qor::Slots::PopUps
