/*
 * Hands out a delegate of run-time type under the signature the caller asks for, or throws a
 * logic_error naming its type.
 */
#include "plinth/flow/callable.h"

#include <stdexcept>

namespace Plinth::Flow {

ExecuteAsyncMethod Callable::AsAsync() const {
  if (!async) ThrowMismatch("void ExecuteAsyncMethod(Action Completed)");
  return async;
}

ExecuteSyncMethod Callable::AsSync() const {
  if (!sync) ThrowMismatch("void ExecuteSyncMethod()");
  return sync;
}

AbortMethod Callable::AsAbort() const {
  // An abort has the same shape as a synchronous call, so both share `sync`.
  if (!sync) ThrowMismatch("void AbortMethod()");
  return sync;
}

void Callable::ThrowMismatch(const std::string& signature) const {
  throw std::logic_error("The delegate " + Core::FullName(*type) +
                         " does not match signature : " + signature);
}

}  // namespace Plinth::Flow
