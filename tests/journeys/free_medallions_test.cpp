// The big-prize machine's free medallions in the slots hall: each listed machine carries one a day.
#include "app/free_medallions/free_medallions.h"
#include "app/users/brightwell_user.h"
#include "backend/services.h"
#include "plinth/authentication/user.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::FreeMedallions {
namespace {

class FreeMedallions : public Testing::AppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
    PastTheTutorial();
  }
  // As after the machine's first entry and the tutorial's medallion.
  void PastTheTutorial() {
    Get<BrightwellUsers::IBrightwellUser>().CompleteFTUE("gldnFirstEntry");
    Get<BrightwellUsers::IBrightwellUser>().CompleteFTUE("gldnFreeSublobbyMedallion");
  }
  IFreeMedallionsService& Service() { return Get<IFreeMedallionsService>(); }
  // The medallions that the claim says it gained, or -1 for a failed claim.
  std::int32_t Consume(const std::string& location) {
    std::optional<std::int32_t> gained;
    Service().ConsumeMedallion(
        location, {owner.Get(), [&](std::int64_t, std::int32_t medallions) { gained = medallions; }},
        {owner.Get(), [&] { gained = -1; }});
    driver.WaitFor("the claim", [&] { return gained.has_value(); });
    return gained.value_or(-1);
  }
  // The day's claims as the backend profile keeps them, newest first.
  std::string Claimed() {
    return Get<Plinth::Authentication::IUserModel>()
        .User()
        .Profile()["freeMedallionLocations"]
        .TryText()
        .value_or("");
  }
  void TearDown() override {
    owner.Reset();
    AppTest::TearDown();
  }

  Core::Own<Core::Object> owner = Core::Make<Core::Object>();
};

TEST_F(FreeMedallions, EachListedMachineCarriesOneADayAndTheNextDayAgain) {
  EXPECT_TRUE(Service().HasFreeMedallion("gorse_slots"));
  EXPECT_TRUE(Service().HasFreeMedallion("dogwood_glow"));
  EXPECT_FALSE(Service().HasFreeMedallion("oxbow"));
  EXPECT_EQ(Consume("gorse_slots"), 1);
  EXPECT_FALSE(Service().HasFreeMedallion("gorse_slots"));
  EXPECT_TRUE(Service().HasFreeMedallion("dogwood_glow"));
  EXPECT_EQ(Claimed(), "gorse_slots,");
  EXPECT_EQ(Consume("dogwood_glow"), 1);
  EXPECT_EQ(Claimed(), "dogwood_glow,gorse_slots,");
  std::string where;
  EXPECT_TRUE(Service().AnyFreeMedallionAvailable(where));
  EXPECT_EQ(where, "Classic Wheel");

  // The next day the list is the new day's, and the claims of the day before block nothing.
  owner.Reset();
  Run("clock-jump 86400\nrelaunch\ntap \"PLAY AS GUEST\"\nwait-state DASHBOARD\nwait-balance");
  owner = Core::Make<Core::Object>();
  PastTheTutorial();
  EXPECT_TRUE(Service().HasFreeMedallion("gorse_slots"));
  EXPECT_EQ(Consume("gorse_slots"), 1);
  EXPECT_EQ(Claimed(), "gorse_slots,");
  EXPECT_FALSE(Service().HasFreeMedallion("gorse_slots"));
  EXPECT_TRUE(Service().HasFreeMedallion("dogwood_glow"));
  const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
  std::int64_t medallions = 0;
  driver.GetGame().LocalBackend()->With(
      [&](Backend::Services& services) { medallions = services.ledger.Balance(user, "medallion"); });
  EXPECT_EQ(medallions, 3);
}

}  // namespace
}  // namespace Qor::Modules::FreeMedallions
