/*
 * Decides whether the player first sees the login screen or the lobby, and plays the lobby's
 * animation for the place the player returns from. OnCreate reads the session once and shows the
 * matching nodes; OnStart then acts on that stored answer, either raising the login event or
 * starting the transition. The transition looks up an animator state by location in the authored
 * lists and opens the iris. Init has to have run before either step, since they use the injected
 * services.
 */
#include "app/dashboard/dashboard_state_control.h"

#include <algorithm>

#include "app/flows/states.h"

namespace Qor::Modules::UI::Dashboard {
namespace {

// The first matching entry wins. An empty location finds nothing, even if an entry was left with
// an empty location, and an empty result tells the caller to play no state.
std::string StateBackFrom(const std::vector<BackFromState>& states, const std::string& location) {
  const auto found = std::ranges::find(states, location, &BackFromState::location);
  return !location.empty() && found != states.end() ? found->animatorState : "";
}

}  // namespace

void BackFromState::Describe(Core::TypeTable<BackFromState>& type) {
  type.Field("location", &BackFromState::location).Field("animatorState", &BackFromState::animatorState);
}

void DashboardStateControl::Describe(Core::TypeTable<DashboardStateControl>& type) {
  using Self = DashboardStateControl;
  // The strings are the names under which authored data and callers find the members, so renaming
  // a C++ field doesn't require changing its string.
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("animator", &Self::animator)
      .Field("goToIdleAnimatorTrigger", &Self::goToIdleAnimatorTrigger)
      .Field("announcementsStateName", &Self::announcementsStateName)
      .Field("idleStateName", &Self::idleStateName)
      .Field("loginScreen", &Self::loginScreen)
      .Field("startLoginAnimation", &Self::startLoginAnimation)
      .Field("dashboard", &Self::dashboard)
      .Field("sublobbyStates", &Self::sublobbyStates)
      .Field("appStates", &Self::appStates)
      .Field("OnStartGameEvent", &Self::OnStartGameEvent)
      .Method("PerformLoginSequence", &Self::PerformLoginSequence)
      .Method("PerformTransition", &Self::PerformTransition)
      .Method("AnimateCamera", &Self::AnimateCamera);
}

void DashboardStateControl::Init(Sublobby::ISublobbyActivationModel& sublobbyModel,
                                 Iris::IUIIrisService& irisService,
                                 Plinth::Authentication::IAuthenticationService& authenticationService,
                                 Navigation::INavigationService& navigationService,
                                 Games::IGameActivationModel& gameModel,
                                 Games::GameConfigurationHelper& configurationHelper,
                                 Plinth::ScreenManagement::IScreenModel& screenModel) {
  sublobby = sublobbyModel;
  iris = irisService;
  authentication = authenticationService;
  navigation = navigationService;
  game = gameModel;
  machines = configurationHelper;
  screens = screenModel;
}

void DashboardStateControl::OnCreate() {
  // Stored so that OnStart takes the same branch as the nodes shown here, even if the session
  // changes in between.
  sessionValid = authentication->HasValidSession();
  loginScreen->SetActive(!sessionValid);
  if (startLoginAnimation) {
    const auto& clips = startLoginAnimation->clips;
    // Chosen before the node is activated below, because enabling the node is what starts the
    // clip. The check for an empty list keeps begin() from being read when there is no clip.
    startLoginAnimation->playOnEnable = sessionValid || clips.empty() ? "" : clips.begin()->first;
    startLoginAnimation->GetNode().SetActive(!sessionValid);
  }
  dashboard->SetActive(sessionValid);
}

void DashboardStateControl::OnStart() {
  if (sessionValid) {
    PerformTransition();
  } else {
    PerformLoginSequence();
  }
}

void DashboardStateControl::PerformTransition() {
  if (const std::string state = ReturnState(); !state.empty()) {
    animator->Play(state);
    // The announcements state is left to rest where it is; from the other states the trigger leads
    // the animator on to idle.
    if (state != announcementsStateName) animator->SetTrigger(goToIdleAnimatorTrigger);
  }
  // Opens even when no state was found, or the screen would stay covered.
  iris->Open();
}

std::string DashboardStateControl::ReturnState() const {
  const std::string& location = navigation->CurrentLocation();
  if (location == Brightwell::BrightwellState::SUBLOBBY)
    return StateBackFrom(sublobbyStates, sublobby->SublobbyId());
  if (location != Brightwell::BrightwellState::GAME) return StateBackFrom(appStates, location);
  // A game isn't listed itself, so it is traced to its hall: the machine with the current game's
  // id names the sublobby, and that is looked up. With no such machine the result is empty.
  for (const Rewards::MachinePtr& machine : machines->MachineConfigs()) {
    if (machine->GameId() == game->GameId()) return StateBackFrom(sublobbyStates, machine->Sublobby());
  }
  return "";
}

bool DashboardStateControl::RestsIn(const std::string& state) const {
  // During a transition the current state can still be the one being left, so the name alone
  // doesn't show that the animator has come to rest.
  return animator->CurrentState().IsName(state) && !animator->IsInTransition();
}

bool DashboardStateControl::CanShowAnnouncements() const {
  return RestsIn(announcementsStateName) &&
         navigation->CurrentLocation() == Brightwell::BrightwellState::DASHBOARD && !screens->ModalState() &&
         !screens->IsShowingLoadingScreen() && !screens->SpinnerActive();
}

}  // namespace Qor::Modules::UI::Dashboard
