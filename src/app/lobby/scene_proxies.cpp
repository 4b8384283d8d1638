/*
 * Lets authored content and task flows drive animators, touch blocking and popups. The Describe
 * functions publish fields and methods by name, and most methods only forward to the object behind
 * them. RandomTrigger has logic of its own: entering a state draws a wait, updates count it down,
 * and at its end one trigger is picked by weight, set on the animator and announced.
 */
#include "app/lobby/scene_proxies.h"

#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules {

// The type table knows a field by its quoted name, so renaming a C++ member can leave the string
// as it is.
void RandomTrigger::StateSelector::Describe(Core::TypeTable<StateSelector>& type) {
  type.Field("probability", &StateSelector::probability).Field("triggerName", &StateSelector::triggerName);
}

void RandomTrigger::Describe(Core::TypeTable<RandomTrigger>& type) {
  type.Base<StateBehaviour>()
      .Field("minimumWaitTime", &RandomTrigger::minimumWaitTime)
      .Field("maximumWaitTime", &RandomTrigger::maximumWaitTime)
      .Field("stateSelectors", &RandomTrigger::stateSelectors);
}

// Each entry draws a new wait. With no selectors the timer stays off, which also keeps Choose from
// reading the back of an empty vector.
void RandomTrigger::OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) {
  timeLeft = Core::SharedRandom().Range(minimumWaitTime, maximumWaitTime);
  enableTimer = !stateSelectors.empty();
}

// Fires at most once per state entry, as the timer goes off before the trigger is set. Zero still
// counts as waiting: a wait of 2 with a delta of 0.5 runs 1.5, 1, 0.5, 0 and fires on the fifth
// update.
void RandomTrigger::OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo&, int) {
  if (!enableTimer) return;
  timeLeft -= Core::Time().delta;
  if (timeLeft >= 0) return;
  enableTimer = false;
  const std::string& trigger = Choose().triggerName;
  animator.SetTrigger(trigger);
  ChoiceTriggered.Raise(trigger);
}

// Weights need not add up to 1. With weights 1, 2 and 1 the total is 4; a draw of 2.5 is not below
// 1, drops to 1.5, is below 2, and so picks the second.
const RandomTrigger::StateSelector& RandomTrigger::Choose() const {
  float total = 0;
  for (const StateSelector& selector : stateSelectors) total += selector.probability;
  float drawn = Core::SharedRandom().Range(0.0f, total);
  for (const StateSelector& selector : stateSelectors) {
    if (drawn < selector.probability) return selector;
    drawn -= selector.probability;
  }
  // Reached when no selector has claimed the draw, as when the weights are all 0 or rounding
  // leaves a small remainder.
  return stateSelectors.back();
}

void AnimatorProxy::Describe(Core::TypeTable<AnimatorProxy>& type) {
  type.Base<Component>()
      .Field("animator", &AnimatorProxy::animator)
      .Method("Play", &AnimatorProxy::Play)
      .Method("EnableBoolean", &AnimatorProxy::EnableBoolean)
      .Method("DisableBoolean", &AnimatorProxy::DisableBoolean);
}

void AnimatorProxy::Play(const std::string& stateName) {
  if (animator) animator->Play(stateName);
}

void AnimatorProxy::EnableBoolean(const std::string& parameter) {
  if (animator) animator->SetBool(parameter, true);
}

void AnimatorProxy::DisableBoolean(const std::string& parameter) {
  if (animator) animator->SetBool(parameter, false);
}

void BlockTouchesProxy::Describe(Core::TypeTable<BlockTouchesProxy>& type) {
  type.Base<Component>()
      .Inject(&BlockTouchesProxy::Init)
      .Method("BlockTouches", &BlockTouchesProxy::BlockTouches)
      .Method("BlockTouchesUpToDepth", &BlockTouchesProxy::BlockTouchesUpToDepth)
      .Method("AllowTouches", &BlockTouchesProxy::AllowTouches);
}

void PopupProxy::Describe(Core::TypeTable<PopupProxy>& type) {
  type.Base<Component>().Inject(&PopupProxy::Init).Method("ShowPopup", &PopupProxy::ShowPopup);
}

// A missing object is logged and an object without an animator is passed over, but the task
// completes in both cases, so a flow waiting for it moves on.
void TriggerAnimatorOnSceneObjectTask::Execute() {
  TimedAbstractTask::Execute();
  const Engine::Node* node = Engine::Scene::Current().FindByTag(objectTag);
  if (node == nullptr) {
    Plinth::QorLog::LogWarning("TriggerAnimatorOnSceneObjectTask: object with tag {0} not found", objectTag);
  } else if (auto* animator = node->Get<Engine::Animator>()) {
    animator->SetTrigger(triggerName);
  }
  Complete();
}

}  // namespace Qor::Modules
