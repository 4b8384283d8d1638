/*
 * Keeps a list of handlers for each event name and calls them when the event is triggered, at once
 * or after a delay counted down in the update. One bus lives in the scene, is created on first
 * need and is found through a slot local to the runtime. Deliveries and changes to the handlers
 * share a lock that the same thread may take again, so a handler can subscribe or unsubscribe
 * during its own call.
 */
#include "games/kestrel_spin/event_bus.h"

#include <limits>
#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::KestrelSpin {
namespace {

// What every bus shares: the one in the scene, and the locks of all deliveries and changes of handlers.
struct BusSlot {
  Core::Ref<EventManagerTyped> instance;
  std::recursive_mutex readLock;
  std::recursive_mutex writeLock;
};

BusSlot& Slot() {
  return Core::Runtime::Current().Local<BusSlot>();
}

}  // namespace

// Counts one delivery and tells whether the handler is used up: a count of 1 falls to 0 and gives
// true after the first call, while the unlimited value is never counted down.
bool HandlerBase::EnforceLifetime() {
  if (_autoUnsubscribeCount == EventManagerTyped::AUTO_UNSUBSCRIBE_UNLIMITED) return false;
  --_autoUnsubscribeCount;
  return _autoUnsubscribeCount <= 0;
}

bool ScheduledEvent::ElapseTime(float seconds) {
  time -= seconds;
  // The limit is the smallest normal positive float, in effect zero: 0.5 seconds with frames of
  // 0.2 is due in the third frame.
  return time <= std::numeric_limits<float>::min();
}

void ScheduledEvent::Trigger() const {
  EventManagerTyped::InternalTrigger(evt, parameters);
}

void EventManagerTyped::Describe(Core::TypeTable<EventManagerTyped>& type) {
  type.Base<Component>();
}

void EventManagerTyped::OnCreate() {
  BusSlot& slot = Slot();
  if (!slot.instance) slot.instance = Core::Ref<EventManagerTyped>(*this);
  // The first bus keeps the slot; a later one destroys its own node.
  if (slot.instance.Get() != this) {
    Plinth::Logger::QorLog::LogError("Multiple instances of EventManagerTyped were created!");
    GetNode().Destroy();
  }
}

void EventManagerTyped::OnDestroy() {
  BusSlot& slot = Slot();
  // The test keeps a surplus bus from emptying the slot of the real one.
  if (slot.instance.Get() == this) slot.instance = nullptr;
}

EventManagerTyped& EventManagerTyped::Instance() {
  BusSlot& slot = Slot();
  // Relies on OnCreate to fill the slot before the next line reads it.
  if (!slot.instance) Engine::Scene::Current().CreateNode("EventManagerTyped").Add<EventManagerTyped>();
  return *slot.instance;
}

bool EventManagerTyped::Exists() {
  return static_cast<bool>(Slot().instance);
}

// The handlers already listed fix the parameter types of an event; other types or the same handler
// twice throw. Once the list is empty, new types are accepted.
void EventManagerTyped::AddHandler(std::shared_ptr<IHandler> handler) {
  const std::scoped_lock lock(Slot().writeLock);
  const auto found = _handlers.find(handler->eventName());
  if (found == _handlers.end()) {
    _handlers[handler->eventName()].push_back(std::move(handler));
    return;
  }
  std::vector<std::shared_ptr<IHandler>>& list = found->second;
  if (!list.empty() && !list.front()->Compatible(*handler))
    throw std::logic_error("Subscribing for event " + handler->eventName() +
                           " with mismatched type parameters!");
  for (const auto& existing : list) {
    if (existing->Same(*handler))
      throw std::logic_error("Subscribing for event " + handler->eventName() + " multiple times.");
  }
  list.push_back(std::move(handler));
}

void EventManagerTyped::RemoveHandler(const IHandler& handler) {
  const std::scoped_lock lock(Slot().writeLock);
  std::vector<std::shared_ptr<IHandler>>& list = GetHandlers(handler.eventName());
  // Runs backwards so that erasing an entry does not shift those still to be looked at.
  for (std::size_t index = list.size(); index-- > 0;) {
    if (list[index]->Same(handler)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::vector<std::shared_ptr<IHandler>>& EventManagerTyped::GetHandlers(const std::string& key) {
  const std::scoped_lock lock(Slot().readLock);
  const auto found = _handlers.find(key);
  if (found != _handlers.end()) return found->second;
  thread_local std::vector<std::shared_ptr<IHandler>> none;
  // Cleared at each miss, so that nothing a caller put into the shared empty list is seen by the
  // next.
  none.clear();
  return none;
}

// Each handler is called once, if it is still subscribed when its turn comes: one that leaves during the
// delivery cannot make the next one miss it, one added during the delivery is called at its end, and one
// that leaves and subscribes again from its own call is not called twice.
void EventManagerTyped::InternalTrigger(const std::string& evt, const Parameters& parameters) {
  // Without a bus the event is dropped; none is created for it.
  if (!Exists()) return;
  EventManagerTyped& bus = Instance();
  const std::scoped_lock lock(Slot().writeLock);
  std::vector<std::shared_ptr<IHandler>> called;
  for (;;) {
    std::shared_ptr<IHandler> next;
    // The search starts anew after each call, since the call may have changed the list and made
    // its iterators invalid.
    for (const auto& handler : bus.GetHandlers(evt)) {
      const auto same = [&handler](const std::shared_ptr<IHandler>& done) { return done->Same(*handler); };
      if (std::ranges::none_of(called, same)) {
        next = handler;
        break;
      }
    }
    if (!next) return;
    // This shared pointer also keeps the handler alive if it unsubscribes during its call.
    called.push_back(next);
    // A mismatch ends the delivery, so the handlers after this one are not called.
    if (!next->Handle(parameters)) throw std::invalid_argument("Incorrect parameters for event " + evt);
    if (auto* base = dynamic_cast<HandlerBase*>(next.get()); base != nullptr && base->EnforceLifetime())
      bus.RemoveHandler(*next);
  }
}

// Due events are first moved out of `_scheduled` and only then triggered, so no handler runs while
// that list is being walked. The walk is backwards, so of two due in one frame the later entry
// goes first.
void EventManagerTyped::OnUpdate() {
  const float seconds = Core::Time().delta;
  for (std::size_t index = _scheduled.size(); index-- > 0;) {
    if (!_scheduled[index].ElapseTime(seconds)) continue;
    _frameScheduled.push_back(std::move(_scheduled[index]));
    _scheduled.erase(_scheduled.begin() + static_cast<std::ptrdiff_t>(index));
  }
  while (!_frameScheduled.empty()) {
    // Taken off the queue before the call, so an exception cannot leave it there to be sent again.
    const ScheduledEvent due = std::move(_frameScheduled.front());
    _frameScheduled.pop_front();
    due.Trigger();
  }
}

}  // namespace Qor::Slots::KestrelSpin
