#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace Plinth::Analytics {

using DataPoints = Core::Value::MemberMap;

// One event for the backend's analytics. An absent code or subcode differs from an empty one.
struct AnalyticSignal {
  // The data points are named "data0", "data1" and so on.
  static AnalyticSignal Build(std::string eventGroup, std::optional<std::string> eventCode,
                              std::optional<std::string> eventSubcode,
                              const std::vector<std::string>& data = {});

  // "GROUP-CODE-SUBCODE", without the parts that are absent.
  std::string GetUniqueId() const;
  bool HasExtraData() const { return true; }
  std::string ToString() const;

  std::string EventGroup;
  std::optional<std::string> EventCode;
  std::optional<std::string> EventSubcode;
  DataPoints Data;
  bool RequireLocation = false;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void ProcessAnalyticSignal(const AnalyticSignal& signal) = 0;
};

}  // namespace Plinth::Analytics
