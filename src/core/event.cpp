/*
 * Keeps the handlers of an event in a counted block that a running raise shares through its
 * Snapshot. Changes go through Edit, which first splits off a private copy if a snapshot holds the
 * block and then drops ended handlers. Releasing a closure can run code that comes back to the
 * same list, so closures are let go only once the list is consistent again. The count is a plain
 * integer, so a list and its raises must stay on one thread.
 */
#include "core/event.h"

#include <algorithm>

namespace Core::Detail {

void HandlerList::Free(Shared* shared) {
  delete shared;
}

// Ended handlers are dropped here, so a list never grows beyond the most that were active at once.
std::vector<ClosurePointer>& HandlerList::Edit() {
  if (shared == nullptr) {
    shared = new Shared;
  } else if (shared->holders > 1) {
    --shared->holders;
    shared = new Shared{shared->handlers};
  }
  std::vector<ClosurePointer> ended;
  for (ClosurePointer& handler : shared->handlers) {
    if (!handler.IsActive()) ended.push_back(std::move(handler));
  }
  if (ended.empty()) return shared->handlers;
  std::erase_if(shared->handlers, [](const ClosurePointer& handler) { return handler.closure == nullptr; });
  // Letting go of a closure can retire objects that edit this very list.
  ended.clear();
  // The release may have changed or replaced the block, so the earlier reference cannot be
  // trusted; the recursion stops once a pass finds no ended handler.
  return Edit();
}

template <class Predicate>
void HandlerList::RemoveLast(Predicate matches) {
  if (shared == nullptr) return;
  std::vector<ClosurePointer>& handlers = Edit();
  const auto found = std::find_if(handlers.rbegin(), handlers.rend(), matches);
  if (found == handlers.rend()) return;
  // Holds the closure until after the erase, so that its release meets a finished list.
  const ClosurePointer removed = std::move(*found);
  handlers.erase(std::next(found).base());
}

Handle HandlerList::Add(const ClosurePointer& handler) {
  if (!handler.IsActive()) return {};
  Edit().push_back(handler);
  return Handle(handler.closure);
}

void HandlerList::Remove(const ClosurePointer& handler) {
  RemoveLast([&](const ClosurePointer& candidate) { return candidate == handler; });
}

void HandlerList::Remove(const MethodKey& key) {
  RemoveLast([&](const ClosurePointer& candidate) { return candidate.closure->key == key; });
}

void HandlerList::RemoveAll(const Object* owner) {
  if (shared == nullptr || owner == nullptr) return;
  const auto isOwned = [&](const ClosurePointer& handler) { return handler.closure->Owner() == owner; };
  // This copy keeps the closures alive while erase_if moves elements about; they are released on
  // return.
  const std::vector<ClosurePointer> keptUntilEdited = Edit();
  std::erase_if(shared->handlers, isOwned);
}

bool HandlerList::Contains(const MethodKey& key) const {
  return shared != nullptr && std::ranges::any_of(shared->handlers, [&](const ClosurePointer& handler) {
           return handler.IsActive() && handler.closure->key == key;
         });
}

std::size_t HandlerList::Count() const {
  // Ended handlers stay in the list until the next Edit, so they must be skipped here.
  return shared != nullptr ? std::ranges::count_if(shared->handlers, &ClosurePointer::IsActive) : 0;
}

bool HandlerList::HasAny() const {
  return shared != nullptr && std::ranges::any_of(shared->handlers, &ClosurePointer::IsActive);
}

void HandlerList::Clear() {
  // The list is already empty when closures are released, and a raise in progress keeps the block
  // alive.
  Shared* old = std::exchange(shared, nullptr);
  if (old != nullptr && --old->holders == 0) Free(old);
}

}  // namespace Core::Detail
