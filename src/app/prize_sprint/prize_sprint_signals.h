// What the timed tournament tells the rest of the app. Every signal carries the service's one analytics
// block, shared, so that it reads the latest values when it is handled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/date_time.h"

namespace Qor::Modules::PrizeSprint {

struct PrizeSprintCommonData {
  std::int64_t TimeLeft = 0;
  std::string Tier;
  std::int32_t Rank = 0;
  std::int64_t Points = 0;
  std::int64_t TotalPoints = 0;
  std::int64_t MaxPrize = 0;
};

using CommonDataPtr = std::shared_ptr<PrizeSprintCommonData>;

struct PrizeSprintSignal {
  CommonDataPtr CommonData;
};

struct PrizeSprintDisplayedSignal : PrizeSprintSignal {
  std::string Tab;
};
struct PrizeSprintScreenChangedSignal : PrizeSprintSignal {
  std::int32_t OutstandingPrizes = 0;
};
struct PrizeSprintScreenShownSignal : PrizeSprintSignal {
  std::string Tab;
};
struct PrizeSprintClosedSignal : PrizeSprintSignal {};
struct PrizeSprintCelebrationShowSignal : PrizeSprintSignal {};
struct PrizeSprintCelebrationCollectSignal : PrizeSprintSignal {};
struct PrizeSprintCelebrationCloseSignal : PrizeSprintSignal {};
// The tournament's end has come while the app watched.
struct PrizeSprintFinishedSignal : PrizeSprintSignal {};

struct PrizeSprintRewardedSignal : PrizeSprintSignal {
  std::int64_t TokensGained = 0;
  std::int64_t MedallionsGained = 0;
  Core::DateTime RewardDate;
  std::string Location;
};
// The player took away a result that had expired.
struct SprintPrizeExpiredClickedSignal : PrizeSprintRewardedSignal {};

struct PrizeSprintTriggeredSignal {
  std::string From;
  std::string Trigger;
};

}  // namespace Qor::Modules::PrizeSprint
