#pragma once

#include <cstddef>
#include <vector>

#include "core/callback.h"

namespace Core {
namespace Detail {

// The untyped half of Event: a handler list that is copied only when it changes during a raise.
class HandlerList {
  struct Shared {
    std::vector<ClosurePointer> handlers;
    std::uint32_t holders = 1;
  };

 public:
  // The handlers as they were when a raise began. It may outlive the event.
  class Snapshot {
   public:
    explicit Snapshot(const HandlerList& list) : shared(list.shared) { ++shared->holders; }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() {
      if (--shared->holders == 0) Free(shared);
    }

    const ClosurePointer* begin() const { return shared->handlers.data(); }
    const ClosurePointer* end() const { return begin() + shared->handlers.size(); }

   private:
    Shared* shared;
  };

  HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;
  HandlerList(HandlerList&& other) noexcept : shared(std::exchange(other.shared, nullptr)) {}
  HandlerList& operator=(HandlerList&& other) noexcept {
    std::swap(shared, other.shared);
    return *this;
  }
  ~HandlerList() { Clear(); }

  Handle Add(const ClosurePointer& handler);
  void Remove(const ClosurePointer& handler);
  void Remove(const MethodKey& key);
  void RemoveAll(const Object* owner);
  bool Contains(const MethodKey& key) const;
  std::size_t Count() const;
  bool HasAny() const;
  void Clear();

  template <class... Arguments>
  void Raise(Arguments... arguments) const {
    if (shared == nullptr) return;
    for (const ClosurePointer& handler : Snapshot(*this)) {
      Closure& closure = *handler.closure;
      if (closure.IsActive())
        reinterpret_cast<void (*)(Closure&, Arguments...)>(closure.thunk)(closure, arguments...);
    }
  }

  bool HasStorage() const { return shared != nullptr; }

 private:
  static void Free(Shared* shared);
  std::vector<ClosurePointer>& Edit();
  template <class Predicate>
  void RemoveLast(Predicate matches);

  Shared* shared = nullptr;
};

void LogCurrentException();

}  // namespace Detail

// Calls its handlers in subscription order over a snapshot: one added during a raise waits for the next, and
// one removed during a raise is still called in it. A handler whose owner has retired or whose handle was
// cancelled is never called. Duplicates are allowed. An exception stops the raise and reaches the raiser.
template <class... Arguments>
class Event {
 public:
  using Handler = Action<Arguments...>;

  // `function` is a method of the owner or a lambda; it takes all of the arguments or none.
  template <class Owner, class Function>
  Handle Add(Owner* owner, Function function) {
    return Add(Handler(owner, std::move(function)));
  }
  // Cancelling the handle ends every copy of the callback.
  Handle Add(const Handler& handler) { return handlers.Add(handler.Erased()); }

  // Removes the latest matching registration, if there is one.
  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    handlers.Remove(Detail::KeyOf(Detail::ObjectOf(owner), method));
  }
  void Remove(const Handler& handler) { handlers.Remove(handler.Erased()); }

  template <class Owner>
  void RemoveAll(Owner* owner) {
    handlers.RemoveAll(Detail::ObjectOf(owner));
  }
  void Clear() { handlers.Clear(); }

  template <class Owner, class Method>
  bool Contains(Owner* owner, Method method) const {
    return handlers.Contains(Detail::KeyOf(Detail::ObjectOf(owner), method));
  }
  std::size_t Count() const { return handlers.Count(); }

  void Raise(Detail::Pass<Arguments>... arguments) const {
    handlers.Raise<Detail::Pass<Arguments>...>(arguments...);
  }

  // Removes the present handlers, then calls them.
  void RaiseOnce(Detail::Pass<Arguments>... arguments) {
    const Event taken = std::move(*this);
    taken.Raise(arguments...);
  }

  // For the frame loop: logs each handler's exception and goes on with the next.
  void RaiseGuarded(Detail::Pass<Arguments>... arguments) const {
    if (!handlers.HasStorage()) return;
    for (const Detail::ClosurePointer& handler : Detail::HandlerList::Snapshot(handlers)) {
      try {
        Detail::Closure& closure = *handler.closure;
        if (closure.IsActive())
          reinterpret_cast<typename Handler::Thunk>(closure.thunk)(closure, arguments...);
      } catch (...) {
        Detail::LogCurrentException();
      }
    }
  }

 private:
  Detail::HandlerList handlers;
};

}  // namespace Core
