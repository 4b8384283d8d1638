// What the event screens tell the rest of the app, and what they report to analytics.
#pragma once

#include <cstdint>
#include <string>

namespace Qor::Brightwell::Achievements {

// An event dialog has started, or has gone.
struct EventDialogShown {
  std::string EventShortCode;
};
struct EventDialogHidden {
  std::string EventShortCode;
};

// The top bar's events slot starts to appear, or to disappear.
struct TopBarEventsPanelShow {};
struct TopBarEventsPanelHide {};

// Analytics: "OPEN" or "CLOSE" of a screen of the event.
struct EventScreenAnalyticSignal {
  std::string SubCode;
  std::string ScreenName;
};
struct EventButtonClickAnalyticSignal {
  std::string ButtonName;
};
struct CollectableEventItemDroppedAnalyticSignal {
  std::string ItemName;
};
// A node is a quest on the event's map: "COMPLETE" or "UNLOCKED".
struct CollectableEventNodeAnalyticSignal {
  std::string SubCode;
  std::string NodeName;
};
struct CollectableEventNodeRewardCompletionAnalyticSignal {
  std::string NodeName;
  std::int64_t TokensReward = 0;
};
// "SHOW", or "CLICK" with the total bet that the button chose.
struct CollectableEventMinBetPopupAnalyticSignal {
  std::string SubCode;
  std::int64_t BetIncreased = 0;
};

}  // namespace Qor::Brightwell::Achievements

namespace Qor::Modules::Events {

// The events feature has been opened to the player.
struct EventsEnabledAnalyticSignal {};

}  // namespace Qor::Modules::Events
