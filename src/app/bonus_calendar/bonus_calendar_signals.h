// What the calendar reports of the player's steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Qor::Modules::BonusCalendar {

struct BonusCalendarScreenOpenSignal {
  std::int32_t round = 0;
  std::int32_t streak = 0;
};
struct BonusCalendarScreenCloseSignal {
  bool rewardCollected = false;
};
struct BonusCalendarScreenResetShownSignal {};
struct BonusCalendarButtonClickSignal {
  std::string reward;
};
// An empty errorCode means the collect succeeded. Both amounts default to zero, so a zero amount
// alone doesn't show a failure.
struct BonusCalendarCollectSignal {
  std::string reward;
  std::int64_t tokens = 0;
  std::int64_t medallions = 0;
  // Without a value when the reward was paid.
  std::optional<std::string> errorCode;
  std::optional<std::string> errorMessage;
};
struct BonusCalendarTapSignal {
  // The streak bar puts the gift's Key here when a tap is about to open that gift's hint.
  std::string UIElement;
};
struct BonusCalendarResetSignal {};
struct BonusCalendarTimeoutReadySignal {};
struct BonusCalendarContinueSignal {
  std::string source;
};
struct BonusCalendarTriggerSignal {
  std::int32_t round = 0;
  std::int32_t streak = 0;
};

}  // namespace Qor::Modules::BonusCalendar
