/*
 * Ends closures that have lost their last use, and compares callbacks.
 */
#include "core/callback.h"

namespace Core::Detail {

void Closure::Discard() {
  Detach();
  DropPayload();
  Release();
}

bool ClosurePointer::operator==(const ClosurePointer& other) const {
  // Two inactive callbacks are equal whatever they held. A lambda's key has no object, so it
  // matches only its own closure.
  if (!IsActive() || !other.IsActive()) return IsActive() == other.IsActive();
  return closure == other.closure || (closure->key.object != nullptr && closure->key == other.closure->key);
}

void ThrowEmptyCallback() {
  throw MissingObjectError("The callback is empty and its result has no default");
}

}  // namespace Core::Detail
