/*
 * Runs the dashboard's state control in a small scene built from YAML and checks what a player
 * sees after arriving from a given place. ShowFrom sets the location, creates the screen and steps
 * a few frames; the tests then read the visible texts or question the control. The labels stand in
 * for the screens, so a text tells which state the animator has reached.
 */
#include "app/dashboard/dashboard_state_control.h"

#include <gmock/gmock.h>

#include "engine/register.h"
#include "plinth/assets/installer.h"
#include "plinth/register.h"
#include "plinth/screens/screen_model_mock.h"
#include "plinth/ui/iris.h"
#include "plinth/ui/user_data_ready.h"
#include "support/app/game_host_test.h"
#include "support/engine/content.h"

namespace {

using namespace Qor::Modules;
using Plinth::ScreenManagement::Mocks::ScreenModelMock;
using ::testing::ElementsAre;
using UI::Dashboard::DashboardStateControl;

// Prompt and Ready both start hidden. OnStartGameEvent shows Prompt, and Toggle(false) swaps the
// two once the user data is ready.
constexpr char kDashboardYaml[] = R"(
Screen:
  DashboardStateControl:
    animator: Lobby
    goToIdleAnimatorTrigger: GoIdle
    loginScreen: Login
    dashboard: Lobby
    sublobbyStates: [{location: slots, animatorState: FromSlots}]
    appStates: [{location: DASHBOARD, animatorState: Wait For Promos}]
    OnStartGameEvent: Prompt.SetActive(true)
  WaitUntilUserDataIsReady: {OnUserDataReady: ToggleObjects.Toggle(false)}
  ToggleObjects: {objectsActive: Prompt, objectsInactive: Ready}
  children:
    Login: {Label: {text: login}}
    Prompt: {active: false, Label: {text: prompt}}
    Ready: {active: false, Label: {text: ready}}
    Lobby:
      Label: {text: lobby}
      Animator:
        Hidden:
        FromSlots: {Label.text: from slots, on: {GoIdle: Idle}}
        Idle: {restore: false}
        Wait For Promos:
)";

class DashboardStateControlTest : public Testing::GameHostTest {
 protected:
  DashboardStateControlTest() {
    Engine::Register(types);
    Plinth::Register(types);
    types.Add<DashboardStateControl>();
    container.DeclareSignal<UI::UserDataReadySignal>();
    container.Bind<ScreenModelMock>().As<Plinth::ScreenManagement::IScreenModel>();
    container.Install<Plinth::AssetLoading::AssetLoadingMonoInstaller>();
    container.Install<UI::Iris::IrisServiceInstaller>();
    container.Install<Navigation::NavigationInstaller>();
    Start();
  }

  DashboardStateControl& ShowFrom(const std::string& location) {
    // The location must be in place before the screen is created, because the control chooses its
    // entry state from it.
    Get<Navigation::INavigationService>().SetLocation(location);
    const auto bundle = Testing::PackYaml(kDashboardYaml, types);
    Engine::Node& screen = bundle->Load<Engine::Template>("Screen")->Instantiate(nullptr, &container);
    Step(5);
    return screen.Require<DashboardStateControl>();
  }

  Core::TypeRegistry types;
};

TEST_F(DashboardStateControlTest, WithoutASessionThePlayerIsAskedToLogIn) {
  ShowFrom("");
  EXPECT_THAT(Texts(), ElementsAre("login", "prompt"));
  Run(container.Create<UI::TriggerUserDataIsReadyTask>());
  EXPECT_THAT(Texts(), ElementsAre("login", "ready"));
}

TEST_F(DashboardStateControlTest, AGameLeadsBackThroughItsHall) {
  EnterLobby();
  Await([&](Core::Action<> done) {
    Get<Games::GameConfigurationHelper>().GetMachineConfigs({&owner, [done] { done(); }});
  });
  Get<Games::IGameActivationService>().LoadGame("oxbow", "slots", 0);
  // The counter is attached before the screen is shown, since the opening is requested while
  // ShowFrom runs.
  int openings = 0;
  Get<UI::Iris::IUIIrisService>().OpenRequested.Add(&owner, [&] { ++openings; });
  const DashboardStateControl& control = ShowFrom("GAME");
  // No state is configured for the location GAME. The hall of the loaded game, slots, selects
  // FromSlots, and its text remains after the move to Idle because that state has restore: false.
  EXPECT_THAT(Texts(), ElementsAre("from slots"));
  EXPECT_TRUE(control.InPromoOrIdleState());
  EXPECT_FALSE(control.CanShowAnnouncements());
  EXPECT_EQ(openings, 1);
}

TEST_F(DashboardStateControlTest, AnnouncementsWaitForTheSpinner) {
  SignIn();
  const DashboardStateControl& control = ShowFrom("DASHBOARD");
  EXPECT_TRUE(control.CanShowAnnouncements());
  // No frame is stepped after this, so the control must ask for the spinner at each call and not
  // keep an earlier answer.
  Get<ScreenModelMock>().spinnerActive = true;
  EXPECT_FALSE(control.CanShowAnnouncements());
}

}  // namespace
