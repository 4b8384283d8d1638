// A player without a medallion to drop is offered one for an advert in the lobby, and is taken to the
// big-prize machine to drop it.
#include "app/ads_medallions/ads_medallions.h"
#include "app/users/brightwell_user.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::AdsMedallions {
namespace {

class AdMedallions : public Testing::AppTest {
 protected:
  void SetUp() override {
    // Without the daily free medallions, which would hold the offer back.
    Run("unlock gilded_engine\nconfigure freeMedallions.config \"[]\"");
    ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
    auto& user = Get<BrightwellUsers::IBrightwellUser>();
    user.CompleteFTUE("gldnFirstEntry");
    user.CompleteFTUE("gldnFreeSublobbyMedallion");
    user.CompleteFTUE("adsTempUnlockGame");
  }

  void SetMedallions(std::int64_t medallions) {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
      const std::int64_t held = services.ledger.Balance(user, "medallion");
      services.ledger.Apply(
          {.userId = user, .balanceId = "medallion", .amount = medallions - held, .source = "test"});
    });
    auto& balances = Get<Plinth::Balance::IBalanceModel>();
    balances.AdjustBalance(medallions - balances.GetBalance("medallion"), "medallion");
  }
};

TEST_F(AdMedallions, TheLobbysOfferTakesThePlayerToTheMachineWhoseDropButtonComesLater) {
  Run("wait-text \"WATCH AD\"");
  SetMedallions(1);
  IAdsMedallionsService& service = Get<IAdsMedallionsService>();
  EXPECT_FALSE(service.HasAvailableMedallion());
  int updates = 0;
  Core::Scope watch;
  service.UpdateFeatureVisibility.Add(&watch, [&] { ++updates; });
  SetMedallions(0);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(service.HasAvailableMedallion());

  // The host offers it on the next visit to the lobby. The advert's reward takes the player into the machine,
  // whose drop button shows a while after the reward's popup.
  // The hall is left once it has settled.
  Run(R"(
until "PLAY SLOTS" tap "NextPage"
tap "PLAY SLOTS"
wait-state SUBLOBBY
wait 6
tap "LOBBY"
wait-state DASHBOARD
until "Panel_AdsMedallions/Watch" tap "NextPage"
tap "Panel_AdsMedallions/Watch"
wait-text "Reward earned!"
tap "CloseAdvert"
wait-state GILDED_ENGINE
wait-text "Your free medallion is ready to drop!"
wait 2
wait-gone "DROP IT"
wait 3
tap "DROP IT"
wait-gone "Your free medallion is ready to drop!"
wait-text "You won!"
)");
}

}  // namespace
}  // namespace Qor::Modules::AdsMedallions
