#pragma once

#include <string>

#include "core/value.h"

namespace Qor::Modules::Games::Features {

// One analytics event of a game's feature.
class FeatureAnalyticsEvent {
 public:
  FeatureAnalyticsEvent(std::string eventClass, std::string eventType, std::string eventVerb = "Open",
                        const Core::Value::MemberMap& data = {});

  const std::string& EventClass() const { return eventClass; }
  const std::string& EventType() const { return eventType; }
  const std::string& EventVerb() const { return eventVerb; }
  const Core::Value& EventData() const { return eventData; }
  std::string Name() const { return eventClass + "/" + eventType; }
  std::string FullName() const { return Name() + "/" + eventVerb; }

  // The first value of a key wins.
  void AddData(const std::string& key, Core::Value value);
  void AddData(const Core::Value::MemberMap& pairs);

  // The result shares this event's data, and so sees what is added later.
  Core::Value Serialize() const;
  std::string ToString() const;

 private:
  Core::Value eventData = Core::Value::Map();
  std::string eventClass;
  std::string eventType;
  std::string eventVerb;
};

}  // namespace Qor::Modules::Games::Features
