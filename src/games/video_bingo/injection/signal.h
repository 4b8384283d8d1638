// The game's own synchronous signals. Each signal type is an empty class over one member of the family:
//
//   class ScreenLoadedSignal final : public Signal<ENUM_SCREEN_TYPE> {};
//   screenLoaded.AddListener(this, &HudMediator::OnScreenLoaded);   // ends with this mediator
//   screenLoaded.Dispatch(ENUM_SCREEN_TYPE::MAIN_GAME);
//
// Dispatch calls the persistent listeners in the order of adding, then the once-listeners, then the untyped
// listeners with the arguments boxed in an array, all before it returns. Adding a listener that is present
// (the same method of the same object, or the same callback) does nothing.
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/callback.h"

namespace com::qorgames::videobingo::injection {

class IBaseSignal;

// The arguments of a dispatch, boxed; a signal without arguments passes none at all.
using SignalArguments = std::vector<std::any>;
using BaseListener = Core::Action<IBaseSignal&, const SignalArguments*>;

namespace Detail {

// An immutable list of callbacks of one signature: every change makes a new list, and an empty one is none,
// so that a dispatch that has read a list is not disturbed by changes that its listeners make.
class ListenerList {
 public:
  using Items = std::vector<Core::Detail::ClosurePointer>;

  // Appends the callback unless the list holds an equal one.
  void AddUnique(const Core::Detail::ClosurePointer& callback);
  void Remove(const Core::Detail::ClosurePointer& callback);
  void Clear() { items.reset(); }
  bool Empty() const { return items == nullptr; }
  std::size_t Count() const { return items == nullptr ? 0 : items->size(); }

  // The list as it stands; a dispatch holds on to it.
  std::shared_ptr<const Items> Read() const { return items; }
  void Write(std::shared_ptr<const Items> list) { items = list != nullptr && list->empty() ? nullptr : list; }

  template <class... Arguments>
  static void Call(const std::shared_ptr<const Items>& list, Arguments... arguments) {
    if (list == nullptr) return;
    for (const Core::Detail::ClosurePointer& callback : *list) {
      Core::Detail::Closure& closure = *callback.closure;
      if (closure.IsActive())
        reinterpret_cast<void (*)(Core::Detail::Closure&, Arguments...)>(closure.thunk)(closure,
                                                                                        arguments...);
    }
  }

 private:
  std::shared_ptr<const Items> items;
};

// Marks a dispatch that is calling once-listeners, so that a dispatch made from one of them skips that phase
// instead of calling the same once-listeners again without end.
class OncePhase {
 public:
  explicit OncePhase(bool& flag) : flag(flag) { flag = true; }
  OncePhase(const OncePhase&) = delete;
  OncePhase& operator=(const OncePhase&) = delete;
  ~OncePhase() { flag = false; }

 private:
  bool& flag;
};

}  // namespace Detail

class IBaseSignal {
 public:
  virtual ~IBaseSignal() = default;

  virtual void Dispatch(const SignalArguments* arguments) = 0;
  virtual void AddListener(const BaseListener& callback) = 0;
  virtual void AddOnce(const BaseListener& callback) = 0;
  virtual void RemoveListener(const BaseListener& callback) = 0;
  virtual void RemoveAllListeners() = 0;
  // The argument types, in order.
  virtual std::vector<std::type_index> GetTypes() const = 0;
};

class ISignal {
 public:
  virtual ~ISignal() = default;

  // The persistent list of the signal's own signature, boxed; empty when there are no listeners.
  virtual std::any UntypedListener() const = 0;
  // Throws std::bad_any_cast, and changes nothing, for a list of another signature. An empty value empties
  // it.
  virtual void SetUntypedListener(const std::any& list) = 0;
  virtual void RemoveAllListeners() = 0;
};

// The base of every signal, with the untyped listeners that every dispatch reaches last.
class BaseSignal : public Core::Object, public IBaseSignal {
 public:
  void Dispatch(const SignalArguments* arguments) override;
  void AddListener(const BaseListener& callback) override { baseListener.AddUnique(callback.Erased()); }
  void AddOnce(const BaseListener& callback) override { onceBaseListener.AddUnique(callback.Erased()); }
  void RemoveListener(const BaseListener& callback) override { baseListener.Remove(callback.Erased()); }
  void RemoveAllListeners() override;
  std::vector<std::type_index> GetTypes() const override { return {}; }

