/*
 * Fills an event's data in two ways: Set adds one pair and throws on a duplicate, while merging a
 * map lets the newest value win.
 */
#include "games/video_bingo/services/analytics_event.h"

#include <stdexcept>

namespace com::qorgames::videobingo {

void AnalyticEvent::Set(const std::string& key, Core::Value value) {
  if (key.empty()) return;
  if (!EventData.try_emplace(key, std::move(value)).second) {
    throw std::invalid_argument("The analytics event has the key " + key + " already");
  }
}

void AnalyticEvent::AddData(const Data& data) {
  for (const auto& [key, value] : data) EventData.insert_or_assign(key, value);
}

}  // namespace com::qorgames::videobingo
