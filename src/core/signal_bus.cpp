/*
 * Looks up the list of handlers for a signal by the index of its type, first on the bus itself and
 * then outwards through its parents; the nearest list found serves the signal. An empty slot means
 * that this bus does not declare it. Subscribing and firing go through Require, so both throw when
 * the whole chain has no list.
 */
#include "core/signal_bus.h"

#include "core/runtime.h"

namespace Core {
namespace {

[[noreturn, gnu::noinline]] void ThrowUndeclaredSignal(const TypeId& signal) {
  throw std::logic_error("The signal " + FullName(signal.type) + " is not declared");
}

}  // namespace

void SignalBus::Declare(const TypeId& signal, bool requireSubscriber) {
  // Declared again on this bus as requiring a subscriber, it requires one.
  if (signal.index < handlersByType.size() && handlersByType[signal.index]) {
    if (requireSubscriber) subscriberRequired[signal.index] = true;
    return;
  }
  // An ancestor's list is shared instead of shadowed by a new one, and requireSubscriber has no
  // effect in that case.
  if (Find(signal) != nullptr) return;
  if (signal.index >= handlersByType.size()) {
    // Both vectors grow together, so one bounds check on the index covers both.
    handlersByType.resize(signal.index + 1);
    subscriberRequired.resize(signal.index + 1);
  }
  handlersByType[signal.index] = std::make_unique<Detail::HandlerList>();
  subscriberRequired[signal.index] = requireSubscriber;
}

void SignalBus::ReportUnheard(const TypeId& signal) const {
  for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent.Get()) {
    const auto& lists = bus->handlersByType;
    // Skips to the same bus whose list Find returns, so the flag and the handlers come from one
    // declaration.
    if (signal.index >= lists.size() || !lists[signal.index]) continue;
    if (bus->subscriberRequired[signal.index])
      LogError("The signal " + FullName(signal.type) + " was fired with nobody subscribed");
    return;
  }
}

Detail::HandlerList* SignalBus::Find(const TypeId& signal) const {
  for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent.Get()) {
    const auto& lists = bus->handlersByType;
    if (signal.index < lists.size() && lists[signal.index]) return lists[signal.index].get();
  }
  return nullptr;
}

Detail::HandlerList& SignalBus::Require(const TypeId& signal) const {
  Detail::HandlerList* handlers = Find(signal);
  if (handlers == nullptr) ThrowUndeclaredSignal(signal);
  return *handlers;
}

}  // namespace Core
