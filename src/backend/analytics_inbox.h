#pragma once

#include <cstddef>
#include <deque>

#include "core/value.h"

namespace Backend {

// The analytics events that the backend has accepted, newest last, so that a script or a test can see what
// the player's actions reported. Only the most recent are kept; nothing is stored across runs.
class AnalyticsInbox {
 public:
  static constexpr std::size_t kKept = 20000;

  void Keep(const Core::Value& event) {
    events.push_back(event.Clone());
    if (events.size() > kKept) events.pop_front();
  }
  const std::deque<Core::Value>& Events() const { return events; }
  void Clear() { events.clear(); }

 private:
  std::deque<Core::Value> events;
};

}  // namespace Backend
