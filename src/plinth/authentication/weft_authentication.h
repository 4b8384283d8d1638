#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/signal_bus.h"
#include "plinth/authentication/apple_login.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/credentials.h"
#include "plinth/device/native_interface.h"
#include "plinth/device/network_devices_service.h"
#include "plinth/feature_config/fetch_service.h"
#include "weft/composite_helper.h"
#include "weft/families/users.h"

namespace Plinth::Authentication {

// The authentication service over the backend's users family. Its members are defined in one file for each
// of the groups below. Overlapping logins are not guarded: the one that succeeds last sets the session.
class AuthenticationService final : public Core::Object, public IAuthenticationService {
 public:
  enum class LoginTypes { Facebook, Apple, Guest };

  static constexpr int kFbAppIdIndex = 2;
  // The identity that was to be linked belongs to another account.
  static constexpr std::int32_t kUserInUseErrorCode = 200015;
  static constexpr std::int32_t kAppleUserInUseErrorCode = 200004;
  static constexpr std::int32_t kConvertToFBUserInUseErrorCode = 200004;
  // There is no earlier account to carry over.
  static constexpr std::int32_t kPrebootstrapNoLumoErrorCode = 200003;
  static constexpr int kMaxPrebootstrapAttempts = 3;

  AuthenticationService(std::vector<std::string> readPermissions,
                        const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                        Device::INativeInterface& nativeInterface,
                        Device::INetworkDevicesService& devicesService,
                        FeatureConfig::IFeatureConfigFetchService& featureConfigService,
                        AppleLoginService& appleLoginService, Engine::SocialSignIn& facebook,
                        Core::SignalBus& signalBus);

  const NetworkSession& CurrentSession() const override { return currentSession; }
  bool HasValidSession() const override { return currentSession.IsValid; }
  void SetSessionToken(const std::string& token) override { currentSession.SessionToken = token; }

  // weft_login.cpp
  void LoginAsGuestAsync(IUserModel& localUser, SessionCallback callback,
                         ErrorCallback errorCallback) override;
  void LoginWithFB(IUserModel& localUser, SessionCallback callback, ErrorCallback errorCallback,
                   Core::Action<> cancelCallback) override;
  void LoginWithApple(IUserModel& localUser, SessionCallback callback, ErrorCallback errorCallback,
                      Core::Action<> cancelCallback) override;
  void Logout(bool invalidateWeftSession, Core::Action<> callback) override;

  // weft_prebootstrap.cpp
  bool IsPrebootstrapCompleted() const override { return nativeInterface.WeftHasBeenBootstrapped(); }
  void CompletePrebootstrap(Core::Action<> callback, ErrorCallback errorCallback) override;

  // weft_linking.cpp
  void LinkGuestToFB(IUserModel& localUser, Core::Action<> successCallback, ErrorCallback failCallback,
                     Core::Action<> cancelCallback) override;
  void ConvertGuestToFB(IUserModel& localUser, Core::Action<> successCallback, ErrorCallback failCallback,
                        Core::Action<> cancelCallback) override;
  void LinkGuestToApple(IUserModel& localUser, Core::Action<> successCallback, ErrorCallback failCallback,
                        Core::Action<> cancelCallback) override;

  // weft_profiles.cpp
  void DeleteUser(const std::string& userId, Core::Action<> callback, Core::Action<> errorCallback) override;
  void UpdateProfile(IUserModel& localUser, Core::Value userProfile, Core::Action<> callback,
                     Core::Action<> errorCallback) override;
  void SetProfile(IUserModel& localUser, Core::Value userProfile, Core::Action<> callback,
                  Core::Action<> errorCallback) override;
  void GetUserProfiles(std::vector<std::string> ids, Core::Callback<Core::Own<IUser>()> makeUser,
                       Core::Action<std::vector<Core::Own<IUser>>> callback,
                       Core::Action<> errorCallback) override;
  void ValidateEmail(const std::string& email, Core::Action<bool> callback,
                     Core::Action<> errorCallback) override;

 private:
  using AuthenticateResult = Weft::SDK::users::Result::PostUsersAuthenticateResult;
  using AuthenticatedModel = Weft::SDK::users::Model::AuthenticatedModel;
  using ProfileModel = Weft::SDK::users::Model::ProfileModel;
  using Reply = Weft::SDK::WeftBaseResult;

  // The error code of a failure that the backend did not report.
  static constexpr std::int32_t kLocalErrorCode = -1;
  static constexpr char kNobodySignedIn[] = "That needs a signed-in player";

