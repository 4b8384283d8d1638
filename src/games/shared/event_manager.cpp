/*
 * Keeps, for each event name, a list of callbacks sorted by falling priority, and runs through it
 * when the event is triggered. The caller owns the dispatch counter, which links nested dispatches
 * and lets a callback stop the innermost one by lowering it.
 */
#include "games/shared/event_manager.h"

#include <algorithm>

namespace Games::Shared {

// The sign is reversed against the numbers so that an ascending sort puts high priorities first:
// priority 5 against 1 gives -1.
std::int32_t EventResponder::CompareTo(const EventResponder* other) const {
  if (other == nullptr) return 1;
  if (other->Priority < Priority) return -1;
  if (other->Priority == Priority) return 0;
  return 1;
}

namespace Detail {
namespace {

std::int32_t Find(const EventResponders& list, const EventCallback& func) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].Callback == func) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace

void Register(EventTable& table, const std::string& name, const EventCallback& func, float priority) {
  auto found = table.events.find(name);
  if (found == table.events.end()) {
    table.events.insert_or_assign(name, EventResponders{EventResponder(func, priority)});
    found = table.events.find(name);
  } else if (Find(found->second, func) == -1) {
    found->second.emplace_back(func, priority);
  }
  // Equal priorities keep the order in which they came.
  std::stable_sort(
      found->second.begin(), found->second.end(),
      [](const EventResponder& left, const EventResponder& right) { return left.CompareTo(&right) < 0; });
}

void Remove(EventTable& table, const std::string& name, const EventCallback& func) {
  const auto found = table.events.find(name);
  if (found == table.events.end()) return;
  const std::int32_t at = Find(found->second, func);
  // The name keeps its list even when this empties it.
  if (at >= 0) found->second.erase(found->second.begin() + at);
}

void Trigger(EventTable& table, std::int32_t& triggering, const std::string& name, const EventParams& param) {
  const auto found = table.events.find(name);
  if (found == table.events.end()) return;
  const std::int32_t level = triggering;
  triggering = level + 1;
  // The live list, read again at every step: a responder registered during the dispatch joins it.
  const EventResponders& list = found->second;
  for (std::size_t i = 0; i < list.size() && triggering >= level + 1; ++i) {
    // A copy, because the callback may register or remove responders and so move the list's
    // elements while it runs.
    const EventCallback callback = list[i].Callback;
    if (callback) callback(param);
  }
  // After a halt the counter already equals `level`. For a nested dispatch, level is 1 and the
  // counter 2; a halt makes it 1, which ends this loop while the outer one, needing at least 1,
  // goes on.
  if (triggering == level + 1) triggering = level;
}

}  // namespace Detail
}  // namespace Games::Shared
