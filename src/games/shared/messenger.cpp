/*
 * Keeps lists of listeners by message name and calls them in the order they were added. The lists
 * sit in a table local to the current runtime, which adding, removing and broadcasting share.
 * Removing and broadcasting first drop the listeners whose owners have gone.
 */
#include "games/shared/messenger.h"

#include <algorithm>
#include <vector>

#include "core/ordered_map.h"
#include "core/runtime.h"

namespace Games::Shared {
namespace {

struct Table {
  Core::OrderedMap<std::string, std::vector<Messenger::Listener>> listeners;
};

// Returns null for a name that never had a listener; a name whose listeners have all gone gives an
// empty list instead.
std::vector<Messenger::Listener>* Live(const std::string& name) {
  Table& table = Core::Runtime::Current().Local<Table>();
  const auto found = table.listeners.find(name);
  if (found == table.listeners.end()) return nullptr;
  // Listeners whose owners have gone are dropped here.
  std::erase_if(found->second, [](const Messenger::Listener& listener) { return !listener; });
  return &found->second;
}

}  // namespace

void Messenger::AddListener(const std::string& name, const Listener& listener) {
  Table& table = Core::Runtime::Current().Local<Table>();
  // Inserted only when absent, because insert_or_assign would replace the listeners already there.
  if (table.listeners.find(name) == table.listeners.end()) table.listeners.insert_or_assign(name, {});
  table.listeners.find(name)->second.push_back(listener);
}

void Messenger::RemoveListener(const std::string& name, const Listener& listener) {
  std::vector<Listener>* listeners = Live(name);
  if (listeners == nullptr) return;
  const auto found = std::ranges::find(*listeners, listener);
  // Erases one match, so a listener added twice needs two removals.
  if (found != listeners->end()) listeners->erase(found);
}

void Messenger::Broadcast(const std::string& name, MessengerMode mode) {
  Broadcast(name, std::string(), mode);
}

void Messenger::Broadcast(const std::string& name, const std::string& argument, MessengerMode mode) {
  const std::vector<Listener>* listeners = Live(name);
  if (listeners == nullptr || listeners->empty()) {
    if (mode == MessengerMode::RequireListener) {
      Core::Log(Core::LogLevel::Error, "Broadcasting message \"" + name + "\" but no listener found.");
    }
    return;
  }
  // Over a copy, so that a listener may add or remove listeners.
  const std::vector<Listener> snapshot = *listeners;
  for (const Listener& listener : snapshot) listener(argument);
}

}  // namespace Games::Shared