  struct LoginAttempt {
    Core::Ref<IUserModel> localUser;
    LoginTypes type;
    Credentials credentials;
    SessionCallback callback;
    ErrorCallback errorCallback;
  };

  struct PrebootstrapAttempt {
    int number;
    std::string userId;
    Core::Action<> onComplete;
    ErrorCallback errorCallback;
  };

  // A guest account's way to a social-network or platform identity.
  struct Upgrade {
    Core::Ref<IUserModel> localUser;
    LoginTypes type;
    std::int32_t inUseErrorCode;
    Credential credential;
    Core::Action<> successCallback;
    ErrorCallback failCallback;
  };

  Credentials CreateCredentials(LoginTypes type) const;
  void InitiateWeftLogin(const LoginAttempt& attempt);
  void OnLoginBatch(const LoginAttempt& attempt, const Weft::SDK::CompositeHelper& batch);
  void OnAuthenticated(const LoginAttempt& attempt, const AuthenticateResult& result,
                       const std::optional<FeatureConfig::IFeatureConfigFetchService::UserResult>& features);
  void OnLoginRefused(const LoginAttempt& attempt, const Reply& reply);
  void FailLogin(const LoginAttempt& attempt, std::int32_t code, const std::string& text);
  void InitiateFBLogin(Core::Action<> onComplete, Core::Action<> onCancel, ErrorCallback onError);
  void OnFBLoginResult(const Engine::SocialLoginResult& result, Core::Action<> onComplete,
                       Core::Action<> onCancel, ErrorCallback onError);
  void EnsureFBInitialized(Core::Action<> onInitialized);
  void StoreAppleSignIn(IUserModel& localUser, const Engine::PlatformAccount& account);
  void EndSession();
  // Null when the reply lacks the user or the token.
  static const AuthenticatedModel* AuthenticatedUser(const AuthenticateResult& result);

  void InitiateWeftPrebootstrap(int attemptNumber, Core::Action<> onComplete, ErrorCallback errorCallback);
  void OnPrebootstrapAccepted(const PrebootstrapAttempt& attempt, const AuthenticateResult& result);
  void OnPrebootstrapRefused(const PrebootstrapAttempt& attempt, const Reply& reply);
  void MarkBootstrapped(const PrebootstrapAttempt& attempt);
  void RetryOrFailPrebootstrap(const PrebootstrapAttempt& attempt, std::int32_t code, const Reply& reply);

  void UpgradeToFB(Upgrade upgrade, void (AuthenticationService::*send)(const Upgrade&),
                   Core::Action<> cancelCallback);
  void SendLink(const Upgrade& upgrade);
  void SendConvert(const Upgrade& upgrade);
  template <class Result>
  Weft::SDK::ResultCallback<Result> ProcessUpgradeResult(const Upgrade& upgrade);
  void OnUpgraded(const Upgrade& upgrade, const ProfileModel& account);
  void OnUpgradeRefused(const Upgrade& upgrade, const Reply& reply);
  void SwitchToOwningAccount(const Upgrade& upgrade);

  // A change of the profile, waiting for the one before it to be answered.
  struct ProfileChange {
    Core::Ref<IUserModel> localUser;
    // Of the player who asked for it.
    std::string userId;
    Core::Value profile;
    // The whole profile in place of the stored one, not only the keys given.
    bool replaceWhole;
    Core::Action<> callback;
    Core::Action<> errorCallback;
  };

  static bool IsSignedIn(const IUserModel& localUser);
  void QueueProfileChange(ProfileChange change);
  void SendNextProfileChange();
  template <class Result>
  Weft::SDK::ResultCallback<Result> ProcessProfileResult(IUserModel& localUser, Core::Action<> callback,
                                                         Core::Action<> errorCallback);
  static void UpdateUserProfile(IUser& user, const std::string& id, const Core::Value& profile);

  Core::Own<Weft::SDK::users::WeftUsersClient> usersClient;
  Core::Own<Weft::SDK::composite::WeftComposite> compositeClient;
  std::vector<std::string> readPermissions;
  Device::INativeInterface& nativeInterface;
  Device::INetworkDevicesService& devicesService;
  FeatureConfig::IFeatureConfigFetchService& featureConfigService;
  AppleLoginService& appleLoginService;
  Engine::SocialSignIn& facebook;
  Core::SignalBus& signalBus;
  // Of the latest sign-in with Apple.
  Engine::PlatformAccount appleAccount;
  NetworkSession currentSession = NetworkSession::InvalidSession();
  std::deque<ProfileChange> profileChanges;
  bool profileChangeSent = false;
};

}  // namespace Plinth::Authentication
