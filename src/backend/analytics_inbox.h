#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/value.h"

namespace Backend {

// The analytics events that the backend has accepted, newest last, so that a script or a test can see what
// the player's actions reported. Only the most recent are kept, each as its compact text, since a long
// session posts many; nothing is stored across runs.
class AnalyticsInbox {
 public:
  static constexpr std::size_t kKept = 1000;
  // Of one event's text, and of all that are kept.
  static constexpr std::size_t kLargestEvent = 64 << 10;
  static constexpr std::size_t kLargestTotal = 16 << 20;

  // False, keeping nothing, for an event over kLargestEvent.
  bool Keep(const Core::Value& event) {
    std::string text = Core::ToJson(event);
    if (text.size() > kLargestEvent) return false;
    text.shrink_to_fit();
    bytes += text.size();
    events.push_back(std::move(text));
    while (events.size() > kKept || bytes > kLargestTotal) {
      bytes -= events.front().size();
      events.pop_front();
    }
    return true;
  }
  // Read again from the kept text, oldest first.
  std::vector<Core::Value> Events() const {
    std::vector<Core::Value> read;
    read.reserve(events.size());
    for (const std::string& text : events) read.push_back(Core::ParseJson(text));
    return read;
  }
  std::size_t Count() const { return events.size(); }
  void Clear() {
    events.clear();
    bytes = 0;
  }

 private:
  std::deque<std::string> events;
  std::size_t bytes = 0;
};

}  // namespace Backend
