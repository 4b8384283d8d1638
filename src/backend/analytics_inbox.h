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

  void Keep(const Core::Value& event) {
    std::string& text = events.emplace_back(Core::ToJson(event));
    text.shrink_to_fit();
    if (events.size() > kKept) events.pop_front();
  }
  // Read again from the kept text, oldest first.
  std::vector<Core::Value> Events() const {
    std::vector<Core::Value> read;
    read.reserve(events.size());
    for (const std::string& text : events) read.push_back(Core::ParseJson(text));
    return read;
  }
  std::size_t Count() const { return events.size(); }
  void Clear() { events.clear(); }

 private:
  std::deque<std::string> events;
};

}  // namespace Backend