 protected:
  bool callingOnce = false;

 private:
  Detail::ListenerList baseListener;
  Detail::ListenerList onceBaseListener;
};

// The family: a signal with up to four arguments.
template <class... Arguments>
class Signal : public BaseSignal, public ISignal {
  static_assert(sizeof...(Arguments) <= 4, "A signal has at most four arguments");

 public:
  using Callback = Core::Action<Arguments...>;
  // A list of this signature's callbacks; false when empty.
  struct ListenerList {
    std::shared_ptr<const Detail::ListenerList::Items> items;
    explicit operator bool() const { return items != nullptr; }
  };
  using BaseSignal::AddListener;
  using BaseSignal::AddOnce;
  using BaseSignal::Dispatch;
  using BaseSignal::RemoveListener;

  // `function` is a method of the owner or a lambda; the listener ends with its owner.
  template <class Owner, class Function>
  void AddListener(Owner* owner, Function function) {
    if constexpr (kUntyped<Function>) {
      AddListener(BaseListener(owner, std::move(function)));
    } else {
      AddListener(Callback(owner, std::move(function)));
    }
  }
  void AddListener(const Callback& callback) { listener.AddUnique(callback.Erased()); }

  template <class Owner, class Function>
  void AddOnce(Owner* owner, Function function) {
    if constexpr (kUntyped<Function>) {
      AddOnce(BaseListener(owner, std::move(function)));
    } else {
      AddOnce(Callback(owner, std::move(function)));
    }
  }
  // A callback may be both persistent and once; the next dispatch then calls it twice.
  void AddOnce(const Callback& callback) { onceListener.AddUnique(callback.Erased()); }

  // From the persistent list only: a once-listener still runs at the next dispatch.
  template <class Owner, class Method>
  void RemoveListener(Owner* owner, Method method) {
    RemoveListener(Callback(owner, method));
  }
  void RemoveListener(const Callback& callback) { listener.Remove(callback.Erased()); }

  void RemoveAllListeners() override {
    listener.Clear();
    onceListener.Clear();
    BaseSignal::RemoveAllListeners();
  }

  // A listener that throws stops the dispatch there; the once-listeners then wait for the next one.
  void Dispatch(Core::Detail::Pass<Arguments>... arguments) {
    Detail::ListenerList::Call<Core::Detail::Pass<Arguments>...>(listener.Read(), arguments...);
    if (!callingOnce) {
      const auto once = onceListener.Read();
      {
        const Detail::OncePhase phase(callingOnce);
        Detail::ListenerList::Call<Core::Detail::Pass<Arguments>...>(once, arguments...);
      }
      onceListener.Clear();
    }
    if constexpr (sizeof...(Arguments) == 0) {
      BaseSignal::Dispatch(nullptr);
    } else {
      const SignalArguments boxed{std::any(Arguments(arguments))...};
      BaseSignal::Dispatch(&boxed);
    }
  }

  std::vector<std::type_index> GetTypes() const override { return {std::type_index(typeid(Arguments))...}; }

  // The persistent list; null when it is empty.
  ListenerList Listener() const { return {listener.Read()}; }
  void SetListener(ListenerList list) { listener.Write(std::move(list.items)); }

  std::any UntypedListener() const override { return listener.Empty() ? std::any() : std::any(Listener()); }
  void SetUntypedListener(const std::any& list) override {
    listener.Write(list.has_value() ? std::any_cast<ListenerList>(list).items : nullptr);
  }

 private:
  // A lambda that takes the signal and the boxed arguments is an untyped listener.
  template <class Function>
  static constexpr bool kUntyped = Core::Detail::Callable<Function, IBaseSignal&, const SignalArguments*>;

  Detail::ListenerList listener;
  Detail::ListenerList onceListener;
};

// The argument types of a signal type, as a tuple: `SignalArgumentsOf<LoadScreenSignal>`.
template <class... Arguments>
std::tuple<Arguments...> SignalArgumentsOfFamily(const Signal<Arguments...>*);
template <class S>
using SignalArgumentsOf = decltype(SignalArgumentsOfFamily(static_cast<const S*>(nullptr)));

}  // namespace com::qorgames::videobingo::injection
