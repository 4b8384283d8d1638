#pragma once

#include <cstdint>
#include <string>

#include "core/event.h"

namespace Plinth::Authentication {

class IUserModel;

// Login, account linking and logout as the app uses them. Results come through the events.
class IUserService {
 public:
  // What the failure popup's "Help" button does, given the error's code and text.
  using LoginErrorHelp = Core::Action<std::int32_t, std::string>;

  virtual ~IUserService() = default;

  virtual IUserModel& UserModel() const = 0;
  virtual bool FacebookUsed() const = 0;
  virtual bool ShouldAutologin() = 0;
  virtual bool IsLoginWithAppleAvailable() const = 0;

  virtual void AttemptAutoLogin(LoginErrorHelp onLoginErrorHelp) = 0;
  virtual void LoginAsGuest(LoginErrorHelp onLoginErrorHelp) = 0;
  virtual void LoginAsFb(LoginErrorHelp onLoginErrorHelp) = 0;
  virtual void LoginWithApple(LoginErrorHelp onLoginErrorHelp) = 0;
  virtual void Logout(bool autoLogOut = false, std::string title = "", std::string message = "",
                      Core::Action<> onComplete = {}) = 0;

  virtual void LinkGuestToFacebook() = 0;
  virtual void LinkGuestToApple() = 0;
  virtual void ConvertGuestToFacebook() = 0;

  Core::Event<> LoginStarted;
  Core::Event<> LoginFinished;
  Core::Event<std::int32_t, std::string> LoginFailed;
  Core::Event<> LoginCancelled;
  // Raised at the start of every logout, while the user's data is still there.
  Core::Event<> LogoutStarted;
  Core::Event<> LogoutFinished;
  Core::Event<> UpgradeStarted;
  Core::Event<> UpgradeFinished;
  Core::Event<std::int32_t, std::string> UpgradeFailed;
  Core::Event<> ManualLoginTriggered;
};

}  // namespace Plinth::Authentication
