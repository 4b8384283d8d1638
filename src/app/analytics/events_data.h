// The block that names the event that is running, for the events of games, the store and marketing.
#pragma once

#include <string>

#include "app/analytics/data_utils.h"
#include "core/object.h"

namespace Qor::Modules::Analytics {

class EventsDataAnalyticsAggregator final : public Core::Object {
 public:
  // {"message": the running event's short code} when it counts for that game, else empty.
  DataPoints GetCurrentEventsData(const std::optional<std::string>& gameId) const;
  // The same, whatever the game.
  DataPoints GetCurrentEventsData() const;
};

}  // namespace Qor::Modules::Analytics
