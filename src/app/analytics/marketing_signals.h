// What marketing messages, push openings and the lobby's announcements report on the bus.
#pragma once

#include <cstdint>
#include <string>

namespace Qor::Modules::Analytics {

// Marketing messages

struct SwrvePopupBaseSignal {
  std::int32_t CampaignId = 0;
};

// A message was found for an event of the app.
struct SwrvePopupTriggeredSignal : SwrvePopupBaseSignal {};
struct SwrvePopupShownSignal : SwrvePopupBaseSignal {};
// The event that showed the message has ended.
struct SwrvePopupClosedSignal : SwrvePopupBaseSignal {};

struct SwrvePopupUserClickSignal : SwrvePopupBaseSignal {
  std::string ButtonName;
};

struct SwrvePushOpenedSignal {};
struct SwrveStartupTimeoutSignal {};

// A campaign's pop-up promotion exists.
struct PromotionAssetAvailableSignal {
  std::string promoID;
};

// The lobby's announcements. The campaign id is a marketing campaign's number or a promotion's id.

struct JumbotronBaseSignal {
  std::string CampaignId;
};

// The banner was tapped.
struct JumbotronTriggerSignal : JumbotronBaseSignal {};
struct JumbotronShowSignal : JumbotronBaseSignal {};

struct JumbotronSwipeSignal : JumbotronBaseSignal {
  std::string ActionID;
};

struct JumbotronButtonClickedSignal : JumbotronBaseSignal {
  std::string buttonName;
};

struct JumbotronClosedSignal : JumbotronBaseSignal {};

// An announcement that could not be set up.
struct AnnouncementConfigFailSignal : JumbotronBaseSignal {
  std::string uiElement;
};

}  // namespace Qor::Modules::Analytics
