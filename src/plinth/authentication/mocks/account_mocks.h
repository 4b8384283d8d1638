// Account services that let a game run without the app's login.
#pragma once

#include <string>
#include <vector>

#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "weft/client.h"
#include "weft/environment.h"

namespace Weft::SDK::users {
class WeftUsers;
}

namespace Plinth::Authentication::Mocks {

[[noreturn]] void ThrowNotImplemented();

// Knows only a silent guest login against the real backend, whose outcome it keeps in WeftUserData.
class AuthenticationServiceMock final : public Core::Object, public IAuthenticationService {
 public:
  using Done = Core::Action<>;

  AuthenticationServiceMock(const Weft::SDK::WeftEnvironment& environment,
                            const Weft::SDK::WeftOptions& options);

  // Never valid and without a user; it only carries the token.
  const NetworkSession& CurrentSession() const override;
  void SetSessionToken(const std::string& token) override { session.SessionToken = token; }
  bool IsPrebootstrapCompleted() const override { return true; }
  // `callback` runs, without a session, whether or not the login succeeds.
  void LoginAsGuestAsync(IUserModel& localUser, SessionCallback callback,
                         ErrorCallback errorCallback) override;

  bool HasValidSession() const override { ThrowNotImplemented(); }
  void CompletePrebootstrap(Done, ErrorCallback) override { ThrowNotImplemented(); }
  void LoginWithFB(IUserModel&, SessionCallback, ErrorCallback, Done) override { ThrowNotImplemented(); }
  void LoginWithApple(IUserModel&, SessionCallback, ErrorCallback, Done) override { ThrowNotImplemented(); }
  void LinkGuestToFB(IUserModel&, Done, ErrorCallback, Done) override { ThrowNotImplemented(); }
  void ConvertGuestToFB(IUserModel&, Done, ErrorCallback, Done) override { ThrowNotImplemented(); }
  void LinkGuestToApple(IUserModel&, Done, ErrorCallback, Done) override { ThrowNotImplemented(); }
  void Logout(bool, Done) override { ThrowNotImplemented(); }
  void DeleteUser(const std::string&, Done, Done) override { ThrowNotImplemented(); }
  void UpdateProfile(IUserModel&, Core::Value, Done, Done) override { ThrowNotImplemented(); }
  void SetProfile(IUserModel&, Core::Value, Done, Done) override { ThrowNotImplemented(); }
  void GetUserProfiles(std::vector<std::string>, Core::Callback<Core::Own<IUser>()>,
                       Core::Action<std::vector<Core::Own<IUser>>>, Done) override {
    ThrowNotImplemented();
  }
  void ValidateEmail(const std::string&, Core::Action<bool>, Done) override { ThrowNotImplemented(); }

 private:
  Core::Own<Weft::SDK::users::WeftUsers> usersClient;
  mutable NetworkSession session;
};

// Does nothing, and raises none of its events.
class UserServiceMock final : public Core::Object, public IUserService {
 public:
  // It has no user model.
  IUserModel& UserModel() const override { ThrowNotImplemented(); }
  bool FacebookUsed() const override { return false; }
  bool ShouldAutologin() override { return false; }
  bool IsLoginWithAppleAvailable() const override { return false; }

  void AttemptAutoLogin(LoginErrorHelp) override {}
  void LoginAsGuest(LoginErrorHelp) override {}
  void LoginAsFb(LoginErrorHelp) override {}
  void LoginWithApple(LoginErrorHelp) override {}
  void Logout(bool = false, std::string = "", std::string = "", Core::Action<> = {}) override {}
  void LinkGuestToFacebook() override {}
  void LinkGuestToApple() override { ThrowNotImplemented(); }
  void ConvertGuestToFacebook() override {}
};

class UserModelMock final : public Core::Object, public IUserModel {
 public:
  // Throws until a user has been set.
  IUser& User() const override { return *user; }
  void SetUser(Core::Own<IUser> newUser) { user = std::move(newUser); }

 private:
  Core::Own<IUser> user;
};

}  // namespace Plinth::Authentication::Mocks
