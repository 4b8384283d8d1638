#include "plinth/authentication/user_service.h"

#include "core/text.h"
#include "engine/device/preferences.h"
#include "plinth/analytics/signals.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/signals.h"
#include "plinth/balance/balance_service.h"
#include "plinth/device/native_interface.h"
#include "plinth/legal/legal_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Plinth::Authentication {
namespace {

struct LoginTypeNames {
  const char* forAnalytics;
  const char* forPlayer;
};

LoginTypeNames NamesOf(UserService::LoginType type) {
  if (type == UserService::LoginType::facebook) return {"facebook", "Facebook"};
  if (type == UserService::LoginType::apple) return {"apple", "Apple"};
  return {"guest", "Guest"};
}

}  // namespace

// How the three upgrades differ.
struct UserService::UpgradeKind {
  decltype(&IAuthenticationService::LinkGuestToFB) start;
  LoginType type;
  bool raisesUpgradeStarted;
  std::string_view failureLine;
  // Empty for no dialog.
  std::string failureTitle;
  std::string failureMessage;
};

void UserService::LogoutPopupTexts::Describe(Core::TypeTable<LogoutPopupTexts>& type) {
  type.Field("AutoLogoutTitle", &LogoutPopupTexts::AutoLogoutTitle)
      .Field("AutoLogoutMessage", &LogoutPopupTexts::AutoLogoutMessage)
      .Field("ExpiredLogoutTitle", &LogoutPopupTexts::ExpiredLogoutTitle)
      .Field("ExpiredLogoutMessage", &LogoutPopupTexts::ExpiredLogoutMessage);
}

void UserService::AllowedAutologins::Describe(Core::TypeTable<AllowedAutologins>& type) {
  type.Field("Apple", &AllowedAutologins::Apple)
      .Field("Facebook", &AllowedAutologins::Facebook)
      .Field("Guest", &AllowedAutologins::Guest);
}

UserService::UserService(IUserModel& userModel, IAuthenticationService& authenticationService,
                         Legal::ILegalService& legalService, ScreenManagement::IScreenManager& screenManager,
                         ScreenManagement::IPopupService& popupService,
                         Device::INativeInterface& nativeInterface, Balance::IBalanceService& balanceService,
                         AssetLoading::IImageLoadingService& imageLoadingService, Core::SignalBus& signalBus,
                         Engine::Preferences& preferences, LogoutPopupTexts logoutTexts,
                         AllowedAutologins allowedAutologins)
    : authenticationService(authenticationService),
      userModel(&userModel),
      legalService(legalService),
      screenManager(screenManager),
      popupService(popupService),
      nativeInterface(nativeInterface),
      balanceService(balanceService),
      imageLoadingService(imageLoadingService),
      signalBus(signalBus),
      preferences(preferences),
      logoutTexts(logoutTexts),
      allowedAutologins(allowedAutologins) {
  Networking::WEFTTools::AutoLogout().Add(this, [this, logoutTexts] {
    Logout(true, logoutTexts.ExpiredLogoutTitle, logoutTexts.ExpiredLogoutMessage);
  });
}

bool UserService::FacebookUsed() const {
  return Core::TryParseBool(preferences.GetString(kFacebookUsedKey)).value_or(false);
}

void UserService::MarkFacebookUsed() {
  preferences.SetString(kFacebookUsedKey, "True");
  preferences.Save();
}

std::optional<UserService::LoginType> UserService::AutomaticLogin() {
  const bool hasAppleSession = !nativeInterface.GuestModeEnabled() && nativeInterface.WEFTHasAppleSignIn();
  if (allowedAutologins.Apple && !autoLoggedOut && hasAppleSession) return LoginType::apple;
  if (allowedAutologins.Facebook && ShouldFBAutologin()) return LoginType::facebook;
  if (allowedAutologins.Guest && ShouldGuestAutologin()) return LoginType::guest;
  return std::nullopt;
}

bool UserService::ShouldFBAutologin() {
  const bool hasFacebookSession = !nativeInterface.GuestModeEnabled() && nativeInterface.WEFTHasFacebook();
  return (hasFacebookSession && !autoLoggedOut) || FirstTimeLegacyUser(true);
}

