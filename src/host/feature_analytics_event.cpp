/*
 * Gathers an event's data in a map and serializes it beside the class, type and verb. The
 * constructor and the map overload both pass their pairs through the single-key AddData, so one
 * rule for duplicate keys covers them all.
 */
#include "host/feature_analytics_event.h"

#include <utility>

#include "core/format.h"

namespace Qor::Modules::Games::Features {

FeatureAnalyticsEvent::FeatureAnalyticsEvent(std::string eventClass, std::string eventType,
                                             std::string eventVerb, const Core::Value::MemberMap& data)
    : eventClass(std::move(eventClass)), eventType(std::move(eventType)), eventVerb(std::move(eventVerb)) {
  AddData(data);
}

void FeatureAnalyticsEvent::AddData(const std::string& key, Core::Value value) {
  // An existing entry is left alone: adding "bet" as 5 and then as 9 keeps 5.
  eventData.MutableMembers().try_emplace(key, std::move(value));
}

void FeatureAnalyticsEvent::AddData(const Core::Value::MemberMap& pairs) {
  for (const auto& [key, value] : pairs) AddData(key, value);
}

Core::Value FeatureAnalyticsEvent::Serialize() const {
  return Core::Value::Map(
      {{"class", eventClass}, {"type", eventType}, {"verb", eventVerb}, {"data", eventData}});
}

std::string FeatureAnalyticsEvent::ToString() const {
  return Core::Format("Analytic[{0}]: {1}", FullName(), eventData);
}

}  // namespace Qor::Modules::Games::Features
