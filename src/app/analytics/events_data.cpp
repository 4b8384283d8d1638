#include "app/analytics/events_data.h"

namespace Qor::Modules::Analytics {

// The game has no collectable or quest events yet, so no event is ever running.
DataPoints EventsDataAnalyticsAggregator::GetCurrentEventsData(const std::optional<std::string>&) const {
  return {};
}

DataPoints EventsDataAnalyticsAggregator::GetCurrentEventsData() const {
  return {};
}

}  // namespace Qor::Modules::Analytics