bool UserService::ShouldGuestAutologin() {
  return nativeInterface.GuestModeEnabled() && !autoLoggedOut && !nativeInterface.WEFTSessionToken().empty();
}

bool UserService::FirstTimeLegacyUser(bool usingFb) const {
  return usingFb && !nativeInterface.GuestModeEnabled() && nativeInterface.WEFTSessionToken().empty() &&
         nativeInterface.WEFTUserId().empty() && !nativeInterface.WEFTHasFacebook() &&
         !nativeInterface.WeftHasBeenBootstrapped();
}

void UserService::AttemptAutoLogin(LoginErrorHelp onLoginErrorHelp) {
  QorLog::LeaveBreadcrumbTrail();
  const std::optional<LoginType> type = AutomaticLogin();
  if (!type) return ManualLoginTriggered.Raise();

  signalBus.Fire(Analytics::LoginBeginsSignal{.LoginType = NamesOf(*type).forAnalytics, .AutoLogin = true});
  switch (*type) {
    case LoginType::apple:
      return LoginWithApple(onLoginErrorHelp);
    case LoginType::facebook:
      return LoginAsFb(onLoginErrorHelp);
    case LoginType::guest:
      return LoginAsGuest(onLoginErrorHelp);
  }
}

void UserService::LoginAsGuest(LoginErrorHelp onLoginErrorHelp) {
  QorLog::LeaveBreadcrumbTrail();
  LoginStarted.Raise();
  authenticationService.LoginAsGuestAsync(
      *userModel, {this, &UserService::HandleLoginSuccess},
      LoginFailureHandler(LoginType::guest, "LoginAsGuest", onLoginErrorHelp));
}

void UserService::LoginAsFb(LoginErrorHelp onLoginErrorHelp) {
  QorLog::LeaveBreadcrumbTrail();
  LoginStarted.Raise();
  if (authenticationService.CurrentSession().IsValid && userModel->User().HasFacebook()) {
    QorLog::LogWarning(
        "There is already a valid facebook network session. Please logout of the session before logging in "
        "again.");
    popupService.ShowMessageDialog(
        "Login", "You're already logged in with Facebook. Please logout before trying again.");
    return NotifyLoginFailed(-1, "Already a valid facebook network session", "");
  }
  authenticationService.LoginWithFB(*userModel, {this, &UserService::HandleLoginSuccess},
                                    LoginFailureHandler(LoginType::facebook, "LoginAsFb", onLoginErrorHelp),
                                    {this, [this] { LoginCancelled.Raise(); }});
}

void UserService::LoginWithApple(LoginErrorHelp onLoginErrorHelp) {
  QorLog::LeaveBreadcrumbTrail();
  LoginStarted.Raise();
  const auto help = [onLoginErrorHelp](std::int32_t, const std::string& text) {
    onLoginErrorHelp(kBootstrapErrorCode, text);
  };
  authenticationService.LoginWithApple(*userModel, {this, &UserService::HandleLoginSuccess},
                                       LoginFailureHandler(LoginType::apple, "LoginWithApple", {this, help}),
                                       {this, [this] { LoginCancelled.Raise(); }});
}

void UserService::HandleLoginSuccess(const NetworkSession& session) {
  autoLoggedOut = false;
  QorLog::LeaveBreadcrumbTrail();
  SaveWEFTUserAndToken(session);
  if (userModel->User().HasFacebook()) {
    MarkFacebookUsed();
    LoadProfilePicture({this, &UserService::NotifyLoginFinished});
    nativeInterface.SetGuestModeEnabled(false);
  } else {
    nativeInterface.SetGuestModeEnabled(!userModel->User().HasApple());
    NotifyLoginFinished();
  }
}

void UserService::SaveWEFTUserAndToken(const NetworkSession& session) {
  nativeInterface.SetWEFTHasFacebook(userModel->User().HasFacebook());
  nativeInterface.SetWEFTHasAppleSignIn(userModel->User().HasApple());
  nativeInterface.SetWEFTUserId(session.CurrentUser.Id);
  nativeInterface.SetWEFTSessionToken(session.SessionToken);
}

