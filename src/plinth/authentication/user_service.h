#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/signal_bus.h"
#include "core/type_table.h"

namespace Engine {
class Preferences;
}
namespace Plinth::AssetLoading {
class IImageLoadingService;
}
namespace Plinth::Balance {
class IBalanceService;
}
namespace Plinth::Device {
class INativeInterface;
}
namespace Plinth::Legal {
class ILegalService;
}
namespace Plinth::ScreenManagement {
class IPopupService;
class IScreenManager;
}  // namespace Plinth::ScreenManagement

namespace Plinth::Authentication {

class IAuthenticationService;
class IUserModel;
struct NetworkSession;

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

// Runs those flows over the authentication service, shows their dialogs, and keeps the values on the device
// in step with the session. It logs the player out when any backend call reports an expired session.
class UserService : public Core::Object, public IUserService {
 public:
  struct LogoutPopupTexts {
    static void Describe(Core::TypeTable<LogoutPopupTexts>& type);

    std::string AutoLogoutTitle;
    std::string AutoLogoutMessage;
    std::string ExpiredLogoutTitle;
    std::string ExpiredLogoutMessage;
  };

  struct AllowedAutologins {
    static void Describe(Core::TypeTable<AllowedAutologins>& type);

    bool Apple = true;
    bool Facebook = true;
    bool Guest = true;
  };

  enum class LoginType { guest, facebook, apple };

  static constexpr char kImageFolderName[] = "userService";
  static constexpr char kFacebookUsedKey[] = "facebookUsed";
  // A failure with this code shows no dialog.
  static constexpr std::int32_t kBootstrapErrorCode = 60606;

  UserService(IUserModel& userModel, IAuthenticationService& authenticationService,
              Legal::ILegalService& legalService, ScreenManagement::IScreenManager& screenManager,
              ScreenManagement::IPopupService& popupService, Device::INativeInterface& nativeInterface,
              Balance::IBalanceService& balanceService,
              AssetLoading::IImageLoadingService& imageLoadingService, Core::SignalBus& signalBus,
              Engine::Preferences& preferences, LogoutPopupTexts logoutTexts,
              AllowedAutologins allowedAutologins);

  IUserModel& UserModel() const override { return *userModel; }
  void SetUserModel(IUserModel& model) { userModel = &model; }
  bool FacebookUsed() const override;
  bool ShouldAutologin() override { return AutomaticLogin().has_value(); }
  bool IsLoginWithAppleAvailable() const override { return false; }

  void AttemptAutoLogin(LoginErrorHelp onLoginErrorHelp) override;
  void LoginAsGuest(LoginErrorHelp onLoginErrorHelp) override;
  void LoginAsFb(LoginErrorHelp onLoginErrorHelp) override;
  void LoginWithApple(LoginErrorHelp onLoginErrorHelp) override;
  // An automatic logout first shows a dialog, and keeps the stored credentials.
  void Logout(bool autoLogOut = false, std::string title = "", std::string message = "",
              Core::Action<> onComplete = {}) override;

  void LinkGuestToFacebook() override;
  void LinkGuestToApple() override;
  void ConvertGuestToFacebook() override;

 protected:
  virtual bool ShouldFBAutologin();
  virtual bool ShouldGuestAutologin();
  // Whether this is the first start of a legacy install that used the social network.
  bool FirstTimeLegacyUser(bool usingFb) const;

  IAuthenticationService& authenticationService;

 private:
  using ErrorCallback = Core::Action<std::int32_t, std::string>;
  struct UpgradeKind;

  std::optional<LoginType> AutomaticLogin();
  void HandleLoginSuccess(const NetworkSession& session);
  ErrorCallback LoginFailureHandler(LoginType type, std::string_view method, LoginErrorHelp help);
  void HandleLoginFailure(LoginType type, std::string_view method, std::int32_t code,
                          const std::string& reply, Core::Action<> help);
  void NotifyLoginFinished();
  void NotifyLoginFailed(std::int32_t code, const std::string& error, const std::string& reply);

  void Upgrade(const UpgradeKind& kind);
  void HandleUpgradeSuccess(const UpgradeKind& kind);
  void HandleUpgradeFailure(const UpgradeKind& kind, std::int32_t code, const std::string& text);
  void HandleUpgradeCancelled();
  void CheckBalanceAfterUpgrade(std::int64_t balance);
  void NotifyUpgradeFinished();

  void HandleLogoutResponse(bool clearCredentials);
  void ClearCredentials();
  void SaveWEFTUserAndToken(const NetworkSession& session);
  void MarkFacebookUsed();
  void LoadProfilePicture(Core::Action<> then);

  IUserModel* userModel;
  Legal::ILegalService& legalService;
  ScreenManagement::IScreenManager& screenManager;
  ScreenManagement::IPopupService& popupService;
  Device::INativeInterface& nativeInterface;
  Balance::IBalanceService& balanceService;
  AssetLoading::IImageLoadingService& imageLoadingService;
  Core::SignalBus& signalBus;
  Engine::Preferences& preferences;
  LogoutPopupTexts logoutTexts;
  AllowedAutologins allowedAutologins;
  // No automatic login applies from an automatic logout to the next login.
  bool autoLoggedOut = false;
  // While a logout is under way, the callers of further logouts, which wait for its end.
  std::optional<std::vector<Core::Action<>>> logoutWaiters;
};

}  // namespace Plinth::Authentication
