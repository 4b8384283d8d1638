/*
 * Keeps the handlers of a ticker and calls them with the frame's time. Removal only empties a
 * place, and the next pass erases the empty ones before it starts.
 */
#include "plinth/utils/ticker.h"

#include <algorithm>

#include "core/runtime.h"

namespace Plinth::Utils {

Core::Handle TickList::Add(const Handler& handler) {
  // An empty handler is not stored, and its handle is empty too.
  if (!handler) return {};
  registeredTickables.push_back(handler);
  return Core::Handle(handler.Erased().closure);
}

void TickList::Remove(const Handler& handler) {
  const auto found = std::ranges::find(registeredTickables, handler);
  if (found != registeredTickables.end()) found->Take();
}

void TickList::Clear() {
  for (std::size_t index = 0; index < registeredTickables.size(); ++index) registeredTickables[index].Take();
}

void TickList::Raise(float seconds) {
  std::erase_if(registeredTickables, [](const Handler& handler) { return !handler; });
  // Walks by index and reads the size anew each time, because a handler may add others and make
  // the vector reallocate.
  for (std::size_t index = 0; index < registeredTickables.size(); ++index) {
    // A copy stays callable even when the handler removes itself or the vector moves.
    const Handler running = registeredTickables[index];
    if (!running) continue;
    running(seconds);
    if (!registeredTickables[index]) return;
  }
}

void Ticker::Tick() {
  SecondsTicked.Raise(Core::Time().delta);
}

}  // namespace Plinth::Utils
