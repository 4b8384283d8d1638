// What the framework reports on the signal bus, for the analytics aggregators to turn into events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Plinth::Purchases {
// A forward declaration is enough for the shared pointers below; code that looks into a product
// must include its full definition.
class IStoreProduct;
}

namespace Plinth::Analytics {

// Start-up.
struct AppStartedSignal {
  std::string FromWhere;
};
struct BundlesDownloadedSignal {
  std::int64_t DownloadDurationMs = 0;
};
struct StartupCompletesSignal {
  std::string DestinationScreen;
};
struct PlayerSupportInitSignal {
  std::string PlayerSupportServiceType;
};

// Legal consent.
struct GDPRPopupOpenedSignal {};
struct GDPRConsentAcceptedSignal {};
struct ToSPopupOpenedSignal {};
struct ToSConsentAcceptedSignal {};
struct LegalValidationCompleteSignal {
  std::string DocumentIds;
};
struct CPRAUserSignal {
  std::string CurrentTrackingStatus;
};

// Login.
struct LoginScreenOpenedSignal {};
struct LoginFacebookSelectedSignal {};
struct LoginAppleSelectedSignal {};
struct LoginGuestSelectedSignal {};
// Both flags start as false, so a sender sets only those that apply.
struct LoginBeginsSignal {
  std::string LoginType;
  bool AutoLogin = false;
  bool FbUpgrade = false;
};
struct LoginSuccessSignal {};
struct LoginFailedSignal {
  std::string Error;
};
// The four preboot signals carry the user id, so a listener can relate a retry or an outcome to
// its beginning.
struct PrebootStrapBeginSignal {
  std::string userId;
};
struct PrebootStrapRetrySignal {
  std::string userId;
};
struct PrebootStrapSuccessSignal {
  std::string userId;
};
struct PrebootStrapFailSignal {
  std::string userId;
  std::string errorCode;
  std::string errorMessage;
};

// The generic popup.
struct MultiusePopupShowSignal {
  std::string message;
};
// Repeats the popup's message, the one field that the show, click and close signals share.
struct MultiusePopupButtonClickedSignal {
  std::string message;
  std::string buttonName;
};
struct MultiusePopupClosedSignal {
  std::string message;
};

// Purchases.
struct PendingPurchaseBeginSignal {
  std::shared_ptr<Purchases::IStoreProduct> Product;
};
struct PendingPurchaseCompletedSignal {
  std::shared_ptr<Purchases::IStoreProduct> Product;
  std::string TransactionId;
};
// Names no product, so a listener that needs it must remember the one from the begin signal.
struct PendingPurchaseFailedSignal {
  std::string ErrorCode;
  std::string ErrorDescription;
};
struct PendingPurchaseCancelledSignal {};
struct PurchaseSetupFailedSignal {
  std::string Error;
};

// Tasks. The two signals of one run carry the same GUID; the duration is in milliseconds.
struct TaskStartedSignal {
  std::string Name;
  std::string GUID;
};
struct TaskCompletedSignal {
  std::string Name;
  std::int64_t Duration = 0;
  std::string GUID;
};

}  // namespace Plinth::Analytics
