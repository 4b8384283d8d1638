// Gives a guest account a social-network or platform identity. When that identity has an account already,
// the player ends up on it.
#include "plinth/authentication/crash_reports.h"
#include "plinth/authentication/weft_authentication.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Authentication {
namespace {

QorLog::Flow UpgradeFlowOf(AuthenticationService::LoginTypes type) {
  return type == AuthenticationService::LoginTypes::Apple ? Flows::WeftUpgradeToApple
                                                          : Flows::WeftUpgradeToFb;
}

}  // namespace

void AuthenticationService::LinkGuestToFB(IUserModel& localUser, Core::Action<> successCallback,
                                          ErrorCallback failCallback, Core::Action<> cancelCallback) {
  QorLog::LeaveBreadcrumbTrail();
  UpgradeToFB({localUser, LoginTypes::Facebook, kUserInUseErrorCode, {}, successCallback, failCallback},
              &AuthenticationService::SendLink, cancelCallback);
}

void AuthenticationService::ConvertGuestToFB(IUserModel& localUser, Core::Action<> successCallback,
                                             ErrorCallback failCallback, Core::Action<> cancelCallback) {
  UpgradeToFB(
      {localUser, LoginTypes::Facebook, kConvertToFBUserInUseErrorCode, {}, successCallback, failCallback},
      &AuthenticationService::SendConvert, cancelCallback);
}

void AuthenticationService::UpgradeToFB(Upgrade upgrade, void (AuthenticationService::*send)(const Upgrade&),
                                        Core::Action<> cancelCallback) {
  const auto onLoggedIn = [this, upgrade, send]() mutable {
    const std::optional<Engine::SocialAccessToken> token = facebook.CurrentAccessToken();
    if (!token) return upgrade.failCallback(kLocalErrorCode, "Could not login with Facebook");
    upgrade.credential = FacebookCredential(*token);
    QorLog::BeginUserFlow(Flows::WeftUpgradeToFb);
    (this->*send)(upgrade);
  };
  InitiateFBLogin({this, onLoggedIn}, cancelCallback, upgrade.failCallback);
}

void AuthenticationService::LinkGuestToApple(IUserModel& localUser, Core::Action<> successCallback,
                                             ErrorCallback failCallback, Core::Action<>) {
  const auto onSignedIn = [=, this, user = Core::Ref(localUser)](const Engine::PlatformAccount& account) {
    const auto finish = [=, this] {
      StoreAppleSignIn(*user, account);
      successCallback();
    };
    QorLog::BeginUserFlow(Flows::WeftUpgradeToApple);
    SendLink({user,
              LoginTypes::Apple,
              kAppleUserInUseErrorCode,
              AppleCredential(account),
              {this, finish},
              failCallback});
  };
  appleLoginService.Login({this, onSignedIn});
}

void AuthenticationService::SendLink(const Upgrade& upgrade) {
  if (!IsSignedIn(*upgrade.localUser)) return upgrade.failCallback(kLocalErrorCode, kNobodySignedIn);
  usersClient->postUsersLink({.credentials = Credentials{upgrade.credential}},
                             {.uid = upgrade.localUser->User().Id()}, currentSession.SessionToken,
                             ProcessUpgradeResult<Weft::SDK::users::Result::PostUsersLinkResult>(upgrade));
}

void AuthenticationService::SendConvert(const Upgrade& upgrade) {
  if (!IsSignedIn(*upgrade.localUser)) return upgrade.failCallback(kLocalErrorCode, kNobodySignedIn);
  usersClient->postUsersConvert(
      {.credential = upgrade.credential}, {.uid = upgrade.localUser->User().Id()},
      currentSession.SessionToken,
      ProcessUpgradeResult<Weft::SDK::users::Result::PostUsersConvertResult>(upgrade));
}

template <class Result>
Weft::SDK::ResultCallback<Result> AuthenticationService::ProcessUpgradeResult(const Upgrade& upgrade) {
  const auto onFailure = [this, upgrade](const Reply& reply) { OnUpgradeRefused(upgrade, reply); };
  const auto onSuccess = [this, upgrade](const Result& result) {
    if (!result.ProfileModel || result.ProfileModel->_id.empty()) return OnUpgradeRefused(upgrade, result);
    OnUpgraded(upgrade, *result.ProfileModel);
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
  };
  return {this, onReply};
}

void AuthenticationService::OnUpgraded(const Upgrade& upgrade, const ProfileModel& account) {
  const bool isApple = upgrade.type == LoginTypes::Apple;
  const auto finish = [=] {
    UpdateUserProfile(upgrade.localUser->User(), account._id, account.profile);
    QorLog::LeaveBreadcrumbTrail(isApple ? Breadcrumbs::AppleLoginSuccess : Breadcrumbs::FBUpgradeSuccess);
    QorLog::EndUserFlow(UpgradeFlowOf(upgrade.type));
    upgrade.successCallback();
  };
  if (account._id == upgrade.localUser->User().Id()) return finish();

  // The backend has put the identity on another account, and the guest's session is of no more use.
  Logout(false, {});
  nativeInterface.SetWEFTUserId("");
  nativeInterface.SetWEFTSessionToken("");
  const auto onLoggedIn = [=, this](const NetworkSession& session) {
    nativeInterface.SetWEFTUserId(session.CurrentUser.Id);
    nativeInterface.SetWEFTSessionToken(session.SessionToken);
    nativeInterface.SetGuestModeEnabled(false);
    if (isApple) {
      nativeInterface.SetWEFTHasAppleSignIn(true);
    } else {
      nativeInterface.SetWEFTHasFacebook(true);
    }
    finish();
  };
  InitiateWeftLogin(
      {upgrade.localUser, upgrade.type, {upgrade.credential}, {this, onLoggedIn}, upgrade.failCallback});
}

void AuthenticationService::OnUpgradeRefused(const Upgrade& upgrade, const Reply& reply) {
  const Weft::SDK::WeftError error = reply.WeftError();
  if (error.code == upgrade.inUseErrorCode) {
    QorLog::LogWarning(error.message);
    return SwitchToOwningAccount(upgrade);
  }
  QorLog::LogHandledException(WeftUserUpgradeException(error.message));
  QorLog::FailUserFlow(UpgradeFlowOf(upgrade.type));
  if (upgrade.type == LoginTypes::Facebook) facebook.LogOut();
  upgrade.failCallback(error.code, reply.getResponseJson());
}

void AuthenticationService::SwitchToOwningAccount(const Upgrade& upgrade) {
  const bool isApple = upgrade.type == LoginTypes::Apple;
  const auto onLoggedIn = [=] {
    QorLog::LeaveBreadcrumbTrail(isApple ? Breadcrumbs::AppleLoginSuccess : Breadcrumbs::FBLoginSuccess);
    QorLog::EndUserFlow(UpgradeFlowOf(upgrade.type));
    upgrade.successCallback();
  };
  const auto onFailure = [this, upgrade, guestSession = currentSession](std::int32_t code,
                                                                        const std::string& text) {
    currentSession = guestSession;
    QorLog::LogHandledException(WeftLoginFailureException(text));
    QorLog::FailUserFlow(UpgradeFlowOf(upgrade.type));
    upgrade.failCallback(code, text);
  };
  const Credentials credentials =
      isApple ? Credentials{upgrade.credential} : CreateCredentials(LoginTypes::Facebook);
  InitiateWeftLogin({upgrade.localUser, upgrade.type, credentials, {this, onLoggedIn}, {this, onFailure}});
}

}  // namespace Plinth::Authentication