void UserService::LoadProfilePicture(Core::Action<> then) {
  const std::string url = userModel->User().FbPictureUrl();
  if (url.empty()) return then();
  const auto onLoaded = [this, then](const Core::Own<Engine::Sprite>& picture) {
    userModel->User().SetPicture(picture);
    then();
  };
  imageLoadingService.DownloadImage(url, kImageFolderName, {this, onLoaded}, /*caching=*/false);
}

void UserService::NotifyLoginFinished() {
  signalBus.Fire<Analytics::LoginSuccessSignal>();
  const std::string userId = userModel->User().Id();
  if (!userId.empty()) QorLog::SetUserId(userId);
  LoginFinished.Raise();
}

UserService::ErrorCallback UserService::LoginFailureHandler(LoginType type, std::string_view method,
                                                            LoginErrorHelp help) {
  const auto onFailure = [=, this](std::int32_t code, const std::string& reply) {
    HandleLoginFailure(type, method, code, reply, {this, [=] { help(code, reply); }});
  };
  return {this, onFailure};
}

void UserService::HandleLoginFailure(LoginType type, std::string_view method, std::int32_t code,
                                     const std::string& reply, Core::Action<> help) {
  QorLog::LeaveBreadcrumbTrail();
  QorLog::LogError(
      {"UserService", method, "Network login with {0} did not return a valid session. Login failed."}, reply);
  if (code != kBootstrapErrorCode) {
    const std::string message = Core::Format(
        "{0} login has failed. Please, try again later and check you have a good network connection.",
        NamesOf(type).forPlayer);
    popupService.ShowYesNoDialog("Login", message, "OK", "Help", {.noCallback = help});
  }
  NotifyLoginFailed(code, "Network login did not return a valid session: ", reply);
}

void UserService::NotifyLoginFailed(std::int32_t code, const std::string& error, const std::string& reply) {
  signalBus.Fire(Analytics::LoginFailedSignal{error + reply});
  LoginFailed.Raise(code, reply);
}

void UserService::LinkGuestToFacebook() {
  Upgrade({.start = &IAuthenticationService::LinkGuestToFB,
           .type = LoginType::facebook,
           .raisesUpgradeStarted = true,
           .failureLine = "link facebook account to guest account failed. Error message was : {0}",
           .failureTitle = "Link Facebook account",
           .failureMessage =
               "We're experiencing problems linking your facebook account. Please try again later."});
}

void UserService::ConvertGuestToFacebook() {
  Upgrade({.start = &IAuthenticationService::ConvertGuestToFB,
           .type = LoginType::facebook,
           .raisesUpgradeStarted = false,
           .failureLine = "convert guest account to facebook failed. Error message was : {0}",
           .failureTitle = "Convert to Facebook account",
           .failureMessage =
               "We're experiencing problems converting your account to Facebook. Please try again later."});
}

void UserService::LinkGuestToApple() {
  Upgrade({.start = &IAuthenticationService::LinkGuestToApple,
           .type = LoginType::apple,
           .raisesUpgradeStarted = true,
           .failureLine = "link guest account to apple failed. Error message was : {0}"});
}

void UserService::Upgrade(const UpgradeKind& kind) {
  QorLog::LeaveBreadcrumbTrail();
  const bool isFacebook = kind.type == LoginType::facebook;
  if (isFacebook) screenManager.ShowSpinner();
  signalBus.Fire(
      Analytics::LoginBeginsSignal{.LoginType = NamesOf(kind.type).forAnalytics, .FbUpgrade = isFacebook});
  const auto onSuccess = [this, kind] { HandleUpgradeSuccess(kind); };
  const auto onFailure = [this, kind](std::int32_t code, const std::string& text) {
    HandleUpgradeFailure(kind, code, text);
  };
  (authenticationService.*kind.start)(*userModel, {this, onSuccess}, {this, onFailure},
                                      {this, &UserService::HandleUpgradeCancelled});
}

