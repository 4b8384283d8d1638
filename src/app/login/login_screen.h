/*
 * Declares the login screen's view, and a task that is given the screen model. The view passes a
 * chosen way of logging in as a pointer to an IUserService member function, so LogIn and
 * LogInBehindSpinner can serve any login of that signature. Failure and success have separate
 * handlers, and OnLoginCompleted is the one event the view offers to outside listeners.
 */
#pragma once

#include <string>

#include "app/support/player_support.h"
#include "core/routine.h"
#include "engine/ui/widgets.h"
#include "plinth/authentication/user_service.h"
#include "plinth/device/native_interface.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::UI::LoginScreen {

// Offers the ways into the game, and runs the chosen login behind the spinner.
class LoginScreenView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LoginScreenView>& type);

  // Content calls this once the screen is up.
  void AttemptAutologin();

  Core::Event<> OnLoginCompleted;

 private:
  using IUserService = Plinth::Authentication::IUserService;
  using Login = void (IUserService::*)(IUserService::LoginErrorHelp);

  void Init(IUserService& userService, Plinth::ScreenManagement::IScreenManager& screenManager,
            Plinth::ScreenManagement::IScreenModel& screenModel,
            Plinth::ScreenManagement::IPopupService& popupService,
            PlayerSupport::IPlayerSupportService& playerSupportService, Core::SignalBus& signalBus,
            Plinth::Device::INativeInterface& nativeInterface);
  void OnStart() override;
  void OnEnable() override;
  // Clearing the scope ends whatever is tied to it each time the view is disabled, so work that
  // must outlast a disabled spell needs another owner.
  void OnDisable() override { whileActive.Clear(); }

  void SetActiveLoginButtons(bool active);
  void LogIn(const std::string& spinnerText, Login login);
  // Takes its text by value, unlike LogIn, so that a routine still running after LogIn has
  // returned does not refer to a string that is gone.
  Core::Routine LogInBehindSpinner(std::string spinnerText, Login login);
  void OfferButtons();
  void OnLoginFailed(std::int32_t code, const std::string& response);
  void OnLoggedIn();

  Core::Ref<Engine::Button> fbLoginButton;
  Core::Ref<Engine::Button> guestLoginButton;
  Core::Ref<Engine::Button> appleLoginButton;

  Core::Ref<IUserService> users;
  Core::Ref<Plinth::ScreenManagement::IScreenManager> screens;
  Core::Ref<Plinth::ScreenManagement::IScreenModel> screenState;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<PlayerSupport::IPlayerSupportService> support;
  Core::Ref<Core::SignalBus> bus;
  Core::Ref<Plinth::Device::INativeInterface> native;
  Core::Scope whileActive{this};
};

class WaitForLoginTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit WaitForLoginTask(Plinth::ScreenManagement::IScreenModel& screenModel) : screenModel(screenModel) {}

  void Execute() override;

 private:
  // Held by reference, so the screen model has to outlive the task.
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Core::Handle waiting;
};

}  // namespace Qor::Modules::UI::LoginScreen
