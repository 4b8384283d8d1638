#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/callback.h"
#include "plinth/authentication/user.h"

namespace Plinth::Authentication {

struct NetworkUser {
  std::string Id;
};

// A session with the backend. The default one is invalid, and stands for the absence of a session.
struct NetworkSession {
  static NetworkSession InvalidSession() { return {}; }
  // Throws std::invalid_argument for an empty token.
  static NetworkSession Of(NetworkUser loggedinUser, std::string sessionToken);

  NetworkUser CurrentUser;
  std::string SessionToken;
  bool IsValid = false;
};

// The one door to the backend for everything about who the player is. Any callback may be empty.
class IAuthenticationService {
 public:
  using SessionCallback = Core::Action<NetworkSession>;
  // The backend's error code, or -1 for a failure on the device, and a text.
  using ErrorCallback = Core::Action<std::int32_t, std::string>;

  virtual ~IAuthenticationService() = default;

  virtual const NetworkSession& CurrentSession() const = 0;
  virtual bool HasValidSession() const = 0;
  // For the debug tools: the token that the running session's later requests carry. It does not log in.
  virtual void SetSessionToken(const std::string& token) = 0;
  virtual bool IsPrebootstrapCompleted() const = 0;
  virtual void CompletePrebootstrap(Core::Action<> callback, ErrorCallback errorCallback) = 0;

  virtual void LoginAsGuestAsync(IUserModel& localUser, SessionCallback callback,
                                 ErrorCallback errorCallback) = 0;
  virtual void LoginWithFB(IUserModel& localUser, SessionCallback callback, ErrorCallback errorCallback,
                           Core::Action<> cancelCallback) = 0;
  virtual void LoginWithApple(IUserModel& localUser, SessionCallback callback, ErrorCallback errorCallback,
                              Core::Action<> cancelCallback) = 0;
  virtual void LinkGuestToFB(IUserModel& localUser, Core::Action<> successCallback,
                             ErrorCallback failCallback, Core::Action<> cancelCallback) = 0;
  virtual void ConvertGuestToFB(IUserModel& localUser, Core::Action<> successCallback,
                                ErrorCallback failCallback, Core::Action<> cancelCallback) = 0;
  virtual void LinkGuestToApple(IUserModel& localUser, Core::Action<> successCallback,
                                ErrorCallback failCallback, Core::Action<> cancelCallback) = 0;
  virtual void Logout(bool invalidateWeftSession, Core::Action<> callback) = 0;

  virtual void DeleteUser(const std::string& userId, Core::Action<> callback,
                          Core::Action<> errorCallback) = 0;
  virtual void UpdateProfile(IUserModel& localUser, Core::Value userProfile, Core::Action<> callback,
                             Core::Action<> errorCallback) = 0;
  virtual void SetProfile(IUserModel& localUser, Core::Value userProfile, Core::Action<> callback,
                          Core::Action<> errorCallback) = 0;
  // `makeUser` gives an empty record of the kind that the caller wants.
  virtual void GetUserProfiles(std::vector<std::string> ids, Core::Callback<Core::Own<IUser>()> makeUser,
                               Core::Action<std::vector<Core::Own<IUser>>> callback,
                               Core::Action<> errorCallback) = 0;
  virtual void ValidateEmail(const std::string& email, Core::Action<bool> callback,
                             Core::Action<> errorCallback) = 0;
};

}  // namespace Plinth::Authentication
