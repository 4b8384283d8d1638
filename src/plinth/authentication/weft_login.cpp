#include "core/text.h"
#include "plinth/authentication/crash_reports.h"
#include "plinth/authentication/signals.h"
#include "plinth/authentication/weft_authentication.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Authentication {
namespace {

// The batch takes its keys as ['a','b'], which is not JSON.
std::string QuotedFeatureKeys(const std::vector<std::string>& keys) {
  return keys.empty() ? "[]" : "['" + Core::Join(keys, "','") + "']";
}

std::optional<FeatureConfig::IFeatureConfigFetchService::UserResult> FeaturesOfLogin(
    const Weft::SDK::CompositeHelper& batch) {
  try {
    return batch.ExtractResultAs<FeatureConfig::IFeatureConfigFetchService::UserResult>("getFeaturesCommand");
  } catch (const Core::ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

AuthenticationService::AuthenticationService(std::vector<std::string> readPermissions,
                                             const Weft::SDK::WeftEnvironment& environment,
                                             const Weft::SDK::WeftOptions& options,
                                             Device::INativeInterface& nativeInterface,
                                             Device::INetworkDevicesService& devicesService,
                                             FeatureConfig::IFeatureConfigFetchService& featureConfigService,
                                             AppleLoginService& appleLoginService,
                                             Engine::SocialSignIn& facebook, Core::SignalBus& signalBus)
    : usersClient(Weft::SDK::users::WeftUsersClient::Builder().Build(environment, options,
                                                                     Weft::SDK::MasterSecret::With)),
      compositeClient(Weft::SDK::composite::WeftCompositeClient::Builder().Build(environment, options)),
      readPermissions(std::move(readPermissions)),
      nativeInterface(nativeInterface),
      devicesService(devicesService),
      featureConfigService(featureConfigService),
      appleLoginService(appleLoginService),
      facebook(facebook),
      signalBus(signalBus) {}

void AuthenticationService::LoginAsGuestAsync(IUserModel& localUser, SessionCallback callback,
                                              ErrorCallback errorCallback) {
  QorLog::LeaveBreadcrumbTrail();
  InitiateWeftLogin(
      {localUser, LoginTypes::Guest, CreateCredentials(LoginTypes::Guest), callback, errorCallback});
}

void AuthenticationService::LoginWithFB(IUserModel& localUser, SessionCallback callback,
                                        ErrorCallback errorCallback, Core::Action<> cancelCallback) {
  QorLog::LeaveBreadcrumbTrail();
  const auto logIn = [=, this, user = Core::Ref(localUser)] {
    InitiateWeftLogin(
        {user, LoginTypes::Facebook, CreateCredentials(LoginTypes::Facebook), callback, errorCallback});
  };
  InitiateFBLogin({this, logIn}, cancelCallback, errorCallback);
}

void AuthenticationService::LoginWithApple(IUserModel& localUser, SessionCallback callback,
                                           ErrorCallback errorCallback, Core::Action<>) {
  QorLog::LeaveBreadcrumbTrail();
  const Credentials stored = CreateCredentials(LoginTypes::Apple);
  if (HasSessionCredential(stored))
    return InitiateWeftLogin({localUser, LoginTypes::Apple, stored, callback, errorCallback});

  const auto onSignedIn = [=, this, user = Core::Ref(localUser)](const Engine::PlatformAccount& account) {
    QorLog::LeaveBreadcrumbTrail(Breadcrumbs::AppleLoginSuccess);
    appleAccount = account;
    QorLog::EndUserFlow(Flows::AppleLogin);
    const auto onLoggedIn = [=, this](const NetworkSession& session) {
      StoreAppleSignIn(*user, account);
      callback(session);
    };
    InitiateWeftLogin(
        {user, LoginTypes::Apple, CreateCredentials(LoginTypes::Apple), {this, onLoggedIn}, errorCallback});
  };
  QorLog::BeginUserFlow(Flows::AppleLogin);
  appleLoginService.Login({this, onSignedIn});
}

// The stored session when it is of the kind that is asked for, and otherwise the full credentials.
Credentials AuthenticationService::CreateCredentials(LoginTypes type) const {
  const std::string token = nativeInterface.WEFTSessionToken();
  const bool isOfThisType = type == LoginTypes::Apple
                                ? nativeInterface.WEFTHasAppleSignIn()
                                : nativeInterface.WEFTHasFacebook() == (type == LoginTypes::Facebook);
  if (!Core::IsBlank(token) && isOfThisType) return {SessionCredential(token)};

  if (type == LoginTypes::Facebook) {
    return {FacebookCredential(facebook.CurrentAccessToken().value_or(Engine::SocialAccessToken())),
            SilentCredential()};
  }
  Credentials credentials;
  if (type == LoginTypes::Apple) credentials.push_back(AppleCredential(appleAccount));
  credentials.push_back(SilentCredential());
  const std::string seed = nativeInterface.GuestModeSeed();
  if (!Core::IsBlank(seed)) credentials.push_back(SeedCredential(seed));
  return credentials;
}

void AuthenticationService::InitiateWeftLogin(const LoginAttempt& attempt) {
  QorLog::BeginUserFlow(Flows::WeftLogin);
  Weft::SDK::CompositeHelper::With(
      *compositeClient, "authenticateUser", [&](Weft::SDK::CompositeHelper& batch) {
        batch.Parameter("credentials", attempt.credentials)
            .Parameter("profile", Core::Value::Map())
            .Parameter("keys", QuotedFeatureKeys(featureConfigService.UserFeatureKeys()))
            .Parameter("deviceId", devicesService.DeviceId())
            .Execute({this, [this, attempt, &batch] { OnLoginBatch(attempt, batch); }});
      });
}

void AuthenticationService::OnLoginBatch(const LoginAttempt& attempt,
                                         const Weft::SDK::CompositeHelper& batch) {
  std::optional<AuthenticateResult> result;
  try {
    result = batch.ExtractResultAs<AuthenticateResult>("authenticateCommand");
  } catch (const Core::ConversionError&) {
    return attempt.errorCallback(kLocalErrorCode, "Error extracting authenticateCommand result");
  }
  if (!result) return attempt.errorCallback(kLocalErrorCode, "No valid weft response received");

  // A success is handed on at once, while the batch still holds its results.
  const auto onSuccess = [this, attempt, &batch](const AuthenticateResult& reply) {
    OnAuthenticated(attempt, reply, FeaturesOfLogin(batch));
  };
  const auto onFailure = [this, attempt](const Reply& reply) { OnLoginRefused(attempt, reply); };
  Networking::WEFTTools::ProcessResult(*result, {this, onSuccess}, {this, onFailure},
                                       /*allowAutoLogout=*/false);
}

const AuthenticationService::AuthenticatedModel* AuthenticationService::AuthenticatedUser(
    const AuthenticateResult& result) {
  const auto& model = result.AuthenticatedModel;
  return model && !model->_id.empty() && !model->sessionToken.empty() ? &*model : nullptr;
}

void AuthenticationService::OnAuthenticated(
    const LoginAttempt& attempt, const AuthenticateResult& result,
    const std::optional<FeatureConfig::IFeatureConfigFetchService::UserResult>& features) {
  const AuthenticatedModel* model = AuthenticatedUser(result);
  if (model == nullptr) {
    const std::string body = Weft::SDK::WithoutCredentials(result.getResponseJson());
    QorLog::LogError("Login successful, but session model was null. Check response - {0}", body);
    QorLog::LogHandledException(WeftLoginSuccessWithErrorException(body));
    QorLog::FailUserFlow(Flows::WeftLogin);
    return attempt.errorCallback(kLocalErrorCode, body);
  }

  QorLog::LogDebug("NetworkUserService::InitiateWeftLogin - User successfully logged in.");
  currentSession = NetworkSession::Of({model->_id}, model->sessionToken);
  const auto onConfigured = [attempt, session = currentSession] {
    QorLog::EndUserFlow(Flows::WeftLogin);
    attempt.callback(session);
  };
  const auto onNotConfigured = [this, attempt](const std::string& text) {
    currentSession = NetworkSession::InvalidSession();
    FailLogin(attempt, kLocalErrorCode, text);
  };
  UpdateUserProfile(attempt.localUser->User(), model->_id, model->profile);
  signalBus.Fire(UserDataReceivedSignal{model->userData});
  nativeInterface.SetWeftHasBeenBootstrapped(true);
  QorLog::LeaveBreadcrumbTrail(Breadcrumbs::WeftLoginSuccess);
  featureConfigService.SetUserConfigValues(features, {this, onConfigured}, {this, onNotConfigured});
}

void AuthenticationService::OnLoginRefused(const LoginAttempt& attempt, const Reply& reply) {
  const std::string body = Weft::SDK::WithoutCredentials(reply.getResponseJson());
  if (HasSessionCredential(attempt.credentials)) {
    // With the token gone the next attempt carries full credentials, so this happens once at most.
    nativeInterface.SetWEFTSessionToken("");
    QorLog::LogWarning(
        "Login with session token failed. Check response - {0}.\nReattempting with full credentials.", body);
    LoginAttempt retry = attempt;
    retry.credentials = CreateCredentials(attempt.type);
    return InitiateWeftLogin(retry);
  }
  QorLog::LogError("Login failed. Check response - {0}", body);
  QorLog::LogHandledException(WeftLoginFailureException(body));
  FailLogin(attempt, reply.WeftError().code, body);
}

void AuthenticationService::FailLogin(const LoginAttempt& attempt, std::int32_t code,
                                      const std::string& text) {
  QorLog::FailUserFlow(Flows::WeftLogin);
  // The next attempt then shows the social network's dialog again.
  if (attempt.type == LoginTypes::Facebook) facebook.LogOut();
  attempt.errorCallback(code, text);
}

void AuthenticationService::InitiateFBLogin(Core::Action<> onComplete, Core::Action<> onCancel,
                                            ErrorCallback onError) {
  const auto onResult = [=, this](const Engine::SocialLoginResult& result) {
    OnFBLoginResult(result, onComplete, onCancel, onError);
  };
  const auto logIn = [=, this] {
    if (!facebook.IsLoggedIn()) return facebook.LogIn(readPermissions, {this, onResult});
    QorLog::LeaveBreadcrumbTrail(Breadcrumbs::FBAlreadyLoggedIn);
    QorLog::CancelUserFlow(Flows::FbLogin);
    onComplete();
  };
  QorLog::BeginUserFlow(Flows::FbLogin);
  EnsureFBInitialized({this, logIn});
}

void AuthenticationService::EnsureFBInitialized(Core::Action<> onInitialized) {
  if (facebook.IsInitialized()) return onInitialized();
  QorLog::LeaveBreadcrumbTrail(Breadcrumbs::FBInitialize);
  facebook.Initialize(kFbAppIdIndex, onInitialized);
}

void AuthenticationService::OnFBLoginResult(const Engine::SocialLoginResult& result,
                                            Core::Action<> onComplete, Core::Action<> onCancel,
                                            ErrorCallback onError) {
  if (result.cancelled) {
    QorLog::LeaveBreadcrumbTrail(Breadcrumbs::FBLoginCancelled);
    QorLog::CancelUserFlow(Flows::FbLogin);
    onCancel();
  } else if (result.error.empty()) {
    QorLog::LeaveBreadcrumbTrail(Breadcrumbs::FBLoginSuccess);
    QorLog::EndUserFlow(Flows::FbLogin);
    onComplete();
  } else {
    QorLog::LogHandledException(FacebookLoginFailedException(result.error));
    QorLog::FailUserFlow(Flows::FbLogin);
    facebook.LogOut();
    onError(kLocalErrorCode, result.error);
  }
}

// Apple gives the name and the address at the first sign-in only, so they go into the profile.
void AuthenticationService::StoreAppleSignIn(IUserModel& localUser, const Engine::PlatformAccount& account) {
  const std::string name =
      Core::IsBlank(account.displayName) ? localUser.User().AppleDisplayName() : account.displayName;
  nativeInterface.SetWEFTHasAppleSignIn(true);
  nativeInterface.SetWEFTAppleUserId(account.userId);
  nativeInterface.SetWEFTAppleIdToken(account.idToken);
  nativeInterface.SetWEFTAppleAuthCode(account.authCode);
  nativeInterface.SetWEFTAppleDisplayName(name);
  nativeInterface.SetWEFTAppleEmail(account.email);

  Core::Value profile = Core::Value::Map();
  if (!Core::IsBlank(name)) profile.Set(User::Attributes::AppleDisplayName, name);
  if (!Core::IsBlank(account.email)) profile.Set(User::Attributes::AppleSignInMail, account.email);
  if (profile.Size() > 0) UpdateProfile(localUser, profile, {}, {});
}

void AuthenticationService::Logout(bool invalidateWeftSession, Core::Action<> callback) {
  QorLog::LeaveBreadcrumbTrail();
  if (!invalidateWeftSession) {
    EndSession();
    return callback();
  }
  // The session ends on this side as the logout is sent, so that nothing asks with it while the backend ends
  // it too: a poll sent meanwhile would be refused for the ended session.
  const std::string token = currentSession.SessionToken;
  EndSession();
  const auto onReply = [this, callback](const Reply& reply) {
    callback();
    const auto report = [body = reply.getResponseJson()] {
      QorLog::LogHandledException(WeftLogoutException(body));
      QorLog::LogError("Logout has failed. Check response - {0}", body);
    };
    Networking::WEFTTools::ProcessResult(reply, Core::Action<>(), Core::Action<>(this, report));
  };
  usersClient->postUsersLogout(token, {this, onReply});
}

void AuthenticationService::EndSession() {
  if (facebook.IsLoggedIn()) {
    facebook.LogOut();
    QorLog::LeaveBreadcrumbTrail(Breadcrumbs::FBLogout);
  }
  currentSession = NetworkSession::InvalidSession();
}

}  // namespace Plinth::Authentication
