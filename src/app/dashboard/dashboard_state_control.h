#pragma once

#include <string>
#include <vector>

#include "app/games/game_configuration.h"
#include "app/sublobby/sublobby_activation.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/authored_event.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/screens/screen_model.h"
#include "plinth/ui/iris_service.h"
#include "plinth/ui/navigation.h"

namespace Qor::Modules::UI::Dashboard {

// The lobby's animator state for a player who comes back from a hall or another location.
struct BackFromState {
  static void Describe(Core::TypeTable<BackFromState>& type);

  std::string location;
  std::string animatorState;
};

// Shows the login screen or the lobby, and plays the lobby's way back from where the player has been.
class DashboardStateControl final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DashboardStateControl>& type);

  void PerformLoginSequence() { OnStartGameEvent.Raise(); }
  void PerformTransition();
  bool CanShowAnnouncements() const;
  bool InPromoOrIdleState() const { return RestsIn(announcementsStateName) || RestsIn(idleStateName); }
  void AnimateCamera(const std::string& cameraTrigger) { animator->SetTrigger(cameraTrigger); }

  // What to run when the player must log in.
  Engine::AuthoredEvent<> OnStartGameEvent;

 private:
  void Init(Sublobby::ISublobbyActivationModel& sublobbyModel, Iris::IUIIrisService& irisService,
            Plinth::Authentication::IAuthenticationService& authenticationService,
            Navigation::INavigationService& navigationService, Games::IGameActivationModel& gameModel,
            Games::GameConfigurationHelper& configurationHelper,
            Plinth::ScreenManagement::IScreenModel& screenModel);
  void OnCreate() override;
  void OnStart() override;
  std::string ReturnState() const;
  bool RestsIn(const std::string& state) const;

  Core::Ref<Engine::Animator> animator;
  std::string goToIdleAnimatorTrigger;
  std::string announcementsStateName = "Wait For Promos";
  std::string idleStateName = "Idle";
  Core::Ref<Engine::Node> loginScreen;
  // Its first clip is the intro of the login screen.
  Core::Ref<Engine::ClipPlayer> startLoginAnimation;
  Core::Ref<Engine::Node> dashboard;
  std::vector<BackFromState> sublobbyStates;
  std::vector<BackFromState> appStates;

  Core::Ref<Sublobby::ISublobbyActivationModel> sublobby;
  Core::Ref<Iris::IUIIrisService> iris;
  Core::Ref<Plinth::Authentication::IAuthenticationService> authentication;
  Core::Ref<Navigation::INavigationService> navigation;
  Core::Ref<Games::IGameActivationModel> game;
  Core::Ref<Games::GameConfigurationHelper> machines;
  Core::Ref<Plinth::ScreenManagement::IScreenModel> screens;
  bool sessionValid = false;
};

}  // namespace Qor::Modules::UI::Dashboard
