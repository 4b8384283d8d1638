#pragma once

#include <typeinfo>

#include "core/container.h"

namespace Plinth::Flow {

// Starts the work, and calls its argument when that is done.
using ExecuteAsyncMethod = Core::Action<Core::Action<>>;
using ExecuteSyncMethod = Core::Action<>;
using AbortMethod = Core::Action<>;

template <class Delegate>
concept AsyncDelegate = std::is_invocable_v<const Delegate&, Core::Action<>>;
template <class Delegate>
concept SyncDelegate = std::is_invocable_v<const Delegate&>;

// A delegate whose type is known only at run time.
class Callable {
 public:
  template <class Delegate>
  static Callable Of(Delegate delegate) {
    Callable callable(typeid(Delegate));
    if constexpr (AsyncDelegate<Delegate>) callable.async = ExecuteAsyncMethod::Unowned(delegate);
    if constexpr (SyncDelegate<Delegate>) callable.sync = ExecuteSyncMethod::Unowned(delegate);
    return callable;
  }

  std::string TypeName() const { return Core::ShortName(*type); }
  // These throw when the delegate has another signature.
  ExecuteAsyncMethod AsAsync() const;
  ExecuteSyncMethod AsSync() const;
  AbortMethod AsAbort() const;

 private:
  explicit Callable(const std::type_info& type) : type(&type) {}
  [[noreturn]] void ThrowMismatch(const std::string& signature) const;

  const std::type_info* type;
  ExecuteAsyncMethod async;
  ExecuteSyncMethod sync;
};

// Stands for a delegate type: it takes that type's delegate out of a container.
using CallableType = Callable (*)(Core::Container&);

template <class Delegate>
Callable ResolveCallable(Core::Container& container) {
  return Callable::Of(container.Resolve<Delegate>());
}

}  // namespace Plinth::Flow
