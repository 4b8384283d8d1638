// What a player leaves behind: a machine in the middle of a win, and the lobby at logout.
#include "host/game_activation.h"
#include "plinth/authentication/user_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

using Leaving = Testing::AppTest;

// As the popup of a newly unlocked machine does, going straight from one machine to the next.
TEST_F(Leaving, AMachineMidWinForAnotherKeepsTheWinOnTheBalance) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  Run("unlock dogwood_glow\nforce win\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"\ntap \"SPIN\"");
  driver.WaitFor("the win on show", [] { return AnyFlowIsIn("WIN_INTRO"); });

  Get<Games::IGameActivationService>().LoadGame("dogwood_glow", "unlock_game_popup", -1);
  Run("wait-state GAME\nwait-balance");
}

TEST_F(Leaving, NoTapReachesTheTopBarOnceLogoutHasBegun) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Drive::Robot& robot = driver.GetRobot();
  const std::optional<Engine::Vec2> settings = robot.FindTapPoint("SettingsButton");
  const std::optional<Engine::Vec2> profile = robot.FindTapPoint("ProfileButton");
  ASSERT_TRUE(settings && profile);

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
