#pragma once

#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/object.h"
#include "core/traits.h"

namespace Core {
namespace Detail {

// How an argument travels to a handler: scalars and references as they are, the rest by const reference.
template <class T>
using Pass = std::conditional_t<std::is_scalar_v<T> || std::is_reference_v<T>, T, const T&>;

// Identifies "this method of that object". It is empty for a lambda.
struct MethodKey {
  const Object* object = nullptr;
  std::array<std::uintptr_t, 2> method{};

  bool operator==(const MethodKey&) const = default;
};

template <class Method>
MethodKey KeyOf(const Object* object, Method method) {
  static_assert(sizeof(Method) == sizeof(MethodKey::method));
  MethodKey key{object};
  std::memcpy(key.method.data(), &method, sizeof(method));
  return key;
}

// A callable and its owner, with the signature erased.
class Closure : public Tie {
 public:
  using Thunk = void (*)();

  void AddUse() { ++uses; }
  void RemoveUse() {
    if (--uses == 0) Discard();
  }

  Thunk thunk = nullptr;
  MethodKey key;

 protected:
  using Tie::Tie;

 private:
  void Discard();

  std::uint32_t uses = 0;
};

// The untyped half of Callback.
class ClosurePointer {
 public:
  ClosurePointer() = default;
  explicit ClosurePointer(Closure* closure) : closure(closure) {
    if (closure != nullptr) closure->AddUse();
  }
  ClosurePointer(const ClosurePointer& other) : ClosurePointer(other.closure) {}
  ClosurePointer(ClosurePointer&& other) noexcept : closure(std::exchange(other.closure, nullptr)) {}
  ClosurePointer& operator=(ClosurePointer other) noexcept {
    std::swap(closure, other.closure);
    return *this;
  }
  ~ClosurePointer() {
    if (closure != nullptr) closure->RemoveUse();
  }

  bool IsActive() const { return closure != nullptr && closure->IsActive(); }
  // The same closure, or the same method of the same object.
  bool operator==(const ClosurePointer& other) const;

  Closure* closure = nullptr;
};

// Whether the function takes these arguments, as std::is_invocable says, but asked of the compiler alone:
// each argument is what a function returning its type gives.
template <class Function, class... Arguments>
concept Callable = requires(Function& function) { function(static_cast<Arguments (*)()>(nullptr)()...); };

template <class Function>
class FunctionClosure final : public Closure {
 public:
  FunctionClosure(const Object* owner, Function function) : Closure(owner) {
    if (IsActive()) {
      new (storage) Function(std::move(function));
      held = true;
    }
  }
  ~FunctionClosure() override { DropPayload(); }

  template <class Result, class... Arguments>
  static Result Call(Closure& self, Arguments... arguments) {
    Function& function = static_cast<FunctionClosure&>(self).Held();
    if constexpr (Callable<Function, Arguments...>) {
      return static_cast<Result>(function(static_cast<Arguments>(arguments)...));
    } else {
      return static_cast<Result>(function());
    }
  }

 private:
  Function& Held() { return *std::launder(reinterpret_cast<Function*>(storage)); }
  void DropPayload() override {
    if (!held) return;
    held = false;
    Held().~Function();
  }

  alignas(Function) unsigned char storage[sizeof(Function)];
  bool held = false;
};

template <class Target, class Method>
struct BoundMethod {
  Target* target;
  Method method;

  template <class... Arguments>
    requires requires(Target* target, Method method, Arguments&&... values) {
      (target->*method)(static_cast<Arguments&&>(values)...);
    }
  decltype(auto) operator()(Arguments&&... arguments) const {
    return (target->*method)(std::forward<Arguments>(arguments)...);
  }
};

template <class Function>
struct KeptFunction : Function {
  Strong kept;
};

template <class Function, class Target, class... Arguments>
concept Handler =
    Callable<Function, Arguments...> || Callable<Function> ||
    (kMemberFunctionPointer<Function> &&
     (Callable<BoundMethod<Target, Function>, Arguments...> || Callable<BoundMethod<Target, Function>>));

[[noreturn]] void ThrowEmptyCallback();

}  // namespace Detail

template <class Signature>
class Callback;

// A stored call that ends with its owner: `{this, &View::OnReply}` or `{this, [this](int n) { ... }}`.
// The handler takes all of the arguments or none. Calling an empty or ended callback does nothing and gives
// a default result, and a callback may be replaced while it runs. Copies are cheap and share one closure.
template <class Result, class... Arguments>
class Callback<Result(Arguments...)> {
 public:
  using Thunk = Result (*)(Detail::Closure&, Detail::Pass<Arguments>...);

  Callback() = default;
  Callback(std::nullptr_t) {}
  // The callback whose Erased() this is. It must have been a callback of this signature.
  explicit Callback(Detail::ClosurePointer erased) : pointer(std::move(erased)) {}

  template <class Owner, Detail::Handler<Owner, Detail::Pass<Arguments>...> Function>
  Callback(Owner* owner, Function function) {
    const Object* object = Detail::ObjectOf(owner);
    if (object == nullptr) return;
    if constexpr (Detail::kMemberFunctionPointer<Function>) {
      Store(object, Detail::BoundMethod<Owner, Function>{owner, function});
      pointer.closure->key = Detail::KeyOf(object, function);
    } else {
      Store(object, std::move(function));
    }
  }

  // Keeps the owner alive for as long as the callback is held: `{Core::Own(this), &Command::OnReply}`.
  template <class Owner, Detail::Handler<Owner, Detail::Pass<Arguments>...> Function>
  Callback(const Own<Owner>& owner, Function function) {
    const Detail::Strong kept(owner.AsObject());
    if constexpr (Detail::kMemberFunctionPointer<Function>) {
      using Bound = Detail::BoundMethod<Owner, Function>;
      Store(kept.object, Detail::KeptFunction<Bound>{Bound{owner.Get(), function}, kept});
      pointer.closure->key = Detail::KeyOf(kept.object, function);
    } else {
      Store(kept.object, Detail::KeptFunction<Function>{std::move(function), kept});
    }
  }

  // For a function that touches nothing which could end before it does.
  template <class Function>
  static Callback Unowned(Function function) {
    Callback callback;
    callback.Store(nullptr, std::move(function));
    return callback;
  }

  Result operator()(Detail::Pass<Arguments>... arguments) const {
    if (!pointer.IsActive()) {
      if constexpr (std::is_void_v<Result> || std::is_default_constructible_v<Result>) {
        return Result();
      } else {
        Detail::ThrowEmptyCallback();
      }
    }
    const Detail::ClosurePointer running = pointer;
    return reinterpret_cast<Thunk>(running.closure->thunk)(*running.closure, arguments...);
  }

  explicit operator bool() const { return pointer.IsActive(); }
  bool operator==(const Callback& other) const { return pointer == other.pointer; }

  // Empties this callback and returns what it held, for calls that must happen once: `done.Take()()`.
  Callback Take() { return std::exchange(*this, nullptr); }

  const Detail::ClosurePointer& Erased() const { return pointer; }

 private:
  template <class Function>
  void Store(const Object* owner, Function function) {
    using Stored = Detail::FunctionClosure<Function>;
    const Thunk thunk = &Stored::template Call<Result, Detail::Pass<Arguments>...>;
    pointer = Detail::ClosurePointer(new Stored(owner, std::move(function)));
    pointer.closure->thunk = reinterpret_cast<Detail::Closure::Thunk>(thunk);
  }

  Detail::ClosurePointer pointer;
};

template <class... Arguments>
using Action = Callback<void(Arguments...)>;

}  // namespace Core
