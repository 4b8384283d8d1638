// What a player has won and reached is still there at the next launch.
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/progressions/progressions_model.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class ReturningPlayer : public Testing::AppTest {
 protected:
  std::int64_t Balance() { return Get<Plinth::Balance::IBalanceModel>().GetBalance(); }
  Plinth::Progressions::Progression Level() {
    return Get<Plinth::Progressions::IProgressionsModel>().GetDefaultProgression().value();
  }
  Plinth::Authentication::IUser& User() { return Get<Plinth::Authentication::IUserModel>().User(); }
};

TEST_F(ReturningPlayer, KeepsTheBalanceAndTheLevelOverARestart) {
  // The bonus hall's tips, which would pay at the next launch, stay away.
  Run("configure hourlyBonus.isEnabled false\nconfigure dailyCalendarBonus.isEnabled false");
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  for (int spin = 0; spin < 5; ++spin) ASSERT_NO_FATAL_FAILURE(Follow("spin"));
  ASSERT_NO_FATAL_FAILURE(Follow("leave-first-machine"));
  Run("wait-balance\nwait 3");
  const std::int64_t balance = Balance();
  const Plinth::Progressions::Progression level = Level();
  ASSERT_NE(balance, 1'000'000);
  ASSERT_GT(level.Total, 0);

  Run("relaunch\ntap \"PLAY AS GUEST\"\nwait-state DASHBOARD\nwait-balance\nwait 3");
  EXPECT_EQ(Balance(), balance);
  EXPECT_EQ(Level().Level, level.Level);
  EXPECT_EQ(Level().Total, level.Total);
}

// A player of the social network is logged in again by the next launch, as the same player, and has the
// network's picture both times.
TEST_F(ReturningPlayer, ASocialPlayerIsLoggedInAgainWithTheirPicture) {
  Run("tap \"ACCEPT\"\ntap \"FacebookLogin\"\nwait-state DASHBOARD");
  const std::string id = User().Id();
  ASSERT_TRUE(User().HasFacebook());
  EXPECT_TRUE(User().Picture());

  Run("relaunch\nwait-state DASHBOARD");
  EXPECT_EQ(User().Id(), id);
  EXPECT_TRUE(User().HasFacebook());
  EXPECT_TRUE(User().Picture());
}

}  // namespace
}  // namespace Qor::Modules
