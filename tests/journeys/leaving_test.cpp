// What a player leaves behind: a machine in the middle of a win, and the lobby at logout.
#include "app/flows/states.h"
#include "app/sublobby/sublobby_activation.h"
#include "core/runtime.h"
#include "games/classic_video_poker/classic_poker.h"
#include "host/game_activation.h"
#include "plinth/authentication/user_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/screens/screen_model.h"
#include "slots/flying_tokens/flying_tokens.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

using Leaving = Testing::AppTest;

template <class T>
T* FindLive() {
  for (Core::Object* object : Core::Runtime::Current().LiveObjects()) {
    if (auto* found = dynamic_cast<T*>(object); found != nullptr && object->IsAlive()) return found;
  }
  return nullptr;
}

// As the popup of a newly unlocked machine does, going straight from one machine to the next.
TEST_F(Leaving, AMachineMidWinForAnotherKeepsTheWinOnTheBalance) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  Run("unlock dogwood_glow\nforce win\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"\ntap \"SPIN\"");
  driver.WaitFor("the win on show", [] { return AnyFlowIsIn("WIN_INTRO"); });

  Get<Games::IGameActivationService>().LoadGame("dogwood_glow", "unlock_game_popup", -1);
  Run("wait-state GAME\nwait-balance");
}

// The machine is destroyed only at the end of the frame in which it is left, and until then a token run of
// its win goes on sending tokens from its templates.
TEST_F(Leaving, AMachineLeftDuringATokenRunSendsItsLastTokensAndLeavesNoneBehind) {
  using Slots::GameFeatures::FlyingTokens::Destination;
  using Slots::GameFeatures::FlyingTokens::FlyingTokenController;
  using Slots::GameFeatures::FlyingTokens::FlyingTokenView;
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  const Core::Ref<FlyingTokenController> tokens = FindLive<FlyingTokenController>();
  ASSERT_TRUE(tokens);

  Get<Plinth::Orchestration::IOrchestrator>().Fire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
  ASSERT_NE(Get<Plinth::Orchestration::IOrchestrator>().State(), "GAME");
  EXPECT_NO_THROW(tokens->SendTokenFrom({0, 0}, Destination::BalanceBox));
  Run("wait-state DASHBOARD");
  EXPECT_FALSE(tokens);
  EXPECT_EQ(FindLive<FlyingTokenView>(), nullptr);

  // Its bundle is loaded again, whole.
  Get<Games::IGameActivationService>().LoadGame("gorse_slots", "lobby", -1);
  Run("wait-state GAME\nforce win\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"\ntap "
      "\"SPIN\"\nwait-balance");
}

// A hall opened while a game is still on its way, as a tap on a hall's entrance still on show can do: while
// the game's screen is being made the hall takes its place; the game is not made, or, made and started but
// not yet handed over, is destroyed; either way the hall opens and the app does not believe itself in a game.
TEST_F(Leaving, AGameLeftOnItsWayNeverStartsAndTheHallOpens) {
  using ::Games::ClassicVideoPoker::ClassicPoker;
  using namespace Plinth::ScreenManagement;
  Run("unlock classic_video_poker");
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  struct Moment {
    const char* name;
    bool screenReady;
    int framesMaking;
  };
  for (const Moment& moment : {Moment{"while its screen is made", false, 0},
                               Moment{"as it is asked for", true, 0}, Moment{"once made", true, 1}}) {
    SCOPED_TRACE(moment.name);
    bool screenReady = false;
    Core::Scope waiting;
    Get<IScreenManager>().ScreenLoaded.Add(&waiting, [&] { screenReady = true; });
    Get<Games::IGameActivationService>().LoadGame("classic_video_poker", "lobby", -1);
    driver.WaitFor("the game's screen", [&] {
      return Get<IScreenModel>().CurrentScreenId() == "Game_screen" && screenReady == moment.screenReady;
    });
    driver.GetRobot().Step(moment.framesMaking);
    Get<Sublobby::ISublobbyActivationService>().LoadSublobby("cards", "lobby");
    Run("wait-state SUBLOBBY\nwait 2");
    EXPECT_EQ(Get<IScreenModel>().CurrentScreenId(), "Sublobby_screen");
    EXPECT_FALSE(Get<Games::IGameActivationModel>().IsInGame());
    EXPECT_EQ(FindLive<ClassicPoker>(), nullptr);
  }
}

TEST_F(Leaving, NoTapReachesTheTopBarOnceLogoutHasBegun) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Drive::Robot& robot = driver.GetRobot();
  const std::optional<Engine::Vec2> settings = robot.FindTapPoint("SettingsButton");
  const std::optional<Engine::Vec2> profile = robot.FindTapPoint("ProfileButton");
  ASSERT_TRUE(settings && profile);

  // A profile change made as the logout begins can reach the backend after the session has ended: the backend
  // refuses it, and the app logs that.
  driver.AllowError("The session is not valid");
  driver.AllowError("Profile update failed");
  Get<Plinth::Authentication::IUserService>().Logout();
  robot.Step();
  robot.TapAt(*settings);
  robot.TapAt(*profile);
  Run("wait-text \"PLAY AS GUEST\"\nwait 1");
  EXPECT_FALSE(robot.ShowsText("SETTINGS"));
  EXPECT_FALSE(robot.ShowsText("MY PROFILE"));
}

}  // namespace
}  // namespace Qor::Modules
