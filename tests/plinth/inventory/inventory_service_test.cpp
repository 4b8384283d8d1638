/*
 * Checks the player's inventory against a fake backend: buying and fetching bring an item in,
 * while consuming or deleting takes it out. Backend failures and a missing network must reach the
 * failure handlers.
 */
#include "plinth/inventory/inventory_service.h"

#include "engine/net/network.h"
#include "support/plinth/purchase_test.h"

namespace Plinth::Inventory {
namespace {

class InventoryTest : public Testing::PurchaseTest {
 protected:
  IInventoryService& Inventory() { return Get<IInventoryService>(); }
  void Fetch() { Run(container.Create<FetchInventoryTask>()); }
};

TEST_F(InventoryTest, ABoughtItemIsHeldUntilItIsConsumed) {
  AddProduct({.sku = "boost", .currency = "token", .price = 10});
  SignIn();
  Buy("boost");
  Fetch();
  EXPECT_FALSE(Inventory().IsItemTemporary("boost") || Inventory().IsItemExpired("boost"));

  backend.Refuse("inventory/consume", 403);
  Await([&](auto failed) { Inventory().ConsumeItem("boost", {}, failed); });
  backend.Garble("inventory/search", "", 1, 204);
  Await([&](auto failed) { Inventory().GetInventory({}, failed); });
  // Both calls above ended in their failure callback, and the item is still held: a refused
  // consume or an unusable search answer must not drop it.
  EXPECT_TRUE(Inventory().IsInventoryItemContains("boost"));
  errors.clear();

  Await([&](auto done) { Inventory().ConsumeItem("boost", done, {}); });
  EXPECT_FALSE(Inventory().IsInventoryItemContains("boost"));

  Buy("boost");
  Inventory().DeleteUserInventory();
  Step(2);
  // Fetching again makes the backend's answer, and not just the local list, prove the deletion.
  Fetch();
  EXPECT_TRUE(Inventory().InventoryItems().empty());
}

TEST_F(InventoryTest, EachTemporaryItemIsJudgedByItsOwnTime) {
  SignIn();
  // Two entries share one product id and become one item. The spent entry must not hide the other,
  // whose 2000 milliseconds read as 2 seconds.
  backend.Garble("inventory/search", R"({"data": [{"productId": "trial", "remainingTime": 0},
                                                  {"productId": "trial", "remainingTime": 2000}]})");
  Fetch();
  EXPECT_EQ(Inventory().InventoryItems().size(), 1u);
  EXPECT_NEAR(Inventory().GetTemporaryItemRemainingTimeInSec("trial"), 2, 0.1);
  EXPECT_FALSE(Inventory().IsItemExpired("trial"));

  StepSeconds(2.1);
  EXPECT_TRUE(Inventory().IsItemExpired("trial"));
  // After 2.1 seconds the remainder stops at 0 instead of going down to -0.1.
  EXPECT_EQ(Inventory().GetTemporaryItemRemainingTimeInSec("trial"), 0);
}

TEST_F(InventoryTest, WithoutANetworkTheTaskFailsAtOnce) {
  SignIn();
  Engine::Network::Current().offline = true;
  const auto task = container.Create<FetchInventoryTask>();
  bool hasFailed = false;
  task->OnTaskFail.Add(&owner, [&] { hasFailed = true; });
  // Nothing is stepped before the check, so the failure has to be raised inside Execute, with the
  // handler already added.
  task->Execute();
  EXPECT_TRUE(hasFailed);
}

}  // namespace
}  // namespace Plinth::Inventory
