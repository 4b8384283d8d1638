// What the player does outside the games, as the modules announce it on the bus.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "plinth/analytics/analytic_signal.h"
#include "plinth/purchases/store_product.h"

namespace Qor::Services::DeepLinks {
// Declaring the enum with its underlying type makes it complete enough to be a member, so the
// header of its module need not be included. The type given here has to match the one in the full
// definition.
enum class DeepLinkSource : std::int32_t;
}

namespace Qor::Modules::HostNotifications {
// Declared ahead for the same reason as DeepLinkSource; its enumerators are not visible through
// this header.
enum class HostNotificationType : std::int32_t;
}

namespace Qor::Modules::Analytics {

// The group and code are fixed here, so the sender supplies just the data points, which are moved
// on into the base.
struct DebugSuccessAnalyticSignal : Plinth::Analytics::AnalyticSignal {
  explicit DebugSuccessAnalyticSignal(Plinth::Analytics::DataPoints data)
      : AnalyticSignal{"ENGINEERING", "SUCCESS", "", std::move(data)} {}
};

struct DebugFailAnalyticSignal : Plinth::Analytics::AnalyticSignal {
  explicit DebugFailAnalyticSignal(Plinth::Analytics::DataPoints data)
      : AnalyticSignal{"ENGINEERING", "FAIL", "", std::move(data)} {}
};

// The lobby

struct LobbyScreenShowSignal {};
struct GldnTriggerSignal {};

struct ShopTriggeredSignal {
  std::string Trigger;
};

// Empty, because the type itself is the whole message.
struct HostTriggeredSignal {};

struct HostShownSignal {
  Qor::Modules::HostNotifications::HostNotificationType NotificationType{};
  std::string Message;
  std::string FTUEId;
};

struct HostClosedSignal {
  Qor::Modules::HostNotifications::HostNotificationType NotificationType{};
  std::string FTUEId;
};

// The steps of a purchase, which other signals carry.

struct PurchaseBeginSignal {
  // The braces value-initialise the pointer, so a signal made without a product does not hold an
  // indeterminate value.
  Plinth::Purchases::ProductPtr Product{};
};

struct PurchaseSuccessSignal {
  std::int64_t TokensGained = 0;
  std::int64_t MedallionsGained = 0;
  std::string TransactionId;
};

struct PurchaseFailSignal {
  std::string ErrorCode;
  std::string ErrorDescription;
};

// Has no fields, yet exists so that the cancelled command can carry a PurchaseSignal like the
// other three.
struct PurchaseCancelledSignal {};

// A purchase that a link has started.
struct PurchaseCommandBaseSignal {
  Qor::Services::DeepLinks::DeepLinkSource Source{};
  std::string ButtonName;
  std::int32_t CampaignId = 0;
};

// The base says where the purchase came from and the member says which step it reached. Brace
// initialisation takes the base first, as in {{source, "buy", 7}, {product}}, where 7 is the
// CampaignId.
struct PurchaseCommandBeginSignal : PurchaseCommandBaseSignal {
  PurchaseBeginSignal PurchaseSignal;
};

struct PurchaseCommandCompleteSignal : PurchaseCommandBaseSignal {
  PurchaseSuccessSignal PurchaseSignal;
};

struct PurchaseCommandFailSignal : PurchaseCommandBaseSignal {
  PurchaseFailSignal PurchaseSignal;
};

struct PurchaseCommandCancelledSignal : PurchaseCommandBaseSignal {
  PurchaseCancelledSignal PurchaseSignal;
};

// Settings and consents

struct SettingsScreenOpenSignal {
  std::string ScreenID;
  std::string Trigger;
};

struct SettingsButtonClickedSignal {
  std::string ButtonID;
  std::string Trigger;
};

struct SettingsScreenClosed {
  std::string Trigger;
};

struct CPRAPopUpOpenCloseSignal {
  std::string ScreenID;
  // One signal serves both directions, and this flag tells them apart; left unset, it means
  // closed.
  bool IsOpen = false;
};

struct AttRequestProcessedSignal {
  bool TrackingAllowed = false;
};

// Rating the app

struct RateUsTriggeredSignal {};

struct RateUsPopupOpenedSignal {
  std::string popupName;
};

struct RateUsPopupClosedSignal {
  std::string popupName;
};

struct RateUsButtonClickedSignal {
  std::string buttonName;
};

// The profile

struct ProfileScreenSignal {
  std::string EventCode;
};

struct ProfileButtonClickSignal {
  std::string UiElement;
};

struct ProfileInputFieldSignal {
  std::string EventSubcode;
  std::string UiElement;
};

struct ProfileSignUpSignal {
  std::string EventSubcode;
  std::string UiElement;
  std::string Trigger;
};

// Levels

struct LevelUpSignal {
  std::string ProgressionID;
};

// Inherits ProgressionID, so the gains can be matched to the progression that levelled up. Gains
// that are not set stay 0.
struct LevelUpRewardSignal : LevelUpSignal {
  std::int64_t TokensGained = 0;
  std::int64_t MedallionsGained = 0;
};

struct LevelUpScreenShownSignal {};
struct LevelUpPlayGameSignal {};
struct LevelUpPlayLaterSignal {};

}  // namespace Qor::Modules::Analytics
