/*
 * Builds analytics events from positional data and renders them as text.
 */
#include "plinth/analytics/analytic_signal.h"

#include "core/text.h"

namespace Plinth::Analytics {

// The index names the point, so reordering the data changes what each key holds.
AnalyticSignal AnalyticSignal::Build(std::string eventGroup, std::optional<std::string> eventCode,
                                     std::optional<std::string> eventSubcode,
                                     const std::vector<std::string>& data) {
  AnalyticSignal signal{std::move(eventGroup), std::move(eventCode), std::move(eventSubcode)};
  for (std::size_t index = 0; index < data.size(); ++index) {
    signal.Data["data" + std::to_string(index)] = data[index];
  }
  return signal;
}

// An empty code still adds its dash. Group "A" with only the subcode "C" gives "A-C", the same as
// with only the code "C".
std::string AnalyticSignal::GetUniqueId() const {
  std::string id = EventGroup;
  if (EventCode) id += "-" + *EventCode;
  if (EventSubcode) id += "-" + *EventSubcode;
  return id;
}

std::string AnalyticSignal::ToString() const {
  std::vector<std::string> entries;
  for (const auto& [key, value] : Data) entries.push_back(Core::Format("[{0}, {1}]", key, value));
  return GetUniqueId() + " [" + Core::Join(entries, ";") + " ]";
}

}  // namespace Plinth::Analytics
