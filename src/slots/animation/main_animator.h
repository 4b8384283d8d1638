// Lets a flow set the parameters of the game's main animator and wait for named moments of its states.
#pragma once

#include <map>
#include <string>

#include "slots/animation/executors.h"
#include "slots/animation/state_events.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::MainAnimator::CustomEvents {

// Gives a name to the state, or machine of states, that it sits on.
class MainAnimatorCustomMechanimEvent final : public MechanimAnimationEvent {
 public:
  static void Describe(Core::TypeTable<MainAnimatorCustomMechanimEvent>& type);

  // Chains the base's OnEntered and OnExited to the two named events. FireEventFor therefore
  // decides whether the name stands for a state or for a machine of states.
  MainAnimatorCustomMechanimEvent();

  // The model files the behaviour under this name when it registers, while the events send the
  // name as it is when they are raised. Changing it after registration would make the two differ,
  // and waits under the old name would not be called.
  std::string EventName;
  Core::Event<std::string> OnEnterWithName;
  Core::Event<std::string> OnExitWithName;
};

// The view's side of the model: it supplies the behaviours that can be waited for and the animator
// whose parameters are set.
class IMainAnimatorEventsPresenter {
 public:
  virtual ~IMainAnimatorEventsPresenter() = default;

  // Throws when another behaviour has the name.
  virtual void RegisterEvent(MainAnimatorCustomMechanimEvent& customEvent) = 0;
  // Replaces the target of all later parameter calls.
  virtual void SetAnimator(Engine::Animator& animator) = 0;
};

// A wait fires once, and a name has one wait at a time: a second throws. A wait for an unknown name is an
// error in the log, and ends at once.
class IMainAnimatorCustomEventsModel {
 public:
  virtual ~IMainAnimatorCustomEventsModel() = default;

  // Counts from the call onwards. If the state has already been left, the wait lasts until it is
  // left again.
  virtual void SubscribeToEventOnExit(const std::string& eventName, Core::Action<> complete) = 0;
  // A state that is already playing does not end the wait; its next entry does.
  virtual void SubscribeToEventOnEntry(const std::string& eventName, Core::Action<> complete) = 0;
};

// One object serves three sides: the view registers behaviours and the animator, waiting tasks
// file callbacks, and setting tasks change parameters. Waits depend on the registered names and
// parameters on the animator, so a scene without the view ends waits at once and ignores
// parameters.
class MainAnimatorCustomEventsModel final : public Core::Object,
                                            public IMainAnimatorCustomEventsModel,
                                            public IMainAnimatorCustomParameterExecutor,
                                            public IMainAnimatorEventsPresenter {
 public:
  void RegisterEvent(MainAnimatorCustomMechanimEvent& customEvent) override;
  void SetAnimator(Engine::Animator& mainAnimator) override { animator = mainAnimator; }

  void SubscribeToEventOnExit(const std::string& eventName, Core::Action<> complete) override;
  void SubscribeToEventOnEntry(const std::string& eventName, Core::Action<> complete) override;

  // A machine whose scene has no main animator has no parameters to set.
  void SetFloatParameter(const std::string& paramName, float value) override {
    if (animator) animator->SetFloat(paramName, value);
  }
  void SetBoolParameter(const std::string& paramName, bool value) override {
    if (animator) animator->SetBool(paramName, value);
  }
  void SetIntParameter(const std::string& paramName, int value) override {
    if (animator) animator->SetInt(paramName, value);
  }
  void SetTriggerParameter(const std::string& paramName) override {
    if (animator) animator->SetTrigger(paramName);
  }

 private:
  enum class Moment { Entry, Exit };
  // The moment is kept beside the callback because entry and exit of a name both arrive at
  // OnMoment, which must tell them apart.
  struct Waiter {
    Moment moment;
    Core::Action<> complete;
  };

  // Shared by both public subscriptions, which differ only in the moment they put into the waiter.
  void Subscribe(const std::string& eventName, Waiter waiter);
  // Does nothing when no one waits for the name, or when the waiter wants the other moment.
  void OnMoment(const std::string& eventName, Moment moment);

  // Entries are added by RegisterEvent and not erased here, so a name counts as known from its
  // first registration on.
  std::map<std::string, Core::Ref<MainAnimatorCustomMechanimEvent>> events;
  // At most one waiter for each name, whichever moment it wants. It leaves the map before its
  // callback runs, so the callback may file a new one.
  std::map<std::string, Waiter> waiters;
  // Empty until SetAnimator is called; until then the setters above do nothing.
  Core::Ref<Engine::Animator> animator;
};

