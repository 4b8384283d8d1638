/*
 * Connects named animator states to the flow tasks that wait for them. When the view is enabled,
 * it registers every named behaviour of its animator with the model, then hands over the animator
 * itself. A task files a callback under a name; when a behaviour raises that name on entry or
 * exit, the model finds the waiter, removes it and calls it. Registration must come before the
 * wait, since a wait for an unregistered name ends at once.
 */
#include "slots/animation/main_animator.h"

#include <stdexcept>

#include "slots/logging/log.h"

namespace Qor::Slots::MainAnimator::CustomEvents {

void MainAnimatorCustomMechanimEvent::Describe(Core::TypeTable<MainAnimatorCustomMechanimEvent>& type) {
  type.Base<MechanimAnimationEvent>().Field("eventName", &MainAnimatorCustomMechanimEvent::EventName);
}

// EventName is read when the event is raised, not here, so a name filled in after construction is
// the one that is sent.
MainAnimatorCustomMechanimEvent::MainAnimatorCustomMechanimEvent() {
  OnEntered.Add(this, [this] { OnEnterWithName.Raise(EventName); });
  OnExited.Add(this, [this] { OnExitWithName.Raise(EventName); });
}

void MainAnimatorCustomEventsModel::RegisterEvent(MainAnimatorCustomMechanimEvent& customEvent) {
  // For a new name this lookup adds an empty reference, which passes both checks below and is then
  // filled.
  Core::Ref<MainAnimatorCustomMechanimEvent>& known = events[customEvent.EventName];
  // OnEnable may run again for the same behaviours. Returning here keeps their handlers from being
  // added twice.
  if (known.Get() == &customEvent) return;
  if (known) throw std::invalid_argument("Two main animator events are named " + customEvent.EventName);
  known = customEvent;
  customEvent.OnEnterWithName.Add(this, [this](const std::string& name) { OnMoment(name, Moment::Entry); });
  customEvent.OnExitWithName.Add(this, [this](const std::string& name) { OnMoment(name, Moment::Exit); });
}

void MainAnimatorCustomEventsModel::SubscribeToEventOnExit(const std::string& eventName,
                                                           Core::Action<> complete) {
  Subscribe(eventName, {Moment::Exit, std::move(complete)});
}

void MainAnimatorCustomEventsModel::SubscribeToEventOnEntry(const std::string& eventName,
                                                            Core::Action<> complete) {
  Subscribe(eventName, {Moment::Entry, std::move(complete)});
}

void MainAnimatorCustomEventsModel::Subscribe(const std::string& eventName, Waiter waiter) {
  if (!events.contains(eventName)) {
    Log::ERROR(
        "MainAnimatorCustomEventsModel: {0} is not registered. MainAnimatorCustomMechanimEvent is missing "
        "from animator state",
        eventName);
    // Ends the wait so that the flow goes on, as no registered behaviour could end it.
    waiter.complete();
    return;
  }
  // The key is the name alone, so a wait for the exit of a name collides with one for its entry.
  // The earlier waiter stays in place.
  if (!waiters.emplace(eventName, std::move(waiter)).second) {
    Log::ERROR("MainAnimatorCustomEventsModel: {0} has already a callback waiting for it.", eventName);
    throw std::logic_error("A second wait for the main animator event " + eventName);
  }
}

void MainAnimatorCustomEventsModel::OnMoment(const std::string& eventName, Moment moment) {
  const auto found = waiters.find(eventName);
  // A waiter for the exit stays filed through the state's entry and is called when the state is
  // left.
  if (found == waiters.end() || found->second.moment != moment) return;
  // Forgotten first, since the next task may wait for the same name.
  const Core::Action<> complete = std::move(found->second.complete);
  waiters.erase(found);
  complete();
}

void MainAnimatorCustomEventsView::Describe(Core::TypeTable<MainAnimatorCustomEventsView>& type) {
  type.Base<Engine::Component>().Inject(&MainAnimatorCustomEventsView::Init);
}

void MainAnimatorCustomEventsView::OnEnable() {
  Engine::Animator& animator = GetNode().Require<Engine::Animator>();
  for (auto* behaviour : animator.Behaviours<MainAnimatorCustomMechanimEvent>())
    model->RegisterEvent(*behaviour);
  model->SetAnimator(animator);
}

void WaitForMainAnimatorCustomAnimationEventTask::Execute() {
  // Equal flags mean both or neither, so this one comparison rejects both cases.
  if (onEntry == onExit)
    throw std::invalid_argument(
        "WaitForMainAnimatorCustomAnimationEventTask: You must pick OnEntry or OnExit");
  const Core::Action<> complete{this, [this] { Complete(); }};
  if (onEntry) {
    model.SubscribeToEventOnEntry(eventName, complete);
  } else {
    model.SubscribeToEventOnExit(eventName, complete);
  }
}

void SetMainAnimatorTriggerParameterAndWaitTask::Execute() {
  // The wait is filed before the trigger is set, so that a state entered because of the trigger
  // cannot slip past unheard.
  WaitForMainAnimatorCustomAnimationEventTask::Execute();
  mainAnimator.SetTriggerParameter(paramName);
}

}  // namespace Qor::Slots::MainAnimator::CustomEvents
