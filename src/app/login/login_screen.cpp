/*
 * Runs the login screen: it offers guest and Facebook buttons or logs in by itself, and reports
 * success through OnLoginCompleted. All three routes go through LogIn, which locks the buttons,
 * waits until a spinner can be shown and calls the chosen user service method from behind it. The
 * service's events end the attempt: failure or cancelling gives the buttons back, while a finished
 * login or upgrade raises the event on which WaitForLoginTask completes. Init has to store the
 * services before the rest is used.
 */
#include "app/login/login_screen.h"

#include "engine/scene/node.h"
#include "plinth/analytics/signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::UI::LoginScreen {

void LoginScreenView::Describe(Core::TypeTable<LoginScreenView>& type) {
  type.Base<Component>()
      .Inject(&LoginScreenView::Init)
      .Field("fbLoginButton", &LoginScreenView::fbLoginButton)
      .Field("guestLoginButton", &LoginScreenView::guestLoginButton)
      .Field("appleLoginButton", &LoginScreenView::appleLoginButton)
      .Method("AttemptAutologin", &LoginScreenView::AttemptAutologin);
}

void LoginScreenView::Init(IUserService& userService, Plinth::ScreenManagement::IScreenManager& screenManager,
                           Plinth::ScreenManagement::IScreenModel& screenModel,
                           Plinth::ScreenManagement::IPopupService& popupService,
                           PlayerSupport::IPlayerSupportService& playerSupportService,
                           Core::SignalBus& signalBus, Plinth::Device::INativeInterface& nativeInterface) {
  users = userService;
  screens = screenManager;
  screenState = screenModel;
  popups = popupService;
  support = playerSupportService;
  bus = signalBus;
  native = nativeInterface;
  // Has to follow the assignments above, since it asks native whether guest mode is on. The
  // buttons stay locked until AttemptAutologin or an event from the user service releases them.
  SetActiveLoginButtons(false);
}

// The Apple button is optional, hence the check. Where it is present it is hidden here, and
// SetActiveLoginButtons keeps it locked whatever its argument.
void LoginScreenView::OnStart() {
  if (appleLoginButton) appleLoginButton->GetNode().SetActive(false);
  screens->AllowTouches();
  bus->Fire<Plinth::Analytics::LoginScreenOpenedSignal>();
}

void LoginScreenView::OnEnable() {
  using namespace Plinth::Analytics;
  // Analytics hear of the choice and of the start before LogIn runs, so both are sent even while
  // the login still waits for the spinner.
  guestLoginButton->onClick.Add(&whileActive, [this] {
    bus->Fire<LoginGuestSelectedSignal>();
    bus->Fire(LoginBeginsSignal{"guest"});
    LogIn("LOGGING IN AS GUEST", &IUserService::LoginAsGuest);
  });
  fbLoginButton->onClick.Add(&whileActive, [this] {
    bus->Fire<LoginFacebookSelectedSignal>();
    bus->Fire(LoginBeginsSignal{"facebook"});
    LogIn("LOGGING IN AS FB", &IUserService::LoginAsFb);
  });
  users->LoginFailed.Add(&whileActive, [this](std::int32_t code, const std::string& response) {
    OnLoginFailed(code, response);
  });
  users->LoginCancelled.Add(&whileActive, [this] { OfferButtons(); });
  // Unlocks the buttons but leaves the spinner as it is, unlike a cancelled login, which also
  // hides it.
  users->ManualLoginTriggered.Add(&whileActive, [this] { SetActiveLoginButtons(true); });
  users->LoginFinished.Add(&whileActive, [this] { OnLoggedIn(); });
  users->UpgradeFinished.Add(&whileActive, [this] { OnLoggedIn(); });
}

// Guest mode is asked anew on each call. When it is off, the guest button is hidden and stays
// locked even if active is true.
void LoginScreenView::SetActiveLoginButtons(bool active) {
  if (appleLoginButton) appleLoginButton->SetInteractable(false);
  fbLoginButton->SetInteractable(active);
  guestLoginButton->GetNode().SetActive(native->GuestModeEnabled());
  guestLoginButton->SetInteractable(active && native->GuestModeEnabled());
}

// Published by name in Describe, so that content can call it. When the user service advises
// against an automatic login, the buttons are offered at once.
void LoginScreenView::AttemptAutologin() {
  if (!users->ShouldAutologin()) return SetActiveLoginButtons(true);
  LogIn("LOGGING IN", &IUserService::AttemptAutoLogin);
}

// Locks the buttons before the routine starts, so that a second tap cannot start another login
// during the wait.
void LoginScreenView::LogIn(const std::string& spinnerText, Login login) {
  SetActiveLoginButtons(false);
  StartRoutine(LogInBehindSpinner(spinnerText, login));
}

// The spinner refuses, and drops the login with it, while the loading screen is up or a spinner is still
// closing. At a start with a stored session the screen asks before the start-up has taken the loading screen
// away, and a tap may come while the spinner of a failed login is still going.
Core::Routine LoginScreenView::LogInBehindSpinner(std::string spinnerText, Login login) {
  // The routine's parameters are values and not references, because the caller's arguments may be
  // gone when it resumes from this wait.
  co_await Core::Until(
      [this] { return !screenState->IsShowingLoadingScreen() && !screenState->SpinnerActive(); });
  const IUserService::LoginErrorHelp help(this, [this](std::int32_t, const std::string& response) {
    support->OpenBootstrapHelpUrl(true, response);
  });
  // The login starts in the spinner's callback, so it does not run ahead of the spinner. login
  // points to a member function: for a guest the call amounts to users->LoginAsGuest(help).
  screens->ShowSpinner(spinnerText, {this, [this, login, help] { ((*users).*login)(help); }});
}

void LoginScreenView::OfferButtons() {
  SetActiveLoginButtons(true);
  screens->HideSpinner();
}

// Every failure hides the spinner and frees the buttons; only the bootstrap error code also brings
// up the help dialog. That dialog stays open after a click on Help, so the form can be opened
// again.
void LoginScreenView::OnLoginFailed(std::int32_t code, const std::string& response) {
  OfferButtons();
  if (code != Plinth::Authentication::UserService::kBootstrapErrorCode) return;
  popups->ShowMessageDialog(
      "Login failed", "We couldn't recover your account data. Please, fill the help form.",
      {.buttonText = "Help",
       .showSpinner = false,
       .onClick = {this, [this, response] { support->OpenBootstrapHelpUrl(true, response); }},
       .closeOnClick = false});
}

void LoginScreenView::OnLoggedIn() {
  screens->HideSpinner();
  OnLoginCompleted.Raise();
}

// Completes when the login view of the current screen reports success. The search includes
// inactive nodes, so the view is found even while it is switched off.
void WaitForLoginTask::Execute() {
  TimedAbstractTask::Execute();
  const Engine::Node* screen = screenModel.CurrentScreenTransform();
  auto* view =
      screen != nullptr ? screen->GetInChildren<LoginScreenView>(Engine::Inactive::Include) : nullptr;
  // Also covers having no current screen at all. Throwing here stops a flow that would otherwise
  // wait for an event nobody can raise.
  if (view == nullptr) throw std::logic_error("The current screen has no login view");
  // Cancels its own subscription before completing, so that a later login or upgrade on the same
  // view does not complete the task again.
  waiting = view->OnLoginCompleted.Add(this, [this] {
    waiting.Cancel();
    Complete();
  });
  Plinth::QorLog::SetVariableKeyValue(Plinth::Logger::LogVariableKey::ScreenName, "Login");
}

}  // namespace Qor::Modules::UI::LoginScreen
