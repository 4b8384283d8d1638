// The countdown of machines that an advert opened: what its listeners hear, and how an expiry is handled.
#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "plinth/authentication/user.h"
#include "plinth/inventory/inventory_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::AdsTempUnlockSlotMachine {
namespace {

class TempUnlockTicker : public Testing::AppTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Follow("first-lobby")); }

  // Lends the machines to the player for that long, and reads the inventory again.
  void Lend(const std::vector<std::pair<std::string, double>>& machines) {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
      for (const auto& [sku, seconds] : machines) {
        services.inventory.Remove(user, sku);
        services.inventory.DeliverUntil(user, services.data.FindProduct(sku).value(),
                                        services.clock.Now().AddSeconds(seconds));
      }
    });
    bool fetched = false;
    Get<Plinth::Inventory::IInventoryService>().GetInventory(
        {owner.Get(), [&](const auto&) { fetched = true; }}, {});
    driver.WaitFor("the inventory", [&] { return fetched; });
  }

  AdsTempUnlockSlotMachineService& Service() { return Get<AdsTempUnlockSlotMachineService>(); }

  std::string heard;
  void TearDown() override {
    owner.Reset();
    AppTest::TearDown();
  }

  Core::Own<Core::Object> owner = Core::Make<Core::Object>();
};

TEST_F(TempUnlockTicker, ListenersHearEveryTemporaryMachineAndAnExpiredOneLeavesTheList) {
  Lend({{"oxbow", 100.7}, {"dogwood_glow", 0.4}});
  const TempUnlockedSlotMachineLeftTimeTickDelegate tick{
      owner.Get(),
      [this](const std::string& sku, std::int32_t s) { heard += sku + " " + std::to_string(s) + ", "; }};
  const TempUnlockedSlotMachineIsExpiredDelegate expired{
      owner.Get(), [this](const std::string& sku) { heard += sku + " expired, "; }};
  Service().AddTimeTickListener(tick);
  Service().AddTimeTickListener(tick);
  Service().RemoveTimeTickListener(tick);
  Service().AddTimeExpiredListener(expired);
  // Both items are looked at before the expired one is dropped.
  driver.WaitFor("an expiry", [&] { return heard.find("expired") != std::string::npos; });
  EXPECT_EQ(heard, "oxbow 99, dogwood_glow 0, dogwood_glow expired, ");
  EXPECT_FALSE(Get<Plinth::Inventory::IInventoryService>().IsInventoryItemContains("dogwood_glow"));
  Run("wait-text \"TIME'S UP!\"\ntap \"OK\"\nwait-gone \"TIME'S UP!\"");

  Service().RemoveTimeTickListener(tick);
  EXPECT_TRUE(Service().IsTicking());
  Service().RemoveTimeExpiredListener(expired);
  EXPECT_FALSE(Service().IsTicking());
}

TEST_F(TempUnlockTicker, AMachineOwnedForGoodLosesItsCountdown) {
  Lend({{"oxbow", 1800}});
  Run("until \"TOTAL BET\" tap \"NextPage\" \"PLAY SLOTS\" \"machine_oxbow\"\nwait-state GAME\nwait-text "
      "\"00:29:\"");
  // A level that opens the machine gives it for good.
  const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
  driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
    services.inventory.Remove(user, "oxbow");
    services.inventory.Deliver(user, services.data.FindProduct("oxbow").value(), "level");
  });
  bool fetched = false;
  Get<Plinth::Inventory::IInventoryService>().GetInventory(
      {owner.Get(), [&](const auto&) { fetched = true; }}, {});
  driver.WaitFor("the inventory", [&] { return fetched; });
  Run("wait-gone \"00:29:\"");
}

// The time runs out while the machine is played: its popup's button takes the player back to the machine's
// hall, where the machine is offered again.
TEST_F(TempUnlockTicker, TimeUpInAMachineTakesThePlayerBackToItsHall) {
  Lend({{"oxbow", 40}});
  Run(R"(
until "TOTAL BET" tap "NextPage" "PLAY SLOTS" "machine_oxbow"
wait-state GAME
wait-text "00:00:"
wait-text "TIME'S UP!"
tap "OK"
wait-state SUBLOBBY
wait-gone "TIME'S UP!"
wait-text "WATCH TO PLAY"
)");
}

}  // namespace
}  // namespace Qor::Modules::AdsTempUnlockSlotMachine
