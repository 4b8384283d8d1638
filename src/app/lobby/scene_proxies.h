/*
 * Declares the state behaviour and components that content sets up through Describe, and one task
 * that is made in code. The components differ in how they get their target: AnimatorProxy has it
 * as an authored field, while BlockTouchesProxy and PopupProxy receive a service through an
 * injected Init, which has to run before their other methods are called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

// Small helpers through which the lobby's content and flows reach animators and the screen.
namespace Qor::Modules {

// After a random time in its state, sets one of its triggers, chosen by weight.
class RandomTrigger final : public Engine::StateBehaviour {
 public:
  struct StateSelector {
    static void Describe(Core::TypeTable<StateSelector>& type);

    // A weight relative to the other selectors, not a share of 1: weights 1 and 3 are picked in
    // about one and three of four draws. Selectors left at the default are equally likely.
    float probability = 1;
    std::string triggerName;
  };

  static void Describe(Core::TypeTable<RandomTrigger>& type);

  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;

  // Raised right after the trigger is set on the animator, with that trigger's name.
  Core::Event<std::string> ChoiceTriggered;

 private:
  // Needs at least one selector; OnStateEnter sees to that by arming the timer only when there is
  // one. The result refers into stateSelectors.
  const StateSelector& Choose() const;

  // The bounds of the wait, in the unit of Core::Time().delta. With both at 0 the trigger fires on
  // the first update that has a positive delta.
  float minimumWaitTime = 0;
  float maximumWaitTime = 0;
  std::vector<StateSelector> stateSelectors;
  float timeLeft = 0;
  // True from an entry with selectors until the trigger fires.
  bool enableTimer = false;
};

// The calls do nothing while no animator is assigned.
class AnimatorProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnimatorProxy>& type);

  void Play(const std::string& stateName);
  void EnableBoolean(const std::string& parameter);
  void DisableBoolean(const std::string& parameter);

 private:
  Core::Ref<Engine::Animator> animator;
};

// Keeps no record of what is blocked; that state is the screen manager's.
class BlockTouchesProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BlockTouchesProxy>& type);

  void BlockTouches() { screenManager->BlockTouches(); }
  void BlockTouchesUpToDepth(std::int32_t depth) { screenManager->BlockTouchesUpToDepth(depth); }
  void AllowTouches() { screenManager->AllowTouches(); }

 private:
  void Init(Plinth::ScreenManagement::IScreenManager& screens) { screenManager = screens; }

  Core::Ref<Plinth::ScreenManagement::IScreenManager> screenManager;
};

// Opens a popup from an authored event.
class PopupProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PopupProxy>& type);

  void ShowPopup(const std::string& screenName) {
    popupService->ShowModalScreen(screenName, {.enqueue = false});
  }

 private:
  void Init(Plinth::ScreenManagement::IPopupService& popups) { popupService = popups; }

  Core::Ref<Plinth::ScreenManagement::IPopupService> popupService;
};

// The object is looked up by tag when the task executes, so it may enter the scene after the task
// was made.
class TriggerAnimatorOnSceneObjectTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  TriggerAnimatorOnSceneObjectTask(std::string objectTag, std::string triggerName)
      : objectTag(std::move(objectTag)), triggerName(std::move(triggerName)) {}

  void Execute() override;

 private:
  std::string objectTag;
  std::string triggerName;
};

}  // namespace Qor::Modules
