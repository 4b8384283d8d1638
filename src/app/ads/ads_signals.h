// What the adverts report, for the analytics.
#pragma once

#include <cstdint>
#include <string>

namespace Qor::Modules::Analytics {

struct AdsEnabledSignal {
  bool Enabled = false;
  std::string FromWhere;
};

struct AdsTriggerAnalyticSignal {
  std::string UIElement;
  std::string TriggerSource;
  std::string FromWhere;
};

struct AdsShowAnalyticSignal {
  std::string UIElement;
  std::string Placement;
  std::string FromWhere;
};

struct AdsOpenAnalyticSignal {
  std::string FromWhere;
  std::string UIElement;
};

struct AdsCloseAnalyticSignal {
  std::string FromWhere;
  std::string UIElement;
};

struct AdsFailedAnalyticSignal {
  std::string ErrorMessage;
  std::string FromWhere;
  std::string TriggerSource;
};

// "BEGIN" when the reward is earned, then "SUCCESS" or "FAIL" for its claim.
struct AdsRewardAnalyticSignal {
  std::string FromWhere;
  std::string UIElement;
  std::string EventSubCode;
  std::int64_t coinsGained = 0;
  std::int64_t medallionsGained = 0;
  std::string ErrorMessage;
};

}  // namespace Qor::Modules::Analytics