void UserService::HandleUpgradeSuccess(const UpgradeKind& kind) {
  signalBus.Fire<Analytics::LoginSuccessSignal>();
  if (kind.raisesUpgradeStarted) UpgradeStarted.Raise();
  nativeInterface.SetGuestModeEnabled(false);
  if (kind.type == LoginType::facebook) MarkFacebookUsed();
  SaveWEFTUserAndToken(authenticationService.CurrentSession());
  // The player may be on another account now.
  balanceService.LoadBalanceAsync(
      Balance::IBalanceService::AmountCallback(this, &UserService::CheckBalanceAfterUpgrade));
}

void UserService::CheckBalanceAfterUpgrade(std::int64_t balance) {
  if (balance >= 0) return LoadProfilePicture({this, &UserService::NotifyUpgradeFinished});
  screenManager.HideSpinner();
  Logout(true);
  UpgradeFailed.Raise(-1, "Negative balance");
}

void UserService::NotifyUpgradeFinished() {
  screenManager.HideSpinner();
  signalBus.Fire<UserFBUpgradeSignal>();
  UpgradeFinished.Raise();
}

void UserService::HandleUpgradeFailure(const UpgradeKind& kind, std::int32_t code, const std::string& text) {
  signalBus.Fire(Analytics::LoginFailedSignal{text});
  QorLog::LogError(kind.failureLine, text);
  screenManager.HideSpinner();
  if (code != kBootstrapErrorCode && !kind.failureTitle.empty()) {
    popupService.ShowMessageDialog(kind.failureTitle, kind.failureMessage);
  }
  UpgradeFailed.Raise(code, text);
}

void UserService::HandleUpgradeCancelled() {
  screenManager.HideSpinner();
  LoginCancelled.Raise();
}

void UserService::Logout(bool autoLogOut, std::string title, std::string message, Core::Action<> onComplete) {
  // Each request that the ended session still had in flight is refused and asks for a logout: the one under
  // way serves them all, so the player is told once.
  if (logoutWaiters) {
    logoutWaiters->push_back(std::move(onComplete));
    return;
  }
  logoutWaiters.emplace();
  LogoutStarted.Raise();
  autoLoggedOut = autoLogOut;
  const auto onSessionEnded = [=, this] {
    HandleLogoutResponse(/*clearCredentials=*/!autoLogOut);
    const std::vector<Core::Action<>> waiters =
        std::move(logoutWaiters).value_or(std::vector<Core::Action<>>());
    logoutWaiters.reset();
    onComplete();
    for (const Core::Action<>& waiter : waiters) waiter();
  };
  const auto endSession = [=, this] { authenticationService.Logout(!autoLogOut, {this, onSessionEnded}); };
  if (!autoLogOut) return endSession();
  popupService.ShowMessageDialog(title.empty() ? logoutTexts.AutoLogoutTitle : title,
                                 message.empty() ? logoutTexts.AutoLogoutMessage : message,
                                 {.onClose = {this, endSession}});
}

void UserService::HandleLogoutResponse(bool clearCredentials) {
  IUser& user = userModel->User();
  user.SetPicture(nullptr);
  // In place: ProfileUpdated is for a profile that has arrived.
  user.Profile().MutableMembers().clear();
  if (clearCredentials) ClearCredentials();
  popupService.CloseAllModalScreens();
  signalBus.Fire<UserLogOutSignal>();
  LogoutFinished.Raise();
}

void UserService::ClearCredentials() {
  legalService.RemoveLocalOptInAndTerms();
  nativeInterface.SetWEFTSessionToken("");
  nativeInterface.SetWEFTUserId("");
  nativeInterface.SetWEFTAppleUserId("");
  nativeInterface.SetWEFTAppleIdToken("");
  nativeInterface.SetWEFTAppleAuthCode("");
  nativeInterface.SetWEFTAppleDisplayName("");
  nativeInterface.SetWEFTAppleEmail("");
  userModel->User().SetId("");
  nativeInterface.SetWEFTHasFacebook(false);
  nativeInterface.SetWEFTHasAppleSignIn(false);
}

}  // namespace Plinth::Authentication
