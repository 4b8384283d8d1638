/*
 * Leads a guest through linking their account to Facebook or Apple. A signal starts a command, a
 * dialog asks for consent, the user service does the linking, and its events bring the flow to
 * Finish. BaseLinkGuestCommand holds this sequence and its state, a copy of the request; the two
 * subclasses supply the provider's name, the check for an existing link and the call that links.
 * The request's OnComplete is called whether the account was already linked, the player declined,
 * or the attempt ended.
 */
#include "app/login/account_linking.h"

#include "app/analytics/lobby_signals.h"
#include "app/hud/hud_controller.h"
#include "app/support/player_support.h"
#include "plinth/authentication/user.h"
#include "plinth/authentication/user_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/command.h"

namespace Qor::Brightwell::Login {
namespace {

// Asks the player, has the user service link the account, and follows that to its end.
class BaseLinkGuestCommand : public Commands::BaseCommand<BaseLinkGuestSignal> {
 public:
  BaseLinkGuestCommand(Modules::Hud::IHudController& hud, Plinth::ScreenManagement::IPopupService& popups,
                       Plinth::ScreenManagement::IScreenModel& screens,
                       Plinth::Authentication::IUserService& users,
                       Modules::PlayerSupport::IPlayerSupportService& support)
      : users(users), hud(hud), popups(popups), screens(screens), support(support) {}

  void Execute(const BaseLinkGuestSignal& request) override;

 protected:
  // Linked is asked before any dialog offers the link. Tag appears in texts for the player, while
  // UiElement goes only to analytics.
  virtual bool Linked() const = 0;
  virtual std::string Tag() const = 0;
  virtual std::string UiElement() const = 0;
  virtual void LinkGuest() = 0;
  virtual std::string Message() const {
    return "Connect to " + Tag() +
           " and get 10,000 chips for the first time. Please note that the game will be reloaded right away.";
  }

  Plinth::Authentication::IUserService& users;

 private:
  void StartLinking();
  void OnUpgradeFailed(std::int32_t code, const std::string& response);
  void Finish(bool success, bool showsHud);
  // Takes the trigger from the stored request, so Execute must have filled signal first.
  void SendAnalytic(const char* subcode) {
    SignalBus->Fire(Modules::Analytics::ProfileSignUpSignal{subcode, UiElement(), signal.Trigger});
  }

  Modules::Hud::IHudController& hud;
  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::ScreenManagement::IScreenModel& screens;
  Modules::PlayerSupport::IPlayerSupportService& support;
  // A copy, because the dialog and the linking go on after Execute has returned and its reference
  // argument may be gone.
  BaseLinkGuestSignal signal;
};

void BaseLinkGuestCommand::Execute(const BaseLinkGuestSignal& request) {
  signal = request;
  const std::string title = Tag() + " Connect";
  // Ends here with a message: no subscription is made, the HUD is left alone and no analytics are
  // sent.
  if (Linked()) {
    popups.ShowMessageDialog(title, "This account is already linked to " + Tag());
    return signal.OnComplete();
  }
  // The answer comes after Execute has returned, so the yes callback carries Core::Own(this) and
  // not a bare pointer. Declining goes straight to OnComplete, without a BEGIN or FAIL event.
  popups.ShowYesNoDialog(title, Message(), "OK", "Cancel",
                         {.yesCallback = {Core::Own(this), &BaseLinkGuestCommand::StartLinking},
                          .noCallback = signal.OnComplete});
}

// Subscribes before LinkGuest, so that a result raised during that call is not missed. Only
// UpgradeFinished counts as success. The HUD comes back after a failed upgrade, a cancelled login
// or a failed login, and stays hidden after success or a logout.
void BaseLinkGuestCommand::StartLinking() {
  // This subscription is made with Core::Own(this), and it is the one Finish removes by hand; the
  // other four are made with this.
  users.UpgradeFinished.Add({Core::Own(this), [this] { Finish(true, false); }});
  users.UpgradeFailed.Add(this, &BaseLinkGuestCommand::OnUpgradeFailed);
  users.LoginCancelled.Add(this, [this] { Finish(false, true); });
  users.LoginFailed.Add(this, [this] { Finish(false, true); });
  users.LogoutFinished.Add(this, [this] { Finish(false, false); });
  hud.Hide();
  LinkGuest();
  SendAnalytic("BEGIN");
}

// For the bootstrap error code the player is also offered help; other codes go directly to Finish.
void BaseLinkGuestCommand::OnUpgradeFailed(std::int32_t code, const std::string& response) {
  if (code == Plinth::Authentication::UserService::kBootstrapErrorCode) {
    // Captures the screen model itself and not the command, because Finish below retires the
    // command while the dialog is still open. The Help callback does the same with the support
    // service.
    const auto closeDialog = [&screens = screens] {
      Engine::Node* popup = screens.CurrentPopupOnTopTransform();
      if (popup != nullptr) popup->Require<Plinth::ScreenManagement::PopupScreenView>().StartClosePopup();
    };
    // A click does not close this dialog, so Help leaves it standing and Continue has to close it
    // through closeDialog.
    popups.ShowYesNoDialog(
        Tag() + " upgrade failed",
        "We couldn't recover your " + Tag() +
            " account data. Please, fill the help form or continue playing as guest.",
        "Help", "Continue",
        {.yesCallback = {&support,
                         [&support = support, response] { support.OpenBootstrapHelpUrl(false, response); }},
         .noCallback = {&screens, closeDialog},
         .showSpinner = false,
         .closeOnClick = false});
  }
  // Does not wait for the dialog: the HUD returns, FAIL is sent and OnComplete is called while the
  // player is still choosing.
  Finish(false, true);
}

// The one exit once linking has begun. Success and HUD are separate arguments because a logout
// counts as a failure and yet keeps the HUD hidden. OnComplete comes last, when the HUD is set and
// the result has been sent.
void BaseLinkGuestCommand::Finish(bool success, bool showsHud) {
  users.UpgradeFinished.RemoveAll(this);
  Retire();
  showsHud ? hud.Show() : hud.Hide();
  SendAnalytic(success ? "SUCCESS" : "FAIL");
  signal.OnComplete();
}

class FacebookConnectCommand final : public BaseLinkGuestCommand {
 public:
  using BaseLinkGuestCommand::BaseLinkGuestCommand;

 private:
  bool Linked() const override { return users.UserModel().User().HasFacebook(); }
  std::string Tag() const override { return "Facebook"; }
  std::string UiElement() const override { return "facebook"; }
  void LinkGuest() override { users.LinkGuestToFacebook(); }
};

class AppleSignInCommand final : public BaseLinkGuestCommand {
 public:
  using BaseLinkGuestCommand::BaseLinkGuestCommand;

 private:
  bool Linked() const override { return users.UserModel().User().HasApple(); }
  std::string Tag() const override { return "Apple"; }
  std::string UiElement() const override { return "apple"; }
  void LinkGuest() override { users.LinkGuestToApple(); }
  // Replaces the default text because that one promises chips, which this dialog does not offer.
  std::string Message() const override {
    return "Do you want to connect? Please note that the game will be reloaded right away.";
  }
};

}  // namespace

// The two signals add no fields to their base, so the signal's type alone decides which provider
// is used.
void LoginInstaller::InstallBindings(Core::Container& container) {
  Commands::BindSignalToCommand<FacebookConnectSignal, FacebookConnectCommand>(container);
  Commands::BindSignalToCommand<AppleSignInSignal, AppleSignInCommand>(container);
}

}  // namespace Qor::Brightwell::Login
