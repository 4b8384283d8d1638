// The game's own analytics vocabulary: an event of a class, a type, a verb and data.
#pragma once

#include <string>
#include <utility>

#include "core/ordered_map.h"
#include "core/value.h"

namespace com::qorgames::videobingo {

struct AnalyticEventClass {
  std::string Value;
};
struct AnalyticEventType {
  std::string Value;
};
struct AnalyticEventVerb {
  std::string Value;
};

class AnalyticEvent {
 public:
  using Data = Core::OrderedMap<std::string, Core::Value>;

  AnalyticEvent(AnalyticEventClass eventClass, AnalyticEventType eventType, AnalyticEventVerb eventVerb)
      : EventClass(std::move(eventClass)), EventType(std::move(eventType)), EventVerb(std::move(eventVerb)) {}
  AnalyticEvent(AnalyticEventClass eventClass, AnalyticEventType eventType, AnalyticEventVerb eventVerb,
                const Data& data)
      : AnalyticEvent(std::move(eventClass), std::move(eventType), std::move(eventVerb)) {
    AddData(data);
  }

  // The key must be present.
  const Core::Value& operator[](const std::string& key) const { return EventData.at(key); }
  // An empty key is ignored; a key that is present already is an error.
  void Set(const std::string& key, Core::Value value);
  // Copies every pair, overwriting keys that are present.
  void AddData(const Data& data);
  void AddData(const std::string& key, Core::Value value) { Set(key, std::move(value)); }

  AnalyticEventClass EventClass;
  AnalyticEventType EventType;
  AnalyticEventVerb EventVerb;
  Data EventData;
};

}  // namespace com::qorgames::videobingo