// Makes the animator on its node the game's main animator.
class MainAnimatorCustomEventsView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MainAnimatorCustomEventsView>& type);

  void Init(IMainAnimatorEventsPresenter& presenter) { model = presenter; }

 private:
  // Uses the model, so Init must have run before the component is enabled.
  void OnEnable() override;

  Core::Ref<IMainAnimatorEventsPresenter> model;
};

// Throws when it runs with both of `onEntry` and `onExit`, or neither.
class WaitForMainAnimatorCustomAnimationEventTask : public Sequences::AbstractTask {
 public:
  // The flags are stored unchecked. A wrong pair shows up only when the task is executed, not when
  // it is built.
  WaitForMainAnimatorCustomAnimationEventTask(IMainAnimatorCustomEventsModel& model, std::string eventName,
                                              bool onEntry, bool onExit)
      : model(model), eventName(std::move(eventName)), onEntry(onEntry), onExit(onExit) {}

  void Execute() override;

 private:
  // Held by reference, so the model must outlive the task.
  IMainAnimatorCustomEventsModel& model;
  std::string eventName;
  bool onEntry;
  bool onExit;
};

// Sets a trigger and completes when the named state is entered or left. The trigger and the
// awaited event are separate names, and nothing checks that one leads to the other.
class SetMainAnimatorTriggerParameterAndWaitTask final : public WaitForMainAnimatorCustomAnimationEventTask {
 public:
  SetMainAnimatorTriggerParameterAndWaitTask(IMainAnimatorCustomEventsModel& model,
                                             IMainAnimatorCustomParameterExecutor& mainAnimator,
                                             std::string paramName, std::string waitForEvent, bool onEntry,
                                             bool onExit)
      : WaitForMainAnimatorCustomAnimationEventTask(model, std::move(waitForEvent), onEntry, onExit),
        mainAnimator(mainAnimator),
        paramName(std::move(paramName)) {}

  void Execute() override;

 private:
  IMainAnimatorCustomParameterExecutor& mainAnimator;
  std::string paramName;
};

// The setter is a template argument, so one class covers bool, float and int. The member pointer
// names a function of the interface, and the call through it still reaches the implementation's
// override.
template <class T, void (IMainAnimatorCustomParameterExecutor::*Set)(const std::string&, T)>
class SetMainAnimatorValueTask final : public Sequences::AbstractTask {
 public:
  SetMainAnimatorValueTask(IMainAnimatorCustomParameterExecutor& mainAnimator, std::string paramName, T value)
      : mainAnimator(mainAnimator), paramName(std::move(paramName)), value(value) {}

  void Execute() override {
    (mainAnimator.*Set)(paramName, value);
    // Completes within the same call, without waiting for the animator to react to the new value.
    Complete();
  }

 private:
  IMainAnimatorCustomParameterExecutor& mainAnimator;
  std::string paramName;
  T value;
};

using SetMainAnimatorBoolParameterTask =
    SetMainAnimatorValueTask<bool, &IMainAnimatorCustomParameterExecutor::SetBoolParameter>;
using SetMainAnimatorFloatParameterTask =
    SetMainAnimatorValueTask<float, &IMainAnimatorCustomParameterExecutor::SetFloatParameter>;
using SetMainAnimatorIntParameterTask =
    SetMainAnimatorValueTask<int, &IMainAnimatorCustomParameterExecutor::SetIntParameter>;

// Stands apart from the template above because a trigger has no value to pass. It completes as
// soon as the trigger is set; to wait for the resulting state, use the task that also waits.
class SetMainAnimatorTriggerParameterTask final : public Sequences::AbstractTask {
 public:
  SetMainAnimatorTriggerParameterTask(IMainAnimatorCustomParameterExecutor& mainAnimator,
                                      std::string paramName)
      : mainAnimator(mainAnimator), paramName(std::move(paramName)) {}

  void Execute() override {
    mainAnimator.SetTriggerParameter(paramName);
    Complete();
  }

 private:
  IMainAnimatorCustomParameterExecutor& mainAnimator;
  std::string paramName;
};

}  // namespace Qor::Slots::MainAnimator::CustomEvents
