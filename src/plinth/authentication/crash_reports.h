// What the account services tell the crash reporter.
#pragma once

#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"

namespace Plinth::Authentication {

namespace AuthenticationCrashAnalyticsFlow {
inline constexpr QorLog::Flow WeftUpgradeToFb{"WEFT_UPGRADE_TO_FB"};
inline constexpr QorLog::Flow WeftLogin{"WEFT_LOGIN"};
inline constexpr QorLog::Flow WeftPrebootstrap{"WEFT_PREBOOTSTRAP"};
inline constexpr QorLog::Flow FbLogin{"FB_LOGIN"};
inline constexpr QorLog::Flow WeftUpgradeToApple{"WEFT_UPGRADE_TO_APPLE"};
inline constexpr QorLog::Flow AppleLogin{"APPLE_LOGIN"};
}  // namespace AuthenticationCrashAnalyticsFlow

namespace AuthenticationCrashAnalyticsMessageName {
inline constexpr char FBInitialize[] = "Facebook Initialize";
inline constexpr char FBLoginCancelled[] = "Facebook Login Cancelled";
inline constexpr char FBLoginSuccess[] = "Facebook Login Success";
inline constexpr char FBUpgradeSuccess[] = "Facebook Upgrade Success";
inline constexpr char FBAlreadyLoggedIn[] = "Facebook Already Logged In";
inline constexpr char FBLogout[] = "Facebook Logout";
inline constexpr char WeftLoginSuccess[] = "Weft Login Success";
inline constexpr char WeftPrebootstrapSuccess[] = "Weft Prebootstrap Success";
inline constexpr char WeftPrebootstrapCancelled[] = "Weft Prebootstrap Cancelled";
inline constexpr char AppleLoginSuccess[] = "Apple Login Success";
}  // namespace AuthenticationCrashAnalyticsMessageName

namespace Flows = AuthenticationCrashAnalyticsFlow;
namespace Breadcrumbs = AuthenticationCrashAnalyticsMessageName;

struct FacebookLoginFailedException : Networking::ReportedError<"Facebook login failed. Reason - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftLoginSuccessWithErrorException
    : Networking::ReportedError<"Login successful, but session model was null. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftLoginFailureException : Networking::ReportedError<"Login failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftUserUpgradeException : Networking::ReportedError<"Upgrade to FB failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftUpdateYourProfileException
    : Networking::ReportedError<"Profile update failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftGetUserProfilesException
    : Networking::ReportedError<"Get user profiles failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftLogoutException : Networking::ReportedError<"Logout failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct WeftValidateEmailException : Networking::ReportedError<"Validate email failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

}  // namespace Plinth::Authentication
