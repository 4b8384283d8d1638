/*
 * Implements a wait that adds up ticks, and a table that calls back by animation event name.
 */
#include "slots/animation/wait_tasks.h"

#include <stdexcept>

namespace Qor::Slots::Animation {

void WaitForSecondsTask::Wait() {
  waiting = true;
  // Starts from zero each time, so a repeated run waits its full length.
  elapsed = 0;
  ticker.SecondsTicked.Add(&run, [this](float seconds) { OnTick(seconds); });
}

void WaitForSecondsTask::OnTick(float seconds) {
  elapsed += seconds;
  // With Seconds at 1 and ticks of 0.4, the sum goes 0.4, 0.8, 1.2 and the third tick completes.
  if (elapsed >= Seconds) Complete();
}

void WaitForSecondsTask::Complete() {
  // Cleared first, so an abort during completion does nothing.
  waiting = false;
  EventTask::Complete();
}

void GenericAnimationEventModel::NotifyAnimationEvent(const std::string& name) {
  const auto found = callbacks.find(name);
  if (found == callbacks.end())
    throw std::runtime_error("GenericAnimationEventModel does not have a callback for event: " + name);
  found->second();
}

void GenericAnimationEventModel::SubscribeToAnimationEvent(const std::string& name, Core::Action<> action) {
  callbacks[name] = std::move(action);
}

void GenericAnimationEventListener::Describe(Core::TypeTable<GenericAnimationEventListener>& type) {
  type.Base<Engine::Component>()
      .Inject(&GenericAnimationEventListener::Init)
      .Method("NotifyAnimationEvent", &GenericAnimationEventListener::NotifyAnimationEvent);
}

}  // namespace Qor::Slots::Animation
