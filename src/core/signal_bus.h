#pragma once

#include <memory>
#include <vector>

#include "core/event.h"
#include "core/type_id.h"

namespace Core {

// Delivers signals, which are plain records, to those who subscribed to their exact type. Delivery is
// synchronous and follows the rules of Event. A bus shares the signals that its ancestors declare.
class SignalBus final : public Object {
 public:
  explicit SignalBus(SignalBus* parent = nullptr) : parent(parent) {}

  // Declaring a signal that this bus or an ancestor has declared already changes nothing, but that declaring
  // it again on this bus as requiring a subscriber makes it require one. A signal that requires a subscriber
  // is an error to fire while nobody listens.
  template <class Signal>
  void Declare(bool requireSubscriber = false) {
    Declare(IdOf<Signal>(), requireSubscriber);
  }
  template <class Signal>
  bool IsDeclared() const {
    return Find(IdOf<Signal>()) != nullptr;
  }

  // `function` is a method of the owner or a lambda; it takes `const Signal&` or nothing.
  template <class Signal, class Owner, class Function>
  Handle Subscribe(Owner* owner, Function function) {
    return Require(IdOf<Signal>()).Add(Action<const Signal&>(owner, std::move(function)).Erased());
  }

  // Harmless when there is no such subscription.
  template <class Signal, class Owner, class Method>
  void Unsubscribe(Owner* owner, Method method) {
    if (Detail::HandlerList* handlers = Find(IdOf<Signal>())) {
      handlers->Remove(Detail::KeyOf(Detail::ObjectOf(owner), method));
    }
  }

  // Throws when the signal is not declared.
  template <class Signal>
  void Fire(const Signal& signal = Signal()) const {
    Detail::HandlerList& handlers = Require(IdOf<Signal>());
    if (!handlers.HasAny()) [[unlikely]]
      ReportUnheard(IdOf<Signal>());
    handlers.template Raise<const Signal&>(signal);
  }

  // Does nothing when the signal is not declared.
  template <class Signal>
  void TryFire(const Signal& signal = Signal()) const {
    if (IsDeclared<Signal>()) Fire(signal);
  }

 private:
  void Declare(const TypeId& signal, bool requireSubscriber);
  Detail::HandlerList* Find(const TypeId& signal) const;
  Detail::HandlerList& Require(const TypeId& signal) const;
  // An error for a signal that requires a subscriber.
  void ReportUnheard(const TypeId& signal) const;

  Ref<SignalBus> parent;
  std::vector<std::unique_ptr<Detail::HandlerList>> handlersByType;
  std::vector<bool> subscriberRequired;
};

}  // namespace Core
